/*
 * Plays turns for player 1 from scripted keys and chosen dice, then compares the dice, the score
 * sheet and the text and colours on the screen with the expected ones. A test queues its faces, if
 * it needs certain ones, before it hands its keys to a helper of the fixture: one helper for turns
 * that still wait for a key, one for turns that end. The state sits in the global game and on the
 * screen, so tests that play several turns call fake::reset between them, while entries in the
 * score sheet carry over unless cleared.
 */
#include "play/turn.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "drawing/table_screen.h"
#include "play/dice_roller.h"
#include "support/game_fixture.h"
#include "text/cp437.h"

namespace tombi {
namespace {

using fake::queueRoll;

using test::ch;
using test::Colours;
using test::coloursAt;
using test::Dice;
using test::diceValues;
using test::screenDump;
using test::screenText;
using test::stretchHasColours;

std::set<int> heldDice() {
  std::set<int> held;
  for (int die = 1; die <= diceCount; ++die) {
    if (game.dice.state[die] == Held) held.insert(die);
  }
  return held;
}

// The die the cursor on row 8 stands under, 0 when it shows nowhere.
int cursorDie() {
  int found = 0;
  for (int die = 1; die <= diceCount; ++die) {
    // Die n starts at column 16n - 15, so 1, 17, 33, 49 and 65; 220 is ▄ in code page 437. A
    // second cursor turns the result into -1, which matches no die, so a cursor left behind by a
    // move fails the test.
    if (charAt(8, 16 * die - 15) == 220) found = found == 0 ? die : -1;
  }
  return found;
}

const KeyCode space = KeyCode::plain(' ');

class TurnTest : public test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    setRollPacing(false);
    startGameSheet();
    drawTableScreen();
    game.currentPlayer = 1;
  }

  // The turn until the script runs out while it waits for a key.
  static void playUntilKeysEnd(const std::vector<KeyCode>& keys) {
    fake::pressKeys(keys);
    // -1 means the script ran dry while the turn was waiting; a turn that returned by itself fails
    // here.
    EXPECT_EQ(test::runUntilKeysEnd(playTurn), -1);
  }

  // The whole turn; the script must end it.
  static void playWholeTurn(const std::vector<KeyCode>& keys) {
    fake::pressKeys(keys);
    playTurn();
    // A key left over means the turn ended earlier than the script expects.
    EXPECT_FALSE(fake::keysLeft());
  }
};

TEST_F(TurnTest, TheTurnOpensWithARollTheMarkerAndTheGreenBox) {
  game.scoreSheet[3][1] = 9;
  // An empty row holds -1, so a 0 counts as written and its label must get the same colours as the
  // 9 in row 3.
  game.scoreSheet[8][1] = 0;
  game.statusView = 4;  // the advice, for the dice of the roll
  queueRoll({5, 1, 4, 1, 3});
  playUntilKeysEnd({});
  EXPECT_EQ(diceValues(), (Dice{5, 1, 4, 1, 3}));
  // One mark for each re-roll left; the one in column 15 goes first, then the one in column 13.
  EXPECT_EQ(screenText(9, 13, 3), "▄ ▄");
  EXPECT_TRUE(stretchHasColours(9, 13, 3, {6, 0}));
  EXPECT_TRUE(stretchHasColours(10, 11, 7, {8, 2}));
  EXPECT_TRUE(stretchHasColours(10, 18, 7, {2, 8}));
  for (int row = 1; row <= scoreRows; ++row) {
    const bool written = row == 3 || row == 8;
    EXPECT_EQ(coloursAt(row + 10, 1), (Colours{14, written ? 4 : 8})) << row;
  }
  EXPECT_EQ(screenText(25, 1, 21), "← és → kockaválasztás");
  EXPECT_EQ(cursorDie(), 1);
  EXPECT_EQ(screenText(23, 1, 10), "  tanács  ");
  EXPECT_EQ(screenText(23, 13, 3), " 1 ");  // two ones lose 3 of the ones' 5
}

