// The title screen between games: the colour-cycling TOMBI banner, the credit line and the
// menu of five items.
#pragma once

#include <cstdint>

#include "shell/game_state.h"

namespace tombi {

// The banner's colours; taken two at a time from position 1 they are six colour pairs.
inline constexpr Array1<std::int16_t, 12> colourCycle{{5, 13, 6, 4, 12, 14, 10, 2, 11, 3, 9, 1}};

// Returns when "Játék" is chosen; Esc and "Vége" end the program.
void mainMenu();

// One colour step of the banner: every "▄" of rows 1 to 5, columns 23 to 57, is recoloured
// and bannerPhase moves on ten positions.
void animateBanner();

}  // namespace tombi
