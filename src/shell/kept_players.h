// The players and the history switch from one run of the program to the next, where the
// platform keeps them (the browser's page starts the program again after it ends).
#pragma once

namespace tombi {

// Hands the names, the computer slots, the number of slots in play and the history switch to
// the platform; called as each of them changes and as the program ends, so that the page's
// reload keeps them at any moment. While the player list is open (`listOpen`), the slots are
// counted up to the last name, as closing the list leaves them.
void keepPlayersForNextStart(bool listOpen = false);
// Takes back what the last run kept, when the platform has it and it is a roster the player
// editor could have made (names the entry line could have typed, a computer only in a named
// slot); anything else is ignored and the start-up's players stay.
void takeKeptPlayers();

}  // namespace tombi
