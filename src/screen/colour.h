// The sixteen colours of the text screen by name, and a foreground with its background.
#pragma once

#include <cstdint>

namespace tombi {

// In the order of their numbers 0–15, the number a cell stores.
enum class Colour : std::uint8_t {
  black,
  blue,
  green,
  cyan,
  red,
  magenta,
  brown,
  lightGrey,
  darkGrey,
  lightBlue,
  lightGreen,
  lightCyan,
  lightRed,
  lightMagenta,
  yellow,
  white,
};

// The colour of a number as a cell stores it; only its low four bits count, so any int
// (a negative one too) names a colour and 16 is black again.
constexpr Colour colourNumbered(int number) {
  return static_cast<Colour>(number & 15);
}
// The number (0–15) a cell stores for the colour.
constexpr int numberOf(Colour colour) {
  return static_cast<int>(colour);
}

// A cell's two colours, the foreground (the character) and the background behind it.
struct ColourPair {
  Colour foreground;
  Colour background;
  friend constexpr bool operator==(const ColourPair&, const ColourPair&) = default;
};

}  // namespace tombi
