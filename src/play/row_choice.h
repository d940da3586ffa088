// The row choice: the bar over the current player's rows, and writing the dice into one.
#pragma once

namespace tombi {

// Returns true when the player went back to the dice (only when returnAllowed), false
// when a row was written or given up.
bool chooseRow(bool returnAllowed, int startRow = 1);

}  // namespace tombi
