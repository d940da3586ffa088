/*
 * Sets up score sheets and dice directly, draws the status line on screen row 23 and reads back
 * its text and colours. The view number picks what the line shows: 1 the places, 2 the points
 * still obtainable, 3 the highest total within reach, 4 the advised row. Columns 1 to 10 carry the
 * label, and each player has a cell three characters wide. The line is drawn from the game state
 * as it stands, so a test fills in the sheet, dice, view and current player before it calls
 * refreshStatusLine.
 */
#include "drawing/status_line.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "drawing/table_screen.h"
#include "rules/scoring.h"
#include "rules/standings.h"
#include "screen/text_screen.h"
#include "support/case_names.h"
#include "support/game_fixture.h"

namespace tombi {
namespace {

using test::Colours;
using test::coloursAt;
using test::screenText;
using test::setDice;

// The label and the cells carry these colours; the black background marks a place that several
// players share.
constexpr Colours onGrey{10, 8};
constexpr Colours onBlack{10, 0};

class StatusLineTest : public test::GameTest {
 protected:
  void SetUp() override {
    test::GameTest::SetUp();
    startGameSheet(2);
    game.currentPlayer = 1;
  }

  // Starts a sheet with one player for each total and fills in the total row alone, which is
  // enough for the places.
  void setTotals(const std::vector<int>& totals) {
    startGameSheet(static_cast<int>(totals.size()));
    for (std::size_t i = 0; i < totals.size(); ++i) {
      game.scoreSheet[totalRow][static_cast<int>(i) + 1] = static_cast<std::int16_t>(totals[i]);
    }
  }

  // Writes `points` into `row` of the player's column, keeping the total in step.
  void write(int player, int row, int points) {
    game.scoreSheet[row][player] = static_cast<std::int16_t>(points);
    // The points are added without taking off an earlier score, so a test may write each row of a
    // player only once.
    game.scoreSheet[totalRow][player] =
        static_cast<std::int16_t>(game.scoreSheet[totalRow][player] + points);
  }

  // Row 23 covered with a pattern the status line never draws.
  void fillStatusRow() {
    setColor(3, 5);
    moveCursor(23, 1);
    writeText(std::string(80, 'x'));
  }

