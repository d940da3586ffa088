/*
 * Draws dice and the dice cursor on the text screen, then reads the cells back and compares
 * characters and colours with fixed pictures. The die tests set a value and a state in game.dice
 * before calling drawDie, which takes both from there. Where stray writes matter, the screen is
 * first filled with x in colours 3 on 5, so a cell touched by mistake shows up.
 */
#include "drawing/dice_display.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "screen/text_screen.h"
#include "support/game_fixture.h"

namespace tombi {
namespace {

using test::Colours;
using test::coloursAt;
using test::screenText;

// The seven rows of each face: '#' is the die's body, ' ' a pip.
using Face = std::array<std::string_view, 7>;
// Indexed by the die's value; entry 0 is a die without pips. Pips are two columns wide and sit on
// rows 2, 4 and 6, starting at columns 3, 7 or 11 of the fourteen. A six is two rows of three.
constexpr std::array<Face, 7> faces{{
    {"##############", "##############", "##############", "##############", "##############",
     "##############", "##############"},
    {"##############", "##############", "##############", "######  ######", "##############",
     "##############", "##############"},
    {"##############", "##########  ##", "##############", "##############", "##############",
     "##  ##########", "##############"},
    {"##############", "##########  ##", "##############", "######  ######", "##############",
     "##  ##########", "##############"},
    {"##############", "##  ######  ##", "##############", "##############", "##############",
     "##  ######  ##", "##############"},
    {"##############", "##  ######  ##", "##############", "######  ######", "##############",
     "##  ######  ##", "##############"},
    {"##############", "##  ##  ##  ##", "##############", "##############", "##############",
     "##  ##  ##  ##", "##############"},
}};

// The full block takes several bytes in UTF-8, so the pictures keep one character per column and
// are widened only for the comparison.
std::string asUtf8(std::string_view picture) {
  std::string out;
  for (const char c : picture) out += c == '#' ? "█" : " ";
  return out;
}

// Covers the whole screen with a pattern nothing of the dice display draws.
void fillScreen() {
  // The last row is filled one column short, so the bottom right cell never holds the pattern and
  // a scan of the screen has to leave it out.
  setColor(3, 5);
  for (int row = 1; row <= screenRows; ++row) {
    moveCursor(row, 1);
    writeText(std::string(row == screenRows ? screenColumns - 1 : screenColumns, 'x'));
  }
}

bool insideDie(int die, int row, int column) {
  return row >= 1 && row <= 7 && column >= dieColumn(die) && column < dieColumn(die) + 14;
}

class DiceDisplayTest : public test::GameTest {};

TEST_F(DiceDisplayTest, EveryFaceShowsExactlyItsPipsInTheColoursOfEveryState) {
  // Nothing is cleared between drawings, so a die must also cover the picture left by its previous
  // value and state.
  for (const DieState state : {ToRoll, Held, Entry}) {
    const ColourPair pair = dieColours[static_cast<std::size_t>(state)];
    for (int value = 0; value <= 6; ++value) {
      for (int die = 1; die <= diceCount; ++die) {
        game.dice.value[die] = static_cast<std::int16_t>(value);
        game.dice.state[die] = state;
        drawDie(die);
        for (int row = 1; row <= 7; ++row) {
          const auto expected =
              faces[static_cast<std::size_t>(value)][static_cast<std::size_t>(row - 1)];
          EXPECT_EQ(screenText(row, dieColumn(die), 14), asUtf8(expected))
              << "face " << value << " die " << die << " state " << state << " row " << row;
          EXPECT_TRUE(test::stretchHasColours(row, dieColumn(die), 14, test::coloursOf(pair)))
              << "face " << value << " state " << state << " row " << row;
        }
        // drawDie sets colours of its own and must end on 7 on 0, whatever the state drawn.
        EXPECT_EQ(currentForeground(), 7);
        EXPECT_EQ(currentBackground(), 0);
      }
    }
  }
}

TEST_F(DiceDisplayTest, TheStatesShowBrownDarkGreyAndEntryColours) {
  // The body is full blocks and shows the foreground; the pips are blanks and show the background.
  // Held and Entry share body colour 8 and differ only in their pips, 0 against 7.
  EXPECT_EQ(numberOf(dieColours[ToRoll].foreground), 6);
  EXPECT_EQ(numberOf(dieColours[ToRoll].background), 7);
  EXPECT_EQ(numberOf(dieColours[Held].foreground), 8);
  EXPECT_EQ(numberOf(dieColours[Held].background), 0);
  EXPECT_EQ(numberOf(dieColours[Entry].foreground), 8);
  EXPECT_EQ(numberOf(dieColours[Entry].background), 7);
}

TEST_F(DiceDisplayTest, RedrawingADieTouchesOnlyItsOwnAreaAndLeavesNoOldPips) {
  for (int die = 1; die <= diceCount; ++die) {
    fillScreen();
    // A six has no centre pip and a one has nothing else, so any pip left over from the first
    // drawing would show in the second.
    game.dice.value[die] = 6;
    game.dice.state[die] = ToRoll;
    drawDie(die);
    game.dice.value[die] = 1;
    game.dice.state[die] = Held;
    drawDie(die);
    for (int row = 1; row <= screenRows; ++row) {
      for (int column = 1; column <= screenColumns; ++column) {
        if (insideDie(die, row, column) || (row == screenRows && column == screenColumns)) continue;
        // ASSERT stops at the first wrong cell instead of reporting a failure for each one.
        ASSERT_EQ(charAt(row, column), 'x') << "die " << die << " at " << row << "," << column;
        ASSERT_EQ(coloursAt(row, column), (Colours{3, 5}));
      }
    }
    for (int row = 1; row <= 7; ++row) {
      EXPECT_EQ(screenText(row, dieColumn(die), 14),
                asUtf8(faces[1][static_cast<std::size_t>(row - 1)]));
    }
  }
}

TEST_F(DiceDisplayTest, TheCursorIsABarUnderItsDieAndHidingItLeavesBlackBlanks) {
  fillScreen();
  // Die 5 starts at column 65, so its bar covers columns 65 to 78 of row 8, just below the die.
  // The two cells on either side must keep their x.
  drawDiceCursor(5, true);
  EXPECT_EQ(screenText(8, 65, 14), "▄▄▄▄▄▄▄▄▄▄▄▄▄▄");
  EXPECT_TRUE(test::stretchHasColours(8, 65, 14, Colours{7, 0}));
  EXPECT_EQ(screenText(8, 63, 2), "xx");
  EXPECT_EQ(screenText(8, 79, 2), "xx");
  // Hiding does not bring back what the bar covered: the x pattern is gone and blanks in 7 on 0
  // stand there.
  drawDiceCursor(5, false);
  EXPECT_EQ(screenText(8, 65, 14), std::string(14, ' '));
  EXPECT_TRUE(test::stretchHasColours(8, 65, 14, Colours{7, 0}));

  drawDiceCursor(1, true);
  EXPECT_EQ(screenText(8, 1, 15), "▄▄▄▄▄▄▄▄▄▄▄▄▄▄x");
  EXPECT_EQ(currentForeground(), 7);
  EXPECT_EQ(currentBackground(), 0);
  EXPECT_EQ(screenText(7, 1, 14), std::string(14, 'x'));
}

}  // namespace
}  // namespace tombi
