// The seven pages of the help: the rules of the game and the handling of the program, as
// lines of page mark-up, one screen row each from row 2.
#pragma once

#include <string>
#include <vector>

namespace tombi {

inline constexpr int helpPageCount = 7;

// The lines of page 1 to 7 in the order they are printed, the built ones (the headings of
// pages 4 and 7 and the picture of the dice cursor on page 4) put together; each line fits
// one row of 80 columns. Any other `page` has no lines: the list is empty.
std::vector<std::string> helpPageLines(int page);

}  // namespace tombi
