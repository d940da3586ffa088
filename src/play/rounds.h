// The ten rounds of a game and the announcement of its winners.
#pragma once

namespace tombi {

void playRounds();
// "A játékot ... nyerte." on row 25, every player in first place named.
void announceWinners();

}  // namespace tombi
