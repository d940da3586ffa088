# The real tombi in a real terminal: tmux at exactly 80 × 25, UTF-8, 256 colours.
#
# Source it from a test script that gets the tombi binary as $1:
#
#   . "$(dirname "$0")/lib.sh"
#   e2e_start "$1"
#   e2e_wait_for "A játékosok megadása"
#   e2e_keys Down Enter
#   e2e_expect_style 10 30 203 19
#   e2e_keys Escape
#   e2e_expect_exit 0
#
# Each test runs in a fresh temporary directory as the current directory (the game writes
# tombi.hst there; $E2E_DIR names it) on a private tmux server, removed again on exit.
# Rows and columns count from 1, as in the game.
#
# Esc is answered only after a short quiet spell: send it in its own e2e_keys call, and let
# the screen show its effect before the next keys (a key right behind Esc reads as Alt+key).

set -euo pipefail

export LC_ALL=C.UTF-8
E2E_TIMEOUT=${E2E_TIMEOUT:-30}
E2E_SOCKET="tombi-e2e-$$-$RANDOM"
E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/tombi-e2e.XXXXXX")
E2E_TMUX=(tmux -L "$E2E_SOCKET" -f "$E2E_DIR/.tmux.conf")
E2E_TARGET=game
E2E_START_DIR=$PWD
E2E_LIB_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# What a test sets up beyond its directory and its tmux server (a mount, a stopped process) is
# undone by the cleanup, pass or fail: e2e_on_cleanup COMMAND adds a command, run before the
# server goes and the directory is removed, the last one added first.
E2E_CLEANUPS=()
e2e_on_cleanup() { E2E_CLEANUPS=("$1" "${E2E_CLEANUPS[@]}"); }
e2e_cleanup() {
  local command
  for command in "${E2E_CLEANUPS[@]}"; do eval "$command" >/dev/null 2>&1 || true; done
  "${E2E_TMUX[@]}" kill-server >/dev/null 2>&1 || true
  rm -rf "$E2E_DIR"
}
trap e2e_cleanup EXIT
# A test that is killed (ctest's timeout, Ctrl-C) cleans up as well.
trap 'exit 1' HUP INT TERM

e2e_fail() {
  e2e_terminal_reads  # a stopped tmux server answers no command, not even for the screen
  echo "FAIL: $*" >&2
  echo "--- screen ---" >&2
  e2e_screen >&2 || true
  exit 1
}

# The private tmux server's settings: no status line, a short escape time, 256 colours. The
# server stays when a test's session is killed for the next start: one that left on its own
# could still be on its way out when the next command came, and that command would fail
# ("server exited unexpectedly").
_e2e_tmux_conf() {
  cat >"$E2E_DIR/.tmux.conf" <<'EOF'
set -s exit-empty off
set -g status off
set -g escape-time 10
set -g default-terminal tmux-256color
set -g default-size 80x25
set -g history-limit 0
EOF
}

