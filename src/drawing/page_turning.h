// Screens of several pages turned alike, the help's and the review's: the footer on row 25
// that says which page this is and which keys turn it, and the page a key leads to.
#pragma once

#include "screen/keys.h"

namespace tombi {

// Row 25: "3. oldal (7 közül)" and the keys that turn the pages, in cyan on black.
void drawPageFooter(int page, int pages);

// The page of 1 to `pages` that `key` leads to from `page`: Space, Enter, PgDn, ↓, a click or
// the wheel down go on, PgUp, ↑ or the wheel up back, Home and End to the first and the last;
// the same page for keys that change nothing.
int pageAfter(int page, int pages, KeyCode key);

}  // namespace tombi
