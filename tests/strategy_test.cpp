#include "rules/strategy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "rules/scoring.h"
#include "state/game_state.h"
#include "support/strategy_games.h"

namespace tombi {
namespace {

constexpr double tolerance = 1e-9;

unsigned rowBit(int row) {
  return 1U << (row - 1);
}

unsigned onlyRows(std::initializer_list<int> rows) {
  unsigned mask = 0;
  for (const int row : rows) mask |= rowBit(row);
  return mask;
}

DiceValues diceOf(std::initializer_list<int> values) {
  DiceValues dice;
  int slot = 1;
  for (const int v : values) dice[slot++] = static_cast<std::int16_t>(v);
  return dice;
}

Array1<bool, diceCount> holdOf(unsigned slots) {
  Array1<bool, diceCount> hold;
  for (int slot = 1; slot <= diceCount; ++slot) hold[slot] = (slots & (1U << (slot - 1))) != 0;
  return hold;
}

std::string describe(const DiceValues& dice) {
  std::string out;
  for (const std::int16_t v : dice) out += static_cast<char>('0' + v);
  return out;
}

std::string describe(const TurnChoice& c) {
  if (c.write) return "write row " + std::to_string(c.row);
  std::string out = "hold slots";
  for (int slot = 1; slot <= diceCount; ++slot) {
    if (c.hold[slot]) out += " " + std::to_string(slot);
  }
  return out;
}

// ---------------------------------------------------------------------------------------
// Values worked out by hand.

// Only the straight from 1 to 5 left: keep one die of every face of the run that shows,
// roll the others. Row j is the number of different faces of the run already kept; when
// the 5 - j other dice roll, column k is the chance of then having k of them. (From 3 kept,
// say, two dice roll for two missing faces: neither shows with (4/6)^2 = 4/9, both with
// 2/36 = 1/18, one of them otherwise.) Three rolls from nothing kept.
double smallStraightChance() {
  const double step[6][6] = {
      {1.0 / 7776, 155.0 / 7776, 25.0 / 108, 325.0 / 648, 25.0 / 108, 5.0 / 324},
      {0, 1.0 / 81, 65.0 / 324, 55.0 / 108, 7.0 / 27, 1.0 / 54},
      {0, 0, 1.0 / 8, 37.0 / 72, 1.0 / 3, 1.0 / 36},
      {0, 0, 0, 4.0 / 9, 1.0 / 2, 1.0 / 18},
      {0, 0, 0, 0, 5.0 / 6, 1.0 / 6},
      {0, 0, 0, 0, 0, 1},
  };
  std::array<double, 6> p{1, 0, 0, 0, 0, 0};
  for (int roll = 1; roll <= 3; ++roll) {
    std::array<double, 6> next{};
    for (int from = 0; from < 6; ++from) {
      for (int to = 0; to < 6; ++to) next[to] += p[from] * step[from][to];
    }
    p = next;
  }
  return p[5];
}

struct HandValue {
  std::string name;
  unsigned mask;
  double expected;
};

void PrintTo(const HandValue& c, std::ostream* out) {
  *out << c.name;
}

class HandValueTest : public ::testing::TestWithParam<HandValue> {};

TEST_P(HandValueTest, TheTableHoldsTheValueWorkedOutByHand) {
  EXPECT_NEAR(expectedRemaining(GetParam().mask), GetParam().expected, tolerance);
}

// Each die of a number row ends on its face with 1 - (5/6)^3 = 91/216 when every die
// showing it is kept. Five of a kind in three rolls, keeping the most common face, comes
// with 2 783 176 / 6^10. Each straight has the same chance: 2 to 6 is 1 to 5 with every
// face one higher.
INSTANTIATE_TEST_SUITE_P(
    OneRowOrNone, HandValueTest,
    ::testing::Values(HandValue{"fullSheet", 0, 0.0},
                      HandValue{"onlyOnes", onlyRows({1}), 5 * 91.0 / 216},
                      HandValue{"onlySixes", onlyRows({6}), 30 * 91.0 / 216},
                      HandValue{"onlySmallStraight", onlyRows({8}), 30 * smallStraightChance()},
                      HandValue{"onlyLargeStraight", onlyRows({9}), 40 * smallStraightChance()},
                      HandValue{"onlyTombi", onlyRows({10}), 50 * 2783176.0 / 60466176.0}),
    [](const auto& param) { return param.param.name; });

// Decisions whose answer is plain by hand.
struct HandChoice {
  std::string name;
  unsigned mask;
  DiceValues dice;
  int rollsLeft;
  int row;           // the row to write, or 0 to re-roll
  unsigned holdSet;  // when re-rolling: bit s - 1 for slot s
};

void PrintTo(const HandChoice& c, std::ostream* out) {
  *out << c.name;
}

class HandChoiceTest : public ::testing::TestWithParam<HandChoice> {};

TEST_P(HandChoiceTest, TheStrategyDecidesAsWorkedOutByHand) {
  const HandChoice& c = GetParam();
  TurnChoice expected;
  expected.write = c.row != 0;
  expected.row = c.row;
  if (!expected.write) expected.hold = holdOf(c.holdSet);
  const TurnChoice got = bestChoice(c.dice, c.rollsLeft, c.mask);
  EXPECT_EQ(describe(got), describe(expected)) << "dice " << describe(c.dice);
  if (c.rollsLeft == 0) {
    EXPECT_EQ(bestRow(c.dice, c.mask), c.row);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HandChoiceTest,
    ::testing::Values(
        // Every six is kept, in whichever slots it lies, and nothing else.
        HandChoice{"sixesKeepTheSixes", onlyRows({6}), diceOf({6, 2, 6, 3, 6}), 2, 0, 0b10101},
        HandChoice{"sixesRollEverythingWithoutASix", onlyRows({6}), diceOf({1, 2, 3, 4, 5}), 1, 0,
                   0},
        HandChoice{"fiveSixesAreWrittenAtOnce", onlyRows({6}), diceOf({6, 6, 6, 6, 6}), 2, 6, 0},
        // Keeping the pair of fours or of ones is worth the same: the higher faces are kept.
        HandChoice{"tombiKeepsTheHigherPair", onlyRows({10}), diceOf({4, 1, 4, 1, 6}), 2, 0,
                   0b00101},
        // Keeping one die (four to match, 1/1296) or none (five equal, 6/7776) is a tie: the
        // fewer dice re-rolled wins, and of the single dice the highest face.
        HandChoice{"tombiLastRollKeepsTheHighestDie", onlyRows({10}), diceOf({2, 5, 3, 1, 6}), 1, 0,
                   0b10000},
        HandChoice{"tombiIsWrittenAtOnce", onlyRows({10}), diceOf({3, 3, 3, 3, 3}), 2, 10, 0},
        HandChoice{"tombiIsGivenUpAfterTheLastRoll", onlyRows({10}), diceOf({1, 2, 2, 3, 6}), 0, 10,
                   0},
        // One die of each face of the run; the three in the lowest slot.
        HandChoice{"smallStraightKeepsOneOfEachFace", onlyRows({8}), diceOf({3, 3, 1, 6, 3}), 2, 0,
                   0b00101},
        HandChoice{"fullHouseIsWrittenAtOnce", onlyRows({7}), diceOf({2, 5, 2, 5, 5}), 2, 7, 0},
        // Nothing scores: giving up the tombi (sixes still to come are worth 12.64) beats
        // giving up the sixes (a tombi still to come is worth 2.30).
        HandChoice{"theCheaperRowIsGivenUp", onlyRows({6, 10}), diceOf({1, 1, 2, 2, 3}), 0, 10, 0},
        // Five sixes: 50 now and the full house later beats 20 now and the tombi later.
        HandChoice{"fiveSixesGoToTheTombi", onlyRows({7, 10}), diceOf({6, 6, 6, 6, 6}), 2, 10, 0}),
    [](const auto& param) { return param.param.name; });

// ---------------------------------------------------------------------------------------
// A brute-force evaluation for few empty rows, made the plain way: every ordered roll of
// the dice that roll, every hold of the five slots, the same values looked up again by
// their sorted dice.

class BruteForce {
 public:
  double expected(unsigned mask) {
    if (mask == 0) return 0;
    if (const auto it = expected_.find(mask); it != expected_.end()) return it->second;
    const double value = rollAndPlay({}, 0, 2, mask);
    expected_[mask] = value;
    return value;
  }

  double writeValue(const DiceValues& dice, int row, unsigned mask) {
    return rowScore(row, dice) + expected(mask & ~rowBit(row));
  }

  // The best of every choice for `dice`.
  double value(const DiceValues& dice, int rollsLeft, unsigned mask) {
    DiceValues sorted = dice;
    std::sort(sorted.begin(), sorted.end());
    const std::uint64_t key = keyOf(sorted.items, diceCount, rollsLeft, mask);
    if (const auto it = memo_.find(key); it != memo_.end()) return it->second;
    double best = -1;
    for (int row = 1; row <= scoreRows; ++row) {
      if ((mask & rowBit(row)) != 0) best = std::max(best, writeValue(sorted, row, mask));
    }
    if (rollsLeft > 0) {
      for (unsigned hold = 0; hold < 31; ++hold) {
        best = std::max(best, rerollValue(sorted, hold, rollsLeft, mask));
      }
    }
    memo_[key] = best;
    return best;
  }

  double rerollValue(const DiceValues& dice, unsigned holdSet, int rollsLeft, unsigned mask) {
    Kept kept{};
    int count = 0;
    for (int slot = 1; slot <= diceCount; ++slot) {
      if ((holdSet & (1U << (slot - 1))) != 0) kept[static_cast<std::size_t>(count++)] = dice[slot];
    }
    std::sort(kept.begin(), kept.begin() + count);
    return rollAndPlay(kept, count, rollsLeft - 1, mask);
  }

 private:
  using Kept = std::array<std::int16_t, diceCount>;

  static std::uint64_t keyOf(const Kept& kept, int count, int rollsLeft, unsigned mask) {
    std::uint64_t key = mask * 4ULL + static_cast<unsigned>(rollsLeft);
    for (int i = 0; i < count; ++i)
      key = key * 7 + static_cast<unsigned>(kept[static_cast<std::size_t>(i)]);
    return key * 8 + static_cast<unsigned>(count);
  }

  // The mean over every ordered roll of the dice not kept (sorted) of the best play after it.
  double rollAndPlay(const Kept& kept, int count, int rollsLeft, unsigned mask) {
    const std::uint64_t key = keyOf(kept, count, rollsLeft, mask);
    if (const auto it = rolled_.find(key); it != rolled_.end()) return it->second;
    int outcomes = 1;
    for (int i = count; i < diceCount; ++i) outcomes *= 6;
    double sum = 0;
    for (int n = 0; n < outcomes; ++n) {
      DiceValues dice;
      for (int i = 0; i < count; ++i) dice[i + 1] = kept[static_cast<std::size_t>(i)];
      int rest = n;
      for (int slot = count + 1; slot <= diceCount; ++slot, rest /= 6) {
        dice[slot] = static_cast<std::int16_t>(rest % 6 + 1);
      }
      sum += value(dice, rollsLeft, mask);
    }
    const double mean = sum / outcomes;
    rolled_[key] = mean;
    return mean;
  }

  std::unordered_map<unsigned, double> expected_;
  std::unordered_map<std::uint64_t, double> memo_;    // value, by the sorted dice
  std::unordered_map<std::uint64_t, double> rolled_;  // rollAndPlay, by the sorted kept dice
};

// The 252 ways five dice can fall, each in a mixed slot order so the holds are not simply
// the first slots.
std::vector<DiceValues> everyFall() {
  std::vector<DiceValues> falls;
  for (int a = 1; a <= 6; ++a)
    for (int b = a; b <= 6; ++b)
      for (int c = b; c <= 6; ++c)
        for (int d = c; d <= 6; ++d)
          for (int e = d; e <= 6; ++e) falls.push_back(diceOf({c, e, a, d, b}));
  return falls;
}

int heldCount(const Array1<bool, diceCount>& hold) {
  return static_cast<int>(std::count(hold.begin(), hold.end(), true));
}

class StrategyBruteForceTest : public ::testing::Test {
 protected:
  static std::vector<unsigned> masksWithFewRows() {
    std::vector<unsigned> masks;
    for (unsigned mask = 1; mask <= allRowsEmpty; ++mask) {
      const int rows = __builtin_popcount(mask);
      if (rows == 1 || rows == 2) masks.push_back(mask);
    }
    return masks;
  }
  BruteForce brute;
};

TEST_F(StrategyBruteForceTest, TheTableAgreesForEveryOneOrTwoEmptyRows) {
  const std::vector<unsigned> masks = masksWithFewRows();
  ASSERT_EQ(masks.size(), 55U);
  for (const unsigned mask : masks) {
    EXPECT_NEAR(expectedRemaining(mask), brute.expected(mask), tolerance) << "rows " << mask;
  }
}

TEST_F(StrategyBruteForceTest, EveryChoiceIsValuedAsTheBruteForceValuesIt) {
  const std::vector<DiceValues> falls = everyFall();
  for (const unsigned mask : masksWithFewRows()) {
    for (const DiceValues& dice : falls) {
      SCOPED_TRACE("rows " + std::to_string(mask) + ", dice " + describe(dice));
      for (int row = 1; row <= scoreRows; ++row) {
        if ((mask & rowBit(row)) == 0) continue;
        ASSERT_NEAR(writeValue(dice, row, mask), brute.writeValue(dice, row, mask), tolerance)
            << "row " << row;
      }
      for (int rollsLeft = 1; rollsLeft <= 2; ++rollsLeft) {
        for (unsigned hold = 0; hold < 32; ++hold) {
          ASSERT_NEAR(rerollValue(dice, holdOf(hold), rollsLeft, mask),
                      brute.rerollValue(dice, hold, rollsLeft, mask), tolerance)
              << "hold " << hold << ", rolls left " << rollsLeft;
        }
      }
    }
  }
}

TEST_F(StrategyBruteForceTest, TheChoiceIsTheBestAndBreaksTiesByTheRule) {
  const std::vector<DiceValues> falls = everyFall();
  for (const unsigned mask : masksWithFewRows()) {
    for (const DiceValues& dice : falls) {
      for (int rollsLeft = 0; rollsLeft <= 2; ++rollsLeft) {
        const TurnChoice c = bestChoice(dice, rollsLeft, mask);
        SCOPED_TRACE("rows " + std::to_string(mask) + ", dice " + describe(dice) + ", rolls left " +
                     std::to_string(rollsLeft) + ": " + describe(c));
        const double best = brute.value(dice, rollsLeft, mask);
        ASSERT_NEAR(c.value, best, tolerance);
        ASSERT_TRUE(rollsLeft > 0 || c.write);
        int firstRowAtBest = 0;
        for (int row = scoreRows; row >= 1; --row) {
          if ((mask & rowBit(row)) != 0 && brute.writeValue(dice, row, mask) >= best - tolerance) {
            firstRowAtBest = row;
          }
        }
        if (c.write) {
          ASSERT_EQ(c.row, firstRowAtBest);
          continue;
        }
        ASSERT_EQ(firstRowAtBest, 0) << "writing is as good and comes first";
        unsigned holdSet = 0;
        for (int slot = 1; slot <= diceCount; ++slot)
          holdSet |= c.hold[slot] ? 1U << (slot - 1) : 0;
        ASSERT_LT(heldCount(c.hold), diceCount);
        ASSERT_NEAR(brute.rerollValue(dice, holdSet, rollsLeft, mask), best, tolerance);
        for (unsigned other = 0; other < 31; ++other) {
          if (heldCount(holdOf(other)) > heldCount(c.hold)) {
            ASSERT_LT(brute.rerollValue(dice, other, rollsLeft, mask), best - tolerance)
                << "holding " << other << " re-rolls fewer dice and is as good";
          }
        }
      }
    }
  }
}

// ---------------------------------------------------------------------------------------
// The whole table.

TEST(StrategyTableTest, AnotherEmptyRowNeverLowersTheValueAndNoValuePassesTheMaxima) {
  for (unsigned mask = 1; mask <= allRowsEmpty; ++mask) {
    for (int row = 1; row <= scoreRows; ++row) {
      if ((mask & rowBit(row)) == 0) continue;
      const double without = expectedRemaining(mask & ~rowBit(row));
      EXPECT_GE(expectedRemaining(mask), without - tolerance) << "rows " << mask;
    }
    double maxima = 0;
    for (int row = 1; row <= scoreRows; ++row)
      maxima += (mask & rowBit(row)) != 0 ? rowTable[row].maximum : 0;
    EXPECT_LE(expectedRemaining(mask), maxima) << "rows " << mask;
  }
}

TEST(StrategyTableTest, AFreshWorkingOutGivesTheSameTable) {
  const ExpectedTable fresh = workOutExpectedTable();
  for (unsigned mask = 0; mask <= allRowsEmpty; ++mask) {
    ASSERT_EQ(fresh[mask], expectedRemaining(mask)) << "rows " << mask;
  }
}

TEST(StrategyTableTest, EmptyRowsAreTheRowsOfTheColumnNotYetWritten) {
  ScoreSheet sheet;
  for (int row = 1; row <= totalRow; ++row) {
    for (int slot = 1; slot <= playerSlots; ++slot) sheet[row][slot] = -1;
  }
  EXPECT_EQ(emptyRows(sheet, 2), allRowsEmpty);
  sheet[1][2] = 3;   // written
  sheet[10][2] = 0;  // given up
  sheet[totalRow][2] = 3;
  sheet[5][3] = 10;  // another player's
  EXPECT_EQ(emptyRows(sheet, 2), allRowsEmpty & ~onlyRows({1, 10}));
  EXPECT_EQ(emptyRows(sheet, 3), allRowsEmpty & ~onlyRows({5}));
}

// ---------------------------------------------------------------------------------------
// Whole games played by the strategy land, on average, on the table's expected total.

TEST(StrategySimulationTest, TheMeanOfManyGamesAgreesWithTheExpectedTotal) {
  constexpr int games = 3000;
  std::mt19937 random(20240611);
  const test::GamesSummary played = test::playStrategyGames(games, random);
  EXPECT_TRUE(played.keptTheRules);
  const double standardError = played.deviation / std::sqrt(games);
  EXPECT_NEAR(played.mean, expectedRemaining(allRowsEmpty), 3 * standardError)
      << "standard error " << standardError;
}

}  // namespace
}  // namespace tombi
