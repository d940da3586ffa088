#!/usr/bin/env bash
# The character set of the locale: under LANG=C the game draws in ASCII and the terminal's
# line-drawing set, under a Latin-2 locale in Latin-2, and every byte above 127 that reaches
# the terminal is one of that set (none at all under LANG=C, never UTF-8). Keys are read in
# the same set. In a UTF-8 locale the name entry refuses a byte that is no UTF-8 and keeps
# what follows it, and folds the capitals code page 437 lacks.
. "$(dirname "$0")/lib.sh"
tombi=$1
_cursor_hidden() { [ "$(e2e_pane '#{cursor_flag}')" = 0 ]; }
_looks_differ() { [ "$(e2e_look "${1%:*}" "${1#*:}")" != "$(e2e_look "${2%:*}" "${2#*:}")" ]; }
# The bytes above 127 in a file, as hex, one of each.
high_bytes() { od -An -v -tx1 "$1" | tr ' ' '\n' | grep -E '^[89a-f][0-9a-f]$' | sort -u | tr '\n' ' '; }

# --- LANG=C: ASCII letters, lines of the line-drawing set, the dice as blanks in colour.
E2E_LANG=C E2E_RECORD="$E2E_DIR/ascii.out" e2e_start "$tombi"
e2e_wait_for "A jatekosok megadasa"
e2e_wait_for "Jatekszabaly"
e2e_keys Enter
e2e_wait_for "< es > kockavalasztas  szokoz/12345 megfogas"
# The dice cursor is a thin bar (the line-drawing set's bottom line) that touches no die,
# and so is the rolls-left marker.
e2e_wait_until "the dice cursor" _looks_differ 8:1 8:15
for cell in 8:1 9:13; do
  case $(e2e_looks $cell | cut -d' ' -f2) in
    ⎽ | _) ;;
    *) e2e_fail "the cursor bar or the marker at $cell is no thin line: $(e2e_looks $cell)" ;;
  esac
done
[ "$(e2e_looks 21:1 21:13 | cut -d' ' -f2 | tr -d '\n')" = "──" ] ||
  e2e_fail "the separator is not drawn with the line-drawing set"
[ "$(e2e_look 1 1)" != "$(e2e_look 1 15)" ] || e2e_fail "a die cannot be seen"
e2e_expect_text 17 1 "  telihaz"
e2e_keys Escape
e2e_wait_for "Vege?"
e2e_keys i
e2e_wait_gone "kockavalasztas"
e2e_keys Enter
e2e_wait_for "Jatekszabaly"
# Keys in ASCII still work; a byte above 127 is no character of the set and is refused.
e2e_menu_select 3
e2e_keys Enter
e2e_wait_for "1. jatekos: Bodza"
e2e_keys Down
e2e_keys Enter
e2e_bytes 41 c3 a1 e9 42
e2e_keys Enter
e2e_wait_for "2. jatekos: AB  "
e2e_keys Escape
e2e_wait_for "Jatekszabaly"
# The help's small dice still look like dice on pages 2 and 4: a pip is a cell of the die's
# body with a thin line of the black at its bottom (▀ as ▄ with its colours changed over),
# never a notch as tall as the cell; the body beside it is a blank of the same colour.
_help_page() { [[ "$(e2e_row 25)" == "$1. oldal (7"* ]]; }
pips_at() {
  local cell body pip row=${1%:*} column=${1#*:}
  body=$(e2e_look "$row" $((column - 1)) | cut -d/ -f1)
  for cell in "$@"; do
    pip=$(e2e_looks "$cell")
    case ${pip#* } in
      ⎽ | _) ;;
      *) e2e_fail "help page $page: no pip at $cell: $pip" ;;
    esac
    [ "${pip%%/*}" = "$body" ] || e2e_fail "help page $page: the pip at $cell is no part of its die: $pip, the body $body"
  done
}
e2e_menu_choose 4
for page in 2 3 4; do
  e2e_keys PgDn
  e2e_wait_until "help page $page" _help_page $page
  case $page in
    2) pips_at 9:46 9:54 9:62 ;;
    4) pips_at 12:2 12:4 12:6 ;;
  esac
