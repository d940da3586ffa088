#!/usr/bin/env bash
# The help in a real terminal: opened from the menu, paged through all seven pages and back
# with the real keys, closed with Esc to an intact menu; then opened with F1 during a turn
# and closed again over an untouched play screen.
. "$(dirname "$0")/lib.sh"
e2e_start "$1"

cyan=37 black=16 yellow=227 light_red=203 dark_grey=240 light_green=83 blue=19
footer_keys="Tovább: szóköz/Enter/PgDn/↓  Vissza: PgUp/↑  Home/End  Esc"

footer() { printf '%s. oldal (7 közül)    %s' "$1" "$footer_keys"; }
# Sends one key and waits for the page it leads to.
turn_to() {
  e2e_keys "$1"
  e2e_wait_row 25 "$(footer "$2")"
}

e2e_wait_for "A játékosok megadása"
menu=$(e2e_screen)

e2e_menu_select 4
e2e_wait_style 16 30 $light_red $blue
e2e_keys Enter
e2e_wait_row 25 "$(footer 1)"
e2e_expect_style 25 1 $cyan $black
e2e_expect_style 25 80 $cyan $black
e2e_expect_text 2 3 "Tombi"
e2e_expect_style 2 3 $yellow $black
# The sample table: one column headed by the name box "Játékos".
e2e_expect_text 10 11 "Játékos"
e2e_expect_text 22 1 " összesen"
e2e_expect_text 10 19 "Minden sorba"

turn_to Down 2
e2e_expect_text 9 19 "Teliház: három ilyen, "
e2e_expect_style 9 19 $yellow $black
# The sample's dice: their bodies blanks in the body's colour, their pips half blocks.
e2e_expect_text 9 41 "     ▀       ▀       ▀   ▀ ▀ ▀   ▀ ▀ ▀ "
body=$(e2e_look 9 41)
for die in 0 1 2 3 4; do
  left=$((41 + 8 * die))
  for column in $left $((left + 2)) $((left + 4)) $((left + 6)); do
    [ "$(e2e_look 9 $column)" = "$body" ] || e2e_fail "die $((die + 1)) of the sample has a gap in its body"
  done
  [ $die = 4 ] || [ "$(e2e_look 9 $((left + 7)))" != "$body" ] ||
    e2e_fail "the sample's dice $((die + 1)) and $((die + 2)) run together"
done
e2e_expect_text 12 35 " 20 "
e2e_expect_style 12 35 $light_red $dark_grey
e2e_expect_text 10 11 "Játékos"

turn_to PgDn 3
e2e_expect_text 4 49 "fel kell adnunk"
turn_to Enter 4
e2e_expect_text 2 33 "A TOMBI kezelése"
e2e_expect_text 8 55 "▄▄▄▄▄▄▄▄▄▄▄▄▄▄"
e2e_expect_text 9 11 "← és a →"
e2e_expect_text 12 1 " ▀ ▀ ▀ "
[ "$(e2e_look 12 1)" != "$(e2e_look 12 8)" ] || e2e_fail "the keys page's die has no body"
turn_to Space 5
e2e_expect_text 4 32 "Tab vagy a ↓"
turn_to Down 6
e2e_expect_text 6 1 "helyezés  "
e2e_expect_style 6 1 $light_green $dark_grey
turn_to Down 7
e2e_expect_text 2 31 "A játékosok megadása"

# On the last page Down does nothing; Up still goes back one page.
turn_to Down 7
turn_to Up 6
turn_to PgUp 5
turn_to Up 4
turn_to Up 3
turn_to Up 2
turn_to Up 1
turn_to End 7
turn_to Home 1

e2e_keys Escape
e2e_wait_style 16 30 $light_red $blue
[ "$(e2e_screen)" = "$menu" ] || e2e_fail "the menu did not come back as it was"

# A game: F1 in the dice phase opens the help over the play screen.
e2e_menu_select 1 Up
e2e_wait_style 10 30 $light_red $blue
e2e_keys Enter
# The dice cursor shows once the first roll is over and the turn waits for keys.
e2e_wait_row 8 "▄▄▄▄▄▄▄▄▄▄▄▄▄▄"
e2e_expect_text 10 11 "Bodza"
play=$(e2e_screen_escapes)
e2e_keys F1
e2e_wait_row 25 "$(footer 1)"
e2e_expect_text 10 11 "Játékos"
turn_to Down 2
e2e_expect_text 10 11 "Játékos"
e2e_keys Escape
e2e_wait_until "the play screen to come back as it was" \
  eval '[ "$(e2e_screen_escapes)" = "$play" ]'
e2e_expect_text 10 11 "Bodza"

# Break the game off, leave the closing display and the menu.
e2e_break_off_and_quit
echo "help: ok"
