#include "shell/start_up.h"

#include "platform/platform.h"
#include "screen/text_screen.h"
#include "shell/kept_players.h"
#include "state/game_state.h"

namespace tombi {

void startUp() {
  // The constant tables (rows, die colours, banner colours, help dice, keys) are compiled in.
  game = GameState{};
  game.statusView = 1;
  clearScreen();
  platform::reseedRandom(platform::secondsSinceMidnight());
  setBrightBackgrounds(true);
  game.playerNames[1] = "Bodza";
  game.playerNames[2] = "Mazsola";
  game.playerCount = 2;
  game.logEnabled = false;
  takeKeptPlayers();
}

}  // namespace tombi
