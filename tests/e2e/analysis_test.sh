#!/usr/bin/env bash
# The analysis of the history: a person and two computers play a game with the history on,
# the person giving up the tombi (or wasting a tombi on the ones) at the first roll, and
# `tombi --analyse` on the file finds the computers' decisions free and lists the person's
# mistake with its cost. Then files it must refuse, each with a message and status 1,
# and the file it analysed left as it was.
. "$(dirname "$0")/lib.sh"
E2E_TIMEOUT=60
tombi=$(cd "$E2E_START_DIR" && realpath "$1")
e2e_start "$1"
history=$E2E_DIR/tombi.hst

# Mazsola becomes the best computer, the free third slot "Gép"; the history switched on.
e2e_wait_for "A játékosok megadása"
e2e_keys Down Down Enter
e2e_wait_for "F2 gép/ember"
e2e_keys Down F2
e2e_wait_for "Mazsola gép"
e2e_keys Down F2
e2e_wait_for "3. játékos: Gép     gép"
e2e_keys Escape
e2e_wait_gone "F2 gép/ember"
e2e_keys Up Enter
e2e_wait_for "Készüljön lista"
e2e_keys Up Enter

bodzas_turn() { [[ "$(e2e_row 9)" == "            ▄ ▄"* && "$(e2e_row 25)" == "← és →"* ]]; }
# The last line of the file so far, in UTF-8.
last_line() { iconv -f CP437 -t UTF-8 "$history" | tr -d '\r' | tail -n 1; }
first_roll() { [[ "$(last_line)" =~ ^([1-6]\ ){5}$ ]]; }

e2e_wait_until "Bodza's first turn" bodzas_turn
e2e_wait_until "Bodza's first roll in the file" first_roll
read -r -a dice <<<"$(last_line)"
if [[ "${dice[*]}" == "${dice[0]} ${dice[0]} ${dice[0]} ${dice[0]} ${dice[0]}" ]]; then
  rows=(1 2 3 4 5 6 T K N O)  # a tombi written into the ones
else
  rows=(O 1 2 3 4 5 6 T K N)  # the tombi given up with two rolls left
fi
for row in "${rows[@]}"; do
  e2e_wait_until "Bodza's turn for row $row" bodzas_turn
  e2e_settle
  e2e_keys Down
  e2e_wait_for "↑ és ↓ választás"
  e2e_keys "$row" Enter
  e2e_wait_until "Bodza's row $row written" eval '! bodzas_turn'
done
e2e_wait_for "nyerte."
e2e_keys Escape
e2e_wait_for "A játékosok megadása"
e2e_keys Escape
e2e_expect_exit 0

before=$(sha256sum "$history")
report=$(cd "$E2E_DIR" && "$tombi" --analyse) || e2e_fail "the analysis failed"
json=$(cd "$E2E_DIR" && "$tombi" --analyze tombi.hst --json) || e2e_fail "the JSON analysis failed"
[ "$(sha256sum "$history")" = "$before" ] || e2e_fail "the analysis changed the file"

grep -q "végigjátszott játék" <<<"$report" || e2e_fail "the game is not reported finished: $report"
grep -q "A fájl minden sorát el tudtam olvasni." <<<"$report" || e2e_fail "lines skipped: $report"
for computer in Mazsola Gép; do
  grep -q "^  $computer: [0-9]* pont, [1-3]\. hely; elszórt várható pont: 0,00; hibás döntés: 0 " <<<"$report" ||
    e2e_fail "$computer gave points away: $report"
done
grep -q "^    1\. kör, 1\. dobás (.*): .*; ára [0-9]*,[0-9][0-9] pont$" <<<"$report" ||
  e2e_fail "the person's first roll is not listed with its cost: $report"

python3 - "$json" <<'PY' || e2e_fail "the JSON does not say it"
import json, sys
document = json.loads(sys.argv[1])
game, = document["games"]
assert game["finished"] and document["skipped_lines"] == []
players = {player["name"]: player for player in game["players"]}
assert players["Mazsola"]["cost"] == 0 and players["Gép"]["cost"] == 0, players
first = players["Bodza"]["decisions"][0]
assert (first["round"], first["roll"], first["chosen"]["action"]) == (1, 1, "write"), first
assert first["cost"] >= 1 and players["Bodza"]["cost"] >= first["cost"], first
PY

# What is no history file: a message on standard error and status 1, nothing on standard
# output that could pass for a report.
mkdir "$E2E_DIR/folder"
mkfifo "$E2E_DIR/fifo"
head -c 100000 /dev/urandom >"$E2E_DIR/noise.bin"
: >"$E2E_DIR/empty.hst"
for bad in folder fifo noise.bin empty.hst missing.hst; do
  status=0
  out=$(cd "$E2E_DIR" && timeout 60 "$tombi" --analyse "$bad" 2>"$E2E_DIR/.err") || status=$?
  [ "$status" = 1 ] || e2e_fail "$bad: exit status $status, expected 1"
  [ -z "$out" ] || e2e_fail "$bad: a report on standard output: $out"
  grep -q "^tombi: $bad: " "$E2E_DIR/.err" || e2e_fail "$bad: no message: $(cat "$E2E_DIR/.err")"
done
echo "analysis: OK"
