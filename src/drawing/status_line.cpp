/*
 * Draws row 23 from the global game state and steps game.statusView through its four views.
 * refreshStatusLine works out the places of the players once, then cellText picks each player's
 * three-column text by view. switchStatusView changes the view first and redraws afterwards, so
 * the line shows the new one.
 */
#include "drawing/status_line.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <string>
#include <string_view>
#include <vector>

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
ColourPair cellColours(bool sharedPlace) {
  // Only view 1 has the black background; in the other views a shared place changes nothing.
  return {Colour::lightGreen,
          game.statusView == 1 && sharedPlace ? Colour::black : Colour::darkGrey};
}

std::string cellText(int player, int place, Advice advice) {
  const int total = game.scoreSheet[totalRow][player];
  const unsigned empty = emptyRows(game.scoreSheet, player);
  switch (game.statusView) {
    case 2:
      return rightAligned(obtainablePoints(empty), 3);
    case 3:
      // Total so far plus what the empty rows can still give: 120 and 95 show as "215".
      return rightAligned(obtainablePoints(empty) + total, 3);
    case 4: {
      const int row = player == game.currentPlayer && advice == Advice::shown
                          ? advisedRow(game.dice.value, empty)
                          : 0;
      // Row 0 means no advice: hidden advice and the players not on turn get the dashes.
      if (row == 0) return std::string("───"_cp);
      return std::string(rowTable[row].shortLabel) + " ";
    }
    default:
      return rightAligned(place, 2) + ".";
  }
}

}  // namespace

void refreshStatusLine(Advice advice) {
  assert(game.statusView >= 1 && game.statusView <= 4);
  assert(game.playerCount >= 0 && game.playerCount <= playerSlots);
  const std::vector<int> places = placesOf(columnTotals(game.scoreSheet, game.playerCount));

  setColor(Colour::lightGreen, Colour::darkGrey);
  moveCursor(statusRow, 1);
  // Each label is ten characters long, so a new one fully covers the label of the view before.
  writeText(viewLabels[static_cast<std::size_t>(game.statusView - 1)]);
  for (int p = 1; p <= game.playerCount; ++p) {
    const int place = places[static_cast<std::size_t>(p - 1)];
    // The count includes the player's own entry, so 1 is an unshared place: with places 1, 2, 2
    // the last two players count 2 and stand out.
    setColor(cellColours(std::count(places.begin(), places.end(), place) > 1));
    writeAt(statusRow, cellColumn(p), cellText(p, place, advice));
  }
  setColor(Colour::lightGrey, Colour::black);
}

bool switchStatusView(KeyCode key) {
  // Negative or positive for the two arrows of row 24 and 0 for any key, so the tests below can
  // mix it with the characters.
  const int clicked = clickedViewStep(key);
  if (key.isCharacter('<') || key.isCharacter(',') || clicked < 0) {
    game.statusView = static_cast<std::int16_t>(wrapStep(game.statusView, -1, statusViewCount));
  } else if (key.isCharacter('>') || key.isCharacter('.') || clicked > 0) {
    game.statusView = static_cast<std::int16_t>(wrapStep(game.statusView, +1, statusViewCount));
  } else {
    return false;
  }
  refreshStatusLine(Advice::shown);
  return true;
}

}  // namespace tombi
