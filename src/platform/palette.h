// How the sixteen text-mode colours are drawn on terminals of 256, 16, 8 or no colours.
#pragma once

#include <array>

namespace tombi::platform {

enum class ColourMode { none, eight, sixteen, cube };

constexpr ColourMode colourModeFor(bool hasColours, int colours) {
  if (!hasColours) return ColourMode::none;
  if (colours >= 256) return ColourMode::cube;
  if (colours >= 16) return ColourMode::sixteen;
  if (colours >= 8) return ColourMode::eight;
  return ColourMode::none;
}

// The classic CGA palette, as the nearest colours of the 256-colour cube.
inline constexpr std::array<short, 16> cubeColours{16,  19, 34, 37, 124, 127, 130, 145,
                                                   240, 63, 83, 87, 203, 207, 227, 231};
// The same colours among the 16 ANSI ones, whose order puts red before blue.
inline constexpr std::array<short, 16> ansiColours{0, 4,  2,  6,  1, 5,  3,  7,
                                                   8, 12, 10, 14, 9, 13, 11, 15};

struct TerminalColours {
  short foreground = -1;  // -1: the terminal's own (no colours at all)
  short background = -1;
  bool bold = false;
  bool reverse = false;
  friend constexpr bool operator==(const TerminalColours&, const TerminalColours&) = default;
};

constexpr TerminalColours terminalColours(ColourMode mode, int foreground, int background) {
  foreground &= 15;
  background &= 15;
  switch (mode) {
    case ColourMode::cube:
      return {cubeColours[foreground], cubeColours[background]};
    case ColourMode::sixteen:
      return {ansiColours[foreground], ansiColours[background]};
    // Eight colours: a bright foreground is the plain one in bold (which such terminals show
    // bright); a bright background loses its brightness, never turning into blinking.
    case ColourMode::eight:
      return {ansiColours[foreground & 7], ansiColours[background & 7], foreground >= 8};
    // Without colours, anything on a coloured background stands out reversed.
    case ColourMode::none:
      return {-1, -1, false, background != 0};
  }
  return {};
}

}  // namespace tombi::platform
