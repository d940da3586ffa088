// Numbers as the screen and the history file show them: right-aligned in a field.
#pragma once

#include <string>

namespace tombi {

// A number in decimal, a negative one with its "-", blank-padded on the left to `width`
// columns. A number that needs more columns is never cut: the text is as wide as it needs,
// so a column of them drifts rather than losing a digit. A width of 0 or less pads nothing.
inline std::string rightAligned(int number, int width) {
  std::string text = std::to_string(number);
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
  return text;
}

}  // namespace tombi
