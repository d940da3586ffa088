#!/usr/bin/env bash
# A whole game in a real terminal: tombi in tmux at 80 × 25, played with real keys from the
# menu to the winners line and back to the menu, and the dice and the table checked cell by
# cell in the colours the terminal shows.
#
# Usage: game_test.sh path/to/tombi
set -euo pipefail

bin=$(realpath "$1")

command -v tmux >/dev/null || { echo "tmux is missing" >&2; exit 1; }

work=$(mktemp -d)
socket="tombi-game-$$"
tm() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() {
  tm kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "--- screen:" >&2
  tm capture-pane -p -t game >&2 2>/dev/null || true
  exit 1
}

# The history file, if one were written, stays in the scratch folder.
cd "$work"
tm new-session -d -s game -x 80 -y 25 \
  "env LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=tmux-256color '$bin'; echo \$? > '$work/status'; sleep 30"
tm set-option -g status off
tm set-option -g escape-time 10
tm resize-window -t game -x 80 -y 25 2>/dev/null || true

screen() { tm capture-pane -p -t game; }
row() { screen | sed -n "${1}p"; }
keys() { tm send-keys -t game "$@"; }
# The menu and the player list drop the keys typed ahead before each wait, so there each
# key goes on its own and has time to act.
key() {
  for k in "$@"; do
    tm send-keys -t game "$k"
    sleep 0.3
  done
}
# Characters $2 to $2 + $3 - 1 of row $1 (characters, not bytes).
slice() { row "$1" | perl -CS -ne "chomp; print substr(\$_ . ' ' x 80, $2 - 1, $3)"; }

# Waits until row $1 shows the text $2 (a fixed string), for at most $3 seconds (default 10).
wait_row() {
  local deadline=$((SECONDS + ${3:-10}))
  until row "$1" | grep -qF -- "$2"; do
    if [ $SECONDS -ge $deadline ]; then
      [ -n "${3:-}" ] && return 1
      fail "row $1 never showed '$2'"
    fi
    sleep 0.05
  done
}

# Waits until screen row $1 holds something in columns $2 to $2 + 2: a score was written.
wait_written() {
  local deadline=$((SECONDS + 10))
  while [ "$(slice "$1" "$2" 3)" = "   " ]; do
    [ $SECONDS -lt $deadline ] || fail "nothing was written on row $1, column $2"
    sleep 0.05
  done
}

# The cells of row $1 as "character foreground background" lines, one per column, from the
# terminal's own colour escapes (256-colour numbers; "-" for the terminal's default). The
# capture carries the colours over from line to line, so the whole screen is read.
cells() {
  tm capture-pane -p -e -t game | perl -CS -Mutf8 -ne '
    BEGIN { ($fg, $bg) = ("-", "-"); $want = shift @ARGV }
    chomp;
    while (length) {
      if (s/^\e\[([0-9;]*)m//) {
        my @p = split /;/, ($1 eq "" ? "0" : $1);
        while (@p) {
          my $c = shift @p;
          if ($c == 0) { ($fg, $bg) = ("-", "-") }
          elsif ($c == 38 && $p[0] == 5) { shift @p; $fg = shift @p }
          elsif ($c == 48 && $p[0] == 5) { shift @p; $bg = shift @p }
          elsif ($c == 39) { $fg = "-" }
          elsif ($c == 49) { $bg = "-" }
        }
      } elsif (s/^\e[^a-zA-Z]*[a-zA-Z]//) {
      } else {
        s/^(.)//;
        print "$1 $fg $bg\n" if $. == $want;
      }
    }' "$1"
}
# The cell at row $1, column $2.
cell() { cells "$1" | sed -n "${2}p"; }

expect_cell() {
  local got
  got=$(cell "$1" "$2")
  [ "$got" = "$3" ] || fail "cell $1,$2 is '$got', not '$3'"
}

# --- The menu, and a roster of one player: Mazsola's name emptied in the player list.
wait_row 10 "Játék"
key Down Down Enter
players=1
if wait_row 10 "2. játékos: Mazsola" 3; then
  key Down Enter Enter
  row 10 | grep -qF "Mazsola" && fail "the name stayed"
  key Escape
else
  # A build without the player list editor keeps the two default players.
  players=2
fi
wait_row 10 "Játék"
key Up Up Enter

# --- The first turn: the table, the rolled dice and their colours.
wait_row 10 "Bodza"
wait_row 25 "kockaválasztás"
wait_row 8 "▄▄▄▄▄▄▄▄▄▄▄▄▄▄"  # the dice cursor: the roll is over, keys count again
if [ $players = 1 ]; then
  row 10 | grep -qF "Mazsola" && fail "Mazsola is still playing"
fi

# Die 1, rolling: brown body (130) with light-grey pips (145).
expect_cell 1 1 "█ 130 145"
expect_cell 7 14 "█ 130 145"
pips=""
for spot in "2 3" "2 7" "2 11" "4 7" "6 3" "6 7" "6 11"; do
  set -- $spot
  case $(cell "$1" "$2") in
    "  130 145") pips="${pips}o" ;;
    "█ 130 145") pips="${pips}." ;;
    *) fail "die 1 has a stray cell at $1,$2: '$(cell "$1" "$2")'" ;;
  esac
