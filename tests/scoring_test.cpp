/*
 * Checks the scoring rules on given dice, without keys or drawing. A parameterised suite scores
 * each fall in rows 1 to 11 against a written-out list; single tests cover rows and faces out of
 * range, sorting, the row table and the writing of a row into the sheet. Rows and dice slots count
 * from 1 while the expected lists count from 0, hence the - 1 where they are indexed. Row 11 is
 * the total, in which no dice score.
 */
#include "rules/scoring.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "support/case_names.h"
#include "support/game_fixture.h"

namespace tombi {
namespace {

using test::Dice;
using test::diceValues;
using test::setDice;

// Expected scores of rows 1 to 11, in order.
using Scores = std::array<int, 11>;

class ScoringRulesTest : public test::GameTest {};

struct ScoringCase {
  Dice dice;
  Scores scores;
};

// googletest finds this function through the namespace of its argument and prints the parameter
// with it when a case fails, so it must stay in the same namespace as the struct.
void PrintTo(const ScoringCase& c, std::ostream* out) {
  *out << "dice " << test::joined(c.dice) << " scoring " << test::joined(c.scores)
       << " in rows 1 to 11";
}

class ScoringTest : public test::GameTest, public ::testing::WithParamInterface<ScoringCase> {};

TEST_P(ScoringTest, EveryRowScoresAsItsRuleSaysAndTheSlotsKeepTheirOrder) {
  const ScoringCase& c = GetParam();
  setDice(c.dice);
  for (int row = 1; row <= totalRow; ++row) {
    EXPECT_EQ(rowScore(row, game.dice.value), c.scores[static_cast<std::size_t>(row - 1)])
        << "row " << row;
    // Checked after every row, since scoring a straight or a full house must not leave the dice
    // sorted: 3, 5, 1, 4, 2 has to lie in that order still.
    EXPECT_EQ(diceValues(), c.dice) << "after row " << row;
  }
}

// Rows:                                     1  2  3   4   5   6  TH  KS  NS  TO  total
INSTANTIATE_TEST_SUITE_P(Dice, ScoringTest,
                         ::testing::Values(
                             // the small straight in any slot order, and only that run
                             ScoringCase{{3, 5, 1, 4, 2}, {1, 2, 3, 4, 5, 0, 0, 30, 0, 0, 0}},
                             ScoringCase{{6, 2, 5, 3, 4}, {0, 2, 3, 4, 5, 6, 0, 0, 40, 0, 0}},
                             // a gap anywhere spoils both straights
                             ScoringCase{{1, 2, 3, 4, 6}, {1, 2, 3, 4, 0, 6, 0, 0, 0, 0, 0}},
                             ScoringCase{{1, 2, 3, 5, 6}, {1, 2, 3, 0, 5, 6, 0, 0, 0, 0, 0}},
                             ScoringCase{{2, 3, 4, 5, 5}, {0, 2, 3, 4, 10, 0, 0, 0, 0, 0, 0}},
                             // five equal dice are also a full house
                             ScoringCase{{4, 4, 4, 4, 4}, {0, 0, 0, 20, 0, 0, 20, 0, 0, 50, 0}},
                             ScoringCase{{1, 1, 1, 1, 1}, {5, 0, 0, 0, 0, 0, 20, 0, 0, 50, 0}},
                             // full house with the triple low or high, and the near misses
                             ScoringCase{{3, 3, 3, 5, 5}, {0, 0, 9, 0, 10, 0, 20, 0, 0, 0, 0}},
                             ScoringCase{{5, 3, 5, 3, 5}, {0, 0, 6, 0, 15, 0, 20, 0, 0, 0, 0}},
                             ScoringCase{{3, 3, 3, 3, 5}, {0, 0, 12, 0, 5, 0, 0, 0, 0, 0, 0}},
                             ScoringCase{{2, 2, 3, 5, 5}, {0, 4, 3, 0, 10, 0, 0, 0, 0, 0, 0}},
                             ScoringCase{{6, 6, 6, 2, 2}, {0, 4, 0, 0, 0, 18, 20, 0, 0, 0, 0}},
                             ScoringCase{{6, 6, 6, 6, 5}, {0, 0, 0, 0, 5, 24, 0, 0, 0, 0, 0}},
                             // dice not rolled yet make nothing at all, one of them enough
                             ScoringCase{{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
                             ScoringCase{{4, 4, 0, 4, 4}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}),
                         [](const ::testing::TestParamInfo<ScoringCase>& param) {
                           // Test names must differ and hold only letters, digits and underscores,
                           // so the faces are run together: 3, 5, 1, 4, 2 becomes 35142. Two cases
                           // with the same dice would clash.
                           return test::joined(param.param.dice, "");
                         });

TEST_F(ScoringRulesTest, RowsOutsideTheTableScoreNothing) {
  // Five fives score in rows 5, 7 and 10, so a 0 below comes from the row number and not from poor
  // dice.
  setDice({5, 5, 5, 5, 5});
  for (const int row : {0, -1, 12, 100}) {
    EXPECT_EQ(rowScore(row, game.dice.value), 0) << "row " << row;
  }
}

TEST_F(ScoringRulesTest, ADieOutsideItsFacesIsCaughtInDebugBuilds) {
  setDice({1, 2, 7, 4, 5});
  // A debug build must abort here. With NDEBUG the macro merely runs the call, so the score it
  // then gives is not checked.
  EXPECT_DEBUG_DEATH(rowScore(3, game.dice.value), "");
}

TEST_F(ScoringRulesTest, SortDiceKeepsTheSlotOrderAndSortsAscending) {
  setDice({6, 1, 5, 1, 3});
  sortDice(game.dice);
  EXPECT_EQ(diceValues(), (Dice{1, 1, 3, 5, 6}));
  for (int i = 1; i <= diceCount; ++i) {
    // The order before sorting is kept beside the sorted one: slot 1 still has its 6 here, while
    // its value has become 1.
    EXPECT_EQ(game.dice.savedValues[i], (Dice{6, 1, 5, 1, 3})[static_cast<std::size_t>(i - 1)]);
  }
}

TEST_F(ScoringRulesTest, WritingARowStoresWhatTheDiceGiveAndAddsItToTheTotal) {
  startGameSheet(2);
  // From 40 the large straight makes 40 + 40 = 80. Five ones give nothing in row 3, so that row is
  // closed with 0 and the total stays at 80.
  game.scoreSheet[totalRow][2] = 40;
  const DiceValues straightDice{{{6, 2, 5, 3, 4}}};
  const WrittenRow straight = writeRow(game.scoreSheet, 9, 2, straightDice);
  EXPECT_EQ(straight.row, 9);
  EXPECT_EQ(straight.points, 40);
  EXPECT_EQ(straight.total, 80);
  const WrittenRow givenUp = writeRow(game.scoreSheet, 3, 2, DiceValues{{{1, 1, 1, 1, 1}}});
  EXPECT_EQ(givenUp.points, 0);
  EXPECT_EQ(givenUp.total, 80);
  EXPECT_EQ(game.scoreSheet[9][2], 40);
  EXPECT_EQ(game.scoreSheet[3][2], 0);
  EXPECT_EQ(game.scoreSheet[totalRow][2], 80);
  EXPECT_EQ(game.scoreSheet[totalRow][1], 0);  // the other column is left alone
  // a written row is never written again
  EXPECT_DEBUG_DEATH(writeRow(game.scoreSheet, 9, 2, straightDice), "");
}

TEST(RowTable, LabelsAreTenCharactersAndTheShortLabelsAndHotkeysRunInRowOrder) {
  std::string shortLabels, hotkeys;
  int maxima = 0;
  for (int row = 1; row <= totalRow; ++row) EXPECT_EQ(rowTable[row].label.size(), 10u) << row;
  for (int row = 1; row <= scoreRows; ++row) {
    shortLabels += rowTable[row].shortLabel;
    hotkeys += rowTable[row].hotkey;
    maxima += rowTable[row].maximum;
  }
  EXPECT_EQ(shortLabels, " 1 2 3 4 5 6THKSNSTO");
  EXPECT_EQ(hotkeys, "123456TKNO");
  // The number rows give at most 5 * (1 + 2 + 3 + 4 + 5 + 6) = 105, the other four 20 + 30 + 40 +
  // 50 = 140. The status line shows this sum for a player who has written nothing.
  EXPECT_EQ(maxima, 245);
}

}  // namespace
}  // namespace tombi