# Starts tombi ($1) in a detached 80 × 25 session. A wrapper records the exit status and
# whether the terminal modes came back as they were, then keeps the pane open to be read.
e2e_start() {
  local tombi
  tombi=$(cd "$E2E_START_DIR" && realpath "$1")
  [ -x "$tombi" ] || { echo "FAIL: no tombi binary at $1" >&2; exit 1; }
  _e2e_tmux_conf
  # E2E_TERM gives tombi a terminal type of its own; E2E_CAPTURE_STDERR=1 keeps its standard
  # error apart, in the file e2e_stderr reads. E2E_LANG is its LANG (C.UTF-8 unless given),
  # E2E_ENV more variables for it ("NAME=value ..."), and E2E_RECORD a file that gets every
  # byte it writes to the terminal.
  local term_line="" redirect="" env_line="" wait_line=""
  [ -z "${E2E_TERM:-}" ] || term_line="export TERM='$E2E_TERM'"
  [ -z "${E2E_CAPTURE_STDERR:-}" ] || redirect="2>'$E2E_DIR/.stderr'"
  [ -z "${E2E_ENV:-}" ] || env_line="export ${E2E_ENV}"
  [ -z "${E2E_RECORD:-}" ] || wait_line="while [ ! -e '$E2E_DIR/.go' ]; do sleep 0.02; done"
  cat >"$E2E_DIR/.wrapper" <<EOF
#!/bin/sh
unset LC_ALL LC_CTYPE LANGUAGE
export LANG='${E2E_LANG:-C.UTF-8}'
$term_line
$env_line
$wait_line
before=\$(stty -g)
sh -c 'echo \$\$ >"\$1/.pid"; exec "\$2"' sh "$E2E_DIR" "$tombi" $redirect
status=\$?
after=\$(stty -g)
[ "\$before" = "\$after" ] && echo same >"$E2E_DIR/.modes" || echo changed >"$E2E_DIR/.modes"
printf 'TOMBI-EXITED %s\n' "\$status"
echo "\$status" >"$E2E_DIR/.status"
exec sleep 3600
EOF
  chmod +x "$E2E_DIR/.wrapper"
  cd "$E2E_DIR"
  # A second start in the same test replaces the first run.
  "${E2E_TMUX[@]}" kill-session -t "$E2E_TARGET" >/dev/null 2>&1 || true
  rm -f "$E2E_DIR/.status" "$E2E_DIR/.modes" "$E2E_DIR/.pid" "$E2E_DIR/.stderr" "$E2E_DIR/.go"
  "${E2E_TMUX[@]}" new-session -d -s "$E2E_TARGET" -x 80 -y 25 -c "$E2E_DIR" "$E2E_DIR/.wrapper"
  if [ -n "${E2E_RECORD:-}" ]; then
    : >"$E2E_RECORD"
    "${E2E_TMUX[@]}" pipe-pane -o -t "$E2E_TARGET" "cat >>'$E2E_RECORD'"
    touch "$E2E_DIR/.go"
  fi
  local size
  size=$("${E2E_TMUX[@]}" display -p -t "$E2E_TARGET" '#{pane_width}x#{pane_height}')
  [ "$size" = 80x25 ] || e2e_fail "pane is $size, not 80x25"
}

# Replaces the session with an interactive bash (prompt "shell> ") in an 80 × 25 pane, for
# the tests of job control, and waits for its prompt.
e2e_start_shell() {
  _e2e_tmux_conf
  "${E2E_TMUX[@]}" kill-session -t "$E2E_TARGET" >/dev/null 2>&1 || true
  "${E2E_TMUX[@]}" new-session -d -s "$E2E_TARGET" -x 80 -y 25 -c "$E2E_DIR" \
    "env -u LC_ALL LANG=C.UTF-8 PS1='shell> ' bash --norc --noprofile -i"
  e2e_wait_for "shell>"
}

# The menu item (1 to 5) shown selected: the one whose background differs from the other four's.
e2e_menu_item() {
  e2e_looks 10:30 12:30 14:30 16:30 18:30 | cut -d/ -f1 |
    awk '{ look[NR] = $0; count[$0]++ } END { for (i = 1; i <= 5; i++) if (count[look[i]] == 1) print i }'
}

# Moves the menu's selection to item $1 with Down (or $2, e.g. Up), one key at a time, each
# step seen on the screen before the next key: the menu drops keys typed while it redraws.
e2e_menu_select() {
  local target=$1 key=${2:-Down} current
  e2e_wait_until "the menu" _e2e_menu_shown
  current=$(e2e_menu_item)
  while [ "$current" != "$target" ]; do
    e2e_keys "$key"
    e2e_wait_until "the menu's selection to leave item $current" _e2e_menu_moved "$current"
    current=$(e2e_menu_item)
  done
}
_e2e_menu_shown() { [ -n "$(e2e_menu_item)" ]; }
_e2e_menu_moved() { local now; now=$(e2e_menu_item); [ -n "$now" ] && [ "$now" != "$1" ]; }

# Presses $1 (Down unless given) until the menu's selection moves, then prints the item it
# moved to. The menu drops the keys that wait while it redraws after a key, so a key right
# behind another (or behind junk that decodes to one) may be dropped: it is pressed again
# when nothing has moved for two seconds.
e2e_menu_nudge() {
  local key=${1:-Down} before now deadline=$((SECONDS + E2E_TIMEOUT))
  e2e_wait_until "the menu" _e2e_menu_shown
  before=$(e2e_menu_item)
  while [ $SECONDS -lt $deadline ]; do
    e2e_keys "$key"
    for _ in $(seq 40); do
      now=$(e2e_menu_item)
      if [ -n "$now" ] && [ "$now" != "$before" ]; then echo "$now"; return 0; fi
      sleep 0.05
    done
  done
  e2e_fail "the menu's selection never left item $before"
}

