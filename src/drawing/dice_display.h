// The five large dice on rows 1 to 7 and the dice cursor on row 8.
#pragma once

#include <array>

#include "screen/text_screen.h"
#include "seam/screen_places.h"
#include "state/game_state.h"

namespace tombi {

// By DieState, the die's body in the foreground and its pips in the background: ToRoll brown with
// light-grey pips, Held dark grey with black pips, Entry dark grey with light-grey pips.
inline constexpr std::array<ColourPair, 3> dieColours{{{Colour::brown, Colour::lightGrey},
                                                       {Colour::darkGrey, Colour::black},
                                                       {Colour::darkGrey, Colour::lightGrey}}};

// Die `die`'s block from column dieColumn(die), its pips: seam/screen_places.h.
static_assert(diceShown == diceCount);

// Redraws the 14 × 7 area of die `die` with its value and the colours of its state; leaves light
// grey on black.
void drawDie(int die);

// The light-grey bar under die `die` on row 8, or 14 black blanks; leaves light grey on black.
void drawDiceCursor(int die, bool visible);

}  // namespace tombi
