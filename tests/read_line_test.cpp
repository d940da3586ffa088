/*
 * Feeds scripted keys to readLine and checks the string it returns, the bells it rings, and the
 * cells, colours and cursor it leaves. The tests go through typeLine, which sets colour and
 * position, queues the keys and then calls readLine. A script ending in Enter gives back a
 * finished line; one without it runs under runUntilKeysEnd, which yields -1 when the keys run out,
 * so the half-typed entry can be inspected on the screen. The fake terminal and the screen are
 * shared state, so tests that loop over cases reset both before each one.
 */
#include "screen/read_line.h"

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
using test::Keys;
using test::keys;
using test::screenText;

Keys text(std::string_view cp437) {
  return fake::textKeys(cp437);
}
// The count must not be negative: the cast would turn it into an enormous size.
Keys repeated(KeyCode key, int times) {
  return Keys(static_cast<std::size_t>(times), key);
}

class ReadLineTest : public test::GameTest {
 protected:
  // The entry as the editor starts it: slot 1's name field.
  std::string typeLine(const Keys& script, int row = 9, int column = 43) {
    // readLine takes no arguments: the current colour, the cursor position and the queued keys are
    // its whole input, so all three must be set before the call.
    setColor(12, 0);
    moveCursor(row, column);
    fake::pressKeys(script);
    return readLine();
  }
};

struct LineCase {
  const char* what;
  Keys script;  // Enter follows
  // Compared byte for byte in code page 437, where an accented letter is one byte.
  std::string expected;
  int bells;
};

TEST_F(ReadLineTest, EditingKeys) {
  const std::string x255(255, 'x');
  // Typing overwrites until Ins is pressed. In "Backspace in the middle" two Lefts put the cursor
  // on c of "abcd", Backspace removes b, and X replaces c, giving "aXd". "Esc keeps insert mode"
  // ends in "Xc"; had Esc gone back to overwriting, X would have replaced c and left "X". Refused
  // keys ring once each, hence 4 bells for four useless keys, while moving or deleting past either
  // end is silent.
  const std::vector<LineCase> cases = {
      {"plain typing", text("Bodza"), "Bodza", 0},
      {"blanks are kept", text("  a  "), "  a  ", 0},
      {"overwrite replaces", keys({text("abc"), {keyHome}, text("X")}), "Xbc", 0},
      {"overwrite at the end extends", keys({text("ab"), {keyLeft}, text("XY")}), "aXY", 0},
      {"insert after Ins", keys({text("abc"), {keyHome, keyIns}, text("X")}), "Xabc", 0},
      {"Ins again overwrites", keys({text("abc"), {keyHome, keyIns, keyIns}, text("X")}), "Xbc", 0},
      {"Backspace at the end", keys({text("abc"), {keyBackspace}}), "ab", 0},
      {"Backspace at the start", keys({text("abc"), {keyHome, keyBackspace}}), "abc", 0},
      {"Backspace in the middle", keys({text("abcd"), {keyLeft, keyLeft, keyBackspace}, text("X")}),
       "aXd", 0},
      {"Del at the start", keys({text("abc"), {keyHome, keyDel}}), "bc", 0},
      {"Del at the end", keys({text("abc"), {keyDel}}), "abc", 0},
      {"Left and Right", keys({text("abc"), {keyLeft, keyLeft, keyRight}, text("X")}), "abX", 0},
      {"Left stops at the start", keys({text("ab"), {keyLeft, keyLeft, keyLeft}, text("X")}), "Xb",
       0},
      {"Right stops at the end", keys({text("ab"), {keyRight}, text("c")}), "abc", 0},
      {"Home then End", keys({text("abc"), {keyHome, keyEnd}, text("d")}), "abcd", 0},
      {"Esc erases", keys({text("abc"), {keyEsc}}), "", 0},
      {"Esc goes on from empty", keys({text("abc"), {keyEsc}, text("de")}), "de", 0},
      {"Esc keeps insert mode",
       keys({{keyIns}, text("ab"), {keyEsc}, text("c"), {keyHome}, text("X")}), "Xc", 0},
      {"accented letters as code page 437", text("Józsi Ödön Bôzsi ÿ"_cp),
       std::string("Józsi Ödön Bôzsi ÿ"_cp), 0},
      {"no-break space is typed", {KeyCode::plain(255)}, "\xFF", 0},
      {"function keys do nothing",
       keys({text("a"), {keyF1, keyFunction(10), keyFunction(11), keyFunction(12)}, text("b")}),
       "ab", 0},
      {"cursor keys of no use ring",
       keys({text("a"), {keyUp, keyDown, keyPgUp, keyPgDn}, text("b")}), "ab", 4},
      {"control characters ring",
       keys({text("a"),
             {keyTab, KeyCode::plain(1), KeyCode::plain(31), KeyCode::plain(127)},
             text("b")}),
       "ab", 4},
      {"characters the code page lacks ring", keys({text("a"), {keyUnmapped}, text("b")}), "ab", 1},
      {"255 characters, the 256th rings", repeated(KeyCode::plain('x'), 256), x255, 1},
      {"a full line still takes overwrites",
       keys({repeated(KeyCode::plain('x'), 255), {keyHome}, text("ab")}),
       "ab" + std::string(253, 'x'), 0},
      {"a full line refuses inserts",
       keys({repeated(KeyCode::plain('x'), 255), {keyHome, keyIns}, text("a")}), x255, 1},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The bell count is compared exactly, so each case has to start from zero with an empty line
    // and screen.
    fake::reset();
    resetScreen();
    EXPECT_EQ(typeLine(keys({c.script, {keyEnter}})), c.expected);
    EXPECT_EQ(fake::bellCount(), c.bells);
    // Enter is the last key of the script, so an empty queue shows that the entry did not end
    // before it.
    EXPECT_FALSE(fake::keysLeft());
  }
}

