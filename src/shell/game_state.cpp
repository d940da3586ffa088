#include "shell/game_state.h"

#include "platform/platform.h"
#include "screen/text_screen.h"

namespace tombi {

GameState game;

void startUp() {
  // The constant tables (rows, die colours, banner colours, help dice, keys) are compiled in.
  game = GameState{};
  game.maxPlayers = 10;
  game.statusView = 1;
  game.statusViewCount = 4;
  clearScreen();
  platform::reseedRandom(platform::secondsSinceMidnight());
  setBrightBackgrounds(1);
  game.playerNames[1] = "Bodza";
  game.playerNames[2] = "Mazsola";
  game.playerCount = 2;
  game.logEnabled = 0;
}

void clearScoreSheet() {
  for (int row = 1; row <= totalRow; ++row) {
    for (int slot = 1; slot <= game.maxPlayers; ++slot) game.scoreSheet[row][slot] = -1;
  }
}

}  // namespace tombi
