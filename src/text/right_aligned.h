// Numbers as the screen and the history file show them: right-aligned in a field.
#pragma once

#include <string>

namespace tombi {

// A number right-aligned in a field of `width` columns (wider when it needs more).
inline std::string rightAligned(int number, int width) {
  std::string text = std::to_string(number);
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
  return text;
}

}  // namespace tombi
