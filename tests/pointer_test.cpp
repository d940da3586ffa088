// The mouse on every screen: a click does what its key does, exactly where that key would
// be taken, and a click on nothing does nothing.
#include "drawing/pointer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "drawing/table_screen.h"
#include "help/help_viewer.h"
#include "play/dice_roller.h"
#include "play/row_choice.h"
#include "play/turn.h"
#include "players/player_list.h"
#include "rules/scoring.h"
#include "shell/main_menu.h"
#include "support/game_fixture.h"

namespace tombi {
namespace {

using fake::queueRoll;
using test::screenText;

KeyCode click(int row, int column) {
  return KeyCode::pointer(MouseAction::Click, row, column);
}
const KeyCode wheelUp = KeyCode::pointer(MouseAction::WheelUp, 15, 40);
const KeyCode wheelDown = KeyCode::pointer(MouseAction::WheelDown, 15, 40);

struct HitCase {
  KeyCode event;
  int die, row, viewStep;  // what it hits, 0 for nothing
};

void PrintTo(const HitCase& c, std::ostream* out) {
  *out << "mouse " << static_cast<int>(c.event.mouse) << " at row "
       << static_cast<int>(c.event.mouseRow) << ", column "
       << static_cast<int>(c.event.mouseColumn);
}

class HitTest : public ::testing::TestWithParam<HitCase> {};

// Player 2's cells are columns 20 to 22.
TEST_P(HitTest, AClickFindsTheDieTheRowOrTheViewSwitchUnderIt) {
  const HitCase& c = GetParam();
  EXPECT_EQ(clickedDie(c.event), c.die);
  EXPECT_EQ(clickedTableRow(c.event, 2), c.row);
  EXPECT_EQ(clickedViewStep(c.event), c.viewStep);
}

INSTANTIATE_TEST_SUITE_P(
    PlayScreen, HitTest,
    ::testing::Values(HitCase{click(1, 1), 1, 0, 0}, HitCase{click(7, 14), 1, 0, 0},
                      HitCase{click(4, 15), 0, 0, 0},  // between the first two dice
                      HitCase{click(3, 70), 5, 0, 0}, HitCase{click(8, 5), 0, 0, 0},
                      HitCase{click(11, 1), 0, 1, 0}, HitCase{click(20, 10), 0, 10, 0},
                      HitCase{click(16, 20), 0, 6, 0}, HitCase{click(16, 22), 0, 6, 0},
                      HitCase{click(16, 13), 0, 0, 0},  // player 1's cell
                      HitCase{click(22, 1), 0, 0, 0},   // the total is written by nobody
                      HitCase{click(24, 1), 0, 0, -1}, HitCase{click(24, 2), 0, 0, 0},
                      HitCase{click(24, 3), 0, 0, +1},
                      HitCase{KeyCode::pointer(MouseAction::WheelUp, 1, 1), 0, 0, 0},
                      HitCase{KeyCode::plain('1'), 0, 0, 0}));

class PointerPlayTest : public test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    setRollPacing(false);
    startGameSheet();
    drawTableScreen();
    game.currentPlayer = 1;
  }
};

TEST_F(PointerPlayTest, InTheDicePhaseAClickHoldsADieAndARowGoesToTheTable) {
  queueRoll({5, 1, 4, 1, 3});
  // Die 2 held and released again, die 4 held; then the bar straight to the sixes, written.
  fake::pressKeys({click(2, 20), click(2, 20), click(6, 50), click(16, 1), keyEnter});
  playTurn();
  EXPECT_EQ(game.dice.state[4], Entry);
  EXPECT_EQ(game.scoreSheet[6][1], 0);
  EXPECT_EQ(game.scoreSheet[1][1], -1);
  EXPECT_FALSE(fake::keysLeft());
}

TEST_F(PointerPlayTest, InTheRowChoiceAClickMovesTheBarAndASecondOneWrites) {
  for (int die = 1; die <= diceCount; ++die) game.dice.value[die] = 6;
  game.scoreSheet[10][1] = 50;
  // A click on the written tombi row is refused like Enter there.
  fake::pressKeys({click(20, 13), click(20, 13), click(24, 3), click(16, 13), click(16, 5)});
  EXPECT_FALSE(chooseRow(true));
  EXPECT_EQ(game.scoreSheet[6][1], 30);
  EXPECT_EQ(game.statusView, 2);
  EXPECT_FALSE(fake::keysLeft());
}

TEST_F(PointerPlayTest, InTheRowChoiceTheWheelMovesTheBarItsWayAndWraps) {
  const struct {
    KeyCode wheel;
    int from, to;
  } cases[] = {{wheelUp, 5, 4}, {wheelDown, 5, 6}, {wheelUp, 1, 10}, {wheelDown, 10, 1}};
  for (const auto& c : cases) {
    startGameSheet();
    fake::pressKeys({c.wheel, keyEnter});
    EXPECT_FALSE(chooseRow(true, c.from));
    for (int row = 1; row <= scoreRows; ++row) {
      EXPECT_EQ(rowEmpty(row, 1), row != c.to) << "from row " << c.from << ", row " << row;
    }
  }
}

TEST_F(PointerPlayTest, TheMenuActsOnTheClickedItemAndAClickOnNothingDoesNothing) {
  fake::pressKeys({click(1, 1), click(12, 35), click(10, 30)});
  EXPECT_EQ(test::runUntilKeysEnd(mainMenu), -2);
  EXPECT_TRUE(game.logEnabled);
  EXPECT_FALSE(fake::keysLeft());
}

TEST_F(PointerPlayTest, AClickOnASlotLineStartsItsNameEntry) {
  // Slot 3 is the free slot; slot 5 is not selectable yet.
  fake::pressKeys({click(13, 35), click(11, 31)});
  fake::pressKeys(fake::textKeys("Kata"));
  fake::pressKeys({keyEnter, keyEsc});
  EXPECT_EQ(test::runUntilKeysEnd(editPlayerList), -2);
  EXPECT_EQ(game.playerNames[3], "Kata");
  EXPECT_EQ(game.playerNames[5], "");
  EXPECT_EQ(game.playerCount, 3);
}

TEST_F(PointerPlayTest, InTheHelpAClickAndTheWheelTurnThePages) {
  fake::pressKeys({click(5, 5), click(5, 5), wheelUp});
  EXPECT_EQ(test::runUntilKeysEnd(showHelp), -1);
  EXPECT_EQ(screenText(25, 1, 8), "2. oldal");
}

}  // namespace
}  // namespace tombi
