#include "rules/dice_roller.h"

#include "platform/platform.h"

namespace tombi {

// Placeholder until the rules land.
int randomInt(int n) {
  platform::reseedRandom(platform::secondsSinceMidnight());
  return static_cast<int>(platform::uniformRandom() * n) + 1;
}
void rollDice() {}
void setRollPacing(bool) {}

}  // namespace tombi
