// The screen's cells and the grid of them: plain data that the screen draws into and the
// platform shows, so both can include it without including each other.
#pragma once

#include <array>
#include <cstdint>

namespace tombi {

inline constexpr int screenRows = 25;
inline constexpr int screenColumns = 80;

// One character cell: a code page 437 character and its text-mode colours, 0–15 each (only
// the screen writes cells, and it keeps them in range). A fresh cell is a blank in light grey
// on black, the screen's blank.
struct Cell {
  std::uint8_t character = ' ';
  std::uint8_t foreground = 7;
  std::uint8_t background = 0;
  friend constexpr bool operator==(const Cell&, const Cell&) = default;
};

// [row - 1][column - 1]
using ScreenGrid = std::array<std::array<Cell, screenColumns>, screenRows>;

}  // namespace tombi
