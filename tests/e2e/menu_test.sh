#!/usr/bin/env bash
# The title menu in a real terminal: texts, glyphs and colours as drawn, the selection
# moving and wrapping, the history item switching both ways, and Esc giving the terminal back.
. "$(dirname "$0")/lib.sh"
e2e_start "$1"

item_column=30
light_red=203 blue=19 black=16

e2e_wait_for "A játékosok megadása"
e2e_expect_text 1 23 "▄▄▄▄▄▄▄ ▄▄▄▄▄▄▄ ▄▄   ▄▄ ▄▄▄▄▄▄  ▄▄"
e2e_expect_text 5 23 "  ▄▄▄   ▄▄▄▄▄▄▄ ▄▄   ▄▄ ▄▄▄▄▄▄  ▄▄"
e2e_expect_text 10 $item_column "       Játék        "
e2e_expect_text 12 $item_column " Ne készüljön lista "
e2e_expect_text 14 $item_column "A játékosok megadása"
e2e_expect_text 16 $item_column "    Játékszabály    "
e2e_expect_text 18 $item_column "       Vége         "
e2e_expect_text 14 1 "Tombi 1.0"
e2e_expect_text 14 66 "2026. 12. 30."

# The selection is light red on blue, the other items light red on black.
e2e_expect_style 10 $item_column $light_red $blue
e2e_expect_style 10 49 $light_red $blue
e2e_expect_style 12 $item_column $light_red $black
# The banner is recoloured at every step: its half blocks do not stay black on black.
banner_coloured() { [ "$(e2e_style 1 23)" != "$black $black" ]; }
e2e_wait_until "the banner to take colours" banner_coloured

e2e_keys Down
e2e_wait_style 12 $item_column $light_red $blue
e2e_expect_style 10 $item_column $light_red $black

# Item 2 switches the history file on and off again.
e2e_keys Enter
e2e_wait_for "   Készüljön lista  "
e2e_expect_style 12 $item_column $light_red $blue
e2e_keys Enter
e2e_wait_for " Ne készüljön lista "

# Up from the first item wraps to the last, Down from the last back to the first.
e2e_menu_select 5 Up
e2e_wait_style 18 $item_column $light_red $blue
e2e_keys Down
e2e_wait_style 10 $item_column $light_red $blue
e2e_expect_style 18 $item_column $light_red $black

e2e_keys Escape
e2e_expect_exit 0
[ ! -e tombi.hst ] || e2e_fail "a history file appeared without a game"
echo "menu: ok"
