#include "drawing/table_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "support/game_fixture.h"
#include "text/cp437.h"

namespace tombi {
namespace {

using test::Colours;
using test::coloursAt;
using test::rowText;
using test::screenDump;
using test::screenText;
using test::stretchHasColours;

constexpr Colours plainCell{12, 8};
constexpr Colours black{7, 0};

// The base SetUp has to run first; every test then starts from a fresh game sheet and changes only
// the scores or names it needs.
class TableScreenTest : public test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    startGameSheet();
  }
};

TEST_F(TableScreenTest, TheTableShowsLabelsCellsSeparatorsAndTheViewHint) {
  game.scoreSheet[1][1] = 0;  // given up
  game.scoreSheet[6][1] = 24;
  game.scoreSheet[totalRow][1] = 24;
  game.scoreSheet[10][2] = 50;
  game.scoreSheet[totalRow][2] = 50;
  // Set to a player other than the first, so that the check after the drawing would notice if the
  // drawing moved the turn.
  game.currentPlayer = 2;
  drawTableScreen();

  EXPECT_EQ(game.currentPlayer, 2);
  EXPECT_EQ(screenText(10, 1, 24), "          Bodza  Mazsola") << screenDump();
  EXPECT_TRUE(stretchHasColours(10, 1, 10, {7, 8}));
  for (int slot = 1; slot <= 10; ++slot) {
    EXPECT_TRUE(stretchHasColours(10, nameBoxColumn(slot), 7, {2, 8})) << slot;
  }
  const char* labels[] = {"     1    ", "     2    ", "     3    ", "     4    ", "     5    ",
                          "     6    ", "  teliház ", "kisszéria ", "nagyszéria", "   tombi  "};
  for (int row = 1; row <= 10; ++row) {
    EXPECT_EQ(screenText(row + 10, 1, 10), labels[row - 1]) << row;
    EXPECT_TRUE(stretchHasColours(row + 10, 1, 10, {14, 8})) << row;
  }
  EXPECT_EQ(screenText(22, 1, 10), " összesen ");
  EXPECT_EQ(screenText(21, 1, 15), "══════════  ═══");
  EXPECT_EQ(screenText(21, 76, 3), "═══");

  EXPECT_EQ(screenText(11, 13, 3), "───");
  EXPECT_EQ(screenText(16, 13, 3), " 24");
  EXPECT_EQ(screenText(22, 13, 3), " 24");
  EXPECT_EQ(screenText(20, 20, 3), " 50");
  EXPECT_EQ(screenText(22, 20, 3), " 50");
  EXPECT_EQ(screenText(12, 13, 3), "   ");
  // A slot without a player keeps a blank total.
  EXPECT_EQ(screenText(22, 27, 3), "   ");
  // Column 76 is the score cell of slot 10: 13 + 9 × 7. Even without a player it has the cell's
  // background.
  EXPECT_TRUE(stretchHasColours(22, 76, 3, plainCell));
  // Between the cells the screen stays black.
  for (int row = 11; row <= 22; ++row) {
    // These are the gaps beside the cells: two columns after the labels, four between slots 1 and
    // 2, and two at the right edge.
    EXPECT_TRUE(stretchHasColours(row, 11, 2, black)) << row;
    EXPECT_TRUE(stretchHasColours(row, 16, 4, black)) << row;
    EXPECT_TRUE(stretchHasColours(row, 79, 2, black)) << row;
  }
  EXPECT_EQ(screenText(24, 1, 11), "< > váltás ");
  EXPECT_TRUE(stretchHasColours(24, 1, 3, {2, 0}));
  EXPECT_TRUE(stretchHasColours(24, 4, 7, {7, 0}));
}

TEST_F(TableScreenTest, AZeroTotalShowsItsDigitAndOneColumnDrawsNoViewHint) {
  moveCursor(24, 1);
  writeText("untouched");
  drawTableScreen(1);
  EXPECT_EQ(screenText(22, 13, 3), "  0");
  EXPECT_EQ(screenText(10, 11, 8), "Bodza   ");
  EXPECT_EQ(screenText(10, 18, 7), "       ");
  EXPECT_EQ(coloursAt(10, 18), black);
  EXPECT_EQ(screenText(21, 20, 3), "   ");
  EXPECT_EQ(screenText(24, 1, 9), "untouched");
}