done
e2e_keys Escape
e2e_wait_for "Jatekszabaly"
e2e_keys Escape
e2e_expect_exit 0
[ -z "$(high_bytes "$E2E_DIR/ascii.out")" ] ||
  e2e_fail "bytes above 127 reached an ASCII terminal: $(high_bytes "$E2E_DIR/ascii.out")"

# --- A Latin-2 locale, made here when the system has none.
latin2=""
for name in hu_HU.ISO-8859-2 hu_HU.iso88592; do
  locale -a 2>/dev/null | grep -qix "$name" && latin2=$name && break
done
locale_env=""
if [ -z "$latin2" ] && command -v localedef >/dev/null; then
  # localedef ends with status 1 for mere warnings: what counts is the locale it made.
  mkdir -p "$E2E_DIR/locale"
  localedef -i hu_HU -f ISO-8859-2 "$E2E_DIR/locale/hu_HU.ISO-8859-2" >/dev/null 2>&1 || true
  if [ -e "$E2E_DIR/locale/hu_HU.ISO-8859-2/LC_CTYPE" ]; then
    latin2=hu_HU.ISO-8859-2
    locale_env="LOCPATH=$E2E_DIR/locale"
  fi
fi
[ -n "$latin2" ] || e2e_fail "no Latin-2 locale, and localedef cannot make one (the locales package)"

E2E_LANG=$latin2 E2E_ENV=$locale_env E2E_RECORD="$E2E_DIR/latin2.out" e2e_start "$tombi"
# tmux reads the bytes as UTF-8: only the lines of ASCII can be read on its screen.
e2e_wait_for "Tombi 1.0"
e2e_menu_select 3
e2e_keys Enter
e2e_wait_for "Bodza"
e2e_keys Down
e2e_keys Enter
# "Ági Győ" typed in Latin-2: Á is c1 (which folds to A), ő f5, then Enter.
e2e_bytes c1 67 69 20 47 79 f5 0d
e2e_wait_until "the name entry to end" _cursor_hidden
sleep 0.5 # what tmux shows is in the recording too
cp "$E2E_DIR/latin2.out" "$E2E_DIR/latin2-editor.out"
e2e_keys Escape
e2e_wait_for "Tombi 1.0"
# The rules' first page: "Először", "gyűjti".
e2e_menu_choose 4
e2e_wait_until "help page 1" _help_page 1
e2e_keys Escape
e2e_wait_for "Tombi 1.0"
e2e_keys Escape
e2e_expect_exit 0

bytes=$(high_bytes "$E2E_DIR/latin2.out")
for b in $bytes; do
  case $b in 8? | 9?) e2e_fail "a control byte $b above 127 reached the Latin-2 terminal" ;; esac
done
iconv -f ISO-8859-2 -t UTF-8 "$E2E_DIR/latin2.out" >/dev/null ||
  e2e_fail "the output is no Latin-2 text"
if LC_ALL=C grep -aq $'\xc3[\xa1\xa9\xad\xb3\xb6\xba\xbc]' "$E2E_DIR/latin2.out"; then
  e2e_fail "UTF-8 letters reached the Latin-2 terminal"
fi
# What a Latin-2 terminal shows: the stream up to the editor, turned into UTF-8 for tmux. The
# stream holds the game's questions to the terminal, which tmux answers into the replay's
# input: without echo, so the answers never land on the replayed screen.
E2E_TARGET=replay
"${E2E_TMUX[@]}" new-session -d -s replay -x 80 -y 25 \
  "stty -echo; iconv -f ISO-8859-2 -t UTF-8 '$E2E_DIR/latin2-editor.out'; exec sleep 3600"
