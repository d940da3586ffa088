// The rows of the score table and what each is worth for the five dice on the table.
#pragma once

#include <cstdint>
#include <string_view>

#include "state/game_state.h"
#include "text/cp437.h"

namespace tombi {

struct RowEntry {
  std::string_view label;       // exactly 10 characters, blank-padded on the right
  std::string_view accusative;  // the row's name as an object, for the history file
  std::string_view shortLabel;  // two characters, for the advice view
  char hotkey;                  // the key that moves the row bar there
  std::int16_t maximum;         // the most the row can ever give
};

// Rows 1 to 11; row 11 is the total and has only its label.
inline constexpr Array1<RowEntry, totalRow> rowTable{{{
    {"     1    "_cp, "egyest"_cp, " 1", '1', 5},
    {"     2    "_cp, "kettest"_cp, " 2", '2', 10},
    {"     3    "_cp, "hármast"_cp, " 3", '3', 15},
    {"     4    "_cp, "négyest"_cp, " 4", '4', 20},
    {"     5    "_cp, "ötöst"_cp, " 5", '5', 25},
    {"     6    "_cp, "hatost"_cp, " 6", '6', 30},
    {"  teliház "_cp, "teliházat"_cp, "TH", 'T', 20},
    {"kisszéria "_cp, "kisszériát"_cp, "KS", 'K', 30},
    {"nagyszéria"_cp, "nagyszériát"_cp, "NS", 'N', 40},
    {"   tombi  "_cp, "tombit"_cp, "TO", 'O', 50},
    {" összesen "_cp, "", "", 0, 0},
}}};

// Five dice values in slot order, as `DiceSet::value` holds them.
using DiceValues = Array1<std::int16_t, diceCount>;

// What `row` would give for these five values (0 to 6, in any order; a 0 is a die not yet
// rolled and makes no row, not even with four equal dice beside it); 0 for row 11 and any
// other number. A value outside 0 to 6 is the caller's fault, stopped by an assert in a test
// build. Five equal dice make a full house as well as a tombi.
std::int16_t rowScore(int row, const DiceValues& dice);

// What writing a row did: the row, the points it gave (0: the row was given up) and the
// column's total afterwards.
struct WrittenRow {
  int row;
  int points;
  int total;
};

// Writes what `dice` give for `row` into `slot`'s column of `sheet` and adds it to the
// total, which must already be a number (0 or more, as a game starts it). `row` is 1 to 10
// and must be empty; anything else is the caller's fault, stopped by an assert in a test
// build. Only the sheet changes: the screen and the history are the caller's to bring up to
// date.
WrittenRow writeRow(ScoreSheet& sheet, int row, int slot, const DiceValues& dice);

// A set of rows as a mask: bit r - 1 stands for row r (1 to 10), so 0x3FF is an empty sheet
// and 0 a full one.
constexpr unsigned rowBit(int row) {
  return 1U << (row - 1);
}
constexpr bool rowIn(unsigned rowsMask, int row) {
  return (rowsMask & rowBit(row)) != 0;
}

// The empty rows of `slot`'s column of `sheet`.
unsigned emptyRows(const ScoreSheet& sheet, int slot);

// Keeps the slot order in savedValues and sorts the five values ascending; the dice's states
// stay with their slots, so after it a state no longer belongs to the value beside it.
void sortDice(DiceSet& dice);

}  // namespace tombi
