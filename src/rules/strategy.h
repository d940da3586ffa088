// The computer players' strategy: the play that gives the highest expected final total of
// the player's own score sheet, worked out exactly for every set of empty rows.
//
// A set of rows is a mask: bit r - 1 stands for row r (1 to 10), so 0x3FF is an empty
// sheet and 0 a full one. Dice come in slot order, as `DiceSet::value` holds them, each 1
// to 6. "Rolls left" counts the re-rolls still allowed in the turn: 2 after the first roll,
// 1 after the first re-roll, 0 after the second.
//
// The expected points still to come from the start of a turn, for each of the 1024 sets
// of empty rows, are worked out once, on the first call of any procedure below (or of
// `prepareStrategy`), and kept for the whole run; within a turn the values of the choices
// are worked out on the first turn with that set of empty rows and kept. None of it is
// safe to call from two threads at once.
//
// Ties. Of all the choices for one roll, the one taken is the first, in this order, whose
// value lies within `strategyTieTolerance` of the best value:
//   1. writing a row (the points now, or giving the row up with 0), rows 1 to 10 in order;
//   2. holding some dice and re-rolling the others: fewer dice re-rolled first; among
//      equally many, the held faces compared from the highest down, higher first (hold
//      6 6 before 6 5, and 6 5 before 5 5).
// Holding all five dice and re-rolling nothing is never taken: it can never beat writing.
// The held faces go to the lowest slots first among dice of equal face.
#pragma once

#include <array>

#include "rules/scoring.h"
#include "state/game_state.h"

namespace tombi {

inline constexpr unsigned allRowsEmpty = (1U << scoreRows) - 1;

// Values closer than this count as equal when the strategy breaks a tie. It is far above
// the rounding of the sums and far below the smallest real difference between two choices.
inline constexpr double strategyTieTolerance = 1e-9;

// The expected points still to come, for each set of empty rows, by its mask.
using ExpectedTable = std::array<double, allRowsEmpty + 1>;

// What the strategy decides for one roll.
struct TurnChoice {
  bool write = false;              // true: go to the table and write `row`
  int row = 0;                     // 1 to 10 when writing, else 0
  Array1<bool, diceCount> hold{};  // when re-rolling: the slots to keep; the others roll
  double value = 0;                // expected points still to come, this turn's included
};

// Works out the strategy's table now, so the first computer turn does not wait for it.
void prepareStrategy();

// The expected points still to come for a player whose empty rows are `emptyRowsMask`,
// from the start of a turn, under the best play: expectedRemaining(allRowsEmpty) is the
// expected total of a whole game.
double expectedRemaining(unsigned emptyRowsMask);

// The best choice for `dice` with `rollsLeft` re-rolls left; `emptyRowsMask` is not 0.
// With no re-roll left it is always writing, the same row as `bestRow`.
TurnChoice bestChoice(const DiceValues& dice, int rollsLeft, unsigned emptyRowsMask);

// The best row to write for `dice` now, of the rows in `emptyRowsMask` (not 0).
int bestRow(const DiceValues& dice, unsigned emptyRowsMask);

// The expected points still to come when `row` (empty) is written now with `dice`.
double writeValue(const DiceValues& dice, int row, unsigned emptyRowsMask);

// The expected points still to come when the dice in the `hold` slots are kept and the
// others re-rolled, then the turn is played on at its best; `rollsLeft` is 1 or 2.
double rerollValue(const DiceValues& dice, const Array1<bool, diceCount>& hold, int rollsLeft,
                   unsigned emptyRowsMask);

// The whole table worked out afresh, without keeping it: the work the first call above
// does once (for the benchmark, which times it).
ExpectedTable workOutExpectedTable();

}  // namespace tombi