  // Blanks count as well, so expected texts are padded to three characters, as in " 1." or "TH ".
  std::string cell(int player) { return screenText(23, cellColumn(player), 3); }
};

// Three lists that run in step, with one entry for each player from player 1 on.
struct PlacesCase {
  std::vector<int> totals;
  std::vector<std::string> cells;
  std::vector<bool> shared;
};

void PrintTo(const PlacesCase& c, std::ostream* out) {
  std::vector<int> sharing;
  for (std::size_t i = 0; i < c.shared.size(); ++i) {
    if (c.shared[i]) sharing.push_back(static_cast<int>(i) + 1);
  }
  *out << "totals " << test::joined(c.totals) << " shown as \"" << test::joined(c.cells, "|")
       << "\", on black for " << (sharing.empty() ? "nobody" : "players " + test::joined(sharing));
}

class PlacesTest : public StatusLineTest, public ::testing::WithParamInterface<PlacesCase> {};

// The next lower total takes the very next number: in 5, 30, 10, 30, 30, 10 the 30s are first, the
// 10s second and the 5 third, not first, fourth and sixth.
TEST_P(PlacesTest, EqualTotalsShareAPlaceShownOnBlackAndThePlacesHaveNoGaps) {
  const PlacesCase& c = GetParam();
  setTotals(c.totals);
  game.statusView = 1;
  refreshStatusLine(Advice::hidden);
  EXPECT_EQ(screenText(23, 1, 10), " helyezés ");
  for (std::size_t i = 0; i < c.totals.size(); ++i) {
    const int p = static_cast<int>(i) + 1;
    EXPECT_EQ(cell(p), c.cells[i]) << "player " << p;
    // stoi skips the leading blank and stops at the dot, so " 2." reads as 2 and the drawn place
    // can be held against what placesOf works out.
    EXPECT_EQ(placesOf(c.totals)[i], std::stoi(c.cells[i])) << "player " << p;
    EXPECT_TRUE(test::stretchHasColours(23, cellColumn(p), 3, c.shared[i] ? onBlack : onGrey))
        << "player " << p;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Totals, PlacesTest,
    ::testing::Values(
        PlacesCase{{50, 50, 40, 30}, {" 1.", " 1.", " 2.", " 3."}, {true, true, false, false}},
        PlacesCase{{120, 95, 95}, {" 1.", " 2.", " 2."}, {false, true, true}},
        PlacesCase{{0, 0}, {" 1.", " 1."}, {true, true}}, PlacesCase{{0}, {" 1."}, {false}},
        PlacesCase{{5, 30, 10, 30, 30, 10},
                   {" 3.", " 1.", " 2.", " 1.", " 1.", " 2."},
                   {false, true, true, true, true, true}},
        PlacesCase{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                   {"10.", " 9.", " 8.", " 7.", " 6.", " 5.", " 4.", " 3.", " 2.", " 1."},
                   std::vector<bool>(10, false)}),
    [](const ::testing::TestParamInfo<PlacesCase>& param) {
      // The underscore keeps apart lists that would otherwise join alike, such as 1, 20 and 12, 0.
      return test::joined(param.param.totals, "_");
    });

TEST_F(StatusLineTest, TheObtainableAndReachableViewsCountTheEmptyRowsMaxima) {
  startGameSheet(3);
  game.statusView = 2;
  refreshStatusLine(Advice::hidden);
  EXPECT_EQ(screenText(23, 1, 10), "szerezhet ");
  for (int p = 1; p <= 3; ++p) EXPECT_EQ(cell(p), "245");
  game.statusView = 3;
  refreshStatusLine(Advice::hidden);
  EXPECT_EQ(screenText(23, 1, 10), "max. pont ");
  for (int p = 1; p <= 3; ++p) EXPECT_EQ(cell(p), "245");

  // Player 1 closes rows worth 50 and 5, which leaves 245 - 55 = 190 obtainable and, with the 50
  // made, 240 within reach. Player 2 closes the sixes, worth up to 30: 215 are left, and 215 + 18
  // = 233 can be reached.
  write(1, 10, 50);  // tombi made
  write(1, 1, 0);    // the ones given up
  write(2, 6, 18);
  game.statusView = 2;
  refreshStatusLine(Advice::hidden);
  EXPECT_EQ(cell(1), "190");
  EXPECT_EQ(cell(2), "215");
  EXPECT_EQ(cell(3), "245");
  EXPECT_TRUE(test::stretchHasColours(23, cellColumn(1), 3, onGrey));
  game.statusView = 3;
  refreshStatusLine(Advice::hidden);
  EXPECT_EQ(cell(1), "240");
  EXPECT_EQ(cell(2), "233");
  EXPECT_EQ(cell(3), "245");
}

struct AdviceCase {
  std::array<int, 5> dice;
  std::vector<int> usedRows;  // rows the current player has already written
  std::string cell;
};

void PrintTo(const AdviceCase& c, std::ostream* out) {
  *out << "dice " << test::joined(c.dice) << " with "
       << (c.usedRows.empty() ? "no row" : "rows " + test::joined(c.usedRows)) << " written: \""
       << c.cell << "\"";
}

class AdviceTest : public StatusLineTest, public ::testing::WithParamInterface<AdviceCase> {};

// A number row with one or two matching dice loses the missing dice times the face: 1, 2, 3, 5, 6
// loses 4 * 1 in row 1 and 4 * 2 in row 2. Three alike lose just 1, and a combination the dice
// miss loses its whole maximum. Five fours are advised to the full house and not to row 4, so even
// a filled number row ranks behind a combination that is made.
TEST_P(AdviceTest, TheCurrentPlayerIsAdvisedTheRowThatWastesLeast) {
  const AdviceCase& c = GetParam();
  setDice(c.dice);
  game.currentPlayer = 2;
  // A 0 is enough to close a row, and it leaves the total as it was.
  for (const int row : c.usedRows) write(2, row, 0);
  game.statusView = 4;
  refreshStatusLine(Advice::shown);
  EXPECT_EQ(screenText(23, 1, 10), "  tanács  ");
  EXPECT_EQ(cell(2), c.cell);
  EXPECT_EQ(cell(1), "───");  // never for anyone else
  EXPECT_TRUE(test::stretchHasColours(23, cellColumn(2), 3, onGrey));

  // Only the flag differs from the call above: hidden advice gives the current player dashes too.
  refreshStatusLine(Advice::hidden);
  EXPECT_EQ(cell(2), "───");
}

INSTANTIATE_TEST_SUITE_P(
    Dice, AdviceTest,
    ::testing::Values(
        AdviceCase{{6, 6, 6, 2, 2}, {}, "TH "},  // full house loses 0, the sixes 1
        AdviceCase{{4, 4, 4, 4, 4}, {}, "TH "},  // ties go to the lower row
        AdviceCase{{4, 4, 4, 4, 4}, {7}, "TO "}, AdviceCase{{1, 2, 3, 5, 6}, {}, " 1 "},  // loss 4
        AdviceCase{{1, 2, 3, 5, 6}, {1}, " 2 "},                                          // loss 8
        AdviceCase{{1, 2, 3, 5, 6}, {1, 2, 3, 4, 5, 6, 8, 9}, "TH "},  // 20 against 50
        AdviceCase{{3, 5, 1, 4, 2}, {}, "KS "},
        AdviceCase{{5, 5, 5, 6, 6}, {7}, " 5 "},  // three fives lose 1, not 10
        AdviceCase{{6, 6, 6, 6, 6}, {7, 10}, " 6 "},
        AdviceCase{{2, 2, 4, 4, 6}, {1, 3, 5}, " 2 "},  // 2·3 = 6 against 4·3 = 12 and 6·4
        AdviceCase{{1, 2, 3, 5, 6}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "───"}),
    [](const ::testing::TestParamInfo<AdviceCase>& param) {
      // The same dice occur with different used rows, so those rows join the name and keep it
      // unique: 44444 and 44444_after_7.
      std::string name = test::joined(param.param.dice, "");
      if (!param.param.usedRows.empty())
        name += "_after_" + test::joined(param.param.usedRows, "_");
      return name;
    });

// The row bar offers on every empty row what the dice shown give there, blank for nothing,
// and neither it nor the status line moves the dice.
TEST_F(StatusLineTest, TheRowBarOffersEveryRowsScoreForTheDiceShown) {
  setDice({6, 2, 6, 2, 6});
  refreshStatusLine(Advice::hidden);
  const std::array<const char*, 10> offered{"   ", "  4", "   ", "   ", "   ",
                                            " 18", " 20", "   ", "   ", "   "};
  for (int row = 1; row <= scoreRows; ++row) {
    drawRowBar(row, 1, true);
    EXPECT_EQ(screenText(tableRow(row), cellColumn(1), 3),
              offered[static_cast<std::size_t>(row - 1)])
        << row;
    drawRowBar(row, 1, false);
  }
  // Finding the full house must not leave the dice sorted; slot 1 would then hold a 2.
  EXPECT_EQ(game.dice.value[1], 6);
  EXPECT_EQ(game.dice.value[2], 2);

  // Before the first roll of the run nothing is on the table to score.
  setDice({0, 0, 0, 0, 0});
  for (int row = 1; row <= scoreRows; ++row) {
    drawRowBar(row, 1, true);
    EXPECT_EQ(screenText(tableRow(row), cellColumn(1), 3), "   ") << row;
  }
}

TEST_F(StatusLineTest, OnlyTheLabelAndThePlayersCellsAreWrittenAndTheColourEndsLightGrey) {
  startGameSheet(10);
  for (int view = 1; view <= 4; ++view) {
    fillStatusRow();
    game.statusView = static_cast<std::int16_t>(view);
    refreshStatusLine(Advice::shown);
    EXPECT_TRUE(test::stretchHasColours(23, 1, 10, onGrey)) << view;
    for (int column = 11; column <= 80; ++column) {
      // The ten cells start at columns 13, 20 and so on up to 76, seven apart. Column 20 gives 7 %
      // 7 = 0 and lies in a cell; column 16 gives 3 and must keep its x and its colours.
      const bool inCell = column >= 13 && (column - 13) % 7 < 3 && column <= 78;
      if (inCell) continue;
      EXPECT_EQ(charAt(23, column), 'x') << "view " << view << " column " << column;
      EXPECT_EQ(coloursAt(23, column), (Colours{3, 5}));
    }
    // The drawing colour outlasts the call, so whatever is written next depends on it being put
    // back to 7 on 0.
    EXPECT_EQ(currentForeground(), 7);
    EXPECT_EQ(currentBackground(), 0);
  }
  EXPECT_EQ(screenText(22, 1, 10), std::string(10, ' '));
  EXPECT_EQ(screenText(24, 1, 10), std::string(10, ' '));
}

TEST_F(StatusLineTest, WithNoPlayersOnlyTheLabelIsDrawn) {
  startGameSheet(0);
  for (int view = 1; view <= 4; ++view) {
    fillStatusRow();
    game.statusView = static_cast<std::int16_t>(view);
    refreshStatusLine(Advice::shown);
    // A cell drawn for a player who is not in the game would break this run of x after the label.
    EXPECT_EQ(screenText(23, 11, 70), std::string(70, 'x')) << view;
  }
  EXPECT_EQ(screenText(23, 1, 10), "  tanács  ");
}

TEST_F(StatusLineTest, AfterACompleteGameNobodyIsAdvised) {
  setDice({6, 6, 6, 2, 2});
  game.currentPlayer = 3;  // one past the last player
  game.statusView = 4;
  refreshStatusLine(Advice::shown);
  // These dice would bring the advice TH, but neither player is the current one, so both cells
  // show dashes.
  EXPECT_EQ(cell(1), "───");
  EXPECT_EQ(cell(2), "───");
  EXPECT_EQ(advisedRow(game.dice.value, 0), 0);  // a full column has no row to advise
}

TEST_F(StatusLineTest, TheViewKeysWrapBetweenTheFirstAndTheLastView) {
  struct Step {
    KeyCode key;
    int view;
    std::string label;
  };
  // '<' and ',' step back, '>' and '.' step forward, and both ways wrap: 1 goes back to 4, and 4
  // goes on to 1. Each step starts from the view the one before it left, so the order of the list
  // matters.
  const std::vector<Step> steps{
      {KeyCode::plain('<'), 4, "  tanács  "}, {KeyCode::plain('.'), 1, " helyezés "},
      {KeyCode::plain('>'), 2, "szerezhet "}, {KeyCode::plain(','), 1, " helyezés "},
      {KeyCode::plain(','), 4, "  tanács  "}, {KeyCode::plain('>'), 1, " helyezés "},
  };
  game.statusView = 1;
  for (const Step& step : steps) {
    EXPECT_TRUE(switchStatusView(step.key));
    EXPECT_EQ(game.statusView, step.view);
    EXPECT_EQ(screenText(23, 1, 10), step.label);
  }
  // False tells the caller that the key was not a view key; the view has to stay as it was.
  for (const KeyCode key : {KeyCode::plain('x'), keyLeft, keyEnter}) {
    EXPECT_FALSE(switchStatusView(key));
    EXPECT_EQ(game.statusView, 1);
  }
}

TEST_F(StatusLineTest, TheViewKeysRedrawWithAdviceForTheCurrentPlayer) {
  setDice({6, 6, 6, 2, 2});
  game.statusView = 3;
  // The key moves view 3 to 4 and redraws by itself. No refreshStatusLine call follows, so the
  // advice checked below was drawn by switchStatusView.
  switchStatusView(KeyCode::plain('.'));
  EXPECT_EQ(cell(1), "TH ");
  EXPECT_EQ(cell(2), "───");
}

}  // namespace
}  // namespace tombi
