#include "rules/standings.h"

#include <algorithm>
#include <functional>
#include <iterator>

namespace tombi {

std::vector<int> placesOf(std::span<const int> totals) {
  // The different totals from the highest down: a total's place is its position among them.
  std::vector<int> different(totals.begin(), totals.end());
  std::sort(different.begin(), different.end(), std::greater<>());
  different.erase(std::unique(different.begin(), different.end()), different.end());
  std::vector<int> places;
  places.reserve(totals.size());
  for (const int total : totals) {
    const auto at = std::lower_bound(different.begin(), different.end(), total, std::greater<>());
    places.push_back(static_cast<int>(std::distance(different.begin(), at)) + 1);
  }
  return places;
}

std::vector<int> columnTotals(const ScoreSheet& sheet, int players) {
  std::vector<int> totals;
  for (int slot = 1; slot <= players; ++slot) totals.push_back(sheet[totalRow][slot]);
  return totals;
}

int obtainablePoints(unsigned emptyRowsMask) {
  int sum = 0;
  for (int row = 1; row <= scoreRows; ++row) {
    if (rowIn(emptyRowsMask, row)) sum += rowTable[row].maximum;
  }
  return sum;
}

int advisedRow(const DiceValues& dice, unsigned emptyRowsMask) {
  int bestLoss = 51;
  int advised = 0;
  for (int row = 1; row <= scoreRows; ++row) {
    if (!rowIn(emptyRowsMask, row)) continue;
    const int maximum = rowTable[row].maximum;
    const int potential = rowScore(row, dice);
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
