// The mark-up of the help pages: highlights, badges, labels, arrows, the jump to column 19,
// small dice pictures and the page clear, printed one line at a time.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "text/cp437.h"

namespace tombi {

// The six die faces drawn small: face f is characters 8f - 7 to 8f of each line.
inline constexpr std::array<std::string_view, 4> helpDiceArt{
    "███████ █████▀█ █████▀█ █▀███▀█ █▀███▀█ █▀█▀█▀█ "_cp,
    "███▀███ ███████ ███▀███ ███████ ███▀███ ███████ "_cp,
    "███████ █▀█████ █▀█████ █▀███▀█ █▀███▀█ █▀█▀█▀█ "_cp,
    "▀▀▀▀▀▀▀ ▀▀▀▀▀▀▀ ▀▀▀▀▀▀▀ ▀▀▀▀▀▀▀ ▀▀▀▀▀▀▀ ▀▀▀▀▀▀▀ "_cp,
};

// The row the next help line starts on: the row after the last line printed, or 2 after a
// turn of the page; 0 until first used. A row off the page (below 2 or past 25) counts as 2.
extern std::int16_t helpRow;

// Prints one line of page mark-up at helpRow, column 1, and moves helpRow on.
//
// A line that begins with ":" is plain (":\" starts it in column 19) and has no controls.
// In any other line: "{" yellow, "}" and "]" light grey, "[" light red on dark grey (a
// point badge), "~" light green on dark grey (a label), "\" to column 19, "^" "&" "%" "$"
// the arrows ↑ ↓ → ←, "|" back to column 1 with helpRow 2, "@" a cleared screen with the
// rest of the line dropped, and "#" followed by a colour digit and five faces a picture of
// five small dice, 40 columns by 4 rows, from the cursor on. A marked line after row 24
// sends helpRow back to 2.
//
// Nothing is drawn off the screen: text past column 80 of row 25 and the parts of a
// picture beyond row 25 or column 80 are left out, a line that would start below row 25
// starts at row 2, and a "#" without its six digits is dropped.
//
// The line writes over what stands on its row; it clears nothing of the row past its end.
// A plain line writes in the colours in force and leaves them; a marked line leaves those its
// mark-up set last ("{" without "}" leaves yellow), a picture and "@" leave light grey on
// black. The cursor is left after the last character written, at a picture's top left corner
// when the line ends with one, and at row 1, column 1 after "@". A plain line moves helpRow
// on without the row-24 turn, so plain lines may fill row 25; the line after that starts at
// row 2.
void printHelpLine(std::string_view text);

}  // namespace tombi
