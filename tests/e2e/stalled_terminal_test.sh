#!/usr/bin/env bash
# A terminal that stops reading (a frozen window, a stopped tmux client, a suspended ssh):
# a game of two computers goes on behind it, its history lines reach the disk, the game is
# not held in a write to the terminal and its memory stays small; when the terminal reads
# again, the screen is whole: the same as the game's own repaint of it.
#
# The terminal stops reading as the tmux server itself is stopped (SIGSTOP). While it is, no
# tmux command answers: the game is watched through /proc and its history file alone.
. "$(dirname "$0")/lib.sh"
E2E_TIMEOUT=60
e2e_start "$1"
history=$E2E_DIR/tombi.hst

# Bodza and Mazsola become computers; the history switched on.
e2e_setup_players "F2 Down=Bodza   gép" "F2=Mazsola gép"

game=$(e2e_pid)
server=$(e2e_pane '#{pid}')
# Whatever ends the test, the server reads again before the cleanup speaks to it.
trap 'kill -CONT "$server" 2>/dev/null || true; e2e_cleanup' EXIT
trap 'exit 1' HUP INT TERM

# The turns begun so far: one line "<name> következik (szabad: …)" each, in the file's CP437.
turns() {
  local count
  count=$(grep -ac 'vetkezik (szabad' "$history" 2>/dev/null) || true
  echo "${count:-0}"
}
playing() { [ "$(turns)" -ge 1 ]; }
status_kb() { awk -v field="$1:" '$1 == field { print $2 }' "/proc/$game/status"; }
# The system call the game is in (its number; "running" when it is in none).
game_call() { cut -d' ' -f1 "/proc/$game/syscall" 2>/dev/null || echo gone; }
# A failure while the server is stopped: it goes on first, so that the screen can be shown.
stall_fail() {
  kill -CONT "$server"
  e2e_fail "$@"
}

e2e_menu_choose 1 Up
e2e_wait_until "the first turn in the history" playing
peak_before=$(status_kb VmHWM)

# Four more turns while the terminal reads nothing. A computer's turn sends about 20 kB of
# dice and table (measured on a free terminal), so the game has far more to show than the
# pseudo-terminal holds (17 kB); a game that waits for the line stops within the first turn.
kill -STOP "$server"
stopped_at=$SECONDS
turns_at_stop=$(turns)
writing_since=""
while [ "$(turns)" -lt $((turns_at_stop + 4)) ]; do
  call=$(game_call)
  [ "$call" != gone ] || stall_fail "the game ended while the terminal did not read"
  # A write to a terminal with room returns at once: ten seconds in one is a blocked game.
  if [ "$call" = 1 ]; then
    writing_since=${writing_since:-$SECONDS}
    [ $((SECONDS - writing_since)) -lt 10 ] ||
      stall_fail "the game has been blocked in write() to the terminal that does not read" \
        "for $((SECONDS - writing_since)) s (waiting in $(cat "/proc/$game/wchan")); the" \
        "history stopped at $(turns) turns, $turns_at_stop when the terminal stopped"
  else
    writing_since=""
  fi
  [ $((SECONDS - stopped_at)) -lt $((2 * E2E_TIMEOUT)) ] ||
    stall_fail "the history stopped growing while the terminal did not read: $(turns) turns" \
      "after $((2 * E2E_TIMEOUT)) s, $turns_at_stop when it stopped; the game is in syscall $call"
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
  stall_fail "the game's memory grew by $growth kB while the terminal did not read" \
    "(peak $peak_before kB before, $peak_after kB after)"
stalled=$((SECONDS - stopped_at))
kill -CONT "$server"

# The game asked whether to end, where it waits for the answer: a screen that stays.
e2e_ask_to_end "after the terminal read again"
e2e_settle
shown=$(e2e_screen_escapes)
text=$(e2e_screen)

# Whole: the table's frame and both names there, no piece of an escape sequence among the
# text.
grep -q '══════════  ═══    ═══' <<<"$text" || e2e_fail "the table's frame is broken"
grep -q 'Bodza  Mazsola' <<<"$text" || e2e_fail "the players' names are not over the table"
! grep -qE $'\e|\\[[0-9]+;|\\[\\?[0-9]|\\[[0-9]*[HJKmlh]' <<<"$text" ||
  e2e_fail "pieces of escape sequences on the screen"

# The strong test: the game's own repaint of the whole screen (after a window too small for
# it) is what the terminal showed, colours and all.
e2e_resize 80 24
e2e_wait_for "Kicsi az ablak."
e2e_resize 80 25
e2e_wait_gone "Kicsi az ablak."
e2e_settle
repainted=$(e2e_screen_escapes)
[ "$repainted" = "$shown" ] || e2e_fail "the screen after the stall differs from its repaint:" \
  "$(diff <(echo "$shown") <(echo "$repainted") | cat -v)"

e2e_keys i
e2e_wait_for "nyerte."
e2e_expect_whole_lines "$history"
e2e_expect_broken_off_and_quit "$history"
echo "stalled terminal: OK (the terminal read nothing for $stalled s, the game's memory grew" \
  "by $growth kB)"