TEST_F(TurnTest, TheCursorAndTheHoldsFollowTheKeys) {
  // Left and right wrap round: left from die 1 gives 5, and five times right is back at 1. A digit
  // moves the cursor to its die and toggles the hold, so 3 pressed twice leaves nothing held. In
  // the case with three holds, 5 holds die 5, left and space hold die 4, and 1 holds die 1.
  const struct {
    std::vector<KeyCode> keys;
    int cursor;
    std::set<int> held;
  } cases[] = {
      {{}, 1, {}},
      {{keyLeft}, 5, {}},
      {{keyLeft, keyRight}, 1, {}},
      {std::vector<KeyCode>(5, keyRight), 1, {}},
      {{ch('3')}, 3, {3}},
      {{keyRight, ch('3')}, 3, {3}},
      {{ch('3'), ch('3')}, 3, {}},
      {{keyRight, space}, 2, {2}},
      {{ch('5'), keyLeft, space, ch('1')}, 1, {1, 4, 5}},
      {{ch('6'), ch('0'), ch('x'), keyUp, keyHome, keyPgDn}, 1, {}},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(test::keyNames(testCase.keys));
    // The game itself is not set up anew, so the second case that holds die 3 also shows that a
    // new turn drops old holds; otherwise its 3 would release the die.
    fake::reset();
    resetScreen();
    playUntilKeysEnd(testCase.keys);
    EXPECT_EQ(cursorDie(), testCase.cursor) << screenDump();
    EXPECT_EQ(heldDice(), testCase.held);
    for (int die = 1; die <= diceCount; ++die) {
      const bool held = testCase.held.count(die) == 1;
      EXPECT_EQ(coloursAt(1, 16 * die - 15), (Colours{held ? 8 : 6, held ? 0 : 7}));
    }
  }
  EXPECT_EQ(fake::bellCount(), 0);
}

TEST_F(TurnTest, ReRollsKeepTheHeldDiceAndBlankTheMarkerRightThenLeft) {
  queueRoll({1, 2, 3, 4, 5});
  // Three faces are enough: dice 2 and 4 are held, so dice 1, 3 and 5 take them.
  queueRoll({6, 6, 6});
  playUntilKeysEnd({ch('2'), ch('4'), keyEnter});
  EXPECT_EQ(diceValues(), (Dice{6, 2, 6, 4, 6}));
  EXPECT_EQ(heldDice(), (std::set<int>{2, 4}));
  EXPECT_EQ(screenText(9, 13, 3), "▄  ");
  EXPECT_EQ(cursorDie(), 4);

  // The second re-roll is the last: the row choice follows at once, and only writing ends it.
  fake::reset();
  clearScoreSheet();
  game.scoreSheet[totalRow][1] = 0;
  queueRoll({1, 2, 3, 4, 5});
  queueRoll({1, 5, 6});
  queueRoll({3, 2, 5, 6});  // die 2 released, dice 1, 3 and 5 never held
  playWholeTurn(
      {ch('2'), ch('4'), keyEnter, ch('2'), keyEnter, keyTab, keyEsc, ch('o'), keyUp, keyEnter});
  // Holds outlast a re-roll. The first gives 1 2 5 4 6; then key 2 releases die 2 while die 4
  // stays held, and 3, 2, 5, 6 go to dice 1, 2, 3 and 5.
  EXPECT_EQ(diceValues(), (Dice{3, 2, 5, 4, 6}));
  // Tab and Esc cannot leave the final choice; o goes to row 10 and up from there to row 9.
  EXPECT_EQ(game.scoreSheet[9][1], 40);
  EXPECT_EQ(game.scoreSheet[totalRow][1], 40);
  EXPECT_EQ(screenText(19, 13, 3), " 40");
  EXPECT_EQ(screenText(22, 13, 3), " 40");
  EXPECT_EQ(screenText(9, 13, 3), "   ");
  EXPECT_TRUE(stretchHasColours(10, 11, 7, {2, 8}));
  for (int die = 1; die <= diceCount; ++die) EXPECT_EQ(game.dice.state[die], Entry);
  EXPECT_EQ(fake::uniformsLeft(), 0u);
}

