/*
 * Drives the real menu with scripted keys, then reads back what it left on the screen and in the
 * shared game state. The fixture queues the keys, runs the menu until it returns, exits or asks
 * for a key that isn't there, and hands back a code telling which. Running out of keys is the
 * usual way to stop with the menu still drawn, so its text and colours can be examined.
 */
#include "shell/main_menu.h"

#include <gtest/gtest.h>

#include "support/game_fixture.h"

namespace tombi {
namespace {

using test::Colours;
using test::coloursAt;
using test::screenText;

class MainMenuTest : public test::GameTest {
 protected:
  // Runs the menu on the scripted keys; returns how it ended.
  int runMenu(std::initializer_list<KeyCode> keys) {
    fake::pressKeys(keys);
    return test::runUntilKeysEnd([] { mainMenu(); });
  }
};

// Both are negative, so neither can be mistaken for the exit status 0 that the Esc test expects.
constexpr int endedByKeys = -1;
constexpr int returnedToPlay = -2;

TEST_F(MainMenuTest, ShowsTheFiveItemsWithTheFirstSelected) {
  EXPECT_EQ(runMenu({}), endedByKeys);
  const char* items[] = {"       Játék        ", " Ne készüljön lista ", "A játékosok megadása",
                         "    Játékszabály    ", "       Vége         "};
  for (int item = 1; item <= 5; ++item) {
    // Items sit on every second row: item 1 on row 10, item 2 on row 12, item 5 on row 18. The
    // tests below use these rows as literals.
    const int row = 2 * item + 8;
    EXPECT_EQ(screenText(row, 30, 20), items[item - 1]);
    const Colours expected = item == 1 ? Colours{12, 1} : Colours{12, 0};
    EXPECT_TRUE(test::stretchHasColours(row, 30, 20, expected)) << item;
  }
  EXPECT_EQ(coloursAt(14, 1), (Colours{7, 0}));
  // Columns 1 to 14 lie left of the item on this row, which starts at column 30.
  EXPECT_NE(screenText(14, 1, 14), std::string(14, ' '));
}

// Row 25 names the menu's keys as the play screen's key lines do: green keys, grey words.
// The player editor, opened from the menu, keeps its row 25 blank.
TEST_F(MainMenuTest, RowTwentyFiveNamesTheKeysOutsideTheEditor) {
  EXPECT_EQ(runMenu({}), endedByKeys);
  EXPECT_EQ(test::rowText(25),
            "↑ és ↓ választás  Enter vagy szóköz kiválasztás  Esc kilépés" + std::string(20, ' '));
  // Columns count characters, not bytes: the arrow is column 1, Enter 19 to 23, Esc 50 to 52.
  EXPECT_EQ(coloursAt(25, 1), (Colours{2, 0}));
  EXPECT_TRUE(test::stretchHasColours(25, 2, 4, {7, 0}));
  EXPECT_TRUE(test::stretchHasColours(25, 19, 5, {2, 0}));
  EXPECT_TRUE(test::stretchHasColours(25, 50, 3, {2, 0}));

  // Two steps down reach item 3, and the keys run out inside the editor, so its screen is the one
  // read.
  EXPECT_EQ(runMenu({keyDown, keyDown, keyEnter}), endedByKeys);
  EXPECT_EQ(test::rowText(25), std::string(80, ' '));
}

TEST_F(MainMenuTest, TheBannerSpellsItsWordInHalfBlocksWithinItsColumns) {
  runMenu({});
  int blocks = 0;
  for (int row = 1; row <= 5; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const int c = charAt(row, column);
      if (c == 0xDC) {
        ++blocks;
        EXPECT_TRUE(column >= 23 && column <= 56) << row << "," << column;
      } else {
        EXPECT_EQ(c, ' ') << row << "," << column;
      }
    }
  }
  // Blanks pass the loop above, so without this count an empty banner would pass too.
  EXPECT_GT(blocks, 60);
}

TEST_F(MainMenuTest, TheHistoryItemTogglesBothWays) {
  runMenu({keyDown, keyEnter});
  EXPECT_TRUE(game.logEnabled);
  EXPECT_EQ(screenText(12, 30, 20), "   Készüljön lista  ");
  EXPECT_EQ(coloursAt(12, 30), (Colours{12, 1}));

  // The selection starts at the first item again in a new run, hence the second Down, while the
  // flag carries over.
  runMenu({keyDown, KeyCode::plain(' ')});
  EXPECT_FALSE(game.logEnabled);
  EXPECT_EQ(screenText(12, 30, 20), " Ne készüljön lista ");
}

TEST_F(MainMenuTest, TheSelectionWrapsAtBothEnds) {
  runMenu({keyUp});
  EXPECT_EQ(coloursAt(18, 30), (Colours{12, 1}));
  EXPECT_EQ(coloursAt(10, 30), (Colours{12, 0}));
  runMenu({keyUp, keyDown});
  EXPECT_EQ(coloursAt(10, 30), (Colours{12, 1}));
  EXPECT_EQ(coloursAt(18, 30), (Colours{12, 0}));
}

TEST_F(MainMenuTest, OtherKeysOnlyRedrawTheHighlight) {
  // Enter on the untouched selection starts a game: the menu returns with a cleared screen.
  EXPECT_EQ(runMenu({keyF1, keyTab, KeyCode::plain('x'), keyRight, keyEnter}), returnedToPlay);
  EXPECT_FALSE(game.logEnabled);
  EXPECT_EQ(screenText(10, 30, 20), std::string(20, ' '));
}

TEST_F(MainMenuTest, KeysTypedBeforeTheHighlightShowsAreDropped) {
  // If these keys survived, they would select item 2 and switch the flag on.
  fake::typeAhead({keyDown, keyEnter});
  EXPECT_EQ(runMenu({}), endedByKeys);
  EXPECT_FALSE(game.logEnabled);
  EXPECT_EQ(coloursAt(10, 30), (Colours{12, 1}));
}

TEST_F(MainMenuTest, EscAndTheLastItemEndTheProgramOnACleanScreen) {
  EXPECT_EQ(runMenu({keyEsc}), 0);
  EXPECT_EQ(screenText(10, 30, 20), std::string(20, ' '));
  // This cell is within the banner's rows and columns, so the clearing must reach beyond the
  // items.
  EXPECT_EQ(charAt(3, 30), ' ');

  // Up wraps from item 1 to item 5 on row 18.
  EXPECT_EQ(runMenu({keyUp, keyEnter}), 0);
  EXPECT_EQ(screenText(18, 30, 20), std::string(20, ' '));
}

}  // namespace
}  // namespace tombi
