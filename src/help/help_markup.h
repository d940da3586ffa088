// The mark-up of the help pages: highlights, badges, labels, arrows, the jump to column 19,
// small dice pictures and the page clear, printed one line at a time.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "screen/cp437.h"

namespace tombi {

// The six die faces drawn small: face f is characters 8f - 7 to 8f of each line.
inline constexpr std::array<std::string_view, 4> helpDiceArt{
    "███████ █████▀█ █████▀█ █▀███▀█ █▀███▀█ █▀█▀█▀█ "_cp,
    "███▀███ ███████ ███▀███ ███████ ███▀███ ███████ "_cp,
    "███████ █▀█████ █▀█████ █▀███▀█ █▀███▀█ █▀█▀█▀█ "_cp,
    "▀▀▀▀▀▀▀ ▀▀▀▀▀▀▀ ▀▀▀▀▀▀▀ ▀▀▀▀▀▀▀ ▀▀▀▀▀▀▀ ▀▀▀▀▀▀▀ "_cp,
};

// The row the next help line starts on; 0 until first used, which counts as 2.
extern std::int16_t helpRow;

// Prints one line of page mark-up at helpRow and moves helpRow on.
void printHelpLine(std::string_view text);

}  // namespace tombi
