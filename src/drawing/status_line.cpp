#include "drawing/status_line.h"

#include <array>
#include <cassert>
#include <string>
#include <string_view>

#include "drawing/pointer.h"
#include "drawing/table_screen.h"
#include "rules/scoring.h"
#include "rules/standings.h"
#include "screen/text_screen.h"
#include "state/game_state.h"
#include "text/cp437.h"
#include "text/right_aligned.h"

namespace tombi {
namespace {

constexpr int statusRow = 23;

// By view: places, obtainable points, highest reachable total, advice.
constexpr std::array<std::string_view, 4> viewLabels{" helyezés "_cp, "szerezhet "_cp,
                                                     "max. pont "_cp, "  tanács  "_cp};

std::string cellText(int player, int adviceSwitch) {
  const int total = game.scoreSheet[totalRow][player];
  switch (game.statusView) {
    case 2:
      return rightAligned(obtainablePoints(player), 3);
    case 3:
      return rightAligned(obtainablePoints(player) + total, 3);
    case 4: {
      const int row = player == game.currentPlayer && adviceSwitch != 0 ? advisedRow(player) : 0;
      if (row == 0) return std::string("───"_cp);
      return std::string(rowTable[row].shortLabel) + " ";
    }
    default:
      if (game.placeCount[game.playerPlace[player]] > 1) {
        setColor(10, 0);  // a shared place stands out on black
      } else {
        setColor(10, 8);
      }
      return rightAligned(game.playerPlace[player], 2) + ".";
  }
}

}  // namespace

void refreshStatusLine(int adviceSwitch) {
  assert(game.statusView >= 1 && game.statusView <= 4);
  assert(game.playerCount >= 0 && game.playerCount <= playerSlots);
  updateStandings();

  setColor(10, 8);
  moveCursor(statusRow, 1);
  writeText(viewLabels[static_cast<std::size_t>(game.statusView - 1)]);
  for (int p = 1; p <= game.playerCount; ++p) {
    const std::string text = cellText(p, adviceSwitch);
    moveCursor(statusRow, cellColumn(p));
    writeText(text);
  }
  setColor(7, 0);
}

bool switchStatusView(KeyCode key) {
  const int clicked = game.maxPlayers > 1 ? clickedViewStep(key) : 0;
  if (key.isCharacter('<') || key.isCharacter(',') || clicked < 0) {
    game.statusView =
        static_cast<std::int16_t>(wrapStep(game.statusView, -1, game.statusViewCount));
  } else if (key.isCharacter('>') || key.isCharacter('.') || clicked > 0) {
    game.statusView =
        static_cast<std::int16_t>(wrapStep(game.statusView, +1, game.statusViewCount));
  } else {
    return false;
  }
  refreshStatusLine(1);
  return true;
}

}  // namespace tombi
