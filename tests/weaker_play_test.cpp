// The weaker computer players: every choice one a person could make, none absurd, and
// their strength in order between the best play and a beginner's.
#include "rules/weaker_play.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "support/strategy_games.h"

namespace tombi {
namespace {

// What each level is: the cost at which a mistake is e^-1 as likely as the best choice, and
// the most any choice it takes may cost.
struct LevelSkill {
  ComputerLevel level;
  double care;
  double limit;
};
constexpr LevelSkill weakerLevels[] = {
    {ComputerLevel::middle, 0.7, 6.0},
    {ComputerLevel::beginner, 1.45, 12.0},
};

TEST(WeakerPlayTest, EachLevelHasItsCareAndItsLimit) {
  for (const LevelSkill& expected : weakerLevels) {
    const PlayerSkill skill = skillOf(expected.level);
    EXPECT_EQ(skill.care, expected.care) << static_cast<int>(expected.level);
    EXPECT_EQ(skill.limit, expected.limit) << static_cast<int>(expected.level);
  }
  EXPECT_EQ(skillOf(ComputerLevel::best).care, 0.0);  // the best level never errs
}

// Random rolls in random states of a game: each level's choice is a move the turn allows
// (a free row, or a re-roll while one is left that re-rolls at least one die) and costs no
// more than the level's limit. A draw just under 1 takes the last choice in the list the
// level weighs, whatever its weight, so a choice past the limit cannot hide behind its
// small chance.
TEST(WeakerPlayTest, EveryChoiceIsAllowedAndNoneAbsurd) {
  std::mt19937 random(99);
  std::uniform_int_distribution<int> face(1, 6);
  std::uniform_int_distribution<unsigned> rows(1, allRowsEmpty);
  std::uniform_int_distribution<int> rolls(0, 2);
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  for (int state = 0; state < 400; ++state) {
    DiceValues dice;
    for (int slot = 1; slot <= diceCount; ++slot)
      dice[slot] = static_cast<std::int16_t>(face(random));
    const unsigned mask = rows(random);
    const int rollsLeft = rolls(random);
    const double best = bestChoice(dice, rollsLeft, mask).value;
    for (const LevelSkill& each : weakerLevels) {
      for (const double draw : {uniform(random), std::nextafter(1.0, 0.0)}) {
        const TurnChoice choice = weakerChoice(dice, rollsLeft, mask, each.level, draw);
        if (choice.write) {
          EXPECT_NE(mask & (1U << (choice.row - 1)), 0u) << state;
          EXPECT_NEAR(choice.value, writeValue(dice, choice.row, mask), 1e-12);
        } else {
          EXPECT_GT(rollsLeft, 0) << state;
          bool rollsSome = false;
          for (const bool held : choice.hold) rollsSome = rollsSome || !held;
          EXPECT_TRUE(rollsSome) << state;
          EXPECT_NEAR(choice.value, rerollValue(dice, choice.hold, rollsLeft, mask), 1e-12);
        }
        EXPECT_LE(best - choice.value, each.limit) << state << " at " << draw;
      }
    }
  }
}

// What no player of any level does, whatever the draw.
TEST(WeakerPlayTest, NeverThrowsAwayWhatIsMade) {
  struct Case {
    const char* what;
    DiceValues dice;
    unsigned emptyRows;
    int rollsLeft;
    int row;  // the row every level writes
  };
  const Case cases[] = {
      {"a tombi with the tombi free", {{{6, 6, 6, 6, 6}}}, allRowsEmpty, 2, 10},
      {"a large straight with it free, late", {{{2, 3, 4, 5, 6}}}, (1U << 8) | 1U, 0, 9},
  };
  for (const Case& c : cases) {
    for (const ComputerLevel level : {ComputerLevel::middle, ComputerLevel::beginner}) {
      for (double uniform = 0; uniform < 1; uniform += 0.01) {
        const TurnChoice choice = weakerChoice(c.dice, c.rollsLeft, c.emptyRows, level, uniform);
        EXPECT_TRUE(choice.write && choice.row == c.row) << c.what << " at " << uniform;
      }
    }
  }
}

// Many one-player games: the best play beats the middle level, which beats the beginner,
// and each level keeps the rules.
TEST(WeakerPlayTest, TheLevelsAreInOrderOfStrength) {
  constexpr int games = 600;
  double previous = 1e9;
  for (const ComputerLevel level :
       {ComputerLevel::best, ComputerLevel::middle, ComputerLevel::beginner}) {
    std::mt19937 random(4242);
    const test::GamesSummary played = test::playStrategyGames(games, random, level);
    EXPECT_TRUE(played.keptTheRules);
    EXPECT_LT(played.mean, previous - 5) << static_cast<int>(level);
    previous = played.mean;
  }
}

}  // namespace
}  // namespace tombi
