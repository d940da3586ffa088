#include "screen/read_line.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "screen/keys.h"
#include "screen/text_screen.h"

namespace tombi {
namespace {

constexpr int screenCells = screenRows * screenColumns;

constexpr int rowOf(int cellIndex) {
  return cellIndex / screenColumns + 1;
}
constexpr int columnOf(int cellIndex) {
  return cellIndex % screenColumns + 1;
}

bool isTypable(KeyCode key) {
  return key.present && !key.isExtended() && typableInLine(key.character);
}

bool isFunctionKey(KeyCode key) {
  for (int n = 1; n <= 12; ++n) {
    if (key == keyFunction(n)) return true;
  }
  return false;
}

void putCell(int cellIndex, Cell cell) {
  setColor(cell.foreground, cell.background);
  moveCursor(rowOf(cellIndex), columnOf(cellIndex));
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
  const int start = (cursorRow() - 1) * screenColumns + (cursorColumn() - 1);
  const auto foreground = static_cast<std::uint8_t>(currentForeground());
  const auto background = static_cast<std::uint8_t>(currentBackground());
  // The text stops at the last cell of the screen: nothing typed can make it scroll.
  const std::size_t room = std::min(readLineLimit, static_cast<std::size_t>(screenCells - start));

  // What the line covers, shown again as the text shrinks and when the entry ends, so a long
  // name leaves nothing behind below the area its caller redraws.
  std::vector<Cell> underneath;
  for (std::size_t i = 0; i < room; ++i) {
    const int cellIndex = start + static_cast<int>(i);
    underneath.push_back(cellAt(rowOf(cellIndex), columnOf(cellIndex)));
  }

  std::string text;
  std::size_t position = 0;
  bool insertMode = false;
  std::size_t shown = 0;
  const auto show = [&] {
    const std::size_t extent = std::max(shown, text.size());
    for (std::size_t i = 0; i < extent; ++i) {
      const Cell cell = i < text.size()
                            ? Cell{static_cast<std::uint8_t>(text[i]), foreground, background}
                            : underneath[i];
      putCell(start + static_cast<int>(i), cell);
    }
    shown = text.size();
  };

  const TextCursorShown textCursor;
  for (;;) {
    show();
    // The terminal shows its cursor where the next character goes.
    const int cursorCell = std::min(start + static_cast<int>(position), screenCells - 1);
    moveCursor(rowOf(cursorCell), columnOf(cursorCell));
    const KeyCode key = waitKey();

    if (key == keyEnter) break;
    if (key == keyEsc) {
      text.clear();
      position = 0;
    } else if (isTypable(key)) {
      const char character = static_cast<char>(key.character);
      if (!insertMode && position < text.size()) {
        text[position++] = character;
      } else if (text.size() < room) {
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

  for (std::size_t i = 0; i < shown; ++i) putCell(start + static_cast<int>(i), underneath[i]);
  setColor(foreground, background);
  const int lastCell = start + static_cast<int>(std::max<std::size_t>(text.size(), 1)) - 1;
  moveCursor(rowOf(lastCell), 1);
  endLine();
  return text;
}

}  // namespace tombi
