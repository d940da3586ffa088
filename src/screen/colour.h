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

// The colour of a number as a cell stores it; only its low four bits count.
constexpr Colour colourNumbered(int number) {
  return static_cast<Colour>(number & 15);
}
constexpr int numberOf(Colour colour) {
  return static_cast<int>(colour);
}

struct ColourPair {
  Colour foreground;
  Colour background;
  friend constexpr bool operator==(const ColourPair&, const ColourPair&) = default;
};

}  // namespace tombi
