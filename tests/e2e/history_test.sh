#!/usr/bin/env bash
# The history file of real games in a real 80 x 25 terminal: a one-player game played to
# the end leaves its whole record, with the dice lines the screen showed, and a game
# ended by SIGTERM half-way leaves only whole lines.
. "$(dirname "$0")/lib.sh"
e2e_start "$1"

history=$E2E_DIR/tombi.hst

fail() {
  if [[ -f "$history" ]]; then
    echo "--- tombi.hst:" >&2
    iconv -f CP437 -t UTF-8 "$history" | cat -A >&2 || true
  fi
  e2e_fail "$@"
}

# Sends one key, waits until the program has answered it and the screen is still again.
# Keys go one at a time: the game drops keys typed ahead at most of its waits.
press() {
  local before
  before=$(e2e_screen_escapes)
  e2e_keys "$1"
  for _ in $(seq 30); do
    [[ "$(e2e_screen_escapes)" != "$before" ]] && break
    sleep 0.1
  done
  e2e_settle
}

# The five dice as the screen shows them: a pip is two cells that look unlike the die's
# body (its corner), the body being full blocks or blanks in the block's colour.
shownDice() {
  local die column value place row offset
  local -a dice=() places=() looks=()
  for die in 1 2 3 4 5; do
    column=$((16 * die - 15)) # the die's first column
    places+=("1:$column")
    for place in 2:2 2:6 2:10 4:6 6:2 6:6 6:10; do
      row=${place%:*} offset=${place#*:}
      places+=("$row:$((column + offset))" "$row:$((column + offset + 1))")
    done
  done
  mapfile -t looks < <(e2e_looks "${places[@]}" | cut -d' ' -f1)
  for die in 0 1 2 3 4; do
    local base=$((die * 15)) value=0 k
    for k in 1 3 5 7 9 11 13; do
      [[ "${looks[base + k]}" != "${looks[base]}" && "${looks[base + k + 1]}" != "${looks[base]}" ]] &&
        value=$((value + 1))
    done
    dice+=("$value")
  done
  echo "${dice[*]}"
}

# A dice line of the history file for the dice shown, with die 1 held or not.
diceLine() {
  local held=$1 line="" die=1 value
  for value in $2; do
    if ((die == 1 && held)); then line+="[$value] "; else line+="$value "; fi
    die=$((die + 1))
  done
  echo "$line"
}

historyLines() {
  [[ -f "$history" ]] || fail "no tombi.hst was written"
  mapfile -t lines < <(iconv -f CP437 -t UTF-8 "$history")
  local line
  for line in "${lines[@]}"; do
    [[ "$line" == *$'\r' ]] || fail "a line does not end in CR LF: \"$line\""
  done
  lines=("${lines[@]%$'\r'}")
  [[ "$(tail -c 2 "$history" | od -An -tx1 | tr -d ' \n')" == "0d0a" ]] ||
    fail "the file does not end with a whole line"
}

e2e_wait_for "Ne készüljön lista"

# One player: slot 2 emptied in the player list.
press Down
press Down
press Enter
e2e_wait_for "2. játékos: Mazsola"
press Down
press Enter
press Enter
press Escape
# The history switch on, then the game.
press Up
press Enter
e2e_wait_for "Készüljön lista"
press Up
press Enter
e2e_settle

# Ten turns; in every odd turn die 1 is held and the others rolled again.
rowKeys=(1 2 3 4 5 6 t k n o)
rowLabels=(1 2 3 4 5 6 TH KS NS TO)
rounds=(Elsô Második Harmadik Negyedik Ötödik Hatodik Hetedik Nyolcadik Kilencedik Utolsó)
expected=("" "Játékosok: Bodza" "")
for turn in $(seq 0 9); do
  free="${rowLabels[*]:turn}"
  expected+=("${rounds[turn]} kör..." "Bodza következik (szabad: $free)")
  expected+=("$(diceLine 0 "$(shownDice)")")
  if ((turn % 2 == 0)); then
    press 1
    press Enter
    expected+=("$(diceLine 1 "$(shownDice)")")
  fi
  press Down
  ((turn > 0)) && press "${rowKeys[turn]}"
  press Enter
  expected+=("ENTRY")
done
e2e_wait_for "A játékot Bodza nyerte."
press Escape
e2e_wait_for "Készüljön lista"
expected+=("" "")

historyLines
[[ "${#lines[@]}" -eq "${#expected[@]}" ]] ||
  fail "the record has ${#lines[@]} lines, not ${#expected[@]}"
dateLine='^[0-9]{4}\. [0-9]{2}\. [0-9]{2}\. [0-9]{2}:[0-9]{2}$'
[[ "${lines[0]}" =~ $dateLine ]] || fail "the date line reads \"${lines[0]}\""
entry='^─ (beír (egy|két|három|négy|öt) [^ ]+|feladja az? [^ ]+|[^ ]+ ír be) \([0-9]+ pont\)$'
for i in $(seq 1 $((${#expected[@]} - 1))); do
  if [[ "${expected[i]}" == ENTRY ]]; then
    [[ "${lines[i]}" =~ $entry ]] || fail "line $((i + 1)) is no entry line: \"${lines[i]}\""
  else
    [[ "${lines[i]}" == "${expected[i]}" ]] ||
      fail "line $((i + 1)) reads \"${lines[i]}\", not \"${expected[i]}\""
  fi
done
cp "$history" "$E2E_DIR/first-game"

# A second game, ended by SIGTERM after its second roll.
press Enter
e2e_settle
press Enter
secondRoll=$(shownDice)
kill -TERM "$(e2e_pid)"
e2e_expect_exit 143

historyLines
head -c "$(wc -c <"$E2E_DIR/first-game")" "$history" | cmp -s - "$E2E_DIR/first-game" ||
  fail "the first record was changed"
second=("${lines[@]:${#expected[@]}}")
[[ "${#second[@]}" -eq 7 ]] || fail "the broken record has ${#second[@]} lines, not 7"
[[ "${second[0]}" =~ $dateLine && "${second[1]}" == "Játékosok: Bodza" && "${second[3]}" == "Elsô kör..." ]] ||
  fail "the second record starts wrongly"
[[ "${second[6]}" == "$(diceLine 0 "$secondRoll")" ]] ||
  fail "the last dice line reads \"${second[6]}\", the screen showed $secondRoll"

# From a fresh title screen into a game with the history switched on.
startGameWithHistory() {
  e2e_wait_for "Ne készüljön lista"
  press Down
  press Enter
  e2e_wait_for "Készüljön lista"
  press Up
  e2e_keys Enter
}

# A device under the name is no file: the game goes on without the history, says why on
# row 25, and the menu then offers to switch the history on again.
if [[ -e /dev/full ]]; then
  rm "$history"
  ln -s /dev/full "$history"
  e2e_start "$1"
  startGameWithHistory
  e2e_wait_for "A tombi.hst fájl nem nyitható meg: nem közönséges fájl"
  press Escape
  e2e_keys i
  e2e_wait_for "nyerte."
  e2e_keys Escape
  e2e_wait_for "Ne készüljön lista"
  e2e_keys Escape
  e2e_expect_exit 0
  rm "$history"
fi

# A nearly full disk: the line that does not fit is cut back, the file keeps its whole lines,
# and the game goes on.
disk="$E2E_DIR/small-disk"
mkdir -p "$disk"
if [[ $(id -u) -eq 0 ]] && mount -t tmpfs -o size=12k tombi-test "$disk" 2>/dev/null; then
  e2e_on_cleanup "umount -l '$disk'"  # lazily: a game that failed may still hold its file
  head -c 8192 /dev/zero >"$disk/filler"
  head -c 4090 /dev/zero | tr '\0' 'x' >"$disk/tombi.hst"
  rm -f "$history"
  ln -s "$disk/tombi.hst" "$history"
  e2e_start "$1"
  startGameWithHistory
  e2e_wait_for "A tombi.hst fájl nem írható: megtelt a lemez"
  e2e_keys C-c
  e2e_expect_exit 130
  [[ $(wc -c <"$disk/tombi.hst") -eq 4090 ]] || fail "the torn line was not cut back"
  rm "$history"
else
  echo "history file: the small-disk case is skipped: mounting a tmpfs needs root"
fi

echo "history file: OK"
