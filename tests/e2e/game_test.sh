#!/usr/bin/env bash
# A whole game in a real terminal: tombi in tmux at 80 × 25, played with real keys from the
# menu to the winners line and back to the menu, and the dice and the table checked cell by
# cell in the colours the terminal shows.
. "$(dirname "$0")/lib.sh"
e2e_start "$1"

black=16 blue=19 green=34 brown=130 light_grey=145 dark_grey=240 light_red=203 yellow=227

# The menu and the player list drop the keys typed ahead before each wait, so there each
# key waits for the screen to show the one before.
menu_item() { e2e_wait_style $((2 * $1 + 8)) 30 $light_red $blue; }
slot_highlighted() { e2e_wait_style $(($1 + 8)) 30 $light_red $blue; }
# Three characters from row $1, column $2: a score cell.
cell_at() {
  local row
  row=$(e2e_row "$1")
  printf '%s' "${row:$(($2 - 1)):3}"
}
_cell_written() { [ "$(cell_at "$1" "$2")" != "   " ]; }

# --- The menu, and a roster of one player: Mazsola's name emptied in the player list.
e2e_wait_for "A játékosok megadása"
menu_item 1
e2e_keys Down
menu_item 2
e2e_keys Down
menu_item 3
e2e_keys Enter
e2e_wait_for " 1. játékos: Bodza  "
slot_highlighted 1
e2e_expect_text 10 30 " 2. játékos: Mazsola"
e2e_keys Down
slot_highlighted 2
e2e_keys Enter
e2e_wait_row 10 "                              2. játékos:"
e2e_keys Enter
slot_highlighted 2
e2e_expect_text 10 30 " 2. játékos:        "
e2e_keys Escape
menu_item 3
e2e_keys Up
menu_item 2
e2e_keys Up
menu_item 1
e2e_keys Enter

# --- The first turn: the table, the rolled dice and their colours.
e2e_wait_for "Bodza"
e2e_wait_for "kockaválasztás"
e2e_wait_row 8 "▄▄▄▄▄▄▄▄▄▄▄▄▄▄" # the dice cursor: the roll is over, keys count again
e2e_expect_text 10 11 "Bodza  "
e2e_expect_text 10 18 "       "

# Die 1, rolling: brown body with light-grey pips, on every cell of the die (the body sent
# as blanks in brown, seamless in any font).
[ "$(e2e_look 1 1) $(e2e_look 7 14)" = "$brown/- $brown/-" ] || e2e_fail "die 1 has no brown body"
pips=""
for spot in "2 3" "2 7" "2 11" "4 7" "6 3" "6 7" "6 11"; do
  set -- $spot
  case $(e2e_look "$1" "$2") in
    "$light_grey/-") pips="${pips}o" ;;
    "$brown/-") pips="${pips}." ;;
    *) e2e_fail "die 1 has a stray cell at $1,$2: '$(e2e_looks "$1:$2")'" ;;
  esac
done
# Pip places: top left, top middle, top right, centre, bottom left, bottom middle, bottom right.
case $pips in
  ...o... | ..o.o.. | ..ooo.. | o.o.o.o | o.ooo.o | ooo.ooo) ;;
  *) e2e_fail "die 1 shows no face: $pips" ;;
esac
# The marker, the name box of the player on turn, an empty cell and the zero total.
e2e_expect_text 9 13 "▄ ▄"
e2e_expect_style 9 13 $brown $black
e2e_expect_style 10 11 $dark_grey $green
e2e_expect_style 11 13 $light_red $dark_grey
e2e_expect_text 22 13 "  0"
e2e_expect_style 22 15 $light_red $dark_grey
e2e_expect_style 11 1 $yellow $dark_grey

# Holding die 1 turns it dark grey with black pips; holding it again releases it.
e2e_keys 1
e2e_wait_until "die 1 held" eval '[ "$(e2e_look 1 1)" = "$dark_grey/-" ]'
e2e_keys 1
e2e_wait_until "die 1 to roll" eval '[ "$(e2e_look 1 1)" = "$brown/-" ]'

# --- Ten rounds: each writes its own row, from the ones to tombi.
hotkeys=(1 2 3 4 5 6 t k n o)
for round in $(seq 0 9); do
  row=$((round + 11))
  e2e_wait_for "kockaválasztás"
  e2e_wait_row 8 "▄▄▄▄▄▄▄▄▄▄▄▄▄▄"
  e2e_keys Down
  e2e_wait_for "választás  Enter"
  e2e_keys "${hotkeys[$round]}"
  e2e_wait_style $row 1 $yellow $light_grey # the bar is on the row
  e2e_keys Enter
  e2e_wait_until "a score on row $row" _cell_written $row 13
done

# --- The winners and the closing display.
e2e_wait_row 25 "A játékot Bodza nyerte."
e2e_expect_style 25 1 $green $black
e2e_expect_style 25 11 $light_grey $black
total=0
for r in $(seq 11 20); do
  v=$(cell_at "$r" 13)
  v=${v// /}
  [ "$v" = "───" ] && v=0
  total=$((total + v))
done
[ "$(cell_at 22 13)" = "$(printf '%3d' $total)" ] || e2e_fail "the total is not the sum of the rows"
e2e_wait_for "helyezés"
e2e_keys .
e2e_wait_for "szerezhet"
e2e_keys Enter
menu_item 1
e2e_keys Escape
e2e_expect_exit 0
echo "ok: a game of one player from the menu to the winners, in a real terminal"