# One Down in the menu, which must reach item $1 ($2 says after what, for the failure).
e2e_menu_down_to() {
  local reached
  reached=$(e2e_menu_nudge)
  [ "$reached" = "$1" ] || e2e_fail "$2: the selection went to item $reached, not $1"
}

# The game has read every byte sent to it so far: its terminal's input queue is empty.
e2e_wait_input_read() { e2e_wait_until "the game to read its input" _e2e_input_read; }
_e2e_input_read() {
  python3 -B -c 'import array, fcntl, os, sys, termios
fd = os.open(sys.argv[1], os.O_RDONLY | os.O_NOCTTY | os.O_NONBLOCK)
queued = array.array("i", [0])
fcntl.ioctl(fd, termios.FIONREAD, queued)
sys.exit(queued[0] != 0)' "$(e2e_pane '#{pane_tty}')"
}

# Item $1 of the menu chosen: selected as above, then Enter.
e2e_menu_choose() {
  e2e_menu_select "$@"
  e2e_keys Enter
}

# From the menu: the player list opened, each step of it taken ("KEYS=TEXT": the keys, then
# the text they bring), the list left and the history switched on; the menu stays on its
# second item.
e2e_setup_players() {
  local step keys
  e2e_wait_for "A játékosok megadása"
  e2e_menu_choose 3
  e2e_wait_for "F2 gép→közép→kezdô→ember"
  for step in "$@"; do
    read -ra keys <<<"${step%%=*}"
    e2e_keys "${keys[@]}"
    e2e_wait_for "${step#*=}"
  done
  e2e_keys Escape
  e2e_wait_gone "F2 gép→közép→kezdô→ember"
  e2e_menu_choose 2 Up
  e2e_wait_for "Készüljön lista"
}

# G in the computer's turn under way or about to begin, once row 25 names it: the computers
# play without pauses from there on, for the rest of the game and the games after it. True
# once row 25 says so; false when a person's turn came first (a G that came after the
# computer's turn fell on it, where G does nothing): the caller tries again later.
e2e_computers_without_pauses() {
  local paced="G gépek szünet nélkül" unpaused="G gépek szünettel" row sent=0 seen=0
  local deadline=$((SECONDS + E2E_TIMEOUT))
  while [ $SECONDS -lt $deadline ]; do
    row=$(e2e_row 25)
    case "$row" in
      "$unpaused"*) return 0 ;;
      "$paced"*)
        seen=1
        [ $sent = 1 ] || e2e_keys g
        sent=1
        ;;
      *) [ $seen = 0 ] || return 1 ;;
    esac
    sleep 0.02
  done
  e2e_fail "no computer's turn came"
}

# Esc in a game until it asks "Vége?": a roll drops the keys typed while it runs, so Esc goes
# again while no question has come. $1 tells when, for the failure.
e2e_ask_to_end() {
  local deadline=$((SECONDS + E2E_TIMEOUT))
  while [ $SECONDS -lt $deadline ]; do
    e2e_keys Escape
    for _ in $(seq 60); do
      _e2e_screen_has "Vége?" && return 0
      sleep 0.05
    done
  done
  e2e_fail "Esc $1 asked nothing"
}

# On the closing display of a game broken off with "i": the history $1 tells it was broken
# off, and Esc leaves the display and then the menu, the program ending with status 0.
e2e_expect_broken_off_and_quit() {
  grep -q 'félbeszakították' < <(iconv -f CP437 -t UTF-8 "$1") ||
    e2e_fail "the broken-off game has no interruption line"
  e2e_keys Escape
  e2e_wait_for "A játékosok megadása"
  e2e_keys Escape
  e2e_expect_exit 0
}

# From the dice phase: the game broken off with Esc and "i", the closing display and the
# menu left, and the program ended with status 0.
e2e_break_off_and_quit() {
  e2e_keys Escape
  e2e_wait_for "Vége?"
  e2e_keys i
  e2e_wait_gone "kockaválasztás"
  e2e_keys Enter
  e2e_wait_for "A játékosok megadása"
  e2e_keys Escape
  e2e_expect_exit 0
}

