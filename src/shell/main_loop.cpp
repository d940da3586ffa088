#include "shell/main_loop.h"

#include "drawing/status_line.h"
#include "drawing/table_screen.h"
#include "history/history_log.h"
#include "play/history_notice.h"
#include "play/rounds.h"
#include "review/review_screen.h"
#include "screen/text_screen.h"
#include "seam/keys.h"
#include "shell/main_menu.h"
#include "shell/start_up.h"
#include "state/game_state.h"
#include "text/cp437.h"

namespace tombi {

void runProgram() {
  startUp();
  for (;;) mainLoopPass();
}

void mainLoopPass() {
  clearScoreSheet();
  game.roundNumber = 0;
  mainMenu();
  logGameStart();
  for (int slot = 1; slot <= game.playerCount; ++slot) game.scoreSheet[totalRow][slot] = 0;
  drawTableScreen();
  playRounds();
  drawTableScreen();
  announceWinners();
  closingDisplay();
  logGameEnd();
  game.gameInterrupted = false;
}

namespace {

// "? F3 elemzés" on row 24, to the right of "< > váltás".
void drawReviewKey() {
  setColor(Colour::green, Colour::black);
  writeAt(24, 14, "? F3");
  setColor(Colour::lightGrey, Colour::black);
  writeText(" elemzés"_cp);
}

// The review over the closing display, which comes back exactly as it was: every cell, the
// cursor and the colours.
void reviewGame() {
  const int row = cursorRow();
  const int column = cursorColumn();
  const int foreground = currentForeground();
  const int background = currentBackground();
  saveScreen();
  showReview(gameRecord(), {game.logEnabled, historyPathInUse()});
  restoreScreen();
  moveCursor(row, column);
  setColor(foreground, background);
}

}  // namespace

void closingDisplay() {
  // Keys typed ahead during the last turn count here: nothing is discarded first.
  refreshStatusLine(Advice::shown);
  drawReviewKey();
  for (;;) {
    const KeyCode key = waitKeyWithNotice();
    if (key == keyEsc || key == keyEnter || key.isCharacter(' ')) return;
    if (key.isCharacter('?') || key == keyFunction(3)) {
      reviewGame();
    } else if (!switchStatusView(key)) {
      refreshStatusLine(Advice::shown);
    }
  }
}

}  // namespace tombi
