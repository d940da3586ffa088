#!/usr/bin/env bash
# Fewer colours, still every distinction: the same game in tmux with TERM=xterm (eight
# colours) and TERM=xterm-mono (none), and the cells that the colours tell apart checked one
# by one against their neighbours: the menu's selection, a held die, the current player's
# name box, the table's strips and the black between them, the bar and the text on it, the
# label of a written row. With eight colours only the eight are sent, without colours none.
. "$(dirname "$0")/lib.sh"
tombi=$1

# The look of a cell (screen.py look): what a player sees of its colours and attributes.
look() { e2e_look "$1" "$2"; }
# Two cells, given as row:column, look different.
apart() {
  local what=$1 one=$2 other=$3 a b
  a=$(e2e_looks "$one" | cut -d' ' -f1)
  b=$(e2e_looks "$other" | cut -d' ' -f1)
  [ "$a" != "$b" ] || e2e_fail "$TERM_UNDER_TEST: $what ($one) looks like its neighbour ($other): $a"
}
# The glyph of a cell can be read: its foreground is not its background.
readable() {
  local what=$1 cell=$2 word
  word=$(e2e_looks "$cell" | cut -d' ' -f1)
  word=${word%%+*}
  [ "${word%%/*}" != "${word#*/}" ] || e2e_fail "$TERM_UNDER_TEST: $what ($cell) cannot be read: $word"
}
_look_changed() { [ "$(look "$1" "$2")" != "$3" ]; }
_looks_apart() { [ "$(e2e_looks "$1" | cut -d' ' -f1)" != "$(e2e_looks "$2" | cut -d' ' -f1)" ]; }
# Every colour on the screen is one of the eight (colours=8) or the terminal's own (none).
colours_only() {
  local allowed=$1 words
  words=$(e2e_looks $(for r in $(seq 1 25); do for c in $(seq 1 80); do echo "$r:$c"; done; done) |
    cut -d' ' -f1 | tr '/+' '  ' | awk '{print $1; if ($2 != "-") print $2}' | sort -u | tr '\n' ' ')
  for w in $words; do
    case " $allowed " in *" $w "*) ;; *) e2e_fail "$TERM_UNDER_TEST: colour $w on the screen" ;; esac
  done
}

for TERM_UNDER_TEST in xterm xterm-mono; do
  if [ $TERM_UNDER_TEST = xterm ]; then allowed="FG BG 0 1 2 3 4 5 6 7"; else allowed="FG BG"; fi
  E2E_TERM=$TERM_UNDER_TEST e2e_start "$tombi"

  # The menu: the selection on item 1 against item 2.
  e2e_wait_for "A játékosok megadása"
  e2e_wait_until "the menu's selection" _looks_apart 10:32 12:32
  colours_only "$allowed"

  # The first turn: Bodza's dice, die 1 held against die 2 to roll.
  e2e_keys Enter
  e2e_wait_for "kockaválasztás"
  e2e_wait_row 8 "▄▄▄▄▄▄▄▄▄▄▄▄▄▄"
  to_roll=$(look 1 1)
  e2e_keys 1
  e2e_wait_until "die 1 to be held" _look_changed 1 1 "$to_roll"
  apart "a held die" 1:1 1:17
  apart "a held die against the black beside it" 1:1 1:15
  # Without colours a die to roll is its light pips on the dark (a held one a light block).
  gap=$(look 1 15)
  e2e_looks 2:19 2:23 2:27 4:23 6:19 6:23 6:27 | cut -d' ' -f1 | grep -qv "^$gap\$" ||
    e2e_fail "$TERM_UNDER_TEST: a die to roll cannot be seen on the black"
  [ $TERM_UNDER_TEST = xterm-mono ] || apart "a die to roll against the black beside it" 1:17 1:15
  apart "the current player's name box" 10:11 10:18
  readable "the current player's name" 10:11
  readable "a name box" 10:18
  for row in 12 16 20; do
    apart "a strip of the table" $row:13 $row:11
    apart "a strip of the table" $row:20 $row:17
    apart "a row label" $row:2 $row:11
  done
  apart "the total's strip" 22:20 22:17
  colours_only "$allowed"

  # The row choice: the bar on row 1 against row 2 and the black beside it, its text readable.
  e2e_keys Tab
  e2e_wait_for "választás"
  e2e_wait_until "the bar on row 1" _looks_apart 11:13 12:13
  apart "the bar's label" 11:6 12:6
  apart "the bar's label" 11:2 12:2
  apart "the bar" 11:13 11:11
  readable "the label on the bar" 11:6
  [ $TERM_UNDER_TEST = xterm-mono ] || apart "a die of the row choice against the black" 1:1 1:15
  colours_only "$allowed"

  # Bodza writes row 1, Mazsola her row 1; in Bodza's next turn the label of row 1 is written.
  e2e_keys Enter
  e2e_wait_until "Mazsola's turn" _looks_apart 10:18 10:11
  e2e_wait_row 8 "▄▄▄▄▄▄▄▄▄▄▄▄▄▄"
  e2e_wait_for "kockaválasztás"
  e2e_keys Tab
  e2e_wait_for "választás"
  e2e_keys Enter
  e2e_wait_until "Bodza's second turn" _looks_apart 10:11 10:18
  e2e_wait_for "kockaválasztás"
  e2e_wait_until "the label of the written row" _looks_apart 11:2 12:2
  apart "the label of a written row" 11:2 12:2
  apart "the label of a written row" 11:6 12:6
  readable "the label of a written row" 11:6
  [ "$(e2e_row 11 | cut -c13-15)" != "   " ] || e2e_fail "$TERM_UNDER_TEST: Bodza's row 1 is empty"
  colours_only "$allowed"

  # Out: the game broken off, the closing display, the menu, the end.
  e2e_break_off_and_quit
done
echo "colours: ok"
