#!/usr/bin/env bash
# SIGTERM, SIGHUP or SIGINT while computers play and the terminal does not read (its tmux
# server stopped, the pseudo-terminal full): the game ends all the same within three seconds,
# by the signal (143, 129, 130), its history whole lines and its lock free for the next game
# while the terminal still reads nothing. The terminal, reading again, gets its own modes back.
. "$(dirname "$0")/lib.sh"
E2E_TIMEOUT=60
history=$E2E_DIR/tombi.hst

turns() { e2e_history_turns "$history"; }
has_turns() { [ "$(turns)" -ge "$1" ]; }
ended() { ! kill -0 "$game" 2>/dev/null; }
milliseconds() { echo $(($(date +%s%N) / 1000000)); }

for signal_and_status in TERM:143 HUP:129 INT:130; do
  signal=${signal_and_status%:*} status=${signal_and_status#*:}
  rm -f "$history"
  e2e_start "$1"
  e2e_setup_players "F2 Down=Bodza   gép" "F2=Mazsola gép"
  game=$(e2e_pid)
  e2e_menu_choose 1 Up
  e2e_wait_until "the first turn in the history" has_turns 1
  # Two more turns behind a terminal that does not read: more than its buffer holds.
  e2e_stop_terminal
  turns_at_stop=$(turns)
  e2e_wait_until "two turns while the terminal did not read" has_turns $((turns_at_stop + 2))

  kill -"$signal" "$game"
  sent_at=$(milliseconds)
  e2e_wait_until "the game to end on SIG$signal" ended
  took=$(($(milliseconds) - sent_at))
  [ "$took" -le 3000 ] ||
    e2e_fail "SIG$signal with the terminal not reading: the game ended after $took ms, not within 3 s"
  flock -n "$history" true || e2e_fail "SIG$signal: the history is still locked after the end"
  e2e_expect_whole_lines "$history"
  e2e_terminal_reads

  [ "$(e2e_exit_status)" = "$status" ] ||
    e2e_fail "SIG$signal: exit status $(e2e_exit_status), expected $status"
  [ "$(cat "$E2E_DIR/.modes")" = same ] || e2e_fail "SIG$signal: terminal modes not restored"
  echo "SIG$signal with the terminal not reading: ended after $took ms with $status"
done
echo "stalled end: OK"
