// The players and the history switch from one run of the program to the next, where the
// platform keeps them (the browser's page starts the program again after it ends).
#pragma once

namespace tombi {

// Hands the names, the computer slots, the number of slots in play and the history switch to
// the platform; called as the program ends.
void keepPlayersForNextStart();
// Takes back what the last run kept, when the platform has it and it is a roster the player
// editor could have made (names the entry line could have typed, a computer only in a named
// slot); anything else is ignored and the start-up's players stay.
void takeKeptPlayers();

}  // namespace tombi
