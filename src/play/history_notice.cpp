#include "play/history_notice.h"

#include <array>
#include <string>

#include "drawing/table_screen.h"
#include "history/history_log.h"
#include "screen/text_screen.h"

namespace tombi {
namespace {

constexpr int noticeRow = 25;

// Row 25 as it stood, with the cursor and the colours in force.
struct SavedRow {
  std::array<Cell, screenColumns> cells;
  int row, column, foreground, background;
};

SavedRow saveRow() {
  SavedRow saved{{}, cursorRow(), cursorColumn(), currentForeground(), currentBackground()};
  for (int column = 1; column <= screenColumns; ++column) {
    saved.cells[static_cast<std::size_t>(column - 1)] = cellAt(noticeRow, column);
  }
  return saved;
}

void restoreRow(const SavedRow& saved) {
  for (int column = 1; column <= screenColumns; ++column) {
    const Cell& cell = saved.cells[static_cast<std::size_t>(column - 1)];
    setColor(cell.foreground, cell.background);
    moveCursor(noticeRow, column);
    writeChar(static_cast<char>(cell.character));
  }
  setColor(saved.foreground, saved.background);
  moveCursor(saved.row, saved.column);
}

// The message is written as it stands, never through the key line's mark-up: the file's
// name comes from the command line.
void drawNotice(const std::string& message) {
  clearKeyLine();
  setColor(7, 0);
  moveCursor(noticeRow, 1);
  writeText(message.substr(0, screenColumns));
}

}  // namespace

KeyCode waitKeyWithNotice(void (*afterEachPoll)()) {
  const std::string message = takeHistoryFailure();
  if (message.empty()) return waitKey(afterEachPoll);
  const SavedRow saved = saveRow();
  drawNotice(message);
  const KeyCode key = waitKey(afterEachPoll);
  restoreRow(saved);
  return key;
}

}  // namespace tombi
