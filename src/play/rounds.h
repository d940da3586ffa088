// The ten rounds of a game and the announcement of its winners.
#pragma once

namespace tombi {

// Plays the game from game.roundNumber (0 for a new game) on: each round is counted on and
// its line written to the history, then every slot from 1 to playerCount takes its turn in
// order, with the cheating target cleared first. With more than one player each turn is
// followed by the status line without advice, the standings' history line and the round's
// totals so far (roundTotals). After the last slot of a round nobody is on turn
// (currentPlayer is playerCount + 1). Returns once round 10 is over, with roundNumber 11,
// or straight after a turn that broke the game off (gameInterrupted), with roundNumber and
// currentPlayer at that turn and the turn left out of the standings.
void playRounds();
// "A játékot ... nyerte." on row 25, after clearing it: every player in first place (from
// the standings as last worked out) named in slot order, joined by " és ", the names in
// light grey exactly as they are and the words in green, all on black; whatever would pass
// column 80 is dropped. Leaves light grey on black.
void announceWinners();

}  // namespace tombi