e2e_wait_for "2. játékos: Agi Győ"
e2e_expect_text 9 30 " 1. játékos: Bodza"
# ő and ű of the game's own texts (written ô and û) are the set's own letters, both of them
# (Latin-2 has ô too, but a screen that said "Elôször" beside "nevű" mixed two spellings).
grep -aq $'\xf5' "$E2E_DIR/latin2.out" || e2e_fail "no ő of the texts reached the terminal"
grep -aq $'\xfb' "$E2E_DIR/latin2.out" || e2e_fail "no ű of the texts reached the terminal"
! grep -aq $'\xf4' "$E2E_DIR/latin2.out" || e2e_fail "an ô beside the ő on the Latin-2 screen"
E2E_TARGET=game

# --- The texts outside the screen (the usage, a refused option) are in the locale's set too:
# nothing above 127 under LC_ALL=C, Latin-2 under a Latin-2 locale.
tombi_path=$(cd "$E2E_START_DIR" && realpath "$tombi")
for option in --bogus -h; do
  LC_ALL=C "$tombi_path" $option >"$E2E_DIR/usage.out" 2>&1 || true
  grep -q "^Hasznalat: tombi" "$E2E_DIR/usage.out" || e2e_fail "LC_ALL=C tombi $option: no usage"
  ! LC_ALL=C grep -aq $'[\x80-\xff]' "$E2E_DIR/usage.out" ||
    e2e_fail "LC_ALL=C tombi $option: a byte above 127"
done
env $locale_env LC_ALL=$latin2 "$tombi_path" -h >"$E2E_DIR/usage-latin2.out"
iconv -f ISO-8859-2 -t UTF-8 "$E2E_DIR/usage-latin2.out" | grep -q "^Használat: tombi \[KAPCSOLÓK\]" ||
  e2e_fail "the Latin-2 usage does not read as Latin-2"
iconv -f ISO-8859-2 -t UTF-8 "$E2E_DIR/usage-latin2.out" | grep -q "egy-tíz játékosnak" ||
  e2e_fail "the Latin-2 usage lost its dash"
# The analysis's refusal too, with the file's name as given (an escape in it stays no escape).
LC_ALL=C "$tombi_path" --analyse "$E2E_DIR/"$'\e[31mnincs.hst' >"$E2E_DIR/analyse.out" 2>&1 &&
  e2e_fail "the analysis of a missing file succeeded"
grep -q "nem nyithato meg: nincs ilyen fajl" "$E2E_DIR/analyse.out" ||
  e2e_fail "LC_ALL=C tombi --analyse: no reason in ASCII: $(cat "$E2E_DIR/analyse.out")"
! LC_ALL=C grep -aq $'[\x80-\xff\x1b]' "$E2E_DIR/analyse.out" ||
  e2e_fail "LC_ALL=C tombi --analyse: a byte above 127 or an escape"

# --- UTF-8: a byte that is no UTF-8 is refused and what follows it kept, Enter included;
# the capitals code page 437 lacks fold to their plain letters.
# A fresh start, into the name entry of slot 2.
typeIntoSlot2() {
  e2e_start "$tombi"
  e2e_wait_for "A játékosok megadása"
  e2e_menu_select 3
  e2e_keys Enter
  e2e_wait_for " 1. játékos: Bodza"
  e2e_keys Down
  e2e_keys Enter
}
typeIntoSlot2
e2e_bytes 41 ff 42 43 44 45 46 47 0d 48
e2e_wait_for " 2. játékos: ABCDEFG  "
[ "$(e2e_pane '#{cursor_flag}')" = 0 ] || e2e_fail "the name entry did not end at the Enter"
e2e_keys Escape
e2e_wait_for "Játékszabály"
e2e_keys Escape
e2e_expect_exit 0
typeIntoSlot2
e2e_type "ÁÍÓÚáő"
e2e_keys Enter
e2e_wait_for " 2. játékos: AIOUáô"
e2e_keys Escape
e2e_wait_for "Játékszabály"
e2e_keys Escape
e2e_expect_exit 0
echo "charset: ok"
