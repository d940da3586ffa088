#!/usr/bin/env bash
# Ctrl-Z however the game was started: from a shell script (`sh -c`) and from make, both of
# which wait for the game in its process group. The whole job stops, the shell's prompt comes
# back, and fg (twice over) brings the game back whole.
. "$(dirname "$0")/lib.sh"
tombi=$(cd "$E2E_START_DIR" && realpath "$1")

# The menu as the game shows it, to compare with after each fg.
e2e_start "$tombi"
e2e_wait_for "A játékosok megadása"
menu=$(e2e_screen)
e2e_keys Escape
e2e_expect_exit 0

# make runs a recipe line this plain itself, without a shell between it and the game.
# shellcheck disable=SC2016 # $(TOMBI) is make's
printf 'run:\n\t$(TOMBI)\n\t@echo WRAPPER-ENDED 0\n' >"$E2E_DIR/tiny.mk"

# The shell waits for a command: its prompt is the last line written.
promptLast() { [ "$(e2e_screen | grep -v '^ *$' | tail -n 1 | sed 's/ *$//')" = "shell>" ]; }

for how in "sh -c" "make run"; do
  e2e_start_shell
  case $how in
    "sh -c") e2e_type "sh -c '\"\$0\"; echo WRAPPER-ENDED \$?' '$tombi'" ;;
    "make run") e2e_type "make -s -f tiny.mk run TOMBI='$tombi'" ;;
  esac
  e2e_keys Enter
  for stop in first second; do
    e2e_wait_for "A játékosok megadása"
    e2e_wait_until "the menu whole under $how" test "$(e2e_screen)" = "$menu"
    e2e_keys C-z
    # The shell has the terminal again: its screen, a Stopped job and a fresh prompt.
    e2e_wait_for "Stopped"
    e2e_wait_until "the prompt back after the $stop Ctrl-Z under $how" promptLast
    [ "$(e2e_pane '#{alternate_on}')" = 0 ] || e2e_fail "$how: still on the alternate screen"
    [ "$(e2e_pane '#{cursor_flag}')" = 1 ] || e2e_fail "$how: the shell's cursor is hidden"
    e2e_type "clear; fg"
    e2e_keys Enter
  done
  e2e_wait_for "A játékosok megadása"
  e2e_wait_until "the menu whole after the second fg under $how" test "$(e2e_screen)" = "$menu"
  # Still the game: the keys act.
  e2e_keys Down
  e2e_wait_style 12 30 203 19
  e2e_keys Escape
  e2e_wait_for "WRAPPER-ENDED 0"
  [ "$(e2e_pane '#{alternate_on}')" = 0 ] || e2e_fail "$how: still on the alternate screen"
  [ "$(e2e_pane '#{cursor_flag}')" = 1 ] || e2e_fail "$how: the cursor still hidden"
  echo "suspend under $how: ok"
done
echo "suspend: ok"
