// Reading the screen back in tests: texts as UTF-8, cells with their colours.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "screen/text_screen.h"

namespace tombi::test {

// `length` cells from (row, column), shown as UTF-8.
std::string screenText(int row, int column, int length);
// The whole row, trailing blanks included.
std::string rowText(int row);
// A text as rowText reads it back: padded with blanks to the width of the screen.
std::string paddedRow(std::string_view utf8);
// The whole screen, one line per row, for failure messages.
std::string screenDump();

struct Colours {
  int foreground;
  int background;
  friend bool operator==(const Colours&, const Colours&) = default;
};
// The colours of a pair by number, as the screen stores them.
constexpr Colours coloursOf(ColourPair pair) {
  return {numberOf(pair.foreground), numberOf(pair.background)};
}
// "12 on 1" in a failure message, rather than the struct's bytes.
void PrintTo(const Colours& colours, std::ostream* out);
Colours coloursAt(int row, int column);
// True when every cell of the stretch has these colours.
bool stretchHasColours(int row, int column, int length, Colours colours);

}  // namespace tombi::test
