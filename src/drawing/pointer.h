// Where a click lands on the play screen: a die, a row of the table, the view switch.
//
// Every function answers 0 for anything that is not a click (a key, the wheel) and for a
// click outside what it looks for, so a stray click never does anything.
#pragma once

#include "screen/keys.h"

namespace tombi {

// The die (1 to 5) whose 14 × 7 area was clicked.
int clickedDie(KeyCode key);
// The score row (1 to 10) whose label or whose cell in `player`'s column was clicked.
int clickedTableRow(KeyCode key, int player);
// -1 for a click on the "<" of row 24's "< >", +1 for its ">".
int clickedViewStep(KeyCode key);

}  // namespace tombi
