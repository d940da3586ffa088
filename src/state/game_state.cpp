/*
 * Holds the one shared game state and empties its score sheet.
 */
#include "state/game_state.h"

namespace tombi {

GameState game;

void clearScoreSheet() {
  for (int row = 1; row <= totalRow; ++row) {
    for (int slot = 1; slot <= playerSlots; ++slot) game.scoreSheet[row][slot] = -1;
  }
}

}  // namespace tombi
