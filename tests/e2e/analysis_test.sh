#!/usr/bin/env bash
# The analysis of the history: a person and two computers play a game with the history on,
# the person giving up the tombi (or wasting a tombi on the ones) at the first roll and then
# following the hint ('?') in every other turn, and `tombi --analyse` on the file finds the
# computers' decisions free and the person's one mistake listed with its cost. Then files it must refuse, each with a message and status 1,
# and the file it analysed left as it was.
. "$(dirname "$0")/lib.sh"
E2E_TIMEOUT=60
tombi=$(cd "$E2E_START_DIR" && realpath "$1")
e2e_start "$1"
history=$E2E_DIR/tombi.hst

# Mazsola becomes the best computer, the free third slot "Gép"; the history switched on.
e2e_setup_players "Down F2=Mazsola gép" "Down F2=3. játékos: Gép     gép"
e2e_menu_choose 1 Up

bodzas_turn() { [[ "$(e2e_row 9)" == "            ▄ ▄"* && "$(e2e_row 25)" == "← és →"* ]]; }
# The last line of the file so far, in UTF-8.
last_line() { iconv -f CP437 -t UTF-8 "$history" | tr -d '\r' | tail -n 1; }
first_roll() { [[ "$(last_line)" =~ ^([1-6]\ ){5}$ ]]; }

dice_phase() { [[ "$(e2e_row 25)" == "← és →"* ]]; }
row_phase() { [[ "$(e2e_row 25)" == "↑ és ↓"* ]]; }
hint_shown() { [[ "$(e2e_row 25)" == "Tipp: "* ]]; }
count() { iconv -f CP437 -t UTF-8 "$history" | tr -d '\r' | grep -c "$1" || true; }
hotkey() {
  case "$1" in
    teliház) echo T ;; kisszéria) echo K ;; nagyszéria) echo N ;; tombi) echo O ;; *) echo "$1" ;;
  esac
}

# Round 1: the costly move, whatever the dice.
e2e_wait_until "Bodza's first turn" bodzas_turn
e2e_wait_until "Bodza's first roll in the file" first_roll
read -r -a dice <<<"$(last_line)"
if [[ "${dice[*]}" == "${dice[0]} ${dice[0]} ${dice[0]} ${dice[0]} ${dice[0]}" ]]; then
  costly=1  # a tombi written into the ones
else
  costly=O  # the tombi given up with two rolls left
fi
e2e_settle
e2e_keys Down
e2e_wait_for "↑ és ↓ választás"
e2e_keys "$costly" Enter
e2e_wait_until "Bodza's first row written" eval '! bodzas_turn'
# The computers' pace is not what this test checks: G in their turn, until it takes.
unpaused=0
e2e_computers_without_pauses && unpaused=1

