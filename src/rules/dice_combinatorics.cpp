/*
 * Builds the dice tables in an order that matters: the keeps are listed first, then the sorted key
 * index, and only then the tables that look sets up through keepIndex. A set is found by packing
 * its face counts into one number and searching for that number. The small converters at the top
 * level turn dice in slot order into face counts and a chosen set back into slots.
 */
#include "rules/dice_combinatorics.h"

#include <algorithm>
#include <cassert>

namespace tombi {
namespace {

// A set of dice by one number: the count of face f in base-6 digit f - 1.
std::uint16_t keyOf(const FaceCounts& counts) {
  // No count exceeds 5, so the digits cannot run into each other and different sets get different
  // keys. 1 1 6 gives 2 + 1 * 7776 = 7778; the largest key, five sixes, is 38880 and fits 16 bits.
  std::size_t key = 0;
  for (std::size_t face = faceCount; face >= 1; --face) key = key * faceCount + counts[face - 1];
  return static_cast<std::uint16_t>(key);
}

// Appends, in the tie order, every set of `size` dice with no face above `top` after the
// faces already in `counts`.
void listKeeps(DiceCombinatorics& dice, std::size_t& next, int size, std::size_t top,
               FaceCounts& counts) {
  if (size == 0) {
    dice.counts[next++] = counts;
    return;
  }
  for (std::size_t face = top; face >= 1; --face) {
    ++counts[face - 1];
    // Passing `face` as the new top lets a face repeat but never rise, so each multiset is listed
    // once.
    listKeeps(dice, next, size - 1, face, counts);
    --counts[face - 1];
  }
}

// The counts must add up to five, or some slots would be left unfilled.
DiceValues valuesOf(const FaceCounts& counts) {
  DiceValues values;
  int slot = 1;
  for (std::size_t face = 1; face <= faceCount; ++face) {
    for (int n = 0; n < counts[face - 1]; ++n) values[slot++] = static_cast<std::int16_t>(face);
  }
  return values;
}

}  // namespace

// Needs byKey already filled and sorted, and a set of at most five dice.
std::size_t keepIndex(const DiceCombinatorics& dice, const FaceCounts& counts) {
  const std::uint16_t key = keyOf(counts);
  const auto* it =
      std::lower_bound(dice.byKey.begin(), dice.byKey.end(), key,
                       [](const auto& entry, std::uint16_t k) { return entry.first < k; });
  assert(it != dice.byKey.end() && it->first == key);
  return it->second;
}

std::size_t faceIndex(std::int16_t value) {
  assert(value >= 1 && value <= 6);
  return static_cast<std::size_t>(value - 1);
}

FaceCounts countsOf(const DiceValues& dice) {
  FaceCounts counts{};
  for (const std::int16_t value : dice) ++counts[faceIndex(value)];
  return counts;
}

// `kept` is a copy used up as slots are matched: dice 6 2 6 6 1 with two sixes kept hold slots 1
// and 3.
Array1<bool, diceCount> holdSlots(const DiceValues& dice, FaceCounts kept) {
  Array1<bool, diceCount> hold{};
  for (int slot = 1; slot <= diceCount; ++slot) {
    std::uint8_t& left = kept[faceIndex(dice[slot])];
    hold[slot] = left > 0;
    if (left > 0) --left;
  }
  return hold;
}

DiceCombinatorics makeDiceCombinatorics() {
  DiceCombinatorics dice;
  std::size_t next = 0;
  for (int size = diceCount; size >= 0; --size) {
    FaceCounts none{};
    listKeeps(dice, next, size, faceCount, none);
  }
  assert(next == keepCount);
  for (std::size_t keep = 0; keep < keepCount; ++keep) {
    dice.byKey[keep] = {keyOf(dice.counts[keep]), static_cast<KeepIndex>(keep)};
  }
  std::sort(dice.byKey.begin(), dice.byKey.end());

  // Starts after the falls, since a sixth die would have no entry; withFace stays 0 for them.
  for (std::size_t keep = fallCount; keep < keepCount; ++keep) {
    for (std::size_t face = 1; face <= faceCount; ++face) {
      FaceCounts more = dice.counts[keep];
      ++more[face - 1];
      dice.withFace[keep][face - 1] = static_cast<KeepIndex>(keepIndex(dice, more));
    }
  }

  double orderings = 1;  // 5!
  for (int n = 2; n <= diceCount; ++n) orderings *= n;
  double allRolls = 1;  // 6^5
  for (int n = 1; n <= diceCount; ++n) allRolls *= faceCount;
  for (std::size_t fall = 0; fall < fallCount; ++fall) {
    const FaceCounts& counts = dice.counts[fall];
    double ways = orderings;
    for (const std::uint8_t n : counts) {
      // Dividing by each n! removes the orderings that look alike: 1 1 1 2 2 falls in 120 / 6 / 2
      // = 10 ways, a chance of 10 / 7776.
      for (int i = 2; i <= n; ++i) ways /= i;
    }
    dice.chance[fall] = ways / allRolls;

    const DiceValues values = valuesOf(counts);
    for (int row = 1; row <= scoreRows; ++row) {
      dice.score[fall][static_cast<std::size_t>(row - 1)] = rowScore(row, values);
    }

    // Every smaller set of the same dice: each face kept 0 up to its count times.
    dice.subStart[fall] = dice.subKeeps.size();
    FaceCounts sub{};
    while (true) {
      // The whole fall is left out because it leaves nothing to roll; 1 1 1 2 2 gives 4 * 3 - 1 =
      // 11 keeps.
      if (sub != counts) dice.subKeeps.push_back(static_cast<KeepIndex>(keepIndex(dice, sub)));
      // Counts up like an odometer: faces at their full count go back to 0 and the next one rises.
      // When every face was full, all the sets have been seen.
      std::size_t face = 0;
      while (face < sub.size() && sub[face] == counts[face]) sub[face++] = 0;
      if (face == sub.size()) break;
      ++sub[face];
    }
    // The odometer's order is not the tie order; ascending indexes are.
    std::sort(dice.subKeeps.begin() + static_cast<std::ptrdiff_t>(dice.subStart[fall]),
              dice.subKeeps.end());
  }
  // Closes the range of the last fall, so subStart[fall + 1] can be read for every fall.
  dice.subStart[fallCount] = dice.subKeeps.size();
  return dice;
}

const DiceCombinatorics& diceCombinatorics() {
  static const DiceCombinatorics worked = makeDiceCombinatorics();
  return worked;
}

}  // namespace tombi
