// Where the best play's points come from: for each row, the points the strategy
// (rules/strategy.h) expects to write there over a whole one-player game with fair dice.
// The ten figures add up to the expected total of a game, expectedRemaining(allRowsEmpty).
//
// Worked out exactly, not by simulation: the chance of every set of empty rows at the
// start of a turn, and within each turn the chance of every fall of the dice before each
// decision, followed through the strategy's own choices.
#pragma once

#include "rules/strategy.h"

namespace tombi {

using RowMeans = std::array<double, scoreRows>;  // [row - 1]

// Worked out on the first call (about a quarter of a second) and kept for the whole run.
const RowMeans& bestPlayRowMeans();

}  // namespace tombi
