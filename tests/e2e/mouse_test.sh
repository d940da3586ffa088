#!/usr/bin/env bash
# The terminal's side of the mouse: reporting is on (presses and the wheel, SGR mode) while
# the game is on the screen, off while the program is stopped and after it ends. Mouse
# reports that are cut off, out of range or of the older X10 kind are dropped like any
# unknown input: no stray character, no move.
. "$(dirname "$0")/lib.sh"
tombi=$1
modes() { e2e_pane '#{mouse_standard_flag}#{mouse_sgr_flag}'; }
_modes_are() { [ "$(modes)" = "$1" ]; }

e2e_start "$tombi"
e2e_wait_for "A játékosok megadása"
e2e_wait_until "mouse reporting on" _modes_are 11
menu=$(e2e_screen)

# Reports nobody can act on, each followed by Down once the menu has read it: the selection
# moves by one item, and the menu's text stays as it was.
item=1
step() {
  item=$((item % 5 + 1))
  e2e_menu_down_to "$item" "$1"
}
junk=(
  "1b 5b 3c 30 3b 33 30"                         # cut off: Esc [ < 0 ; 3 0
  "1b 5b 3c 30 3b 33 30 3b"                      # cut off after the row's ';'
  "1b 5b 3c 30 3b 38 31 3b 31 30 4d"             # column 81
  "1b 5b 3c 30 3b 33 30 3b 32 36 4d"             # row 26
  "1b 5b 3c 30 3b 30 3b 30 4d"                   # row and column 0
  "1b 5b 3c 30 3b 39 39 39 39 39 39 39 3b 35 4d" # a column no screen has
  "1b 5b 3c 30 3b 33 30 3b 31 30 6d"             # a release alone
  "1b 5b 3c 32 3b 33 30 3b 31 30 4d"             # the right button
  "1b 5b 3c 33 32 3b 33 30 3b 31 30 4d"          # motion
  "1b 5b 3c 31 36 3b 33 30 3b 31 30 4d"          # Ctrl held
  "1b 5b 3c 3b 33 30 3b 31 30 4d"                # no button
  "1b 5b 3c 30 3a 31 3b 33 30 3b 31 30 4d"       # a sub-parameter
  "1b 5b 4d 23 3f 2a"                            # X10: a release
  "1b 5b 4d 20 7f 2a"                            # X10: column 95
  "1b 5b 4d 20 ff ff"                            # X10: bytes beyond the screen
  "1b 5b 4d 20"                                  # X10: cut off
)
for bytes in "${junk[@]}"; do
  # shellcheck disable=SC2086
  e2e_bytes $bytes
  e2e_wait_input_read
  sleep 0.15 # past the decoder's wait for the rest of a report
  step "after $bytes"
  [ "$(e2e_screen)" = "$menu" ] || e2e_fail "the screen changed after the mouse report: $bytes"
done

# A click on a cell where nothing is: nothing happens.
e2e_bytes 1b 5b 3c 30 3b 37 30 3b 32 34 4d 1b 5b 3c 30 3b 37 30 3b 32 34 6d
e2e_wait_input_read
step "after a click on an empty cell"
[ "$(e2e_screen)" = "$menu" ] || e2e_fail "the screen changed after a click on an empty cell"

# Out: reporting off again.
e2e_keys Escape
e2e_expect_exit 0
[ "$(modes)" = 00 ] || e2e_fail "mouse reporting left on after the end: $(modes)"

# Stopped under a shell with job control: off while stopped, on again after fg.
tombi_path=$(cd "$E2E_START_DIR" && realpath "$tombi")
e2e_start_shell
e2e_type "$tombi_path"
e2e_keys Enter
e2e_wait_for "A játékosok megadása"
e2e_wait_until "mouse reporting on" _modes_are 11
e2e_keys C-z
e2e_wait_for "Stopped"
[ "$(modes)" = 00 ] || e2e_fail "mouse reporting left on while stopped: $(modes)"
e2e_type "fg"
e2e_keys Enter
e2e_wait_for "A játékosok megadása"
e2e_wait_until "mouse reporting on after fg" _modes_are 11
e2e_keys Escape
e2e_wait_gone "A játékosok megadása"
[ "$(modes)" = 00 ] || e2e_fail "mouse reporting left on after the end: $(modes)"
echo "mouse: ok"
