// The title banner: TOMBI in lower half blocks on rows 1 to 5, recoloured step by step while
// the title screen and the player editor wait for a key.
#pragma once

#include "screen/colour.h"
#include "state/game_state.h"

namespace tombi {

// The banner's colours; taken two at a time from position 1 they are six colour pairs.
inline constexpr Array1<Colour, 12> colourCycle{
    {Colour::magenta, Colour::lightMagenta, Colour::brown, Colour::red, Colour::lightRed,
     Colour::yellow, Colour::lightGreen, Colour::green, Colour::lightCyan, Colour::cyan,
     Colour::lightBlue, Colour::blue}};

// Draws the banner's blocks black on black from column 23, blanks in between and before
// them; the cursor ends on row 6 and black on black stays.
void drawBanner();

// One colour step of the banner: every "▄" of rows 1 to 5, columns 23 to 57, is recoloured
// and bannerPhase moves on ten positions. A block's row takes the next two colours of the
// cycle, background first. Leaves the colours of the last block recoloured, or the colours
// of the call when there was none.
void animateBanner();

}  // namespace tombi
