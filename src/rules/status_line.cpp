/*
 * Works on the shared `game` state: a refresh first stores the places and row potentials there,
 * then builds and writes one cell per player from them. The advice reads those stored potentials
 * rather than the dice, so it is only as fresh as the last refresh. Changing the view alters just
 * the view number and runs the same refresh.
 */
#include "rules/status_line.h"

#include <array>
#include <cassert>
#include <string>
#include <string_view>

#include "rules/scoring.h"
#include "screen/cp437.h"
#include "screen/text_screen.h"
#include "shell/game_state.h"

namespace tombi {
namespace {

constexpr int statusRow = 23;

// By view: places, obtainable points, highest reachable total, advice.
constexpr std::array<std::string_view, 4> viewLabels{" helyezés "_cp, "szerezhet "_cp,
                                                     "max. pont "_cp, "  tanács  "_cp};

constexpr int cellColumn(int player) {
  return 7 * player + 6;
}

bool rowEmpty(int row, int player) {
  return game.scoreSheet[row][player] == -1;
}

std::int16_t total(int player) {
  return game.scoreSheet[totalRow][player];
}

// A number longer than `width` is kept whole; the test also stops the unsigned subtraction from
// wrapping.
std::string rightAligned(int number, std::size_t width) {
  std::string text = std::to_string(number);
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

void countPlaces(int players) {
  // Clears every slot, not just those in use, so places that nobody holds any more read 0.
  for (int k = 1; k <= playerSlots; ++k) game.placeCount[k] = 0;
  for (int p = 1; p <= players; ++p) ++game.placeCount[game.playerPlace[p]];
}

// Equal totals share a place and the next lower total takes the very next place, so the
// places run 1, 1, 2, 3 rather than 1, 1, 3, 4.
void computePlaces(int players) {
  for (int p = 1; p <= players; ++p) {
    int higher = 0;
    for (int q = 1; q <= players; ++q) higher += total(q) > total(p) ? 1 : 0;
    // This first ranking leaves gaps after ties: totals 90 90 90 50 give 1 1 1 4.
    game.playerPlace[p] = static_cast<std::int16_t>(1 + higher);
  }
  countPlaces(players);
  bool moved = true;
  // Each pass moves everyone above an unused place down by one, so a wide gap takes several
  // passes: 1 1 1 4 becomes 1 1 1 3, then 1 1 1 2. Unused places above the last player move
  // nobody, which ends the loop.
  while (moved) {
    moved = false;
    for (int k = 1; k <= playerSlots; ++k) {
      if (game.placeCount[k] != 0) continue;
      for (int p = 1; p <= players; ++p) {
        if (game.playerPlace[p] > k) {
          --game.playerPlace[p];
          moved = true;
        }
      }
      // The next `k` tests these counts, so they must match the places just moved.
      countPlaces(players);
    }
  }
}

// The points the player's empty rows could still bring at best.
int obtainable(int player) {
  int sum = 0;
  for (int row = 1; row <= scoreRows; ++row) {
    if (rowEmpty(row, player)) sum += rowTable[row].maximum;
  }
  return sum;
}

// Each view yields three characters, so a new cell covers the old one; the full sheet's maximums
// add up to 245, which still fits. The places view also sets the colour the caller then writes
// with.
std::string cellText(int player, int adviceSwitch) {
  switch (game.statusView) {
    case 2:
      return rightAligned(obtainable(player), 3);
    case 3:
      return rightAligned(obtainable(player) + total(player), 3);
    case 4: {
      // The potentials belong to the one set of dice on the table, so only the current player can
      // be advised; the others get dashes.
      const int row = player == game.currentPlayer && adviceSwitch != 0 ? advisedRow(player) : 0;
      if (row == 0) return std::string("───"_cp);
      return std::string(rowTable[row].shortLabel) + " ";
    }
    default:
      if (game.placeCount[game.playerPlace[player]] > 1) {
        setColor(10, 0);  // a shared place stands out on black
      } else {
        // Set again for each unshared place, as the cell before may have left the other colour on.
        setColor(10, 8);
      }
      return rightAligned(game.playerPlace[player], 2) + ".";
  }
}

}  // namespace

int advisedRow(int player) {
  if (player < 1 || player > playerSlots) return 0;
  // One more than the largest maximum, 50, so even a row that would score 0 can be advised.
  int bestLoss = 51;
  int advised = 0;
  for (int row = 1; row <= scoreRows; ++row) {
    if (!rowEmpty(row, player)) continue;
    const int maximum = rowTable[row].maximum;
    const int potential = game.rowPotential[row];
    int loss = maximum - potential;
    // Three or more dice of a face are a good number row, but writing them still gives
    // up the chance of more: never quite free.
    if (row <= 6 && potential >= 3 * (maximum / 5)) loss = 1;
    // Strictly less, so the lowest row wins a tie. With 4 4 4 2 2, row 4 has 12 of 20 and its loss
    // of 8 becomes 1, but the full house loses 0 and is advised if empty.
    if (loss < bestLoss) {
      bestLoss = loss;
      advised = row;
    }
  }
  return advised;
}

void refreshStatusLine(int adviceSwitch) {
  assert(game.statusView >= 1 && game.statusView <= 4);
  assert(game.playerCount >= 0 && game.playerCount <= playerSlots);
  const int players = game.playerCount;

  // Must come before the cells are drawn: a cell's colour depends on how many players share its
  // place, known only once all are ranked.
  computePlaces(players);
  // Filled in every view, so advisedRow can be asked after a refresh even when the advice is not
  // on show.
  for (int row = 1; row <= scoreRows; ++row) game.rowPotential[row] = rowScore(row);

  setColor(10, 8);
  moveCursor(statusRow, 1);
  writeText(viewLabels[static_cast<std::size_t>(game.statusView - 1)]);
  for (int p = 1; p <= players; ++p) {
    const std::string text = cellText(p, adviceSwitch);
    moveCursor(statusRow, cellColumn(p));
    writeText(text);
  }
  setColor(7, 0);
}

bool switchStatusView(KeyCode key) {
  if (key.isCharacter('<') || key.isCharacter(',')) {
    // Wraps from the first view to the last; statusViewCount must stay within 1 to 4, or the
    // refresh below hits its assert.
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
