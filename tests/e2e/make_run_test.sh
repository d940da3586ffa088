#!/usr/bin/env bash
# `make run` when the game ends by Ctrl-C or a signal: make ends by the same signal, quietly
# (no "make: ***" line), and the shell gets the game's status, as if it had run the game
# itself. The project's own Makefile, with the build taken as done (-o build).
. "$(dirname "$0")/lib.sh"
tombi=$(cd "$E2E_START_DIR" && realpath "$1")
makefile=$E2E_LIB_DIR/../../Makefile

# The game behind a line that notes its pid, so the test can signal it and nothing else.
printf '#!/bin/sh\necho $$ >"%s/game.pid"\nexec "%s" "$@"\n' "$E2E_DIR" "$tombi" >"$E2E_DIR/game"
chmod +x "$E2E_DIR/game"

# The shell waits for a command: its prompt is the last line written.
promptLast() { [ "$(e2e_screen | grep -v '^ *$' | tail -n 1 | sed 's/ *$//')" = "shell>" ]; }

for ending in "Ctrl-C 130" "SIGTERM 143" "Esc 0"; do
  read -r how status <<<"$ending"
  e2e_start_shell
  rm -f "$E2E_DIR/game.pid"
  e2e_type "make -s -f '$makefile' -o build run TOMBI_BIN='$E2E_DIR/game'"
  e2e_keys Enter
  e2e_wait_for "A játékosok megadása"
  case $how in
    Ctrl-C) e2e_keys C-c ;;
    SIGTERM) kill -TERM "$(cat "$E2E_DIR/game.pid")" ;;
    Esc) e2e_keys Escape ;;
  esac
  # A job that a signal ended breaks off a command list: the status is asked on its own.
  e2e_wait_until "the prompt back after $how" promptLast
  e2e_type 'echo "MAKE""-ENDED $?"'
  e2e_keys Enter
  e2e_wait_for "MAKE-ENDED"
  e2e_screen | grep -qx "MAKE-ENDED $status *" ||
    e2e_fail "$how: make ended with $(e2e_screen | grep -o 'MAKE-ENDED.*'), expected $status"
  ! e2e_screen | grep -qE 'make(\[[0-9]+\])?: \*\*\*' || e2e_fail "$how: make reported an error"
  echo "make run ended by $how: status $status, no make error line"
done
echo "make run: ok"
