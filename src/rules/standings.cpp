#include "rules/standings.h"

#include <cstdint>

#include "rules/scoring.h"
#include "state/game_state.h"

namespace tombi {
namespace {

std::int16_t total(int player) {
  return game.scoreSheet[totalRow][player];
}

void countPlaces(int players) {
  for (int k = 1; k <= playerSlots; ++k) game.placeCount[k] = 0;
  for (int p = 1; p <= players; ++p) ++game.placeCount[game.playerPlace[p]];
}

// Equal totals share a place and the next lower total takes the very next place, so the
// places run 1, 1, 2, 3 rather than 1, 1, 3, 4.
void computePlaces(int players) {
  for (int p = 1; p <= players; ++p) {
    int higher = 0;
    for (int q = 1; q <= players; ++q) higher += total(q) > total(p) ? 1 : 0;
    game.playerPlace[p] = static_cast<std::int16_t>(1 + higher);
  }
  countPlaces(players);
  bool moved = true;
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
      countPlaces(players);
    }
  }
}

}  // namespace

void updateStandings() {
  computePlaces(game.playerCount);
  for (int row = 1; row <= scoreRows; ++row) game.rowPotential[row] = rowScore(row);
}

int obtainablePoints(int player) {
  int sum = 0;
  for (int row = 1; row <= scoreRows; ++row) {
    if (rowEmpty(row, player)) sum += rowTable[row].maximum;
  }
  return sum;
}

int advisedRow(int player) {
  if (player < 1 || player > playerSlots) return 0;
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
    if (loss < bestLoss) {
      bestLoss = loss;
      advised = row;
    }
  }
  return advised;
}

}  // namespace tombi
