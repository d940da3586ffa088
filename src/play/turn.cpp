#include "play/turn.h"

namespace tombi {

// Placeholder until the turn lands.
void playTurn() {}

}  // namespace tombi