# The terminal stops reading: its tmux server is stopped (SIGSTOP), so the game's bytes fill
# the pseudo-terminal and stay there. While it is stopped no tmux command answers: watch the
# game through /proc and its files. The server goes on (e2e_terminal_reads) on a failure and
# in the cleanup too.
E2E_SERVER=""
E2E_STOPPED=""
e2e_stop_terminal() {
  if [ -z "$E2E_SERVER" ]; then
    E2E_SERVER=$(e2e_pane '#{pid}')
    e2e_on_cleanup e2e_terminal_reads
  fi
  kill -STOP "$E2E_SERVER"
  E2E_STOPPED=1
}
e2e_terminal_reads() {
  [ -z "$E2E_STOPPED" ] || kill -CONT "$E2E_SERVER"
  E2E_STOPPED=""
}

# The turns begun in the history file $1 so far: one line "<name> következik (szabad: …)"
# each, in the file's CP437.
e2e_history_turns() {
  local count
  count=$(grep -ac 'vetkezik (szabad' "$1" 2>/dev/null) || true
  echo "${count:-0}"
}

# Sends tmux key names (Down, Enter, Escape, F1, C-c, …) or literal words, one by one.
e2e_keys() {
  local key
  for key in "$@"; do "${E2E_TMUX[@]}" send-keys -t "$E2E_TARGET" "$key"; done
}

# Sends text literally (no key names).
e2e_type() { "${E2E_TMUX[@]}" send-keys -t "$E2E_TARGET" -l "$1"; }

# Sends raw bytes, given in hex (1b 5b 41 …).
e2e_bytes() { "${E2E_TMUX[@]}" send-keys -t "$E2E_TARGET" -H "$@"; }

e2e_resize() { "${E2E_TMUX[@]}" resize-window -t "$E2E_TARGET" -x "$1" -y "$2"; }

# The screen as text, every row the full width with its trailing blanks, or with the colour
# escapes (-e).
e2e_screen() { "${E2E_TMUX[@]}" capture-pane -p -N -t "$E2E_TARGET"; }
e2e_screen_escapes() { "${E2E_TMUX[@]}" capture-pane -p -e -N -t "$E2E_TARGET"; }

# One row as text, trailing blanks included.
e2e_row() { e2e_screen | sed -n "${1}p"; }

# A pane property in tmux's format language, e.g. '#{alternate_on}'.
e2e_pane() { "${E2E_TMUX[@]}" display -p -t "$E2E_TARGET" "$1"; }

# Polls until the condition (a command) succeeds, or fails the test after $E2E_TIMEOUT s.
e2e_wait_until() {
  local description=$1
  shift
  local deadline=$((SECONDS + E2E_TIMEOUT))
  until "$@"; do
    [ $SECONDS -lt $deadline ] || e2e_fail "timed out waiting for $description"
    sleep 0.02
  done
}

_e2e_screen_has() { e2e_screen | grep -qF -- "$1"; }
_e2e_screen_lacks() { ! e2e_screen | grep -qF -- "$1"; }
_e2e_row_is() {
  local row
  row=$(e2e_row "$1")
  row=${row%"${row##*[! ]}"}
  [ "$row" = "$2" ]
}

e2e_wait_for() { e2e_wait_until "\"$1\" on the screen" _e2e_screen_has "$1"; }
e2e_wait_gone() { e2e_wait_until "\"$1\" to leave the screen" _e2e_screen_lacks "$1"; }
# Row $1, trailing blanks left out, becomes exactly $2.
e2e_wait_row() { e2e_wait_until "row $1 to read \"$2\"" _e2e_row_is "$1" "$2"; }

