#include "help/help_markup.h"

#include <algorithm>

#include "screen/text_screen.h"

namespace tombi {

std::int16_t helpRow = 0;

namespace {

constexpr int besidePictureColumn = 19;
constexpr int lastPageRow = 24;
constexpr int firstPageRow = 2;

void printCharacter(char c) {
  writeChar(c);
}

bool isDigit(char c, char lowest, char highest) {
  return c >= lowest && c <= highest;
}

// "#" is followed by a colour digit and five faces; anything less draws no picture.
bool isPictureCode(std::string_view code) {
  if (code.size() < 6 || !isDigit(code[0], '0', '9')) return false;
  return std::all_of(code.begin() + 1, code.begin() + 6,
                     [](char c) { return isDigit(c, '1', '6'); });
}

// Five small dice from the cursor, 40 columns by 4 rows. Whatever would fall off the
// screen is left out, so a picture low or far right on the screen is cut, never wrapped.
void drawDicePicture(std::string_view code) {
  const int row0 = cursorRow();
  const int column0 = cursorColumn();
  setColor(colourNumbered(code[0] - '0'), Colour::black);
  for (int k = 1; k <= 5; ++k) {
    const int face = code[k] - '0';
    const int column = column0 + 8 * (k - 1);
    if (column > screenColumns) break;
    const auto width = static_cast<std::size_t>(std::min(8, screenColumns - column + 1));
    for (int line = 1; line <= 4; ++line) {
      const int row = row0 + line - 1;
      if (row > screenRows) break;
      moveCursor(row, column);
      writeText(helpDiceArt[line - 1].substr(static_cast<std::size_t>(8 * face - 8), width));
    }
  }
  setColor(Colour::lightGrey, Colour::black);
  moveCursor(row0, column0);
}

}  // namespace

void printHelpLine(std::string_view text) {
  // A row that is not on the screen (never used yet, or run past the bottom by plain
  // lines) starts the page over at its top, as a marked line does after row 24.
  if (helpRow < firstPageRow || helpRow > screenRows) helpRow = firstPageRow;
  moveCursor(helpRow, 1);

  if (!text.empty() && text.front() == ':') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '\\') {
      text.remove_prefix(1);
      moveCursor(helpRow, besidePictureColumn);
    }
    writeText(text);
    ++helpRow;
    return;
  }

  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    switch (c) {
      case '{':
        setColor(Colour::yellow, Colour::black);
        break;
      case '}':
      case ']':
        setColor(Colour::lightGrey, Colour::black);
        break;
      case '[':
        setColor(Colour::lightRed, Colour::darkGrey);
        break;
      case '~':
        setColor(Colour::lightGreen, Colour::darkGrey);
        break;
      case '\\':
        moveCursor(cursorRow(), besidePictureColumn);
        break;
      case '^':
        printCharacter('\x18');
        break;
      case '&':
        printCharacter('\x19');
        break;
      case '%':
        printCharacter('\x1A');
        break;
      case '$':
        printCharacter('\x1B');
        break;
      case '@':
        setColor(Colour::lightGrey, Colour::black);
        clearScreen();
        helpRow = firstPageRow;
        return;
      case '|':
        helpRow = firstPageRow;
        moveCursor(cursorRow(), 1);
        break;
      case '#':
        // A "#" without a proper picture code is dropped and the text after it is read
        // as usual, so a slip in a page shows as a missing picture, not as garbage.
        if (isPictureCode(text.substr(i + 1))) {
          drawDicePicture(text.substr(i + 1, 6));
          i += 6;
        }
        break;
      default:
        printCharacter(c);
        break;
    }
  }
  if (++helpRow > lastPageRow) helpRow = firstPageRow;
}

}  // namespace tombi
