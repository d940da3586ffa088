#!/usr/bin/env bash
# Computer players in a real 80 x 25 terminal: a person against a computer to the end with
# the history on, and ten computers broken off with Esc and "i" during a computer's turn.
. "$(dirname "$0")/lib.sh"
E2E_TIMEOUT=60
e2e_start "$1"
history=$E2E_DIR/tombi.hst

# Mazsola becomes the computer; the history switched on.
e2e_setup_players "Down F2=Mazsola gép"
e2e_menu_choose 1 Up

# Bodza's turn: the marker stands over Bodza's column, the dice hint on row 25. After
# Bodza's row, G in the computer's turn until it takes: its moves are not what this game checks.
bodzas_turn() { [[ "$(e2e_row 9)" == "            ▄ ▄"* && "$(e2e_row 25)" == "← és →"* ]]; }
unpaused=0
for row in 1 2 3 4 5 6 T K N O; do
  e2e_wait_until "Bodza's turn for row $row" bodzas_turn
  e2e_settle  # the first roll over: keys typed during it are dropped
  e2e_keys Down
  e2e_wait_for "↑ és ↓ választás"
  e2e_keys "$row" Enter
  e2e_wait_until "Bodza's row $row written" eval '! bodzas_turn'
  [ $unpaused = 1 ] || [ $row = O ] || { e2e_computers_without_pauses && unpaused=1; }
done
[ $unpaused = 1 ] || e2e_fail "G never took in a computer's turn"
e2e_wait_for "nyerte."
e2e_keys Escape
e2e_wait_for "A játékosok megadása"

e2e_expect_whole_lines "$history"
record=$(iconv -f CP437 -t UTF-8 "$history" | tr -d '\r')
[[ $(grep -c '^Mazsola következik' <<<"$record") -eq 10 ]] || e2e_fail "not ten turns of the computer"
[[ $(grep -c '^Bodza következik' <<<"$record") -eq 10 ]] || e2e_fail "not ten turns of Bodza"
grep -q '^Ponttáblázat:' <<<"$record" || e2e_fail "no final table"
grep -q '^Mazsola következik (szabad: [0-9A-Z]*)$' <<<"$record" ||
  e2e_fail "the computer's last turn has no single free row"

# Ten computers: slots 1 and 2 switched, then eight free slots named by F2.
e2e_menu_choose 3
e2e_wait_for "F2 gép→közép→kezdô→ember"
e2e_keys F2 Down
e2e_wait_for "Bodza   gép"
e2e_keys F2 Down
# The list drops the keys that wait while it redraws after a name: each F2 is seen first.
for slot in 3 4 5 6 7 8 9 10; do
  e2e_keys F2
  e2e_wait_for "$slot. játékos: Gép$([ $slot = 3 ] || echo " $((slot - 2))") "
done
e2e_wait_for "10. játékos: Gép 8   gép"
e2e_keys Escape
e2e_wait_gone "F2 gép→közép→kezdô→ember"
e2e_menu_choose 1 Up
# The computers play on without pauses, as the last game left them; nobody touches a key
# until the computers have played a few turns (their lines in the history, whose first game
# has 20); then Esc and "i".
e2e_wait_for "Gép 2"
e2e_wait_for "G gépek szünettel  szóköz csak most gyorsan  Esc vége  F1/S szabályok"
turns() { grep -ac 'vetkezik (szabad' "$history" || true; }
e2e_wait_until "a few turns of the computers" eval '[ "$(turns)" -ge 23 ]'
e2e_ask_to_end "during the computers' game"
e2e_keys i
# The winners' line names the players the standings row puts first, in slot order (as many
# as row 25 holds), however many turns went by before the question.
e2e_wait_for "nyerte."
places=$(e2e_row 23)
boxes=$(e2e_row 10)
leaders=()
for slot in 1 2 3 4 5 6 7 8 9 10; do
  if [ "${places:$((7 * slot + 6)):2}" = "1." ]; then
    name=${boxes:$((7 * slot + 3)):7}
    leaders+=("${name%"${name##*[! ]}"}")
  fi
done
[ ${#leaders[@]} -gt 0 ] || e2e_fail "nobody first in the standings: $places"
winners=${leaders[0]}
for name in "${leaders[@]:1}"; do winners+=" és $name"; done
[[ "$(e2e_row 25)" == "A játékot ${winners:0:60}"* ]] ||
  e2e_fail "the winners' line is not \"A játékot $winners\": $(e2e_row 25)"
e2e_expect_broken_off_and_quit "$history"
echo "computer players: OK"
