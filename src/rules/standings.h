// The standings: every player's place, the points the empty rows can still bring, and the
// advice on which row to write.
#pragma once

namespace tombi {

// Every player's place (playerPlace, placeCount) from the totals of slots 1 to playerCount,
// and rowPotential: what each of rows 1 to 10 would give for the dice now on the table.
// Equal totals share a place and the next total takes the very next one (1, 1, 2, not 1, 1,
// 3); placeCount[k] is how many players hold place k, 0 past the last place. Nothing else of
// the state changes, and the screen is not touched.
void updateStandings();

// The most `player`'s (1 to 10) empty rows could still bring: the sum of their maximums, 0
// for a full column. The dice play no part.
int obtainablePoints(int player);

// The row (1 to 10) the advice names for `player`, from rowPotential as last computed: the
// empty row that gives up least of its maximum, the lowest of equals; three or more dice of
// a face count as almost free in their number row. 0 for a full column and for a `player`
// outside 1 to 10.
int advisedRow(int player);

}  // namespace tombi