done
# Pip places: top left, top middle, top right, centre, bottom left, bottom middle, bottom right.
case $pips in
  ...o... | ..o.o.. | ..ooo.. | o.o.o.o | o.ooo.o | ooo.ooo) ;;
  *) fail "die 1 shows no face: $pips" ;;
esac
# The marker, the name box of the player on turn, an empty cell and the zero total.
[ "$(slice 9 13 3)" = "▄ ▄" ] || fail "no rolls-left marker"
expect_cell 10 11 "B 240 34"
expect_cell 11 13 "  203 240"
expect_cell 22 15 "0 203 240"
expect_cell 11 1 "  227 240"

# Holding die 1 turns it dark grey with black pips.
keys 1
sleep 0.3
expect_cell 1 1 "█ 240 16"
keys 1
sleep 0.3
expect_cell 1 1 "█ 130 145"

# --- Ten rounds: each writes its own row, from the ones to tombi.
hotkeys=(1 2 3 4 5 6 t k n o)
for round in $(seq 0 9); do
  for player in $(seq 1 $players); do
    wait_row 25 "kockaválasztás"
    wait_row 8 "▄▄▄▄▄▄▄▄▄▄▄▄▄▄"
    keys Down
    wait_row 25 "választás  Enter"
    keys "${hotkeys[$round]}" Enter
    wait_written $((round + 11)) $((7 * player + 6))
  done
done

# --- The winners and the closing display.
if [ $players = 1 ]; then
  wait_row 25 "A játékot Bodza nyerte."
else
  wait_row 25 "nyerte."
fi
expect_cell 25 1 "A 34 16"
expect_cell 25 11 "$(slice 25 11 1) 145 16"
total=0
for r in $(seq 11 20); do
  v=$(slice "$r" 13 3 | tr -d ' ')
  [ "$v" = "───" ] && v=0
  total=$((total + v))
done
[ "$(slice 22 13 3 | tr -d ' ')" = "$total" ] || fail "the total is not the sum of the rows"
wait_row 23 "helyezés"
keys .
wait_row 23 "szerezhet"
key Enter
wait_row 10 "Játék"
key Escape

for _ in $(seq 100); do
  [ -s "$work/status" ] && break
  sleep 0.05
done
[ -s "$work/status" ] || fail "tombi did not end"
[ "$(cat "$work/status")" = 0 ] || fail "tombi ended with status $(cat "$work/status")"
echo "ok: a game of $players player(s) from the menu to the winners, in a real terminal"
