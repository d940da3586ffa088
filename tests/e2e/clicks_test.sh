#!/usr/bin/env bash
# The mouse in a real terminal: clicks (SGR reports, as tmux passes them to the pane) on a
# menu item, a die, a row and a help page do what their keys do, the wheel turns the pages,
# and a click on a written row is refused as Enter is there.
. "$(dirname "$0")/lib.sh"
e2e_start "$1"

# A press and its release of the left button (or of button $3: 64 the wheel up, 65 down) at row $1,
# column $2.
click() {
  local button=${3:-0} bytes
  bytes=$(printf '\033[<%d;%d;%dM\033[<%d;%d;%dm' "$button" "$2" "$1" "$button" "$2" "$1" |
    od -An -tx1)
  # shellcheck disable=SC2086
  e2e_bytes $bytes
}
diceHint() { [[ "$(e2e_row 25)" == "← és →"* ]]; }
rowChoice() { [[ "$(e2e_row 25)" == "↑ és ↓ választás  Enter"* ]]; }

e2e_wait_for "A játékosok megadása"
click 14 35
e2e_wait_for "F2 gép→közép→kezdô→ember"
e2e_keys Escape
e2e_wait_gone "F2 gép→közép→kezdô→ember"
click 10 35
e2e_wait_until "the game" diceHint
e2e_settle

# Die 2 held by a click: its face turns from brown to dark grey.
before=$(e2e_look 1 17)
click 4 20
e2e_wait_until "die 2 held" eval '[ "$(e2e_look 1 17)" != "$before" ]'

# A click on the label of the sixes brings the bar there; a click on it again writes it.
click 16 3
e2e_wait_until "the bar on the table" rowChoice
click 16 3
e2e_wait_until "Mazsola's turn" diceHint
[[ "$(e2e_row 16)" =~ ^\ +6\ +(───|\ +[0-9]+) ]] || e2e_fail "the sixes were not written: $(e2e_row 16)"
e2e_settle
e2e_keys Down
e2e_wait_until "Mazsola at the table" rowChoice
e2e_keys Enter
e2e_wait_until "Bodza's second turn" diceHint
e2e_settle

# The written sixes refuse the click that would write them again.
click 16 3
e2e_wait_until "the bar on the sixes" rowChoice
click 16 3
sleep 0.5
rowChoice || e2e_fail "a click wrote a written row"

# In the help a click turns the page on, the wheel too.
e2e_keys F1
e2e_wait_for "1. oldal (7 közül)"
click 12 40
e2e_wait_for "2. oldal (7 közül)"
click 12 40 65
e2e_wait_for "3. oldal (7 közül)"
click 12 40 64
e2e_wait_for "2. oldal (7 közül)"
e2e_keys Escape
e2e_wait_until "back at the table" rowChoice
e2e_keys C-c
e2e_expect_exit 130
echo "clicks: OK"
