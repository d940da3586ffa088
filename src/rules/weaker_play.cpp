/*
 * Weighs a player's possible choices by how far each falls short of the strategy's best, then lets
 * a single draw pick one. weakerChoice takes its two tuning numbers from skillOf, lists the writes
 * before the re-rolls and walks that list in the same order to spend the draw.
 */
#include "rules/weaker_play.h"

#include <array>
#include <cassert>
#include <cmath>
#include <vector>

#include "rules/dice_combinatorics.h"

namespace tombi {

PlayerSkill skillOf(ComputerLevel level) {
  switch (level) {
    case ComputerLevel::middle:
      return {0.7, 6.0};
    case ComputerLevel::beginner:
      return {1.45, 12.0};
    case ComputerLevel::best:
      break;
  }
  return {0.0, 0.0};
}

TurnChoice weakerChoice(const DiceValues& dice, int rollsLeft, unsigned emptyRowsMask,
                        ComputerLevel level, double uniform) {
  assert(uniform >= 0 && uniform < 1);
  const TurnChoice best = bestChoice(dice, rollsLeft, emptyRowsMask);
  const PlayerSkill skill = skillOf(level);
  // The best level's care of 0 must leave here, before the weights divide by it.
  if (skill.care <= 0) return best;

  struct Option {
    TurnChoice choice;
    double weight;
  };
  std::vector<Option> options;
  const auto consider = [&](const TurnChoice& choice) {
    const double cost = best.value - choice.value;
    if (cost <= skill.limit) options.push_back({choice, std::exp(-cost / skill.care)});
  };
  for (int row = 1; row <= scoreRows; ++row) {
    if (!rowIn(emptyRowsMask, row)) continue;
    TurnChoice write;
    write.write = true;
    write.row = row;
    write.value = writeValue(dice, row, emptyRowsMask);
    consider(write);
  }
  if (rollsLeft > 0) {
    // Each set of kept faces once, held in the lowest slots of their face.
    std::vector<FaceCounts> seen;
    for (unsigned slots = 0; slots + 1 < (1U << diceCount); ++slots) {
      FaceCounts kept{};
      for (int slot = 1; slot <= diceCount; ++slot) {
        if ((slots & (1U << (slot - 1))) != 0) ++kept[faceIndex(dice[slot])];
      }
      // Equal dice give the same counts from several masks; kept twice, such a re-roll would be
      // drawn too often.
      bool repeated = false;
      for (const FaceCounts& other : seen) repeated = repeated || other == kept;
      if (repeated) continue;
      seen.push_back(kept);
      TurnChoice reroll;
      reroll.hold = holdSlots(dice, kept);
      reroll.value = rerollValue(dice, reroll.hold, rollsLeft, emptyRowsMask);
      consider(reroll);
    }
  }

  double total = 0;
  for (const Option& option : options) total += option.weight;
  // With weights 1 and 0.37, a uniform of 0.8 gives 1.096; the first takes 1, and the 0.096 left
  // falls to the second.
  double left = uniform * total;
  for (const Option& option : options) {
    if (left < option.weight) return option.choice;
    left -= option.weight;
  }
  // Reached when rounding leaves a remainder past the last weight.
  return best;
}

}  // namespace tombi
