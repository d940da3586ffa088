/*
 * Prints help lines through printHelpLine onto a prepared screen and reads back the text, the
 * colours, helpRow and the cursor. helpRow and the current colours are state shared between calls:
 * a test sets helpRow before it prints, and what one line leaves behind decides where and in which
 * colours the next one appears. A table covers the controls one by one; the tests after it cover
 * dice pictures, the screen's edges, colours left open and the clear.
 */
#include "help/help_markup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/text_screen.h"
#include "support/game_fixture.h"
#include "text/cp437.h"

namespace tombi {
namespace {

using test::Colours;
using test::coloursAt;
using test::screenText;

constexpr Colours untouched{5, 5};
constexpr Colours grey{7, 0};

class HelpMarkupTest : public test::GameTest {
 protected:
  // A screen of blanks in a colour no help line uses, so every cell a line writes shows.
  void SetUp() override {
    // The base fixture goes first, then the marking colours, then grey: the lines print in
    // whatever colour is current, so without the last step plain text would come out as 5 on 5 and
    // pass for untouched.
    GameTest::SetUp();
    setColor(untouched.foreground, untouched.background);
    clearScreen();
    setColor(7, 0);
  }
};

// The face f of helpDiceArt's line L, as the screen shows it.
std::string face(int line, int f) {
  // Lines and faces count from 1, and a face is 8 characters wide: face 6 starts at offset 8 * 6 -
  // 8 = 40. The cut is made in CP437, where a character is one byte, before the conversion to
  // UTF-8.
  return cp437ToUtf8(helpDiceArt[static_cast<std::size_t>(line - 1)].substr(
      static_cast<std::size_t>(8 * f - 8), 8));
}

struct Stretch {
  int row;
  int column;
  std::string shown;  // UTF-8
  Colours colours;
};

struct Case {
  const char* what;
  int startRow;
  std::string_view text;
  std::vector<Stretch> stretches;  // everything else stays untouched
  int rowAfter;
  int cursorColumnAfter = 0;  // 0: not looked at
};

TEST_F(HelpMarkupTest, EachControlColoursMovesOrPrintsAsItsTableSays) {
  // The backslash moves to column 19, which leaves 62 cells up to column 80. Of the 65 characters,
  // 62 fit and "xyz" goes on at column 1 of the row below.
  const std::string pastColumn80 = "\\" + std::string(63, 'x') + "yz";
  // Rows and columns count from 1. In the bar's case "ab" overwrites the "xy" on row 7 itself; the
  // bar changes just the row of the next line, to 2, and the line's end steps it to 3.
  const Case cases[] = {
      {"highlight",
       5,
       "a {Tombi} és"_cp,
       {{5, 1, "a ", grey}, {5, 3, "Tombi", {14, 0}}, {5, 8, " és", grey}},
       6},
      {"badge beside a picture",
       12,
       "\\nem számít.)    [ 20 ]"_cp,
       {{12, 19, "nem számít.)    ", grey}, {12, 35, " 20 ", {12, 8}}},
       13},
      {"status-line label",
       13,
       "~tanács    ]ok"_cp,
       {{13, 1, "tanács    ", {10, 8}}, {13, 11, "ok", grey}},
       14},
      {"arrows", 3, "^&%$<>!"_cp, {{3, 1, "↑↓→←<>!", grey}}, 4},
      {"column 19 in mid-line", 3, "ab\\cd"_cp, {{3, 1, "ab", grey}, {3, 19, "cd", grey}}, 4},
      {"plain line has no controls", 7, ":{a}[~#122266|@", {{7, 1, "{a}[~#122266|@", grey}}, 8},
      {"plain line at 19", 7, ":\\{x}\\"_cp, {{7, 19, "{x}\\", grey}}, 8},
      {"empty plain line", 7, ":", {}, 8, 1},
      {"empty plain line at 19", 7, ":\\", {}, 8, 19},
      {"empty marked line", 7, "", {}, 8},
      {"row 0 counts as 2", 0, "x", {{2, 1, "x", grey}}, 3},
      {"plain line on row 24 does not wrap", 24, ":x", {{24, 1, "x", grey}}, 25},
      {"marked line on row 24 wraps", 24, "x", {{24, 1, "x", grey}}, 2},
      {"empty line on row 24 wraps", 24, "", {}, 2},
      {"bar back to column 1 and row 2", 7, "xyz|ab"_cp, {{7, 1, "abz", grey}}, 3},
      {"marked text past column 80 goes on below",
       4,
       pastColumn80,
       {{4, 19, std::string(62, 'x'), grey}, {5, 1, "xyz", grey}},
       5},
      // A "#" without its six digits draws nothing and the text after it reads as usual.
      {"short picture code", 6, "a#12b", {{6, 1, "a12b", grey}}, 7},
      {"face out of range", 6, "a#1123470", {{6, 1, "a1123470", grey}}, 7},
      {"picture code at the end", 6, "a#", {{6, 1, "a", grey}}, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Run again for each case, as the cells and the colours left by the case before would
    // otherwise count against this one.
    SetUp();
    helpRow = static_cast<std::int16_t>(c.startRow);
    printHelpLine(c.text);
    EXPECT_EQ(helpRow, c.rowAfter);
    if (c.cursorColumnAfter != 0) {
      EXPECT_EQ(cursorColumn(), c.cursorColumnAfter);
    }

    // One larger than the screen both ways, so that rows 1 to 25 and columns 1 to 80 index it
    // directly.
    std::vector<std::vector<bool>> expected(26, std::vector<bool>(81, false));
    for (const Stretch& s : c.stretches) {
      // Counted in cells, not UTF-8 bytes: the arrows' seven characters take 15 bytes.
      const auto length = static_cast<int>(utf8ToCp437(s.shown).size());
      EXPECT_EQ(screenText(s.row, s.column, length), s.shown);
      EXPECT_TRUE(test::stretchHasColours(s.row, s.column, length, s.colours));
      for (int col = s.column; col < s.column + length; ++col) expected[s.row][col] = true;
    }
    for (int row = 1; row <= screenRows; ++row) {
      for (int col = 1; col <= screenColumns; ++col) {
        if (!expected[row][col]) {
          // An assertion, so the first stray cell ends the test instead of reporting up to 2000 of
          // them.
          ASSERT_EQ(coloursAt(row, col), untouched) << "row " << row << ", column " << col;
        }
      }
    }
  }
}

TEST_F(HelpMarkupTest, APictureDrawsFiveDiceInItsColourFromTheCursorAndEndsGrey) {
  helpRow = 9;
  printHelpLine("\\{Teliház:} három ilyen, #122266"_cp);
  EXPECT_EQ(screenText(9, 19, 8), "Teliház:");
  EXPECT_EQ(coloursAt(9, 19), (Colours{14, 0}));
  EXPECT_EQ(screenText(9, 27, 14), " három ilyen, ");
  EXPECT_TRUE(test::stretchHasColours(9, 27, 14, grey));
  // The code's first digit is the colour, 1, and the other five are the faces.
  const int faces[] = {2, 2, 2, 6, 6};
  for (int k = 1; k <= 5; ++k) {
    for (int line = 1; line <= 4; ++line) {
      // The text ends in column 40, so the dice start at 41, 49, 57, 65 and 73 and the last one
      // ends exactly at column 80.
      const int column = 41 + 8 * (k - 1);
      EXPECT_EQ(screenText(8 + line, column, 8), face(line, faces[k - 1])) << k << "/" << line;
      EXPECT_TRUE(test::stretchHasColours(8 + line, column, 8, {1, 0}));
    }
  }
  EXPECT_EQ(coloursAt(13, 41), untouched);
  EXPECT_EQ(coloursAt(10, 40), untouched);
  // The picture is four rows high but the line still moves on by one, so the next lines can print
  // beside it.
  EXPECT_EQ(helpRow, 10);
  EXPECT_EQ(currentForeground(), 7);
  EXPECT_EQ(currentBackground(), 0);
}

TEST_F(HelpMarkupTest, AfterAPictureTheLineGoesOnInGreyOverItsFirstDie) {
  helpRow = 3;
  printHelpLine("{x#311111y");
  EXPECT_EQ(coloursAt(3, 1), (Colours{14, 0}));
  EXPECT_EQ(screenText(3, 2, 1), "y");
  EXPECT_EQ(coloursAt(3, 2), grey);
  // The first die covers columns 2 to 9 and the "y" replaces its first column, so column 3 shows
  // the art from offset 1.
  EXPECT_EQ(screenText(3, 3, 6), cp437ToUtf8(helpDiceArt[0].substr(1, 6)));
  EXPECT_EQ(coloursAt(3, 3), (Colours{3, 0}));
}

TEST_F(HelpMarkupTest, APictureNearTheEdgesIsCutAndNeverWraps) {
  helpRow = 23;
  printHelpLine("\\\\\\" + std::string(41, 'x') + "#466666");  // the picture from column 60
  for (int row = 23; row <= 25; ++row) {
    EXPECT_EQ(screenText(row, 60, 8), face(row - 22, 6));
    // The third die starts at column 76 and keeps five of its eight columns; they are 15 bytes
    // because these characters take three bytes each in UTF-8.
    EXPECT_EQ(screenText(row, 76, 5), face(row - 22, 6).substr(0, 15));
    EXPECT_EQ(coloursAt(row, 80), (Colours{4, 0}));
    EXPECT_EQ(coloursAt(row, 59), row == 23 ? grey : untouched);
  }
  for (int row = 1; row <= 22; ++row) {
    EXPECT_TRUE(test::stretchHasColours(row, 1, 80, untouched)) << row;
  }
  EXPECT_TRUE(test::stretchHasColours(24, 1, 59, untouched));
  EXPECT_TRUE(test::stretchHasColours(25, 1, 59, untouched));
  EXPECT_EQ(helpRow, 24);
}

TEST_F(HelpMarkupTest, TextBelowTheScreenIsDroppedAndTheNextLineStartsAtTheTop) {
  helpRow = 25;
  printHelpLine(":" + std::string(100, 'x'));
  EXPECT_EQ(screenText(25, 1, 80), std::string(80, 'x'));
  EXPECT_TRUE(test::stretchHasColours(1, 1, 80, untouched));
  // A plain line leaves the row at 26 and the next line turns that into row 2, while the marked
  // line below wraps at its own end.
  EXPECT_EQ(helpRow, 26);
  printHelpLine(":y");
  EXPECT_EQ(screenText(2, 1, 1), "y");
  EXPECT_EQ(helpRow, 3);

  helpRow = 25;
  printHelpLine(std::string(85, 'z'));
  EXPECT_EQ(screenText(25, 1, 80), std::string(80, 'z'));
  EXPECT_TRUE(test::stretchHasColours(1, 1, 80, untouched));
  EXPECT_EQ(helpRow, 2);
}

TEST_F(HelpMarkupTest, AnOpenColourStaysForTheFollowingLines) {
  helpRow = 4;
  printHelpLine("[12");
  printHelpLine(":plain");
  printHelpLine("~x");
  printHelpLine("marked");
  // Row 5 is the plain line: its colon switches the controls off but does not reset the colour.
  EXPECT_TRUE(test::stretchHasColours(5, 1, 5, {12, 8}));
  EXPECT_TRUE(test::stretchHasColours(7, 1, 6, {10, 8}));
  EXPECT_EQ(currentForeground(), 10);
}

TEST_F(HelpMarkupTest, TheClearStartsAPageAndDropsTheRestOfItsLine) {
  setColor(14, 0);
  helpRow = 9;
  printHelpLine("ab@cd");
  // 2 and not 3: the clear ends the line without the usual step to the next row.
  EXPECT_EQ(helpRow, 2);
  for (int row = 1; row <= screenRows; ++row) {
    EXPECT_EQ(test::rowText(row), std::string(80, ' ')) << row;
    EXPECT_TRUE(test::stretchHasColours(row, 1, 80, grey)) << row;
  }

  setColor(12, 8);
  helpRow = 17;
  printHelpLine("|@");
  EXPECT_EQ(helpRow, 2);
  EXPECT_TRUE(test::stretchHasColours(17, 1, 80, grey));
  EXPECT_EQ(currentForeground(), 7);
  EXPECT_EQ(currentBackground(), 0);
}

}  // namespace
}  // namespace tombi
