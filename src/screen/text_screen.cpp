#include "screen/text_screen.h"

#include <algorithm>

#include "platform/platform.h"

namespace tombi {
namespace {

// How long one poll of a key wait sleeps when nothing has arrived: short enough for the
// title banner to move visibly, long enough to leave the processor idle.
constexpr int pollIntervalMs = 50;

struct ScreenState {
  ScreenGrid grid{};
  ScreenGrid spare{};
  int row = 1;
  int column = 1;
  // The cursor went past the last cell of row 25; what follows is dropped.
  bool pastEnd = false;
  std::uint8_t foreground = 7;
  std::uint8_t background = 0;
  bool brightBackgrounds = false;
  bool textCursor = false;
};

ScreenState screen;

Cell& cell(int row, int column) {
  return screen.grid[row - 1][column - 1];
}

void putCharacter(std::uint8_t character) {
  if (screen.pastEnd) return;
  cell(screen.row, screen.column) = {character, screen.foreground, screen.background};
  if (screen.column < screenColumns) {
    ++screen.column;
  } else if (screen.row < screenRows) {
    screen.column = 1;
    ++screen.row;
  } else {
    screen.pastEnd = true;
  }
}

}  // namespace

void clearScreen() {
  for (auto& line : screen.grid) line.fill({' ', screen.foreground, screen.background});
  moveCursor(1, 1);
}

void moveCursor(int row, int column) {
  screen.row = std::clamp(row, 1, screenRows);
  screen.column = std::clamp(column, 1, screenColumns);
  screen.pastEnd = false;
}

void setColor(int foreground, int background) {
  screen.foreground = static_cast<std::uint8_t>(foreground & 15);
  screen.background = static_cast<std::uint8_t>(background & 15);
}

void setColor(ColourPair colours) {
  setColor(colours.foreground, colours.background);
}

void writeText(std::string_view text) {
  for (const char c : text) putCharacter(static_cast<std::uint8_t>(c));
}

void writeAt(int row, int column, std::string_view text) {
  moveCursor(row, column);
  writeText(text);
}

void writeChar(char character) {
  writeText(std::string_view(&character, 1));
}

void endLine() {
  screen.column = 1;
  if (screen.row < screenRows) ++screen.row;
  screen.pastEnd = false;
}

void tabTo(int column) {
  if (screen.pastEnd) return;
  if (screen.column > column) endLine();
  while (screen.column < column && !screen.pastEnd) putCharacter(' ');
}

int charAt(int row, int column) {
  return cellAt(row, column).character;
}

Cell cellAt(int row, int column) {
  if (row < 1 || row > screenRows || column < 1 || column > screenColumns) return {};
  return cell(row, column);
}

int cursorRow() {
  return screen.row;
}
int cursorColumn() {
  return screen.column;
}
int currentForeground() {
  return screen.foreground;
}
int currentBackground() {
  return screen.background;
}
const ScreenGrid& screenGrid() {
  return screen.grid;
}

void saveScreen() {
  screen.spare = screen.grid;
}
RowCells saveRow(int row) {
  return screen.grid[static_cast<std::size_t>(row - 1)];
}
void restoreRow(int row, const RowCells& cells) {
  screen.grid[static_cast<std::size_t>(row - 1)] = cells;
}

void restoreScreen() {
  screen.grid = screen.spare;
}

KeyCode readKey() {
  present();
  return platform::pollKey();
}

// Drains without presenting: what the game drew since the last key reaches the terminal
// only once the game reads again, so a key typed after it is seen is never among the dropped.
void discardKeys() {
  while (!platform::pollKey().empty()) {
  }
}

KeyCode waitKey(void (*afterEachPoll)()) {
  for (;;) {
    const KeyCode key = readKey();
    if (afterEachPoll != nullptr) afterEachPoll();
    if (!key.empty()) return key;
    if (afterEachPoll != nullptr) present();
    platform::waitForInput(pollIntervalMs);
  }
}

void ringBell() {
  platform::bell();
}

void setBrightBackgrounds(int flag) {
  screen.brightBackgrounds = flag != 0;
}
bool brightBackgrounds() {
  return screen.brightBackgrounds;
}

void setTextCursorVisible(bool visible) {
  screen.textCursor = visible;
}

void present() {
  platform::presentScreen(screen.grid, screen.textCursor, screen.row, screen.column);
}

void resetScreen() {
  screen = ScreenState{};
}

}  // namespace tombi
