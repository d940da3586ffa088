#!/usr/bin/env bash
# The command line: --help and --version print and end without taking the terminal over, an
# unknown option or a stray word is refused with the usage on standard error and status 2 and
# never starts the game, and the options that shape the game let it start.
. "$(dirname "$0")/lib.sh"
tombi=$(cd "$E2E_START_DIR" && realpath "$1")

# Starts tombi in the pane with the given words (and the environment's NO_COLOR set to
# $noColour when that is given), through a script that ends in exec, so the pid the harness
# records stays tombi's.
startWith() {
  local word
  {
    echo '#!/usr/bin/env bash'
    [ -z "${noColour:-}" ] || printf 'export NO_COLOR=%q\n' "$noColour"
    printf 'exec %q' "$tombi"
    for word in "$@"; do printf ' %q' "$word"; done
    echo
  } >"$E2E_DIR/.launcher"
  chmod +x "$E2E_DIR/.launcher"
  e2e_start "$E2E_DIR/.launcher"
}

# The pane holds the printed lines and the harness's own, never a screen of the game.
expectNoGame() {
  e2e_screen | grep -qF "A játékosok megadása" && e2e_fail "$*: the game started"
  return 0
}

usageLines=("Használat: tombi [KAPCSOLÓK]" "-h, --help" "-V, --version" "-M, --no-mouse"
  "-C, --no-colour" "--history FÁJL")

# Outside a terminal first, to tell standard output from standard error.
for option in -h --help; do
  status=0
  "$tombi" "$option" >"$E2E_DIR/out" 2>"$E2E_DIR/err" || status=$?
  [ $status = 0 ] || e2e_fail "$option: status $status"
  [ ! -s "$E2E_DIR/err" ] || e2e_fail "$option wrote on standard error: $(cat "$E2E_DIR/err")"
  for line in "${usageLines[@]}"; do
    grep -qF -- "$line" "$E2E_DIR/out" || e2e_fail "$option: the usage lacks \"$line\""
  done
done
for option in -V --version; do
  status=0
  out=$("$tombi" "$option" 2>"$E2E_DIR/err") || status=$?
  [ $status = 0 ] && [ "$out" = "Tombi 1.0" ] && [ ! -s "$E2E_DIR/err" ] ||
    e2e_fail "$option: status $status, printed \"$out\", $(cat "$E2E_DIR/err")"
done
# A print that cannot be written (a full disk) fails with the reason in Hungarian, in the
# locale's character set: never the system's English.
if [ -w /dev/full ]; then
  for locale_and_line in "C.UTF-8:tombi: a kiírás nem sikerült: megtelt a lemez" \
    "C:tombi: a kiiras nem sikerult: megtelt a lemez"; do
    status=0
    LC_ALL=${locale_and_line%%:*} "$tombi" --version >/dev/full 2>"$E2E_DIR/err" || status=$?
    [ $status = 1 ] && [ "$(cat "$E2E_DIR/err")" = "${locale_and_line#*:}" ] ||
      e2e_fail "--version to a full disk in ${locale_and_line%%:*}: status $status," \
        "\"$(cat "$E2E_DIR/err")\""
  done
fi
refused=("--bogus" "-x" "-Mx" "players" "--history" "--history=" "--no-mouse=1" "--help --bogus")
for words in "${refused[@]}"; do
  status=0
  # shellcheck disable=SC2086
  "$tombi" $words >"$E2E_DIR/out" 2>"$E2E_DIR/err" </dev/null || status=$?
  [ $status = 2 ] || e2e_fail "\"$words\": status $status, expected 2"
  [ ! -s "$E2E_DIR/out" ] || e2e_fail "\"$words\" wrote on standard output"
  head -n 1 "$E2E_DIR/err" | grep -q '^tombi: ' || e2e_fail "\"$words\": no reason first"
  grep -qF "Használat: tombi" "$E2E_DIR/err" || e2e_fail "\"$words\": no usage on stderr"
done

# In the terminal: the same, and the terminal is left as it was.
for option in -h --help; do
  startWith "$option"
  e2e_expect_exit 0
  e2e_wait_for "Használat: tombi [KAPCSOLÓK]"
  expectNoGame "$option"
done
for option in -V --version; do
  startWith "$option"
  e2e_expect_exit 0
  [ "$(e2e_row 1 | sed 's/ *$//')" = "Tombi 1.0" ] || e2e_fail "$option: $(e2e_row 1)"
  expectNoGame "$option"
done
for words in "${refused[@]}"; do
  # shellcheck disable=SC2086
  E2E_CAPTURE_STDERR=1 startWith $words
  e2e_expect_exit 2
  expectNoGame "$words"
  [ "$(e2e_screen | grep -v '^ *$')" = "TOMBI-EXITED 2" ] || e2e_fail "\"$words\" printed on the screen"
  e2e_stderr | grep -qF "Használat: tombi" || e2e_fail "\"$words\": no usage on stderr"
done

# The options that shape the game start it, and so does NO_COLOR.
for words in "-M" "-C" "-MC" "--no-mouse --no-colour" "--history other.hst" "--"; do
  # shellcheck disable=SC2086
  startWith $words
  e2e_wait_for "A játékosok megadása"
  e2e_keys Escape
  e2e_expect_exit 0
done
noColour=1 startWith
e2e_wait_for "A játékosok megadása"
e2e_keys Escape
e2e_expect_exit 0

# --history names the file the history goes to.
# From the title screen into a game with the history switch on.
playWithHistory() {
  e2e_wait_for "Ne készüljön lista"
  e2e_menu_choose 2
  e2e_wait_for "Készüljön lista"
  e2e_menu_choose 1 Up
}
startWith --history "$E2E_DIR/named.hst"
playWithHistory
e2e_wait_for "kockaválasztás"
e2e_settle
e2e_keys C-c
e2e_expect_exit 130
[ -s "$E2E_DIR/named.hst" ] || e2e_fail "nothing recorded in the named history file"
[ ! -e "$E2E_DIR/tombi.hst" ] || e2e_fail "the record went to tombi.hst all the same"
e2e_expect_whole_lines "$E2E_DIR/named.hst"

# A path that cannot be written: the game goes on without the history and row 25 names the
# path and the reason, in Hungarian.
startWith --history no-such-folder/x.hst
playWithHistory
e2e_wait_for "no-such-folder/x.hst fájl nem nyitható meg: nincs ilyen könyvtár"
e2e_keys C-c
e2e_expect_exit 130

echo "cli: ok"