TEST_F(TurnTest, EnterWithEveryDieHeldUsesUpTheReRolls) {
  queueRoll({3, 3, 3, 5, 5});
  // Enter uses up a re-roll even when no die is thrown, so two of them lead to the final choice.
  fake::chooseUniforms({0.0, 0.0});  // two rolls that only run their passes
  playWholeTurn(
      {ch('1'), ch('2'), ch('3'), ch('4'), ch('5'), keyEnter, keyEnter, ch('t'), keyEnter});
  EXPECT_EQ(diceValues(), (Dice{3, 3, 3, 5, 5}));
  EXPECT_EQ(game.scoreSheet[7][1], 20);
  EXPECT_EQ(fake::uniformsLeft(), 0u);
}

TEST_F(TurnTest, GoingToTheTableAndBackReleasesTheHoldsAndKeepsTheReRollCount) {
  game.scoreSheet[3][1] = 9;
  game.scoreSheet[totalRow][1] = 9;
  queueRoll({6, 6, 6, 2, 2});
  queueRoll({6, 5, 5, 1});
  playUntilKeysEnd({keyRight, ch('1'), keyEnter, keyRight, keyDown});
  // In the row choice every label is plain and the dice are dark.
  EXPECT_EQ(coloursAt(13, 1), (Colours{14, 8}));
  // Die 1 was not held after the re-roll was left behind: it shows the dark colours of the row
  // choice, not those of a hold.
  EXPECT_EQ(coloursAt(1, 1), (Colours{8, 7}));
  EXPECT_EQ(screenText(25, 1, 16), "↑ és ↓ választás");

  fake::reset();
  queueRoll({6, 6, 6, 2, 2});
  queueRoll({6, 5, 5, 1});
  // The second down moves within the table, and Esc then returns to the dice without writing; the
  // cursor is still under die 2.
  playUntilKeysEnd({keyRight, ch('1'), keyEnter, keyRight, keyDown, keyDown, keyEsc});
  EXPECT_EQ(diceValues(), (Dice{6, 6, 5, 5, 1}));
  EXPECT_TRUE(heldDice().empty());
  EXPECT_EQ(coloursAt(1, 1), (Colours{6, 7}));
  EXPECT_EQ(coloursAt(13, 1), (Colours{14, 4}));
  EXPECT_EQ(coloursAt(12, 1), (Colours{14, 8}));
  EXPECT_EQ(cursorDie(), 2);
  EXPECT_EQ(screenText(9, 13, 3), "▄  ");
  EXPECT_EQ(screenText(25, 1, 21), "← és → kockaválasztás");
  EXPECT_EQ(game.scoreSheet[1][1], -1);

  // One re-roll is left: the next Enter is the last roll and leads to the final choice.
  fake::reset();
  queueRoll({6, 6, 6, 2, 2});
  queueRoll({6, 5, 5, 1});
  // Five faces are needed, since the trip to the table released die 1 as well. The five fours
  // score 50 in row 10, and with the 9 already in the total that makes 59.
  queueRoll({4, 4, 4, 4, 4});
  playWholeTurn(
      {keyRight, ch('1'), keyEnter, keyRight, keyTab, keyTab, keyEnter, keyTab, ch('O'), keyEnter});
  EXPECT_EQ(game.scoreSheet[10][1], 50);
  EXPECT_EQ(game.scoreSheet[totalRow][1], 59);
  EXPECT_EQ(fake::uniformsLeft(), 0u);
}

