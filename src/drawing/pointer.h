// Where a click lands on the play screen: a die, a row of the table, the view switch.
//
// Every function answers 0 for anything that is not a click (a key, the wheel) and for a
// click outside what it looks for, so a stray click never does anything. They read only the
// click's cell: the screen and the game state are not looked at or touched.
#pragma once

#include "screen/keys.h"

namespace tombi {

// The die (1 to 5) whose 14 × 7 area (rows 1 to 7) was clicked; the two blank columns
// between dice and the cursor bar on row 8 are no die.
int clickedDie(KeyCode key);
// The score row (1 to 10) whose label (columns 1 to 10) or whose three-column cell in
// `player`'s (1 to 10) column was clicked; another player's cell, the blanks between cells
// and the total row are no row.
int clickedTableRow(KeyCode key, int player);
// -1 for a click on the "<" of row 24's "< >" (column 1), +1 for its ">" (column 3).
int clickedViewStep(KeyCode key);

}  // namespace tombi
