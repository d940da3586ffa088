#include "rules/scoring.h"

namespace tombi {

// Placeholder until the rules land.
std::int16_t rowScore(int) { return 0; }
void sortDice() {}

}  // namespace tombi
