#include "screen/read_line.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "screen/keys.h"
#include "screen/text_screen.h"

namespace tombi {
namespace {

bool isTypable(KeyCode key) {
  return key.present && !key.isExtended() && typableInLine(key.character);
}

bool isFunctionKey(KeyCode key) {
  for (int n = 1; n <= 12; ++n) {
    if (key == keyFunction(n)) return true;
  }
  return false;
}

void putCell(int row, int column, Cell cell) {
  setColor(cell.foreground, cell.background);
  moveCursor(row, column);
  const char character = static_cast<char>(cell.character);
  writeChar(character);
}

// Hides the text cursor again however the entry ends.
struct TextCursorShown {
  TextCursorShown() { setTextCursorVisible(true); }
  ~TextCursorShown() { setTextCursorVisible(false); }
  TextCursorShown(const TextCursorShown&) = delete;
  TextCursorShown& operator=(const TextCursorShown&) = delete;
};

}  // namespace

std::string readLine() {
  const int row = cursorRow();
  const int firstColumn = cursorColumn();
  const auto foreground = static_cast<std::uint8_t>(currentForeground());
  const auto background = static_cast<std::uint8_t>(currentBackground());
  // The field: from the cursor to the end of its row. A longer text scrolls within it.
  const auto width = static_cast<std::size_t>(screenColumns - firstColumn + 1);

  // What the field covers, shown again past the text's end and when the entry ends.
  std::vector<Cell> underneath;
  for (std::size_t i = 0; i < width; ++i) {
    underneath.push_back(cellAt(row, firstColumn + static_cast<int>(i)));
  }

  std::string text;
  std::size_t position = 0;
  bool insertMode = false;
  std::size_t first = 0;  // the first character in the field
  const auto show = [&] {
    // The field shows as much of the text as it can, the cursor always within it: no blank
    // at its end while characters are hidden at its start.
    const std::size_t fill = text.size() + 1 > width ? text.size() + 1 - width : 0;
    first = std::min({first, fill, position});
    if (position >= first + width) first = position + 1 - width;
    for (std::size_t i = 0; i < width; ++i) {
      const Cell cell = first + i < text.size() ? Cell{static_cast<std::uint8_t>(text[first + i]),
                                                       foreground, background}
                                                : underneath[i];
      putCell(row, firstColumn + static_cast<int>(i), cell);
    }
  };

  const TextCursorShown textCursor;
  for (;;) {
    show();
    // The terminal shows its cursor where the next character goes.
    moveCursor(row, firstColumn + static_cast<int>(std::min(position - first, width - 1)));
    const KeyCode key = waitKey();

    if (key == keyEnter) break;
    if (key == keyEsc) {
      text.clear();
      position = 0;
    } else if (isTypable(key)) {
      const char character = static_cast<char>(key.character);
      if (!insertMode && position < text.size()) {
        text[position++] = character;
      } else if (text.size() < readLineLimit) {
        text.insert(position++, 1, character);
      } else {
        ringBell();
      }
    } else if (key == keyBackspace) {
      if (position > 0) text.erase(--position, 1);
    } else if (key == keyDel) {
      if (position < text.size()) text.erase(position, 1);
    } else if (key == keyLeft) {
      if (position > 0) --position;
    } else if (key == keyRight) {
      if (position < text.size()) ++position;
    } else if (key == keyHome) {
      position = 0;
    } else if (key == keyEnd) {
      position = text.size();
    } else if (key == keyIns) {
      insertMode = !insertMode;
    } else if (!isFunctionKey(key)) {
      ringBell();
    }
  }

  for (std::size_t i = 0; i < width; ++i)
    putCell(row, firstColumn + static_cast<int>(i), underneath[i]);
  setColor(foreground, background);
  moveCursor(row, 1);
  endLine();
  return text;
}

}  // namespace tombi
