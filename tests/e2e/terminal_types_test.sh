#!/usr/bin/env bash
# The game on the common terminal types, old and new: each draws the menu and a game's dice
# phase, and no byte sent carries a padding mark of the type's capabilities ("$<5>"), which
# only curses' own output routine understands and a terminal shows as text. A type that
# cannot hide the cursor has it in the bottom right corner, out of the game's way.
. "$(dirname "$0")/lib.sh"
tombi=$1
record="$E2E_DIR/sent"

for type in vt100 vt102 vt220 ansi linux screen xterm xterm-mono; do
  E2E_TERM=$type E2E_RECORD=$record e2e_start "$tombi"
  e2e_wait_for "A játékosok megadása"
  e2e_keys Enter
  e2e_wait_for "kockaválasztás"
  e2e_settle
  ! e2e_screen | grep -q '\$<' || e2e_fail "TERM=$type: a padding mark on the screen"
  ! grep -q '\$<' "$record" || e2e_fail "TERM=$type: a padding mark among the bytes sent"
  if [ -z "$(tput -T"$type" civis 2>/dev/null)" ]; then
    cursor=$(e2e_pane '#{cursor_x},#{cursor_y}')
    [ "$cursor" = 79,24 ] || e2e_fail "TERM=$type: the cursor, which it cannot hide, is at $cursor"
  fi
  e2e_break_off_and_quit
done
echo "terminal types: OK"
