/*
 * Drives the row choice with scripted keys and checks the score sheet, the dice states and the
 * text and colours left on the screen. Where a choice should end, choose() runs it to its return;
 * where it should still be waiting, runUntilKeysEnd stops it when the keys run out, so that the
 * bar can be read from the screen. Player 2 is the current player, so scores are read from column
 * 2 of the sheet and from screen column 20. In the sheet -1 is an empty row and 0 a row given up.
 */
#include "play/row_choice.h"

#include <gtest/gtest.h>

#include <vector>

#include "drawing/table_screen.h"
#include "rules/scoring.h"
#include "support/game_fixture.h"

namespace tombi {
namespace {

using test::ch;
using test::Colours;
using test::coloursAt;
using test::screenDump;
using test::screenText;
using test::stretchHasColours;

constexpr Colours selectedLabel{14, 7};

class RowChoiceTest : public test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    startGameSheet();
    drawTableScreen();
    game.currentPlayer = 2;
    // Twos 4, sixes 18, full house 20, the rest nothing; the row choice works out what
    // each row gives when it starts.
    test::setDice({6, 6, 6, 2, 2});
  }

  // The row whose label carries the bar, 0 when none does.
  static int barRow() {
    int found = 0;
    // The scan goes on after a hit, so a second label in the bar's colours fails the expectation
    // instead of passing unseen.
    for (int row = 1; row <= scoreRows; ++row) {
      if (coloursAt(tableRow(row), 1) == selectedLabel) {
        EXPECT_EQ(found, 0) << "two bars";
        found = row;
      }
    }
    return found;
  }

  // Plays the row choice until it returns; the script must end it.
  static bool choose(bool returnAllowed, std::initializer_list<KeyCode> keys) {
    fake::pressKeys(keys);
    // True means the player went back to the dice, false that a row was written.
    const bool wentBack = chooseRow(returnAllowed);
    // A key left over means chooseRow returned too early, so a script also checks which key ended
    // the choice.
    EXPECT_FALSE(fake::keysLeft());
    return wentBack;
  }
};

// The bar starts on row 1 in every case. Up from there lands on 10, ten downs come full circle to
// 1, and '3' then down gives 4. Letters work in either case; '7' and '0' belong to no row and
// leave the bar alone.
TEST_F(RowChoiceTest, TheBarMovesByArrowsAndHotkeysAndWraps) {
  const KeyCode down = keyDown;
  const KeyCode up = keyUp;
  const struct {
    std::vector<KeyCode> keys;
    int row;
  } cases[] = {
      {{}, 1},
      {{up}, 10},
      {{up, down}, 1},
      {std::vector<KeyCode>(10, down), 1},
      {{ch('o')}, 10},
      {{ch('O')}, 10},
      {{ch('t')}, 7},
      {{ch('K')}, 8},
      {{ch('n')}, 9},
      {{ch('6')}, 6},
      {{ch('3'), down}, 4},
      {{ch('7')}, 1},
      {{ch('0')}, 1},
      {{ch('x'), keyF1, keyEsc, keyLeft, keyHome}, 1},  // the help opens and closes again
      {{ch('o'), down}, 1},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(test::keyNames(testCase.keys));
    fake::reset();
    drawTableScreen();
    fake::pressKeys(testCase.keys);
    // Going back is allowed here, so the Esc in the F1 case would end the choice if the help did
    // not take it.
    EXPECT_EQ(test::runUntilKeysEnd([] { chooseRow(true); }), -1);
    EXPECT_EQ(barRow(), testCase.row) << screenDump();
    for (int row = 1; row <= scoreRows; ++row) EXPECT_EQ(game.scoreSheet[row][2], -1);
  }
  EXPECT_EQ(fake::bellCount(), 0);
}

TEST_F(RowChoiceTest, TheBarOffersThePotentialAndEnterWritesIt) {
  fake::pressKeys({KeyCode::plain('6')});
  test::runUntilKeysEnd([] { chooseRow(true); });
  // The dice turn to their entry colours and the hint changes.
  EXPECT_EQ(coloursAt(1, 1), (Colours{8, 7}));
  EXPECT_EQ(game.dice.state[3], Entry);
  EXPECT_EQ(screenText(25, 1, 16), "↑ és ↓ választás");
  EXPECT_EQ(screenText(16, 20, 3), " 18");
  EXPECT_TRUE(stretchHasColours(16, 20, 3, {0, 7}));
  // Row 1 was given back its plain look when the bar left it.
  EXPECT_TRUE(stretchHasColours(11, 20, 3, {12, 8}));
  EXPECT_TRUE(stretchHasColours(11, 1, 10, {14, 8}));

  // Starting from 30 shows that points are added and not just stored: 30 + 18 = 48, and the full
  // house later makes 48 + 20 = 68.
  game.scoreSheet[totalRow][2] = 30;
  EXPECT_FALSE(choose(true, {KeyCode::plain('6'), keyEnter}));
  EXPECT_EQ(game.scoreSheet[6][2], 18);
  EXPECT_EQ(game.scoreSheet[totalRow][2], 48);
  EXPECT_EQ(screenText(16, 20, 3), " 18");
  EXPECT_TRUE(stretchHasColours(16, 20, 3, {12, 8}));
  EXPECT_EQ(screenText(22, 20, 3), " 48");
  EXPECT_EQ(barRow(), 0);
  // Space writes as well.
  EXPECT_FALSE(choose(true, {KeyCode::plain('t'), KeyCode::plain(' ')}));
  EXPECT_EQ(game.scoreSheet[7][2], 20);
  EXPECT_EQ(screenText(22, 20, 3), " 68");
}