TEST_F(TableScreenTest, NamesAreCutOrPaddedToTheirSevenColumns) {
  std::string wild;
  // Bytes 27 and 13 are control codes elsewhere; in a name they must fill one cell each with their
  // glyph and not move the cursor.
  for (int i = 0; i < 255; ++i) wild += static_cast<char>(i % 2 == 0 ? 27 : 13);
  struct Case {
    std::string name;
    std::string shown;
  };
  // The braces that switch colours in a key line are ordinary characters in a name.
  const Case cases[] = {
      {"", "       "},
      {"Bodza", "Bodza  "},
      {"Mazsola", "Mazsola"},
      {"Nagymama Erzsébet", "Nagymam"},
      {std::string(255, '{'), "{{{{{{{"},
      {wild, cp437ToUtf8(wild.substr(0, 7))},
  };
  for (const Case& c : cases) {
    game.playerNames[3] = c.name;
    drawNameBox(2, false);
    drawNameBox(4, false);
    drawNameBox(3, true);
    EXPECT_EQ(screenText(10, nameBoxColumn(3), 7), c.shown) << c.shown;
    EXPECT_TRUE(stretchHasColours(10, nameBoxColumn(3), 7, {8, 2}));
    EXPECT_EQ(screenText(10, nameBoxColumn(2), 7), "Mazsola");
    EXPECT_EQ(screenText(10, nameBoxColumn(4), 7), "       ");
    EXPECT_TRUE(stretchHasColours(10, nameBoxColumn(4), 7, {2, 8}));
    EXPECT_EQ(rowText(11), std::string(80, ' '));
  }
}

TEST_F(TableScreenTest, LabelsAndCellsTakeTheirStateColours) {
  game.scoreSheet[8][3] = 30;
  const struct {
    RowLabelState state;
    Colours colours;
  } labels[] = {{Plain, {14, 8}}, {Selected, {14, 7}}, {Closed, {14, 4}}};
  for (const auto& label : labels) {
    drawRowLabel(8, label.state);
    EXPECT_EQ(screenText(18, 1, 10), "kisszéria ");
    EXPECT_TRUE(stretchHasColours(18, 1, 10, label.colours));
    // Drawing a label leaves its colours as the current ones, and this is part of what is checked.
    EXPECT_EQ(currentForeground(), label.colours.foreground);
    EXPECT_EQ(currentBackground(), label.colours.background);
  }
  drawScoreCell(8, 3, true);
  EXPECT_EQ(screenText(18, 27, 3), " 30");
  EXPECT_TRUE(stretchHasColours(18, 27, 3, {12, 7}));
  drawScoreCell(8, 3, false);
  EXPECT_TRUE(stretchHasColours(18, 27, 3, plainCell));
  // Columns 26 and 30 lie just outside the cell, so the highlight must not have spilled over.
  EXPECT_EQ(coloursAt(18, 26), black);
  EXPECT_EQ(coloursAt(18, 30), black);
}

TEST_F(TableScreenTest, TheHintsShowArrowsAndKeyNamesInGreen) {
  showDiceHint();
  EXPECT_EQ(rowText(25),
            "← és → kockaválasztás  szóköz/12345 megfogás  Enter új dobás  Tab vagy ↓ beírás ");
  EXPECT_EQ(coloursAt(25, 1), (Colours{2, 0}));
  EXPECT_EQ(coloursAt(25, 2), black);
  EXPECT_TRUE(stretchHasColours(25, 24, 6, {2, 0}));  // szóköz
  EXPECT_EQ(coloursAt(25, 30), black);                // the slash
  EXPECT_TRUE(stretchHasColours(25, 31, 5, {2, 0}));  // 12345
  EXPECT_EQ(coloursAt(25, 79), black);
  EXPECT_EQ(coloursAt(25, 80), (Colours{2, 0}));  // left blank by the clearing

  showRowChoiceHint();
  EXPECT_EQ(rowText(25),
            "↑ és ↓ választás  Enter vagy szóköz beírás  Esc vagy Tab dobás (ha még lehet)   ");
  EXPECT_EQ(coloursAt(25, 1), (Colours{2, 0}));
  EXPECT_EQ(coloursAt(25, 6), (Colours{2, 0}));
  EXPECT_TRUE(stretchHasColours(25, 19, 5, {2, 0}));  // Enter
  // The text ends at column 77; the last three cells still show the colours of the clearing.
  EXPECT_TRUE(stretchHasColours(25, 78, 3, {2, 0}));
}

// Rows 24, 1 and 2 are checked because a line that ran past column 80 of the last row could scroll
// the screen or go on elsewhere.
TEST_F(TableScreenTest, AKeyLineLongerThanTheRowIsCutAtColumn80) {
  moveCursor(24, 1);
  writeText("row 24");
  moveCursor(1, 1);
  writeText("row 1");
  clearKeyLine();
  // The braces switch the colour and take no cell, so the first 80 of the 100 letters fill the
  // row. The last brace lies far beyond the cut and still turns the colour green.
  showKeyLine("{" + std::string(100, 'x') + "}" + std::string(50, '!') + "{");
  EXPECT_EQ(rowText(25), std::string(80, 'x'));
  EXPECT_EQ(screenText(24, 1, 7), "row 24 ");
  EXPECT_EQ(screenText(1, 1, 6), "row 1 ");
  EXPECT_EQ(rowText(2), std::string(80, ' '));
  // The colour switches past the cut still count.
  EXPECT_EQ(currentForeground(), 2);
}

}  // namespace
}  // namespace tombi
