#include "play/rounds.h"

namespace tombi {

// Placeholder until the rounds land.
void playRounds() {}
void announceWinners() {}

}  // namespace tombi
