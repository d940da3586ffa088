// The seven-page help viewer; closing it gives the screen's cells back exactly as they were.
#pragma once

#include "screen/keys.h"

namespace tombi {

// Shows page 1 and waits for keys, the keys already waiting dropped before each page's wait.
// Space, Enter, PgDn, ↓, a click and the wheel down turn to the next page (page 7 stays);
// PgUp, ↑ and the wheel up to the one before (page 1 stays); Home and End to the first and
// the last; Esc closes the help. Every other key is taken and does nothing, and a key that
// cannot turn the page (↑ on page 1) neither redraws it nor drops the keys behind it.
//
// Pages 1 and 2 show the play table cut to one column under the name "Játékos"; the first
// slot's name is given back however the help is left. On return every cell
// is as before, the colours are light grey on black (not the caller's) and the cursor is
// wherever the last page left it.
void showHelp();

// The keys that open the rules in a turn: F1, and S (s or S) for the terminals that keep F1
// for their own help.
bool isRulesKey(KeyCode key);

}  // namespace tombi
