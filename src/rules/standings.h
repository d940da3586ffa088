// The standings: every player's place, the points the empty rows can still bring, and the
// advice on which row to write, each worked out from the values it is given.
#pragma once

#include <span>
#include <vector>

#include "rules/scoring.h"
#include "state/game_state.h"

namespace tombi {

// The place of each of `totals`, in the same order: 1 for the highest, equal totals share a
// place and the next lower total takes the very next one (1, 1, 2, not 1, 1, 3). Sorts a copy
// of the totals once, so thousands of players cost no more than a sort.
std::vector<int> placesOf(std::span<const int> totals);

// The totals of slots 1 to `players` (0 to 10) of `sheet`, in slot order.
std::vector<int> columnTotals(const ScoreSheet& sheet, int players);

// The most the rows of `emptyRowsMask` could still bring: the sum of their maximums, 0 for a
// full column. The dice play no part.
int obtainablePoints(unsigned emptyRowsMask);

// The row (1 to 10) the advice names for `dice`, of the rows in `emptyRowsMask`: the empty
// row that gives up least of its maximum, the lowest of equals; three or more dice of a face
// count as almost free in their number row. 0 for a full column.
int advisedRow(const DiceValues& dice, unsigned emptyRowsMask);

}  // namespace tombi
