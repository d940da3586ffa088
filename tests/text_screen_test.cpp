/*
 * Checks the text screen itself: where the cursor goes at the edges, what clearing, saving and
 * restoring keep, and how waiting keys are read or dropped. The key tests use the fake platform,
 * where typeAhead supplies keys that are already waiting and pressKeys keys that come only once
 * the program waits.
 */
#include "screen/text_screen.h"

#include <gtest/gtest.h>

#include "support/game_fixture.h"

namespace tombi {
namespace {

using test::coloursAt;
using test::screenText;

class TextScreenTest : public test::GameTest {};

// Three letters fit in columns 78 to 80 and two go on to row 4, which leaves the cursor on column
// 3.
TEST_F(TextScreenTest, WritingPastColumn80GoesOnInTheNextRow) {
  setColor(12, 1);
  moveCursor(3, 78);
  writeText("abcde");
  EXPECT_EQ(screenText(3, 78, 3), "abc");
  EXPECT_EQ(screenText(4, 1, 2), "de");
  EXPECT_EQ(cursorRow(), 4);
  EXPECT_EQ(cursorColumn(), 3);
  EXPECT_EQ(coloursAt(4, 2), (test::Colours{12, 1}));
}

TEST_F(TextScreenTest, TheLastCellNeverScrolls) {
  moveCursor(1, 1);
  writeText("top");
  moveCursor(25, 79);
  // x and y take columns 79 and 80; z has no cell left and is dropped.
  writeText("xyz");
  EXPECT_EQ(screenText(25, 79, 2), "xy");
  EXPECT_EQ(screenText(1, 1, 3), "top");
  EXPECT_EQ(cursorRow(), 25);
  EXPECT_EQ(cursorColumn(), 80);
  endLine();
  EXPECT_EQ(cursorRow(), 25);
  EXPECT_EQ(cursorColumn(), 1);
}

TEST_F(TextScreenTest, TabToBlanksUpToTheColumnAndWrapsWhenPastIt) {
  setColor(7, 4);
  moveCursor(5, 1);
  writeText("xxxxxxxxxx");
  moveCursor(5, 3);
  // Blanks go into columns 3 to 5, and the x in the target column 6 stays.
  tabTo(6);
  EXPECT_EQ(screenText(5, 1, 7), "xx   xx");
  EXPECT_EQ(cursorColumn(), 6);
  moveCursor(6, 10);
  // Column 4 is already behind the cursor, so the move goes to row 7 and blanks columns 1 to 3
  // there in the current colours.
  tabTo(4);
  EXPECT_EQ(cursorRow(), 7);
  EXPECT_EQ(cursorColumn(), 4);
  EXPECT_EQ(coloursAt(7, 3), (test::Colours{7, 4}));
}

TEST_F(TextScreenTest, ClearScreenUsesTheCurrentColoursAndHomesTheCursor) {
  setColor(3, 5);
  moveCursor(10, 10);
  clearScreen();
  EXPECT_EQ(cursorRow(), 1);
  EXPECT_EQ(cursorColumn(), 1);
  EXPECT_EQ(charAt(25, 80), ' ');
  EXPECT_EQ(coloursAt(25, 80), (test::Colours{3, 5}));
}

TEST_F(TextScreenTest, SaveAndRestoreBringBackEveryCellButNotCursorOrColour) {
  moveCursor(2, 2);
  setColor(14, 4);
  writeText("\xDB");
  saveScreen();
  setColor(1, 2);
  clearScreen();
  // The cursor and colours are changed after the save, so the checks can tell that restoring
  // leaves both alone.
  moveCursor(9, 9);
  restoreScreen();
  EXPECT_EQ(charAt(2, 2), 219);
  EXPECT_EQ(coloursAt(2, 2), (test::Colours{14, 4}));
  EXPECT_EQ(cursorRow(), 9);
  EXPECT_EQ(currentForeground(), 1);
}

TEST_F(TextScreenTest, ReadKeyNeverWaitsAndDiscardDropsOnlyWaitingKeys) {
  EXPECT_TRUE(readKey().empty());
  fake::typeAhead({keyUp, keyDown});
  fake::pressKeys({keyEsc});
  // Up and Down are dropped, but Esc is not waiting yet and must still reach waitKey.
  discardKeys();
  EXPECT_TRUE(readKey().empty());
  EXPECT_EQ(waitKey(), keyEsc);
}

// A key pressed the moment the new screen is seen must count: the drain shows nothing, and
// the screen goes out only with the read that will take that key.
TEST_F(TextScreenTest, DiscardingShowsNothingUntilTheNextRead) {
  fake::typeAhead({keyUp});
  const int presentsBefore = fake::presentCount();
  discardKeys();
  // The count is compared before the next read, because waitKey is what may present the screen.
  EXPECT_EQ(fake::presentCount(), presentsBefore);
  fake::pressKeys({keyEnter});
  EXPECT_EQ(waitKey(), keyEnter);
  EXPECT_GT(fake::presentCount(), presentsBefore);
}

}  // namespace
}  // namespace tombi
