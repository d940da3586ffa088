#!/usr/bin/env bash
# The player list in a real terminal: opened from the menu, names typed as the terminal sends
# them (UTF-8, accented letters included), the text cursor shown only while a name is typed,
# and the next game showing the names in their boxes.
here=$(dirname "$0")
. "$here/lib.sh"
e2e_start "$1"

light_red=203 blue=19 black=16

highlighted() { e2e_wait_style "$1" 30 $light_red $blue; }
_cursor_is() { [ "$(e2e_pane '#{cursor_flag} #{cursor_y} #{cursor_x}')" = "$1" ]; }
# The terminal cursor: "1 row column" while shown, "0" while hidden; rows and columns from 1.
cursor_at() { e2e_wait_until "the text cursor at row $1 column $2" _cursor_is "1 $(($1 - 1)) $(($2 - 1))"; }
_cursor_hidden() { [ "$(e2e_pane '#{cursor_flag}')" = 0 ]; }
cursor_hidden() { e2e_wait_until "the text cursor to hide" _cursor_hidden; }
_text_is() { local row; row=$(e2e_row "$1"); [ "${row:$(($2 - 1)):${#3}}" = "$3" ]; }
wait_text() { e2e_wait_until "row $1 column $2 to read \"$3\"" _text_is "$@"; }

# --- The editor from the menu's third item. The menu and the editor drop keys typed ahead,
# so every key waits for the screen to show the one before.
e2e_wait_for "A játékosok megadása"
e2e_keys Down
highlighted 12
e2e_keys Down
highlighted 14
e2e_keys Enter
e2e_wait_for " 1. játékos: Bodza  "
highlighted 9
e2e_expect_text 10 30 " 2. játékos: Mazsola"
e2e_expect_style 10 30 $light_red $black
e2e_expect_text 11 30 " 3. játékos:        "
cursor_hidden

# Up from slot 1 reaches the free slot 3. "€" has no place in code page 437 and is refused
# with the bell; "ő" and "Ű" become the "ô" and "Ü" the game's own texts use.
e2e_keys Up
highlighted 11
e2e_keys Enter
cursor_at 11 43
e2e_type "Jó€zsi"
cursor_at 11 48
e2e_expect_text 11 43 "Józsi  "
e2e_keys Enter
highlighted 12
e2e_expect_text 11 30 " 3. játékos: Józsi  "
cursor_hidden

e2e_keys Enter
cursor_at 12 43
e2e_type "Győző Űrsz"
cursor_at 12 53
e2e_expect_text 12 43 "Gyôzô Ürsz"
e2e_keys Enter
highlighted 13
e2e_expect_text 12 30 " 4. játékos: Gyôzô Ü"

# Esc inside the entry erases the text without ending it; Enter then leaves slot 5 empty
# and the highlight on it.
e2e_keys Enter
cursor_at 13 43
e2e_type "xyz"
cursor_at 13 46
e2e_keys Escape
cursor_at 13 43
wait_text 13 43 "   "
e2e_keys Enter
cursor_hidden
highlighted 13
e2e_expect_text 13 30 " 5. játékos:        "

# Esc leaves the editor; the menu comes back on its third item.
e2e_keys Escape
highlighted 14
e2e_expect_text 14 30 "A játékosok megadása"
e2e_expect_text 9 30 "                    "

# --- The next game has the four players, their names cut to the seven-column boxes.
e2e_keys Up
highlighted 12
e2e_keys Up
highlighted 10
e2e_keys Enter
e2e_wait_for "Gyôzô Ü"
e2e_expect_text 10 11 "Bodza  "
e2e_expect_text 10 18 "Mazsola"
e2e_expect_text 10 25 "Józsi  "
e2e_expect_text 10 32 "Gyôzô Ü"
e2e_expect_text 10 39 "       "
echo "players: ok"
