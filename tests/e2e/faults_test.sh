#!/usr/bin/env bash
# The game when things go wrong around it: killed in the middle of a roll, its terminal
# closed, its window shrunk under a turn, a history file that cannot be written, and
# terminal types it has no description of or only eight colours.
. "$(dirname "$0")/lib.sh"
tombi=$1
history=$E2E_DIR/tombi.hst
diceLine='^(\[?[1-6]\]? ){5}$'

# From the title screen into the first turn of a game with the history switch on.
startGameWithHistory() {
  e2e_start "$tombi"
  e2e_wait_for "Ne készüljön lista"
  e2e_keys Down Enter
  e2e_wait_for "Készüljön lista"
  e2e_keys Up Enter
  e2e_wait_for "kockaválasztás"
  e2e_settle
}

# The record so far, as text without its line ends.
historyText() { iconv -f CP437 -t UTF-8 "$history" | tr -d '\r'; }

# Enter rolls again; the signal comes while the dice are still tumbling.
for signal_and_status in TERM:143 HUP:129; do
  rm -f "$history"
  startGameWithHistory
  e2e_keys Enter
  rolling=0
  for _ in $(seq 40); do
    first=$(e2e_row 2)
    sleep 0.02
    if [ "$(e2e_row 2)" != "$first" ]; then
      kill -"${signal_and_status%:*}" "$(e2e_pid)"
      rolling=1
      break
    fi
  done
  [ $rolling = 1 ] || e2e_fail "no roll was seen in progress"
  e2e_expect_exit "${signal_and_status#*:}"
  e2e_expect_whole_lines "$history"
  # The roll that was cut short left no line: the only dice line is the turn's first roll.
  [ "$(historyText | grep -cE "$diceLine")" = 1 ] ||
    e2e_fail "SIG${signal_and_status%:*}: the dice lines are not the first roll's alone"
  historyText | tail -n 1 | grep -qE "$diceLine" ||
    e2e_fail "SIG${signal_and_status%:*}: the record does not end with the first roll"
done

# The terminal closed under the game: the program ends, it does not linger without one,
# and the record holds whole lines.
rm -f "$history"
startGameWithHistory
pid=$(e2e_pid)
"${E2E_TMUX[@]}" kill-pane -t "$E2E_TARGET"
e2e_wait_until "tombi to end without its terminal" sh -c "! kill -0 $pid 2>/dev/null"
e2e_expect_whole_lines "$history"
historyText | tail -n 1 | grep -qE "$diceLine" || e2e_fail "the closed terminal lost the last roll"

# A window shrunk below 80 x 25 in the middle of a turn shows the notice; grown back, the
# play screen is there whole and the turn goes on.
e2e_start "$tombi"
e2e_wait_for "Ne készüljön lista"
e2e_keys Enter
e2e_wait_for "kockaválasztás"
e2e_settle
turn=$(e2e_screen)
bar=$(e2e_row 8)
[ "${bar:0:14}" = "▄▄▄▄▄▄▄▄▄▄▄▄▄▄" ] || e2e_fail "the dice cursor is not under die 1"
for size in "79 25" "80 24" "40 10"; do
  # shellcheck disable=SC2086
  e2e_resize $size
  e2e_wait_for "Kicsi az ablak."
  e2e_resize 80 25
  e2e_wait_for "kockaválasztás"
  e2e_wait_until "the play screen whole again after $size" test "$(e2e_screen)" = "$turn"
done
e2e_expect_style 10 11 240 34  # the name box of the player on turn: dark grey on green
e2e_keys Right
for _ in $(seq 50); do
  bar=$(e2e_row 8)
  [ "${bar:16:14}" = "▄▄▄▄▄▄▄▄▄▄▄▄▄▄" ] && break
  sleep 0.05
done
[ "${bar:16:14}" = "▄▄▄▄▄▄▄▄▄▄▄▄▄▄" ] && [ "${bar:0:14}" = "              " ] ||
  e2e_fail "Right did not move the dice cursor after the resize"
e2e_keys C-c
e2e_expect_exit 130

# A history file that cannot even be opened: the game goes on without it, and row 25 says
# why until the next key.
rm -f "$history"
mkdir "$history"
e2e_start "$tombi"
e2e_wait_for "Ne készüljön lista"
e2e_keys Down Enter
e2e_wait_for "Készüljön lista"
e2e_keys Up Enter
e2e_wait_for "A tombi.hst fájl nem nyitható meg: ez egy könyvtár"
e2e_keys 1
e2e_wait_for "kockaválasztás"
e2e_keys C-c
e2e_expect_exit 130
rmdir "$history"

# A terminal type nobody described and the Linux console's eight colours: the menu stands,
# its selection shows, and a game starts.
for term in no-such-terminal linux; do
  E2E_TERM=$term e2e_start "$tombi"
  e2e_wait_for "A játékosok megadása"
  e2e_wait_for "Tombi 1.0"
  e2e_expect_text 10 37 "Játék"
  if [ $term = linux ]; then
    e2e_expect_style 10 37 1 4  # light red on blue: red made bright by bold, on ANSI blue
  fi
  e2e_keys Enter
  e2e_wait_for "kockaválasztás"
  e2e_wait_for "összesen"
  e2e_settle
  e2e_keys C-c
  e2e_expect_exit 130
done

echo "faults: ok"
