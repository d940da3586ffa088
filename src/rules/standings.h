// The standings: every player's place, the points the empty rows can still bring, and the
// advice on which row to write.
#pragma once

namespace tombi {

// Every player's place (playerPlace, placeCount) from the totals, and rowPotential: what
// each of rows 1 to 10 would give for the dice now on the table.
void updateStandings();

// The most the player's empty rows could still bring.
int obtainablePoints(int player);

// The row the advice names for `player` (from rowPotential as last computed), 0 if none.
int advisedRow(int player);

}  // namespace tombi
