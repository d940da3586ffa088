#include "shell/main_loop.h"

#include "history/history_log.h"
#include "play/rounds.h"
#include "play/table_screen.h"
#include "rules/status_line.h"
#include "screen/text_screen.h"
#include "shell/game_state.h"
#include "shell/main_menu.h"

namespace tombi {

void runProgram() {
  startUp();
  for (;;) mainLoopPass();
}

void mainLoopPass() {
  clearScoreSheet();
  game.roundNumber = 0;
  mainMenu();
  if (game.logEnabled != 0) logGameStart();
  for (int slot = 1; slot <= game.playerCount; ++slot) game.scoreSheet[totalRow][slot] = 0;
  drawTableScreen();
  playRounds();
  drawTableScreen();
  announceWinners();
  closingDisplay();
  if (game.logEnabled != 0) logGameEnd();
  game.gameInterrupted = 0;
}

void closingDisplay() {
  // Keys typed ahead during the last turn count here: nothing is discarded first.
  refreshStatusLine(1);
  for (;;) {
    const KeyCode key = waitKey();
    if (key == keyEsc || key == keyEnter || key.isCharacter(' ')) return;
    if (!switchStatusView(key)) refreshStatusLine(1);
  }
}

}  // namespace tombi