// Five letters from column 43 fill columns 43 to 47 and leave the cursor at 48; two Lefts bring it
// to 46. With no Enter in the script the entry is still open when the checks run.
TEST_F(ReadLineTest, EchoesInTheCallersColoursWithTheCursorAtTheInsertionPoint) {
  EXPECT_EQ(test::runUntilKeysEnd([&] {
              typeLine(keys({text("Józsi"_cp), {keyLeft, keyLeft}}));
            }),
            -1);
  EXPECT_EQ(screenText(9, 43, 6), "Józsi ");
  EXPECT_TRUE(test::stretchHasColours(9, 43, 5, Colours{12, 0}));
  EXPECT_EQ(cursorRow(), 9);
  EXPECT_EQ(cursorColumn(), 46);
  EXPECT_TRUE(fake::terminalCursorVisible());
}

// The field runs from the cursor to the end of its row; a longer text scrolls within it, the
// cursor always in the field, and never touches another row.
TEST_F(ReadLineTest, ALongLineScrollsWithinItsRowAndLeavesNothingBehind) {
  std::string name;
  // Neighbouring letters differ, so text scrolled by even one cell too many or too few fails the
  // comparison.
  for (int i = 0; i < 255; ++i) name += static_cast<char>('a' + i % 26);
  // Dots in other colours than the typed text, on the field's row and the rows around it, make a
  // stray write or a cell not given back visible.
  const auto freshDottedScreen = [] {
    fake::reset();
    resetScreen();
    setColor(7, 4);
    for (int row = 17; row <= 19; ++row) {
      moveCursor(row, 1);
      writeText(std::string(80, '.'));
    }
  };
  // Slot 10's field starts at row 18, column 43: 38 cells to the end of the row.
  const std::string dots42(42, '.');
  // With the cursor after the 255th character, the 38 cells show characters 218 to 254, counted
  // from 0, and the last cell holds the cursor over its old dot. 37 Lefts reach character 218 at
  // column 43 without scrolling; the 38th shifts the view to 217. After 100 Backspaces 155
  // characters remain, so the view starts at 118. After Home and 240 Dels 15 remain, followed by
  // 23 dots.
  const struct {
    const char* what;
    Keys script;        // after the 255 characters
    std::string field;  // row 18 from column 43
    int cursorColumn;
  } cases[] = {
      {"typed to the end: its last 37 characters and the cursor", {}, name.substr(218) + ".", 80},
      {"Home: its start", {keyHome}, name.substr(0, 38), 43},
      {"Home, then End", {keyHome, keyEnd}, name.substr(218) + ".", 80},
      {"Left to the field's first cell", repeated(keyLeft, 37), name.substr(218) + ".", 43},
      {"one Left more scrolls", repeated(keyLeft, 38), name.substr(217, 38), 43},
      {"Right from the start to the field's last cell", keys({{keyHome}, repeated(keyRight, 37)}),
       name.substr(0, 38), 80},
      {"one Right more scrolls", keys({{keyHome}, repeated(keyRight, 38)}), name.substr(1, 38), 80},
      {"Backspace pulls the text back in", repeated(keyBackspace, 100), name.substr(118, 37) + ".",
       80},
      {"Del at the start", keys({{keyHome}, repeated(keyDel, 240)}),
       name.substr(240) + std::string(23, '.'), 43},
      {"Esc shows again what lay under it", {keyEsc}, std::string(38, '.'), 43},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    freshDottedScreen();
    EXPECT_EQ(test::runUntilKeysEnd([&] { typeLine(keys({text(name), c.script}), 18, 43); }), -1);
    EXPECT_EQ(test::rowText(17), std::string(80, '.'));
    EXPECT_EQ(test::rowText(19), std::string(80, '.'));
    EXPECT_EQ(test::rowText(18), dots42 + c.field);
    EXPECT_EQ(cursorRow(), 18);
    EXPECT_EQ(cursorColumn(), c.cursorColumn);
  }
  // These two checks need the Esc case to stay last in the table, because they read the screen the
  // loop leaves behind.
  EXPECT_EQ(coloursAt(18, 43), (Colours{7, 4}));  // Esc's field, as it lay
  EXPECT_EQ(coloursAt(18, 42), (Colours{7, 4}));

  // Once the entry ends, every covered cell is as it was.
  freshDottedScreen();
  setColor(12, 0);
  EXPECT_EQ(typeLine(keys({text(name), {keyEnter}}), 18, 43), name);
  for (int row = 17; row <= 19; ++row) EXPECT_EQ(test::rowText(row), std::string(80, '.'));
  // The covered cells get their own colours back, while the current colour stays the caller's 12
  // on 0.
  EXPECT_EQ(coloursAt(18, 80), (Colours{7, 4}));
  EXPECT_EQ(cursorRow(), 19);
  EXPECT_EQ(cursorColumn(), 1);
  EXPECT_EQ(currentForeground(), 12);
  EXPECT_EQ(currentBackground(), 0);
}

