#include "rules/best_play_rows.h"

#include <cstddef>

#include "rules/dice_combinatorics.h"

namespace tombi {
namespace {

using FallChances = std::array<double, fallCount>;

// The five dice of a fall, lowest face first.
DiceValues diceOf(const FaceCounts& counts) {
  DiceValues dice{};
  int slot = 1;
  for (std::size_t face = 0; face < faceCount; ++face) {
    for (int n = 0; n < counts[face]; ++n) dice[slot++] = static_cast<std::int16_t>(face + 1);
  }
  return dice;
}

// The falls that keeping each of `kept` (by its chance) and rolling the other dice gives:
// one die more at a time, from the smallest keep up (a keep's index is below those of the
// keeps with a die fewer).
FallChances rollOn(const DiceCombinatorics& dice, std::array<double, keepCount>& kept) {
  for (std::size_t keep = keepCount; keep-- > fallCount;) {
    if (kept[keep] == 0) continue;
    for (const KeepIndex more : dice.withFace[keep]) kept[more] += kept[keep] * dieChance;
  }
  FallChances falls{};
  for (std::size_t fall = 0; fall < fallCount; ++fall) falls[fall] = kept[fall];
  return falls;
}

// One turn with the empty rows `mask`, reached with the chance `reached`: what it adds to
// each row's figure, and the chance of each set that follows it, into `next`.
void playTurn(const DiceCombinatorics& dice, unsigned mask, double reached, RowMeans& rows,
              std::array<double, allRowsEmpty + 1>& next) {
  FallChances falls = dice.chance;
  for (int rollsLeft = 2; rollsLeft >= 0; --rollsLeft) {
    std::array<double, keepCount> kept{};
    for (std::size_t fall = 0; fall < fallCount; ++fall) {
      const double chance = falls[fall] * reached;
      if (chance == 0) continue;
      const DiceValues values = diceOf(dice.counts[fall]);
      const TurnChoice choice = bestChoice(values, rollsLeft, mask);
      if (choice.write) {
        const auto row = static_cast<std::size_t>(choice.row - 1);
        rows[row] += chance * dice.score[fall][row];
        next[mask & ~(1U << row)] += chance;
        continue;
      }
      FaceCounts held{};
      for (int slot = 1; slot <= diceCount; ++slot) {
        if (choice.hold[slot]) ++held[faceIndex(values[slot])];
      }
      kept[keepIndex(dice, held)] += falls[fall];
    }
    if (rollsLeft > 0) falls = rollOn(dice, kept);
  }
}

RowMeans workOutRowMeans() {
  const DiceCombinatorics& dice = diceCombinatorics();
  std::array<double, allRowsEmpty + 1> reached{};
  reached[allRowsEmpty] = 1;
  RowMeans rows{};
  // A turn leads to a set with one row fewer, a smaller number: every set's chance is whole
  // before its own turn is played.
  for (unsigned mask = allRowsEmpty; mask > 0; --mask) {
    if (reached[mask] > 0) playTurn(dice, mask, reached[mask], rows, reached);
  }
  return rows;
}

}  // namespace

const RowMeans& bestPlayRowMeans() {
  static const RowMeans means = workOutRowMeans();
  return means;
}

}  // namespace tombi
