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

// Light green on dark grey; in the places view a place shared with another player stands out
// on black.
ColourPair cellColours(int player) {
  const bool shared = game.placeCount[game.playerPlace[player]] > 1;
  return {Colour::lightGreen, game.statusView == 1 && shared ? Colour::black : Colour::darkGrey};
}

std::string cellText(int player, Advice advice) {
  const int total = game.scoreSheet[totalRow][player];
  switch (game.statusView) {
    case 2:
      return rightAligned(obtainablePoints(player), 3);
    case 3:
      return rightAligned(obtainablePoints(player) + total, 3);
    case 4: {
      const int row =
          player == game.currentPlayer && advice == Advice::shown ? advisedRow(player) : 0;
      if (row == 0) return std::string("───"_cp);
      return std::string(rowTable[row].shortLabel) + " ";
    }
    default:
      return rightAligned(game.playerPlace[player], 2) + ".";
  }
}

}  // namespace

void refreshStatusLine(Advice advice) {
  assert(game.statusView >= 1 && game.statusView <= 4);
  assert(game.playerCount >= 0 && game.playerCount <= playerSlots);
  updateStandings();

  setColor(Colour::lightGreen, Colour::darkGrey);
  moveCursor(statusRow, 1);
  writeText(viewLabels[static_cast<std::size_t>(game.statusView - 1)]);
  for (int p = 1; p <= game.playerCount; ++p) {
    setColor(cellColours(p));
    writeAt(statusRow, cellColumn(p), cellText(p, advice));
  }
  setColor(Colour::lightGrey, Colour::black);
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
  refreshStatusLine(Advice::shown);
  return true;
}

}  // namespace tombi
