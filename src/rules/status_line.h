// The status line on row 23: the players' places, the points they can still obtain, the
// highest totals they can still reach, and advice on which row to write.
#pragma once

#include <cstdint>

namespace tombi {

// Recomputes every player's place and the potential of rows 1 to 10 for the dice now
// shown, and redraws row 23 in the selected view. With adviceSwitch not 0 the advice view
// advises the current player.
void refreshStatusLine(int adviceSwitch);

// The row the advice names for `player` (from rowPotential as last computed), 0 if none.
int advisedRow(int player);

}  // namespace tombi

#include "screen/keys.h"

namespace tombi {

// The view keys wherever the status line shows: "<" or "," the previous view, ">" or "."
// the next, wrapping between 1 and statusViewCount; the line is then redrawn with advice.
// Returns false, changing nothing, for every other key.
bool switchStatusView(KeyCode key);

}  // namespace tombi