// Row 8, the small straight, gets nothing from 6, 6, 6, 2, 2: the bar offers a blank, and Enter
// stores 0, drawn as dashes. A blank cell is still open, a dashed one is used up.
TEST_F(RowChoiceTest, ARowTheDiceMissIsGivenUpWithoutChangingTheTotal) {
  fake::pressKeys({KeyCode::plain('k')});
  test::runUntilKeysEnd([] { chooseRow(true); });
  EXPECT_EQ(screenText(18, 20, 3), "   ");
  EXPECT_TRUE(stretchHasColours(18, 20, 3, {0, 7}));

  game.scoreSheet[totalRow][2] = 12;
  EXPECT_FALSE(choose(true, {KeyCode::plain('k'), keyEnter}));
  EXPECT_EQ(game.scoreSheet[8][2], 0);
  EXPECT_EQ(game.scoreSheet[totalRow][2], 12);
  EXPECT_EQ(screenText(18, 20, 3), "───");
  EXPECT_EQ(screenText(22, 20, 3), " 12");
}

TEST_F(RowChoiceTest, AWrittenRowShowsItsValueHighlightedAndCannotBeWrittenAgain) {
  game.scoreSheet[1][2] = 3;
  // A 0 closes the row just as the 3 above does; only -1 leaves it open.
  game.scoreSheet[2][2] = 0;
  game.scoreSheet[totalRow][2] = 3;
  drawScoreCell(1, 2, false);
  fake::pressKeys({keyEnter, KeyCode::plain(' ')});
  test::runUntilKeysEnd([] { chooseRow(false); });
  EXPECT_EQ(screenText(11, 20, 3), "  3");
  EXPECT_TRUE(stretchHasColours(11, 20, 3, {12, 7}));
  EXPECT_EQ(game.scoreSheet[1][2], 3);

  fake::reset();
  fake::pressKeys({keyDown});
  test::runUntilKeysEnd([] { chooseRow(false); });
  EXPECT_EQ(screenText(12, 20, 3), "───");
  EXPECT_TRUE(stretchHasColours(12, 20, 3, {12, 7}));

  fake::reset();
  // The first two Enters fall on the written rows 1 and 2 and are ignored. The third writes 0 into
  // row 3, as no die shows a three, and ends the choice.
  EXPECT_FALSE(choose(false, {keyEnter, keyDown, keyEnter, keyDown, keyEnter}));
  EXPECT_EQ(game.scoreSheet[1][2], 3);
  EXPECT_EQ(game.scoreSheet[2][2], 0);
  EXPECT_EQ(game.scoreSheet[3][2], 0);
  EXPECT_EQ(game.scoreSheet[totalRow][2], 3);
}

TEST_F(RowChoiceTest, TabAndEscGoBackOnlyWhenAReRollIsLeft) {
  // Without a re-roll Tab and Esc are used up to no effect, and the choice goes on until Enter
  // writes the two twos, 2 + 2 = 4, into row 2.
  EXPECT_FALSE(choose(false, {keyTab, keyEsc, keyDown, keyEnter}));
  EXPECT_EQ(game.scoreSheet[2][2], 4);
  for (int die = 1; die <= diceCount; ++die) EXPECT_EQ(game.dice.state[die], Entry);

  for (const KeyCode back : {keyTab, keyEsc}) {
    fake::reset();
    EXPECT_TRUE(choose(true, {keyDown, back}));
    for (int die = 1; die <= diceCount; ++die) EXPECT_EQ(game.dice.state[die], ToRoll);
    EXPECT_EQ(coloursAt(1, 1), (Colours{6, 7}));
    EXPECT_EQ(barRow(), 0);
    EXPECT_EQ(game.scoreSheet[3][2], -1);
  }
}

TEST_F(RowChoiceTest, KeysTypedBeforeTheChoiceAreDropped) {
  // Had this Enter counted, it would have written 0 into row 1 and ended the choice with the
  // scripted keys left over.
  fake::typeAhead({keyEnter});
  EXPECT_FALSE(choose(true, {keyDown, keyEnter}));
  EXPECT_EQ(game.scoreSheet[1][2], -1);
  EXPECT_EQ(game.scoreSheet[2][2], 4);
}

TEST_F(RowChoiceTest, TheViewKeysSwitchTheStatusLine) {
  game.statusView = 1;
  // From view 1 the keys lead to 4, 3 and 4 again. The bar stays on row 1 meanwhile, so Enter
  // writes 0 there.
  EXPECT_FALSE(
      choose(true, {KeyCode::plain('<'), KeyCode::plain('<'), KeyCode::plain('.'), keyEnter}));
  EXPECT_EQ(game.statusView, 4);
  EXPECT_EQ(test::screenText(23, 1, 10), "  tanács  ");
  EXPECT_EQ(test::screenText(23, 20, 3), "TH ");
  EXPECT_EQ(game.scoreSheet[1][2], 0);
}

}  // namespace
}  // namespace tombi
