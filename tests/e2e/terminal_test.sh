#!/usr/bin/env bash
# The terminal backend against what a terminal can throw at it: junk input, flow control
# keys, a window too small and large again, Ctrl-Z, Ctrl-C, SIGTERM, and a shell's job control.
. "$(dirname "$0")/lib.sh"
e2e_start "$1"

light_red=203 blue=19 black=16
e2e_wait_for "A játékosok megadása"
menu=$(e2e_screen)

# Junk of every kind, each followed by Down: once the selection has moved, everything before
# it has been read, and the screen's text must be the menu's, without a stray character, and
# the selection one item further. (Junk that makes keys, like control bytes or refused
# characters, may take a Down right behind it with it: the menu drops waiting keys.)
item=1
junk=(
  "1b 5b 39 39 7e"                   # an unknown CSI key
  "1b 5b 31 32 33 3b 34 35 7a"       # unknown parameters and final
  "1b 5b 31 3b 35 41"                # Ctrl-Up
  "1b 5b 3c 30 3b 31 32 3b 35 4d"    # a mouse report nobody asked for
  "1b 5d 30 3b 78 78 07"             # a window title
  "1b 5b 5b 7a"                      # a Linux console key that does not exist
  "c3 28 ff fe 80 bf"                # invalid UTF-8
  "e2 82 ac f0 9f 98 80 e2 98 ba"    # € 😀 ☺: characters code page 437 cannot hold as keys
  "01 02 04 05 06 07 0b 0c 0e 0f 10 11 12 13 14 15 16 17 18 19 1c 1d 1e 1f 7f 08 00"
)
# One step down the menu, with the item it must reach checked.
step() {
  item=$((item % 5 + 1))
  e2e_menu_down_to "$item" "$1"
}
for bytes in "${junk[@]}"; do
  # shellcheck disable=SC2086
  e2e_bytes $bytes
  e2e_wait_input_read
  sleep 0.1 # past the decoder's wait for the rest of a sequence
  step "after junk $bytes"
  [ "$(e2e_screen)" = "$menu" ] || e2e_fail "the screen changed after junk input: $bytes"
done

# Ctrl-S freezes nothing, Ctrl-Q is just a key.
e2e_keys C-s
step "after Ctrl-S"
e2e_keys C-q
selected=$((2 * item + 8))
e2e_wait_style $selected 30 $light_red $blue

# Too small: the notice instead of the game; large again: the whole menu, selection kept.
e2e_resize 60 20
e2e_wait_for "Kicsi az ablak."
e2e_wait_gone "Játékszabály"
e2e_resize 80 24
e2e_wait_for "80 oszlop és 25 sor"
# Keys typed blind behind the notice are dropped.
e2e_keys Down
e2e_wait_input_read
e2e_resize 80 25
e2e_wait_for "Játékszabály"
[ "$(e2e_screen)" = "$menu" ] || e2e_fail "the menu did not come back whole after the resize"
e2e_expect_style $selected 30 $light_red $blue
# Larger than needed: the game sits at the top left.
e2e_resize 100 30
e2e_wait_until "the wider pane" test "$(e2e_pane '#{pane_width}')" = 100
step "in a wider window"
e2e_expect_text 14 1 "Tombi 1.0"
e2e_resize 80 25

# Ctrl-Z with no shell to stop for goes on at once, the screen whole.
e2e_keys C-z
step "after Ctrl-Z"
[ "$(e2e_screen)" = "$menu" ] || e2e_fail "the menu is not whole after Ctrl-Z"

# Ctrl-C ends the program cleanly.
e2e_keys C-c
e2e_expect_exit 130

# So do SIGTERM, SIGHUP and SIGQUIT (no core dump for a quit the program handled).
for signal_and_status in TERM:143 HUP:129 QUIT:131 INT:130; do
  e2e_start "$1"
  e2e_wait_for "A játékosok megadása"
  kill -"${signal_and_status%:*}" "$(e2e_pid)"
  e2e_expect_exit "${signal_and_status#*:}"
done

# Under a shell with job control Ctrl-Z stops the game and gives the shell its screen back;
# fg brings the whole menu back.
tombi=$(cd "$E2E_START_DIR" && realpath "$1")
e2e_start_shell
e2e_type "$tombi"
e2e_keys Enter
e2e_wait_for "A játékosok megadása"
e2e_keys C-z
e2e_wait_for "Stopped"
[ "$(e2e_pane '#{alternate_on}')" = 0 ] || e2e_fail "still on the alternate screen while stopped"
e2e_type "fg"
e2e_keys Enter
e2e_wait_for "A játékosok megadása"
[ "$(e2e_screen)" = "$menu" ] || e2e_fail "the menu is not whole after fg"
e2e_keys Escape
e2e_wait_gone "A játékosok megadása"
e2e_type "echo AFTER \$?"
e2e_keys Enter
e2e_wait_for "AFTER 0"
[ "$(e2e_pane '#{alternate_on}')" = 0 ] || e2e_fail "still on the alternate screen"
echo "terminal: ok"
