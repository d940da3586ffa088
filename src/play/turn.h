// One player's turn: the dice phase with its holds and re-rolls.
#pragma once

namespace tombi {

// The current player's whole turn; may set gameInterrupted.
void playTurn();

}  // namespace tombi
