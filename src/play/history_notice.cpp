#include "play/history_notice.h"

#include <string>

#include "drawing/table_screen.h"
#include "history/history_log.h"
#include "screen/text_screen.h"

namespace tombi {
namespace {

constexpr int noticeRow = 25;

// Row 25 as it stood, with the cursor and the colours in force.
struct SavedRow {
  RowCells cells;
  int row, column, foreground, background;
};

SavedRow saveKeyLine() {
  return {saveRow(noticeRow), cursorRow(), cursorColumn(), currentForeground(),
          currentBackground()};
}

void restoreKeyLine(const SavedRow& saved) {
  restoreRow(noticeRow, saved.cells);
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
  const SavedRow saved = saveKeyLine();
  drawNotice(message);
  const KeyCode key = waitKey(afterEachPoll);
  restoreKeyLine(saved);
  return key;
}

}  // namespace tombi