TEST_F(TurnTest, WritingARowEarlyRemovesTheMarkerAndRestoresTheHint) {
  queueRoll({2, 2, 3, 4, 6});
  // The first down enters the table at row 1, the second moves to row 2, where the two twos score
  // 4.
  playWholeTurn({keyDown, keyDown, keyEnter});
  EXPECT_EQ(game.scoreSheet[2][1], 4);
  EXPECT_EQ(screenText(9, 13, 3), "   ");
  EXPECT_TRUE(stretchHasColours(9, 13, 3, {0, 0}));
  EXPECT_TRUE(stretchHasColours(10, 11, 7, {2, 8}));
  EXPECT_EQ(screenText(25, 1, 21), "← és → kockaválasztás");
  EXPECT_FALSE(game.gameInterrupted);
}

TEST_F(TurnTest, EscAsksAndOnlyIEndsTheGame) {
  playUntilKeysEnd({keyEsc});
  EXPECT_EQ(screenText(8, 38, 5), "Vége?");
  EXPECT_TRUE(stretchHasColours(8, 38, 5, {4, 14}));

  // Enter and a second Esc count as a no: the question is wiped and the turn goes on.
  for (const KeyCode answer : {keyEsc, keyEnter, keyUp, ch('n'), ch('v')}) {
    fake::reset();
    playUntilKeysEnd({keyEsc, answer});
    EXPECT_EQ(screenText(8, 38, 5), "     ");
    EXPECT_TRUE(stretchHasColours(8, 38, 5, {7, 0}));
    EXPECT_EQ(cursorDie(), 1);
    EXPECT_FALSE(game.gameInterrupted);
  }

  for (const KeyCode answer : {ch('i'), ch('I')}) {
    fake::reset();
    // The question stays on the screen after a yes, so the table is drawn again for the second
    // answer.
    drawTableScreen();
    game.gameInterrupted = false;
    playWholeTurn({keyRight, keyEnter, keyEsc, answer});
    EXPECT_TRUE(game.gameInterrupted);
    EXPECT_EQ(screenText(8, 38, 5), "Vége?");
    EXPECT_EQ(screenText(25, 1, 80), std::string(80, ' '));
    // Breaking off skips the tidying that follows a written row: the box and the marker stay, with
    // one mark because one re-roll was used.
    EXPECT_TRUE(stretchHasColours(10, 11, 7, {8, 2}));
    EXPECT_EQ(screenText(9, 13, 3), "▄  ");
    for (int row = 1; row <= totalRow; ++row)
      EXPECT_EQ(game.scoreSheet[row][1], row == 11 ? 0 : -1);
  }
}

TEST_F(TurnTest, KeysTypedDuringTheRollAreLost) {
  // Had these keys counted, die 1 would be held, a mark gone and the dice dark in the row choice;
  // the checks below cover these in turn.
  fake::typeAhead({ch('1'), keyEnter, keyDown});
  playUntilKeysEnd({});
  EXPECT_TRUE(heldDice().empty());
  EXPECT_EQ(screenText(9, 13, 3), "▄ ▄");
  EXPECT_EQ(coloursAt(1, 1), (Colours{6, 7}));
}

TEST_F(TurnTest, TheViewKeysWorkInTheDicePhase) {
  game.statusView = 1;
  // The full stop works like > and the comma like <: 1 goes up to 4, then back down to 2.
  playUntilKeysEnd({ch('>'), ch('.'), ch('>'), ch('<'), ch(',')});
  EXPECT_EQ(game.statusView, 2);
  EXPECT_EQ(screenText(23, 1, 10), "szerezhet ");
  fake::reset();
  game.statusView = 1;
  playUntilKeysEnd({ch('<')});
  // Going back from view 1 wraps round to view 4.
  EXPECT_EQ(game.statusView, 4);
  EXPECT_EQ(screenText(23, 1, 10), "  tanács  ");
  // The advice names a row for the player on turn only.
  EXPECT_NE(screenText(23, 13, 3), "───");
  EXPECT_EQ(screenText(23, 20, 3), "───");
}

}  // namespace
}  // namespace tombi
