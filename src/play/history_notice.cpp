#include "play/history_notice.h"

#include <string>
#include <string_view>

#include "drawing/table_screen.h"
#include "history/history_log.h"
#include "screen/text_screen.h"
#include "state/game_state.h"
#include "text/cp437.h"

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

// The message in at most 80 columns: a longer one gives up the middle of the file's path for
// "..." (its start and its end stay), so the reason is always whole; a reason too long for
// any path is cut at column 80.
std::string fittedNotice(const std::string& message) {
  const std::size_t width = screenColumns;
  if (message.size() <= width) return message;
  // "A <path> fájl nem …: <reason>". No reason holds the words after the path, so the last
  // of them is where the path ends, whatever the path itself holds.
  constexpr std::string_view head = "A ";
  const std::size_t pathEnd = message.rfind(" fájl nem "_cp);
  if (pathEnd == std::string::npos || pathEnd < head.size()) return message.substr(0, width);
  constexpr std::string_view cut = "...";
  const std::size_t tail = message.size() - pathEnd;
  const std::size_t room = width > head.size() + tail ? width - head.size() - tail : 0;
  const std::string path = message.substr(head.size(), pathEnd - head.size());
  std::string shortened(cut);
  if (room > cut.size()) {
    // The end of the path, with the file's own name, keeps the larger half.
    const std::size_t front = (room - cut.size()) / 2;
    const std::size_t back = room - cut.size() - front;
    shortened = path.substr(0, front) + shortened + path.substr(path.size() - back);
  }
  return (std::string(head) + shortened + message.substr(pathEnd)).substr(0, width);
}

// The message is written as it stands, never through the key line's mark-up: the file's
// name comes from the command line.
void drawNotice(const std::string& message) {
  clearKeyLine();
  setColor(Colour::lightGrey, Colour::black);
  moveCursor(noticeRow, 1);
  writeText(fittedNotice(message));
}

// A notice that went up while the computers played: nobody's key has taken it down yet.
struct StandingNotice {
  std::string message;  // empty while none stands
  RowCells shown{};     // row 25 as the notice drew it
  RowCells beneath{};   // the key line drawn last under it, given back with the notice
};
StandingNotice standing;

bool computerOnTurn() {
  const int player = game.currentPlayer;
  return player >= 1 && player <= playerSlots && game.computerPlayer[player];
}

bool gameOver() {
  return game.gameInterrupted != 0 || game.currentPlayer > game.playerCount;
}

}  // namespace

void keepHistoryNoticeInSight() {
  if (standing.message.empty()) {
    if (!computerOnTurn()) return;
    standing.message = takeHistoryFailure();
    if (standing.message.empty()) return;
  } else if (saveRow(noticeRow) == standing.shown) {
    return;
  }
  // Whatever the turn drew on row 25 since goes under the notice.
  const SavedRow saved = saveKeyLine();
  standing.beneath = saved.cells;
  drawNotice(standing.message);
  standing.shown = saveRow(noticeRow);
  setColor(saved.foreground, saved.background);
  moveCursor(saved.row, saved.column);
}

KeyCode waitKeyWithNotice(void (*afterEachPoll)()) {
  // The winners' line is the game's last word: a notice seen during the game gives way to it.
  if (!standing.message.empty() && gameOver()) standing = {};
  if (standing.message.empty()) {
    const std::string message = takeHistoryFailure();
    if (message.empty()) return waitKey(afterEachPoll);
    const SavedRow saved = saveKeyLine();
    drawNotice(message);
    const KeyCode key = waitKey(afterEachPoll);
    restoreKeyLine(saved);
    return key;
  }
  // A person's key takes down the notice the computers' turns kept up.
  keepHistoryNoticeInSight();
  SavedRow saved = saveKeyLine();
  saved.cells = standing.beneath;
  standing = {};
  const KeyCode key = waitKey(afterEachPoll);
  restoreKeyLine(saved);
  return key;
}

}  // namespace tombi
