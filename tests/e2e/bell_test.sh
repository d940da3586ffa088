#!/usr/bin/env bash
# A burst of refused keys rings the bell once: a name pasted far longer than the slot takes.
. "$(dirname "$0")/lib.sh"
record="$E2E_DIR/sent"
E2E_RECORD=$record e2e_start "$1"

light_red=203 blue=19
highlighted() { e2e_wait_style "$1" 30 $light_red $blue; }
e2e_wait_for "A játékosok megadása"
e2e_menu_choose 3
e2e_wait_for " 1. játékos: Bodza  "
e2e_keys Up
highlighted 11
e2e_keys Enter
e2e_wait_until "the name entry" test "$(e2e_pane '#{cursor_flag}')" = 1
e2e_type "$(printf 'x%.0s' $(seq 2000))"
e2e_wait_for " 3. játékos: xxxxxxx"
_rang() { [ "$(tr -cd '\a' <"$record" | wc -c)" -ge 1 ]; }
e2e_wait_until "the bell" _rang
e2e_settle
bells=$(tr -cd '\a' <"$record" | wc -c)
# One paste may reach the game in a few pieces, each a burst of its own (more of them on a
# busy machine); a bell for each refused key would be 1,993.
[ "$bells" -ge 1 ] && [ "$bells" -le 10 ] || e2e_fail "the pasted name rang the bell $bells times"
echo "bell: OK"
