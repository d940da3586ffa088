#include "shell/main_loop.h"

#include "drawing/status_line.h"
#include "drawing/table_screen.h"
#include "history/history_log.h"
#include "play/history_notice.h"
#include "play/rounds.h"
#include "screen/text_screen.h"
#include "shell/main_menu.h"
#include "shell/start_up.h"
#include "state/game_state.h"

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

void closingDisplay() {
  // Keys typed ahead during the last turn count here: nothing is discarded first.
  refreshStatusLine(Advice::shown);
  for (;;) {
    const KeyCode key = waitKeyWithNotice();
    if (key == keyEsc || key == keyEnter || key.isCharacter(' ')) return;
    if (!switchStatusView(key)) refreshStatusLine(Advice::shown);
  }
}

}  // namespace tombi
