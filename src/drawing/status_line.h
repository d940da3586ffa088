// The status line on row 23: in one of four views, the players' places, the points they can
// still obtain, the highest totals they can still reach, or the advice on which row to write.
#pragma once

#include "screen/keys.h"

namespace tombi {

// Whether the advice view names a row for the current player or shows "───" for everyone.
enum class Advice { hidden, shown };

// Redraws row 23 in the selected view, the places and the advice worked out from the totals
// and the dice now shown. With Advice::shown the advice view advises the current player. The cells
// of the players beyond playerCount are left as they are. Leaves light grey on black.
void refreshStatusLine(Advice advice);

// The view keys wherever the status line shows: "<" or "," the previous view, ">" or "."
// the next, wrapping between 1 and statusViewCount; the line is then redrawn with advice.
// A click on the "<" or ">" of row 24 does the same. Returns false, changing nothing, for
// every other key.
bool switchStatusView(KeyCode key);

}  // namespace tombi
