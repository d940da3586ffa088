#!/usr/bin/env bash
# A terminal that stops reading (a frozen window, a stopped tmux client, a suspended ssh):
# a game of two computers goes on behind it, its history lines reach the disk, the game is
# not held in a write to the terminal and its memory stays small; when the terminal reads
# again, the screen is whole: the same as the game's own repaint of it. Then the terminal
# stops again while its window changes size every second, so that the game shows the small
# window's notice and repaints the whole screen again and again into a line that takes
# nothing: the game still plays and records throughout, and the screen is whole after.
#
# The terminal stops reading as the tmux server itself is stopped (e2e_stop_terminal).
. "$(dirname "$0")/lib.sh"
E2E_TIMEOUT=60
e2e_start "$1"
history=$E2E_DIR/tombi.hst

# Bodza and Mazsola become computers; the history switched on.
e2e_setup_players "F2 Down=Bodza   gép" "F2=Mazsola gép"

game=$(e2e_pid)

turns() { e2e_history_turns "$history"; }
playing() { [ "$(turns)" -ge 1 ]; }
status_kb() { awk -v field="$1:" '$1 == field { print $2 }' "/proc/$game/status"; }
# The system call the game is in (its number; "running" when it is in none).
game_call() { cut -d' ' -f1 "/proc/$game/syscall" 2>/dev/null || echo gone; }

# While the terminal does not read: the game is alive and not held in a write to the
# terminal. A write to a terminal with room returns at once: ten seconds in one is a blocked
# game. Called again and again; $1 says since when the terminal has not read.
writing_since=""
expect_not_held() {
  local call
  call=$(game_call)
  [ "$call" != gone ] || e2e_fail "the game ended while the terminal did not read"
  if [ "$call" = 1 ]; then
    writing_since=${writing_since:-$SECONDS}
    [ $((SECONDS - writing_since)) -lt 10 ] ||
      e2e_fail "the game has been blocked in write() to the terminal that does not read" \
        "for $((SECONDS - writing_since)) s (waiting in $(cat "/proc/$game/wchan")); the" \
        "history has $(turns) turns"
  else
    writing_since=""
  fi
  [ $((SECONDS - $1)) -lt $((2 * E2E_TIMEOUT)) ] ||
    e2e_fail "the history stopped growing while the terminal did not read: $(turns) turns" \
      "after $((2 * E2E_TIMEOUT)) s; the game is in syscall $call"
}

# Once the terminal reads again ($1 says after what): the game asked whether to end, where it
# waits for the answer, the screen is whole: the table's frame and both names there, no piece
# of an escape sequence among the text, and, the strong test, the game's own repaint of the
# whole screen (after a window too small for it) is what the terminal showed, colours and
# all.
expect_whole_screen() {
  local shown text repainted
  e2e_ask_to_end "$1"
  e2e_settle
  shown=$(e2e_screen_escapes)
  text=$(e2e_screen)
  grep -q '══════════  ═══    ═══' <<<"$text" || e2e_fail "$1: the table's frame is broken"
  grep -q 'Bodza  Mazsola' <<<"$text" || e2e_fail "$1: the players' names are not over the table"
  ! grep -qE $'\e|\\[[0-9]+;|\\[\\?[0-9]|\\[[0-9]*[HJKmlh]' <<<"$text" ||
    e2e_fail "$1: pieces of escape sequences on the screen"
  e2e_resize 80 24
  e2e_wait_for "Kicsi az ablak."
  e2e_resize 80 25
  e2e_wait_gone "Kicsi az ablak."
  e2e_settle
  repainted=$(e2e_screen_escapes)
  [ "$repainted" = "$shown" ] || e2e_fail "$1: the screen differs from its repaint:" \
    "$(diff <(echo "$shown") <(echo "$repainted") | cat -v)"
}

e2e_menu_choose 1 Up
e2e_wait_until "the first turn in the history" playing
peak_before=$(status_kb VmHWM)

# Four more turns while the terminal reads nothing. A computer's turn sends about 20 kB of
# dice and table (measured on a free terminal), so the game has far more to show than the
# pseudo-terminal holds (17 kB); a game that waits for the line stops within the first turn.
e2e_stop_terminal
stopped_at=$SECONDS
turns_at_stop=$(turns)
while [ "$(turns)" -lt $((turns_at_stop + 4)) ]; do
  expect_not_held $stopped_at
  sleep 0.1
done

# Ordinary play adds about 0.4 MB over these turns with the sanitizers (measured, stalled or
# not). A roll draws a frame every 12 ms, some 150 frames a turn: a game that kept a screen
# of cells (6 kB) or its bytes for each frame it could not send would add several megabytes.
# (A queue of only the bytes the line did not take, about 20 kB a turn, is too small to tell
# from the allocator's own growth in a test of seconds.)
peak_after=$(status_kb VmHWM)
growth=$((peak_after - peak_before))
[ "$growth" -le 2048 ] ||
  e2e_fail "the game's memory grew by $growth kB while the terminal did not read" \
    "(peak $peak_before kB before, $peak_after kB after)"
stalled=$((SECONDS - stopped_at))
e2e_terminal_reads
expect_whole_screen "after the terminal read again"

# The game goes on ("n": not the end), and the terminal stops again while its window changes
# size every second, one row smaller and back (set on the pseudo-terminal, which sends the
# game SIGWINCH): the small window's notice and the whole screen in turn, each into a line
# that takes nothing. At least ten resizes before the history has grown, and ten more before
# it has grown again, so that it grows throughout the resizes.
e2e_keys n
e2e_wait_gone "Vége?"
tty=$(e2e_pane '#{pane_tty}')
e2e_stop_terminal
stopped_at=$SECONDS
resizes=0
for half in first second; do
  turns_before=$(turns)
  sent=0
  while [ $sent -lt 10 ] || [ "$(turns)" -le "$turns_before" ]; do
    stty -F "$tty" rows $((25 - (resizes + sent + 1) % 2)) cols 80
    sent=$((sent + 1))
    for _ in $(seq 10); do
      expect_not_held $stopped_at
      sleep 0.1
    done
  done
  resizes=$((resizes + sent))
done
stty -F "$tty" rows 25 cols 80
storm=$((SECONDS - stopped_at))
e2e_terminal_reads
expect_whole_screen "after $resizes resizes while the terminal did not read"

e2e_keys i
e2e_wait_for "nyerte."
e2e_expect_whole_lines "$history"
e2e_expect_broken_off_and_quit "$history"
echo "stalled terminal: OK (the terminal read nothing for $stalled s, the game's memory grew" \
  "by $growth kB; then $resizes resizes in $storm s while it read nothing)"