e2e_expect_text() {
  local row=$1 column=$2 text=$3 actual
  actual=$(e2e_row "$row")
  actual=${actual:$((column - 1)):${#text}}
  [ "$actual" = "$text" ] || e2e_fail "row $row column $column: \"$actual\", expected \"$text\""
}

# The colours of one cell as "foreground background", read from the escapes of
# capture-pane -e by screen.py: 256-colour numbers (38;5;n / 48;5;n), ANSI ones as 0–15,
# "default" for the terminal's own.
_E2E_SCREEN_PY=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/screen.py
e2e_style() { python3 -B "$_E2E_SCREEN_PY" style "$1" "$2" < <(e2e_screen_escapes); }

_e2e_style_is() { [ "$(e2e_style "$1" "$2")" = "$3 $4" ]; }

e2e_expect_style() {
  local actual
  actual=$(e2e_style "$1" "$2")
  [ "$actual" = "$3 $4" ] || e2e_fail "row $1 column $2 has colours $actual, expected $3 $4"
}
e2e_wait_style() {
  e2e_wait_until "row $1 column $2 to have colours $3 $4" _e2e_style_is "$@"
}

# The exit status once tombi has ended (waits for it).
e2e_exit_status() {
  e2e_wait_until "tombi to end" test -s "$E2E_DIR/.status"
  cat "$E2E_DIR/.status"
}

# tombi ended with status $1 and left the terminal as it found it: terminal modes as before,
# the alternate screen left, the cursor shown, the keypad back in normal mode.
e2e_expect_exit() {
  local status
  status=$(e2e_exit_status)
  [ "$status" = "$1" ] || e2e_fail "exit status $status, expected $1"
  [ "$(cat "$E2E_DIR/.modes")" = same ] || e2e_fail "terminal modes not restored"
  e2e_wait_for "TOMBI-EXITED $1"
  [ "$(e2e_pane '#{alternate_on}')" = 0 ] || e2e_fail "still on the alternate screen"
  [ "$(e2e_pane '#{cursor_flag}')" = 1 ] || e2e_fail "cursor still hidden"
  [ "$(e2e_pane '#{keypad_cursor_flag}')" = 0 ] || e2e_fail "cursor keys left in application mode"
}

# The pid of tombi itself.
e2e_pid() {
  e2e_wait_until "tombi to start" test -s "$E2E_DIR/.pid"
  cat "$E2E_DIR/.pid"
}

# What tombi wrote on standard error (started with E2E_CAPTURE_STDERR=1).
e2e_stderr() { cat "$E2E_DIR/.stderr" 2>/dev/null || true; }

# Row $1 with its colours: a die's body is blanks in its colour, so only the colours of the
# dice's rows show them rolling.
e2e_row_escapes() { e2e_screen_escapes | sed -n "${1}p"; }

# Waits until the screen's text and the dice's bottom rows (below the menu's moving banner)
# stay the same for a moment and the game waits for input (a roll has settled: a busy
# machine can hold a roll up for longer than the moment).
e2e_settle() {
  local previous="" current
  for _ in $(seq 100); do
    current="$(e2e_screen)$(e2e_row_escapes 6)"
    [[ "$current" == "$previous" ]] && _e2e_polling && return 0
    previous=$current
    sleep 0.2
  done
  e2e_fail "the screen never settled"
}
# The game started by e2e_start sits in poll(), where it waits for keys (a roll pauses in
# nanosleep instead); true as well when that cannot be told (no pid, no /proc).
_e2e_polling() {
  local pid call
  [ -s "$E2E_DIR/.pid" ] || return 0
  pid=$(cat "$E2E_DIR/.pid")
  call=$(cut -d' ' -f1 "/proc/$pid/syscall" 2>/dev/null) || return 0
  case $call in 7 | 271 | "") return 0 ;; *) return 1 ;; esac
}

# The history file $1 holds whole lines only: every line ends in CR LF, the last one too.
e2e_expect_whole_lines() {
  local file=$1 line
  [ -f "$file" ] || e2e_fail "no history file $file"
  [ -s "$file" ] || return 0
  while IFS= read -r line || { [ -n "$line" ] && e2e_fail "the file ends in half a line: \"$line\""; }; do
    [[ "$line" == *$'\r' ]] || e2e_fail "a line does not end in CR LF: \"$line\""
  done <"$file"
}

# What cells look like, read from the escapes of capture-pane -e by screen.py: for each
# "row:column" given, one line "look glyph" (see screen.py for the look).
e2e_looks() { e2e_screen_escapes | python3 -B "$_E2E_SCREEN_PY" look "$@"; }
e2e_look() { e2e_looks "$1:$2" | cut -d' ' -f1; }
