#include "rules/status_line.h"

#include "shell/game_state.h"

namespace tombi {

// Placeholder until the rules land.
void refreshStatusLine(int) {}
int advisedRow(int) { return 0; }

bool switchStatusView(KeyCode key) {
  if (key.isCharacter('<') || key.isCharacter(',')) {
    game.statusView = game.statusView <= 1 ? game.statusViewCount : game.statusView - 1;
  } else if (key.isCharacter('>') || key.isCharacter('.')) {
    game.statusView = game.statusView >= game.statusViewCount ? 1 : game.statusView + 1;
  } else {
    return false;
  }
  refreshStatusLine(1);
  return true;
}

}  // namespace tombi
