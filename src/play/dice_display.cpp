#include "play/dice_display.h"

namespace tombi {

// Placeholder until the dice display lands.
void drawDie(int) {}
void drawDiceCursor(int, bool) {}

}  // namespace tombi
