#!/usr/bin/env bash
# The robot player (robot/) plays whole games in a real terminal with real keys and checks
# every screen against its own reading of the rules: two players to the end, one player to
# the end, and three players broken off in the first round, with the history file on.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
command -v python3 >/dev/null || { echo "FAIL: python3 is missing" >&2; exit 1; }
e2e_start "$1"

PYTHONPATH="$here" python3 -B -m robot --socket "$E2E_SOCKET" --config "$E2E_DIR/.tmux.conf" \
  --dir "$E2E_DIR" --scenario short --seed "${ROBOT_SEED:-1}" || e2e_fail "the robot's games"

# The robot leaves the program in the menu.
e2e_keys Escape
e2e_expect_exit 0