// At the screen's last cells the field is short, but the text is as long as anywhere, and
// nothing typed can make the screen scroll.
TEST_F(ReadLineTest, AFieldAtTheScreensLastCellsHoldsTheWholeLine) {
  // A marker on the top row: if the screen scrolled, it would move or vanish.
  moveCursor(1, 1);
  writeText("top");
  EXPECT_EQ(typeLine(keys({text("abcdefghij"), {keyEnter}}), 25, 75), "abcdefghij");
  EXPECT_EQ(fake::bellCount(), 0);
  EXPECT_EQ(screenText(1, 1, 3), "top");

  // Only the fake terminal is reset here; the marker on row 1 must stay for the check below.
  fake::reset();
  EXPECT_EQ(test::runUntilKeysEnd([&] { typeLine(text("abcdefghij"), 25, 75); }), -1);
  // The field has six cells, columns 75 to 80. The cursor takes the last one, leaving room for
  // five of the ten letters.
  EXPECT_EQ(screenText(25, 75, 6), "fghij ");
  EXPECT_EQ(screenText(1, 1, 3), "top");
  EXPECT_EQ(cursorRow(), 25);
  EXPECT_EQ(cursorColumn(), 80);
}

TEST_F(ReadLineTest, TheTextCursorShowsOnlyWhileTheLineIsTyped) {
  typeLine({keyEnter});
  // The visibility is read from the terminal, so the screen is presented before it is checked.
  present();
  EXPECT_FALSE(fake::terminalCursorVisible());
  EXPECT_EQ(cursorRow(), 10);
  EXPECT_EQ(cursorColumn(), 1);
}

}  // namespace
}  // namespace tombi
