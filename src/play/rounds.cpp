#include "play/rounds.h"

#include <string>
#include <vector>

#include "drawing/status_line.h"
#include "drawing/table_screen.h"
#include "history/history_log.h"
#include "play/turn.h"
#include "rules/standings.h"
#include "screen/text_screen.h"
#include "state/game_state.h"
#include "text/cp437.h"

namespace tombi {

void playRounds() {
  for (;;) {
    ++game.roundNumber;
    logRoundStart(game.roundNumber);
    if (game.roundNumber > roundCount) return;
    for (int slot = 1; slot <= game.playerCount; ++slot) {
      game.currentPlayer = static_cast<std::int16_t>(slot);
      game.cheatTarget = 0;
      playTurn();
      // A broken-off game ends here, before the interrupted turn is counted in the standings.
      if (game.gameInterrupted) return;
      if (game.playerCount > 1) {
        refreshStatusLine(Advice::hidden);
        logStandings();
        for (int other = 1; other <= game.playerCount; ++other) {
          game.roundTotals[game.roundNumber][other] = game.scoreSheet[totalRow][other];
        }
      }
    }
    // Once every player has had the round's turn, nobody is on turn any more.
    game.currentPlayer = static_cast<std::int16_t>(game.playerCount + 1);
  }
}

void announceWinners() {
  clearKeyLine();
  const std::vector<int> places = placesOf(columnTotals(game.scoreSheet, game.playerCount));
  std::string winners;
  int named = 0;
  for (int slot = 1; slot <= game.playerCount; ++slot) {
    if (places[static_cast<std::size_t>(slot - 1)] != 1) continue;
    if (named++ > 0) winners += " és "_cp;
    winners += game.playerNames[slot];
  }
  // The names as they stand: never through the key line's mark-up. Row 25 cuts the line.
  moveCursor(25, 1);
  setColor(Colour::green, Colour::black);
  writeText("A játékot"_cp);
  setColor(Colour::lightGrey, Colour::black);
  writeText(" " + winners + " ");
  setColor(Colour::green, Colour::black);
  writeText("nyerte.");
  setColor(Colour::lightGrey, Colour::black);
}

}  // namespace tombi
