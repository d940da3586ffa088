#!/usr/bin/env bash
# The history's notice while a computer plays: with the file limited to 512 bytes (ulimit
# -f 1), a computer playing alone fills it in the first rounds; row 25 names the file and the
# reason at once, without a key, keeps it over the computer's key lines from turn to turn,
# and gives way to the winners' line at the end.
. "$(dirname "$0")/lib.sh"
E2E_TIMEOUT=120
tombi=$(cd "$E2E_START_DIR" && realpath "$1")
history=$E2E_DIR/tombi.hst

# The game behind a file size limit, its history in the test's directory.
printf '#!/bin/sh\nulimit -f 1\nexec "%s" --history "%s"\n' "$tombi" "$history" >"$E2E_DIR/limited"
chmod +x "$E2E_DIR/limited"
e2e_start "$E2E_DIR/limited"

# Bodza becomes a computer playing alone (Mazsola's slot emptied); the history switched on;
# the game started.
e2e_wait_for "A játékosok megadása"
e2e_menu_choose 3
e2e_wait_for "F2 gép→közép→kezdô→ember"
e2e_keys F2
e2e_wait_for "Bodza   gép"
e2e_keys Down Enter
e2e_wait_gone "Mazsola"
e2e_keys Enter
e2e_wait_for " 2. játékos:        "
e2e_keys Escape
e2e_wait_gone "F2 gép→közép→kezdô→ember"
e2e_menu_choose 2 Up
e2e_wait_for "Készüljön lista"
e2e_menu_choose 1 Up

# How many rows Bodza has written, read off the table.
written() { e2e_screen | sed -n '11,20p' | cut -c13-15 | grep -vc '^ *$' || true; }
notice="A $history fájl nem írható: túl nagy lett a fájl"
noticeShown() { [[ "$(e2e_row 25)" == "$notice"* ]]; }
e2e_wait_until "the notice during the computer's turn" noticeShown
rows=$(written)
e2e_wait_until "a later turn of the computer under the notice" \
  eval 'noticeShown && [ "$(written)" -gt "$rows" ]'
# G for the rest of the game without pauses: the key line it redraws goes under the notice.
e2e_keys g
rows=$(written)
e2e_wait_until "a turn without pauses under the notice" \
  eval 'noticeShown && [ "$(written)" -gt "$rows" ]'
e2e_expect_whole_lines "$history"
[ "$(stat -c %s "$history")" -le 512 ] || e2e_fail "the file grew past its limit"

# The end of the game: the winners' line, not the notice, in the closing display.
e2e_wait_for "nyerte."
[[ "$(e2e_row 25)" == "A játékot Bodza nyerte."* ]] || e2e_fail "row 25 is not the winners' line"
e2e_keys Enter
e2e_wait_for "A játékosok megadása"
e2e_keys Escape
e2e_expect_exit 0
echo "the notice during the computer's turns: ok"
