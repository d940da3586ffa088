#!/usr/bin/env bash
# The player list in a real terminal: tombi in tmux at 80 × 25, names typed with accented
# letters through the terminal's UTF-8, the text cursor shown only while a name is typed,
# and the next game showing the names in their boxes.
#
# Usage: players_test.sh path/to/tombi
set -euo pipefail

bin=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)

if grep -q "Placeholder terminal" "$repo/src/platform/terminal.cpp" 2>/dev/null; then
  echo "skipped: this build has no terminal backend yet"
  exit 0
fi
command -v tmux >/dev/null || { echo "tmux is missing" >&2; exit 1; }

work=$(mktemp -d)
socket="tombi-players-$$"
tm() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() {
  tm kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "--- screen:" >&2
  tm capture-pane -p -t players >&2 2>/dev/null || true
  exit 1
}

cd "$work"
tm new-session -d -s players -x 80 -y 25 \
  "env LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=tmux-256color '$bin'; sleep 30"
tm set-option -g status off
tm set-option -g escape-time 10
tm resize-window -t players -x 80 -y 25 2>/dev/null || true

row() { tm capture-pane -p -t players | sed -n "${1}p"; }
# The editor and the menu drop the keys typed ahead before each wait, so there each key goes
# on its own and has time to act.
key() {
  for k in "$@"; do
    tm send-keys -t players "$k"
    sleep 0.3
  done
}
# Text typed as the terminal sends it: UTF-8, one character after the other.
typed() {
  tm send-keys -t players -l "$1"
  sleep 0.3
}
# Characters $2 to $2 + $3 - 1 of row $1 (characters, not bytes).
slice() { row "$1" | perl -CS -ne "chomp; print substr(\$_ . ' ' x 80, $2 - 1, $3)"; }
# The terminal cursor: "shown row column", 1-based.
cursor() { tm display-message -p -t players '#{cursor_flag} #{e|+:#{cursor_y},1} #{e|+:#{cursor_x},1}'; }

wait_row() {
  local deadline=$((SECONDS + 10))
  until row "$1" | grep -qF -- "$2"; do
    [ $SECONDS -lt $deadline ] || fail "row $1 never showed '$2'"
    sleep 0.05
  done
}
expect_slice() {
  local got
  got=$(slice "$1" "$2" "${#3}")
  [ "$got" = "$3" ] || fail "row $1, column $2 shows '$got', not '$3'"
}

# --- The editor from the menu's third item.
wait_row 10 "Játék"
key Down Down Enter
wait_row 9 " 1. játékos: Bodza"
expect_slice 10 30 " 2. játékos: Mazsola"
[ "$(cursor | cut -d' ' -f1)" = 0 ] || fail "the text cursor shows while the list waits"

# Up from slot 1 reaches the free slot 3. "€" has no place in code page 437 and is refused;
# "ő" and "ű" become the "ô" and "û" the game's own texts use.
key Up Enter
typed "Jó€zsi"
[ "$(cursor)" = "1 11 48" ] || fail "the text cursor is at '$(cursor)', not after 'Józsi'"
expect_slice 11 43 "Józsi "
key Enter
wait_row 11 " 3. játékos: Józsi  "
key Enter
typed "Győző Űrsz"
key Enter
wait_row 12 " 4. játékos: Gyôzô Û"
[ "$(cursor | cut -d' ' -f1)" = 0 ] || fail "the text cursor stayed after the entry"

# Esc inside the entry erases the text without ending it; Enter then leaves slot 5 empty.
key Enter
typed "xyz"
key Escape Enter
wait_row 13 " 5. játékos:        "
key Escape
wait_row 10 "Játék"
[ "$(slice 14 30 20)" = "A játékosok megadása" ] || fail "the menu lost its item 3"

# --- The next game has the four players, their names cut to the seven-column boxes.
key Up Up Enter
wait_row 10 "Bodza"
expect_slice 10 11 "Bodza  "
expect_slice 10 18 "Mazsola"
expect_slice 10 25 "Józsi  "
expect_slice 10 32 "Gyôzô Û"
expect_slice 10 39 "       "
echo "ok: names typed in the player list, accented letters included, play in the next game"
