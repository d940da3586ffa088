#include "rules/scoring.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace tombi {
namespace {

[[maybe_unused]] bool facesInRange(const DiceValues& dice) {
  for (const std::int16_t v : dice) {
    if (v < 0 || v > 6) return false;
  }
  return true;
}

}  // namespace

void sortDice(DiceSet& dice) {
  dice.savedValues = dice.value;
  for (int i = 1; i <= diceCount - 1; ++i) {
    for (int j = i + 1; j <= diceCount; ++j) {
      if (dice.value[i] > dice.value[j]) std::swap(dice.value[i], dice.value[j]);
    }
  }
}

WrittenRow writeRow(ScoreSheet& sheet, int row, int slot, const DiceValues& dice) {
  assert(row >= 1 && row <= scoreRows && sheet[row][slot] == -1);
  const std::int16_t points = rowScore(row, dice);
  auto& total = sheet[totalRow][slot];
  sheet[row][slot] = points;
  total = static_cast<std::int16_t>(total + points);
  return {row, points, total};
}

unsigned emptyRows(const ScoreSheet& sheet, int slot) {
  unsigned mask = 0;
  for (int row = 1; row <= scoreRows; ++row) {
    if (sheet[row][slot] == -1) mask |= rowBit(row);
  }
  return mask;
}

std::int16_t rowScore(int row, const DiceValues& dice) {
  // Before the first roll of a run the dice still read 0 (the table is drawn, and its
  // status line scored, before anyone has rolled). Dice not yet rolled make no row, not
  // even the full house or the tombi that five equal values would otherwise make.
  assert(facesInRange(dice));

  DiceValues d = dice;
  std::sort(d.begin(), d.end());
  const bool rolled = d[1] >= 1;  // sorted: an unrolled die would come first
  int score = 0;
  if (!rolled) {
    // nothing on the table yet
  } else if (row >= 1 && row <= 6) {
    int count = 0;
    for (const std::int16_t v : d) count += v == row ? 1 : 0;
    score = row * count;
  } else if (row == 7) {
    // Also true for five equal dice: they make a full house too.
    if (d[1] == d[2] && d[4] == d[5] && (d[3] == d[1] || d[3] == d[4])) score = 20;
  } else if (row == 8 || row == 9) {
    int matches = 0;
    for (int i = 1; i <= diceCount; ++i) matches += d[i] == i + row - 8 ? 1 : 0;
    if (matches == diceCount) score = 10 * row - 50;
  } else if (row == 10) {
    int matches = 0;
    for (int i = 2; i <= diceCount; ++i) matches += d[i] == d[i - 1] ? 1 : 0;
    if (matches == diceCount - 1) score = 50;
  }
  return static_cast<std::int16_t>(score);
}

}  // namespace tombi