# Rounds 2 to 10: what the hint says, roll by roll.
for round in 2 3 4 5 6 7 8 9 10; do
  e2e_wait_until "Bodza's turn in round $round" bodzas_turn
  entries=$(count '^─ ')
  while [ "$(count '^─ ')" = "$entries" ]; do
    e2e_wait_until "Bodza's dice or table" eval 'dice_phase || row_phase'
    e2e_settle
    on_table=0
    row_phase && on_table=1
    e2e_keys '?'
    e2e_wait_until "the hint" hint_shown
    hint=$(e2e_row 25)
    move=${hint#Tipp: }
    case "$move" in
      "Tab, majd "*) [ "$on_table" = 0 ] || e2e_fail "Tab named in the table: $hint" ;;
      "írd be: "* | "add fel: "*) [ "$on_table" = 1 ] || e2e_fail "no Tab named: $hint" ;;
    esac
    move=${move#Tab, majd }
    case "$move" in
      "írd be: "* | "add fel: "*)
        label=${move#* * }
        label=${label%%;*}
        if [ "$on_table" = 0 ]; then
          e2e_keys Tab
          e2e_wait_for "↑ és ↓ választás"
        fi
        e2e_keys "$(hotkey "$label")" Enter
        e2e_wait_until "Bodza's row $label written" eval '[ "$(count "^─ ")" != "$entries" ]'
        [ $unpaused = 1 ] || [ $round = 10 ] || { e2e_computers_without_pauses && unpaused=1; }
        ;;
      *)
        # Hold exactly the dice named, matched in slot order, and roll the others.
        kept=()
        released=()
        if [[ "$move" == "engedd el: "* ]]; then
          released_text=${move#engedd el: }
          read -r -a released <<<"${released_text%%,*}"
          move=${move#*, }
        fi
        if [[ "$move" == "tartsd meg: "* ]]; then
          kept_text=${move#tartsd meg: }
          read -r -a kept <<<"${kept_text%%,*}"
        fi
        read -r -a items <<<"$(last_line)"
        toggles=()
        next=0
        for slot in 1 2 3 4 5; do
          item=${items[$((slot - 1))]}
          value=${item//[\[\]]/}
          held=0
          [[ "$item" == "["* ]] && held=1
          want=0
          if [ $next -lt ${#kept[@]} ] && [ "${kept[$next]}" = "$value" ]; then
            want=1
            next=$((next + 1))
          fi
          [ $want = $held ] || toggles+=("$slot")
        done
        rolls=$(count '^\(\[\?[1-6]\]\? \)\{5\}$')
        # The dice the hint lets go are the held ones beyond what it keeps of their face.
        let_go=()
        unkept=" ${kept[*]} "
        for item in "${items[@]}"; do
          [[ "$item" == "["* ]] || continue
          value=${item//[\[\]]/}
          if [[ "$unkept" == *" $value "* ]]; then
            unkept=${unkept/ $value / }
          else
            let_go+=("$value")
          fi
        done
        [ "$(printf '%s\n' "${let_go[@]}" | sort)" = "$(printf '%s\n' "${released[@]}" | sort)" ] ||
          e2e_fail "the hint lets go of ${released[*]}, not of the held ${let_go[*]}: $hint"
        [ ${#toggles[@]} -eq 0 ] || e2e_keys "${toggles[@]}"
        e2e_settle
        e2e_keys Enter
        e2e_wait_until "Bodza's re-roll" eval '[ "$(count "^\(\[\?[1-6]\]\? \)\{5\}$")" != "$rolls" ]'
        ;;
    esac
  done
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

# A line that does not fit 80 columns goes on in the next lines, indented deeper: joined here.
report=$(sed -e ':a' -e '$!N' -e 's/\n      / /' -e 'ta' -e 'P' -e 'D' <<<"$report")
grep -q "végigjátszott játék" <<<"$report" || e2e_fail "the game is not reported finished: $report"
grep -q "A fájl minden sorát el tudtam olvasni." <<<"$report" || e2e_fail "lines skipped: $report"
# Each player's figures: the line after the name's.
figures() { grep -A1 "^  $1: [0-9]* pont, [1-3]\. hely$" <<<"$report" | tail -n 1; }
for computer in Mazsola Gép; do
  grep -q "^    várható pontveszteség: 0,00; hibás döntés: 0 " <<<"$(figures "$computer")" ||
    e2e_fail "$computer gave points away: $report"
done
grep -q "^    várható pontveszteség: [0-9]*,[0-9][0-9]; hibás döntés: 1 (kicsi 0, " <<<"$(figures Bodza)" ||
  e2e_fail "the person's one mistake is not counted: $report"
grep -q "^    1\. kör, 1\. dobás (.*): \(feladta a tombit\|beírta az egyest\); jobb lett volna .*; ára [0-9]*,[0-9][0-9] pont$" <<<"$report" ||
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
assert first["cost"] >= 1 and abs(players["Bodza"]["cost"] - first["cost"]) < 0.01, players["Bodza"]
PY

# The same file as people keep it: converted by the README's iconv line, with a byte-order
# mark, with LF or CR alone, its trailing blanks stripped by an editor; each reads as the
# original (the report after its first line, which names the file).
original=$(cd "$E2E_DIR" && "$tombi" --analyse tombi.hst | tail -n +2)
(
  cd "$E2E_DIR"
  iconv -f CP437 -t UTF-8 tombi.hst >utf8.hst
  { printf '\xEF\xBB\xBF'; cat utf8.hst; } >bom.hst
  tr -d '\r' <tombi.hst >lf.hst
  tr -d '\n' <tombi.hst >cr.hst
  sed 's/ *\r$/\r/' tombi.hst >stripped.hst
)
grep -q ' '$'\r''$' "$history" || e2e_fail "no trailing blank in the file to strip"
for kept in utf8.hst bom.hst lf.hst cr.hst stripped.hst; do
  again=$(cd "$E2E_DIR" && "$tombi" --analyse "$kept" | tail -n +2) || e2e_fail "$kept: the analysis failed"
  [ "$again" = "$original" ] || e2e_fail "$kept is not read as the original: $again"
done
JSON_ASCII=$(cd "$E2E_DIR" && "$tombi" --analyse utf8.hst --json)
! LC_ALL=C grep -aq $'[\x80-\xff]' <<<"$JSON_ASCII" || e2e_fail "the JSON holds a byte above 127"

# What is no history file: a message on standard error and status 1, nothing on standard
# output that could pass for a report; so is a file of which nothing could be read (dates,
# their players in a character set the game does not write).
printf '2024. 03. 05. 21:40\r\nJ\xe1t\xe9kosok: Bodza\r\n\r\n' >"$E2E_DIR/dates.hst"
mkdir "$E2E_DIR/folder"
mkfifo "$E2E_DIR/fifo"
head -c 100000 /dev/urandom >"$E2E_DIR/noise.bin"
: >"$E2E_DIR/empty.hst"
for bad in folder fifo noise.bin empty.hst missing.hst dates.hst; do
  status=0
  out=$(cd "$E2E_DIR" && timeout 60 "$tombi" --analyse "$bad" 2>"$E2E_DIR/.err") || status=$?
  [ "$status" = 1 ] || e2e_fail "$bad: exit status $status, expected 1"
  [ -z "$out" ] || e2e_fail "$bad: a report on standard output: $out"
  grep -q "^tombi: $bad: " "$E2E_DIR/.err" || e2e_fail "$bad: no message: $(cat "$E2E_DIR/.err")"
done
echo "analysis: OK"
