/*
 * Drives the player list editor with scripted keys and checks both the roster it leaves in the
 * shared game state and the lines it draws. A test queues its keys, runs the editor until it
 * returns or the keys run out, then reads names, count and computer marks from game, and text and
 * colours from the screen. While the editor waits, the count takes in the free slot on offer, and
 * Esc takes it out again: the start-up roster gives 3 in an open visit and 2 after it. The roster
 * carries over between visits unless a test restores it with startUp.
 */
#include "players/player_list.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "drawing/table_screen.h"
#include "play/dice_roller.h"
#include "rules/scoring.h"
#include "screen/text_screen.h"
#include "shell/main_loop.h"
#include "shell/main_menu.h"
#include "support/game_fixture.h"
#include "text/cp437.h"

namespace tombi {
namespace {

using fake::queueRoll;

using test::Colours;
using test::hotkey;
using test::Keys;
using test::keys;
using test::rowText;
using test::screenText;

// Enter on the highlighted slot, the name, Enter.
Keys name(std::string_view cp437) {
  // Works on whichever slot is highlighted, so the script has to move there first. The text must
  // already be CP437; accented names go through utf8ToCp437 before they get here.
  return keys({{keyEnter}, fake::textKeys(cp437), {keyEnter}});
}
// The first Enter opens an entry that starts blank instead of offering the old name, so the second
// Enter stores an empty name.
const Keys emptySlot{keyEnter, keyEnter};

// The tests rely on one layout: slot n is drawn in row n + 8, its label from column 30 and its
// name in columns 43 to 49. Every visit starts with the highlight on slot 1, so one Up wraps to
// the last selectable slot, which is the free one if there is any.
class PlayerListTest : public test::GameTest {
 protected:
  // Runs one visit of the editor; true when it was closed with Esc, false when it was
  // still waiting for a key when the script ran out.
  bool edit(const Keys& script) {
    fake::pressKeys(script);
    // The runner gives -2 when the editor returned by itself and -1 when it still wanted a key.
    // Tests that look at the drawn list need the second outcome, because leaving with Esc blanks
    // it.
    return test::runUntilKeysEnd([] { editPlayerList(); }) == -2;
  }

  // Slots count from 1. Only as many slots as there are names are overwritten, and playerCount is
  // not touched, so callers set it themselves.
  void nameSlots(std::initializer_list<std::string_view> names) {
    int slot = 1;
    for (const std::string_view n : names) game.playerNames[slot++] = std::string(n);
  }

  // The slot whose line is drawn highlighted, 0 when none is.
  static int highlightedSlot() {
    int found = 0;
    for (int slot = 1; slot <= 10; ++slot) {
      // All twenty columns must be in the highlight colours, 12 on 1; the other lines are 12 on 0.
      // A line highlighted only in part therefore does not count.
      if (test::stretchHasColours(slot + 8, 30, 20, Colours{12, 1})) {
        EXPECT_EQ(found, 0) << "two highlighted lines";
        found = slot;
      }
    }
    // With two highlighted lines the check in the loop has already failed the test, and the lower
    // line is the one returned.
    return found;
  }
};

TEST_F(PlayerListTest, TheStartUpRosterShowsBothNamesAndAFreeThirdSlot) {
  EXPECT_FALSE(edit({}));
  EXPECT_EQ(screenText(9, 30, 20), " 1. játékos: Bodza  ");
  EXPECT_EQ(screenText(10, 30, 20), " 2. játékos: Mazsola");
  EXPECT_EQ(screenText(11, 30, 20), " 3. játékos:        ");
  EXPECT_EQ(screenText(18, 30, 20), "10. játékos:        ");
  EXPECT_EQ(highlightedSlot(), 1);
  for (int slot = 2; slot <= 10; ++slot) {
    EXPECT_TRUE(test::stretchHasColours(slot + 8, 30, 20, Colours{12, 0})) << slot;
  }
  // The rows directly above slot 1 and below slot 10 stay blank.
  for (const int row : {8, 19}) EXPECT_EQ(rowText(row), std::string(80, ' '));
  // The 47 characters of help text start at column 30, in line with the list; 29 blanks before and
  // 4 after make up the full 80 columns.
  EXPECT_EQ(screenText(20, 1, 80), std::string(29, ' ') +
                                       "Enter név  F2 gép→közép→kezdô→ember  Esc vissza" +
                                       std::string(4, ' '));
  EXPECT_TRUE(test::stretchHasColours(8, 1, 80, Colours{12, 0}));
  // Two names and the free third slot: the count covers the slot on offer as long as the editor is
  // open.
  EXPECT_EQ(game.playerCount, 3);
}

TEST_F(PlayerListTest, TheHighlightWrapsOverTheSelectableSlots) {
  const struct {
    const char* what;
    Keys script;
    int slot;
  } cases[] = {
      {"Up from slot 1 to the free slot", {keyUp}, 3},
      {"Down from the free slot to slot 1", {keyUp, keyDown}, 1},
      {"Down twice", {keyDown, keyDown}, 3},
      {"Down three times", {keyDown, keyDown, keyDown}, 1},
      {"keys of no use do nothing",
       {keyDown, keyF1, keyTab, keyLeft, keyPgDn, KeyCode::plain('x'), keyUnmapped},
       2},
  };
  // Two names make slots 1 to 3 selectable, so Up from 1 gives 3 and a third Down comes back to 1.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fake::reset();
    resetScreen();
    startUp();
    EXPECT_FALSE(edit(c.script));
    EXPECT_EQ(highlightedSlot(), c.slot);
  }
}

TEST_F(PlayerListTest, LeavingAtOnceKeepsTheRoster) {
  EXPECT_TRUE(edit({keyEsc}));
  EXPECT_EQ(game.playerCount, 2);
  EXPECT_EQ(game.playerNames[1], "Bodza");
  EXPECT_EQ(game.playerNames[2], "Mazsola");
  // Leaving blanks the list and the help line in row 20, over the full width.
  for (int row = 8; row <= 20; ++row) EXPECT_EQ(rowText(row), std::string(80, ' ')) << row;
  EXPECT_TRUE(test::stretchHasColours(14, 1, 80, Colours{12, 0}));
}

TEST_F(PlayerListTest, ANameInTheFreeSlotOpensTheNextOne) {
  // Up wraps from slot 1 to the free slot 3. Storing the name moves the highlight on to slot 4,
  // which has just opened.
  EXPECT_FALSE(edit(keys({{keyUp}, name("Cili")})));
  EXPECT_EQ(highlightedSlot(), 4);
  EXPECT_EQ(game.playerCount, 4);
  EXPECT_EQ(screenText(11, 30, 20), " 3. játékos: Cili   ");

  // The first visit ran out of keys, so the count was still 4 with the free slot in it. Leaving
  // the second one with Esc brings it down to the three named players, even with the highlight on
  // the free slot.
  fake::reset();
  EXPECT_TRUE(edit({keyDown, keyDown, keyDown, keyEsc}));
  EXPECT_EQ(game.playerCount, 3);
  EXPECT_EQ(game.playerNames[3], "Cili");
}

TEST_F(PlayerListTest, TenNamesLeaveNoFreeSlot) {
  Keys script{keyUp};
  // Each stored name moves the highlight to the next slot, so no arrow keys are needed in between.
  // The names run from 'A' + 3, which is D, to 'A' + 10, which is K.
  for (int slot = 3; slot <= 10; ++slot) script = keys({script, name(std::string(1, 'A' + slot))});
  EXPECT_FALSE(edit(script));
  // The name typed into slot 10 leaves the highlight there.
  EXPECT_EQ(highlightedSlot(), 10);
  EXPECT_EQ(game.playerCount, 10);
  EXPECT_EQ(screenText(18, 30, 20), "10. játékos: K      ");

  fake::reset();
  // With all ten slots named the wrap goes between 1 and 10: Up from slot 1 lands on 10, and Down
  // from there on 1.
  EXPECT_FALSE(edit({keyUp}));
  EXPECT_EQ(highlightedSlot(), 10);
  fake::reset();
  EXPECT_FALSE(edit({keyUp, keyDown}));
  EXPECT_EQ(highlightedSlot(), 1);

  fake::reset();
  EXPECT_TRUE(edit(keys({{keyUp}, name("Tizedik"), {keyEsc}})));
  // No free slot was counted, so Esc has nothing to take off and the count stays at 10.
  EXPECT_EQ(game.playerCount, 10);
  EXPECT_EQ(game.playerNames[10], "Tizedik");
}

TEST_F(PlayerListTest, EmptyingANameAtTheEndRemovesThePlayerButInTheMiddleKeepsIt) {
  EXPECT_TRUE(edit(keys({{keyDown}, emptySlot, {keyEsc}})));
  EXPECT_EQ(game.playerCount, 1);
  EXPECT_EQ(game.playerNames[1], "Bodza");
  EXPECT_EQ(game.playerNames[2], "");

  startUp();
  // Slot 1 is emptied while slot 2 still has a name. The count reaches to the last named slot, so
  // it stays 2 and Mazsola is not moved up.
  EXPECT_TRUE(edit(keys({emptySlot, {keyEsc}})));
  EXPECT_EQ(game.playerCount, 2);
  EXPECT_EQ(game.playerNames[1], "");
  EXPECT_EQ(game.playerNames[2], "Mazsola");
}

TEST_F(PlayerListTest, TheHighlightStaysOnAnEmptiedSlotBeyondTheSelectableRange) {
  nameSlots({"Bodza", "Mazsola", "Cili"});
  game.playerCount = 3;
  // Slot 2 emptied first; emptying slot 3 then leaves only slot 1, so slots 1 and 2 are
  // selectable while the highlight is on slot 3.
  EXPECT_FALSE(edit(keys({{keyDown}, emptySlot, {keyDown}, emptySlot})));
  EXPECT_EQ(highlightedSlot(), 3);
  EXPECT_EQ(game.playerCount, 2);

  // The visit before emptied two of the three names, so names and count are set again before the
  // same keys are played with one more Down.
  fake::reset();
  nameSlots({"Bodza", "Mazsola", "Cili"});
  game.playerCount = 3;
  EXPECT_FALSE(edit(keys({{keyDown}, emptySlot, {keyDown}, emptySlot, {keyDown}})));
  // Down from slot 3, outside the selectable slots 1 and 2, goes to slot 1 and not on to slot 4.
  EXPECT_EQ(highlightedSlot(), 1);
}

TEST_F(PlayerListTest, NamesAreStoredAsTypedAndShownCutToSeven) {
  const std::string longName(255, 'w');
  const struct {
    const char* what;
    std::string typed;
    std::string shown;
  } cases[] = {
      {"long name", "Kovács Benedek", "Kovács "},
      {"blanks only", "   ", "       "},
      {"blanks around", " Bé ", " Bé    "},
      {"255 characters", longName, "wwwwwww"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fake::reset();
    resetScreen();
    startUp();
    // The game keeps names in CP437, one byte to a column, so the stored name is compared with the
    // converted text and not with the UTF-8 literal.
    const std::string typed = utf8ToCp437(c.typed);
    EXPECT_FALSE(edit(keys({{keyUp}, name(typed)})));
    EXPECT_EQ(game.playerNames[3], typed);
    // The label " 1. játékos: " takes 13 columns from column 30, which puts the name at column 43.
    // Shorter names are filled with blanks to seven columns.
    EXPECT_EQ(screenText(11, 43, 7), c.shown);
    // The next slot opened and its line is whole again after the redraw.
    EXPECT_EQ(highlightedSlot(), 4);
    EXPECT_EQ(screenText(12, 30, 20), " 4. játékos:        ");
    EXPECT_EQ(game.playerCount, 4);
  }
}

TEST_F(PlayerListTest, ALongNameInSlotTenLeavesNothingBelowTheList) {
  Keys script{keyUp};
  for (int slot = 3; slot <= 9; ++slot) script = keys({script, name("x")});
  EXPECT_TRUE(edit(keys({script, name(std::string(255, 'w')), {keyEsc}})));
  EXPECT_EQ(game.playerNames[10], std::string(255, 'w'));
  // Drawn whole from column 43, the name would fill the 38 columns left in row 18 and run on
  // through rows 19 to 21. Those rows have to be as blank as the list itself after leaving.
  for (int row = 8; row <= 25; ++row) EXPECT_EQ(rowText(row), std::string(80, ' ')) << row;
}

// While a long name is typed into slot 1, the entry keeps to slot 1's line: the lines of
// slots 2 to 4 and the start of its own line stay as they were.
TEST_F(PlayerListTest, TypingALongNameKeepsToItsLine) {
  const std::string longName(255, 'w');
  // A visit without keys leaves the editor's picture on the screen, and the rows copied from it
  // are what the second visit is compared with.
  EXPECT_FALSE(edit({}));
  std::vector<std::string> before;
  for (int row = 8; row <= 25; ++row) before.push_back(rowText(row));
  fake::reset();
  EXPECT_FALSE(edit(keys({{keyEnter}, fake::textKeys(longName)})));
  for (int row = 8; row <= 25; ++row) {
    if (row == 9) continue;
    EXPECT_EQ(rowText(row), before[static_cast<std::size_t>(row - 8)]) << row;
  }
  EXPECT_EQ(screenText(9, 30, 13), " 1. játékos: ");
  // Columns 43 to 80 are 38 cells: 37 letters of the 255 are shown and column 80 stays blank.
  EXPECT_EQ(screenText(9, 43, 38), std::string(37, 'w') + " ");
}

TEST_F(PlayerListTest, EscInTheEntryClearsTheTextAndEnterThenEmptiesTheSlot) {
  // The first Esc belongs to the entry and only clears "abc". Enter then stores the empty text,
  // and the second Esc closes the editor.
  EXPECT_TRUE(edit(keys({{keyEnter}, fake::textKeys("abc"), {keyEsc, keyEnter, keyEsc}})));
  EXPECT_EQ(game.playerNames[1], "");
  EXPECT_EQ(game.playerCount, 2);
}

TEST_F(PlayerListTest, SpaceAlsoStartsTheEntryAndTheOldNameIsNotOffered) {
  EXPECT_FALSE(edit(keys({{KeyCode::plain(' ')}, fake::textKeys("Z")})));
  // The name field shows just the typed letter, with nothing left of Bodza behind it. The entry is
  // still open here, which is why the cursor is visible.
  EXPECT_EQ(screenText(9, 43, 7), "Z      ");
  EXPECT_TRUE(fake::terminalCursorVisible());
  fake::reset();
  EXPECT_FALSE(edit({KeyCode::plain(' '), KeyCode::plain('Z'), keyEnter}));
  EXPECT_EQ(game.playerNames[1], "Z");
  EXPECT_EQ(highlightedSlot(), 2);
  EXPECT_FALSE(fake::terminalCursorVisible());
}

TEST_F(PlayerListTest, TheCountFallsToOneAndThenToNoPlayers) {
  EXPECT_TRUE(edit(keys({{keyDown}, emptySlot, {keyUp}, emptySlot, {keyEsc}})));
  // Both names are gone, yet this visit leaves a count of 1; the next brings it to 0, and one more
  // must not take it lower.
  EXPECT_EQ(game.playerCount, 1);
  EXPECT_TRUE(edit({keyEsc}));
  EXPECT_EQ(game.playerCount, 0);
  EXPECT_TRUE(edit({keyEsc}));
  EXPECT_EQ(game.playerCount, 0);
}

TEST_F(PlayerListTest, AnEmptyRosterOffersSlotOneOnly) {
  nameSlots({"", ""});
  game.playerCount = 0;
  const struct {
    Keys script;
    int slot;
  } cases[] = {{{}, 1}, {{keyUp}, 1}, {{keyDown}, 1}, {{keyUp, keyUp, keyDown}, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(test::keyNames(c.script));
    fake::reset();
    EXPECT_FALSE(edit(c.script));
    EXPECT_EQ(highlightedSlot(), 1);
    // The one free slot is counted while the editor waits, and with a single selectable slot both
    // arrows lead back to it.
    EXPECT_EQ(game.playerCount, 1);
    // The visit ended without Esc, so the free slot is still counted and has to be taken out by
    // hand for the next case.
    game.playerCount = 0;
  }
  fake::reset();
  EXPECT_TRUE(edit({keyUp, keyEsc}));
  EXPECT_EQ(game.playerCount, 0);

  EXPECT_TRUE(edit(keys({name("Cili"), {keyEsc}})));
  EXPECT_EQ(game.playerCount, 1);
  EXPECT_EQ(game.playerNames[1], "Cili");
}

TEST_F(PlayerListTest, KeysTypedAheadAreDiscardedAndTheBannerMovesWhileItWaits) {
  // The cell at column 1 of row 23 is set to colours 0 on 0 beforehand, so a different colour
  // afterwards shows that the banner moved during the wait.
  setColor(0, 0);
  moveCursor(1, 23);
  writeText("\xDC");
  fake::typeAhead({keyDown, keyDown});
  EXPECT_FALSE(edit({}));
  // Had the two Downs typed ahead been taken, the highlight would be on slot 3.
  EXPECT_EQ(highlightedSlot(), 1);
  EXPECT_NE(test::coloursAt(1, 23), (Colours{0, 0}));
  EXPECT_NE(game.bannerPhase, 0);
}

TEST_F(PlayerListTest, TheMenuOpensTheEditorAndComesBackOnItsItem) {
  // Two Downs and Enter open the editor from the menu. The Up after them is already the editor's
  // and wraps to the free slot 3.
  fake::pressKeys(keys({{keyDown, keyDown, keyEnter, keyUp}, name("Cili"), {keyEsc}}));
  EXPECT_EQ(test::runUntilKeysEnd([] { mainMenu(); }), -1);
  EXPECT_EQ(game.playerNames[3], "Cili");
  EXPECT_EQ(game.playerCount, 3);
  EXPECT_EQ(screenText(14, 30, 20), "A játékosok megadása");
  EXPECT_TRUE(test::stretchHasColours(14, 30, 20, Colours{12, 1}));
  EXPECT_EQ(screenText(10, 30, 20), "       Játék        ");
  // Row 9 held slot 1's line in the editor; the menu has nothing there, so it must be blank again.
  EXPECT_EQ(screenText(9, 30, 20), std::string(20, ' '));
}

TEST_F(PlayerListTest, TheNextGameIsPlayedWithTheEditedRoster) {
  setRollPacing(false);
  // Slot 2 renamed, slot 3 added; the menu then starts the game from item 3.
  Keys script = keys({{keyDown, keyDown, keyEnter, keyDown},
                      name(utf8ToCp437("Kovács Benedek")),
                      name(utf8ToCp437("Józsi")),
                      {keyEsc, keyUp, keyUp, keyEnter}});
  // Every player writes the round's own row at once; the second always rolls five sixes.
  for (int round = 1; round <= 10; ++round) {
    // Rolls are handed out in the order they were queued, so this nesting has to match the order
    // of play: in each round slot 1, then 2, then 3.
    for (int slot = 1; slot <= 3; ++slot) {
      queueRoll(slot == 2 ? std::vector<int>{6, 6, 6, 6, 6} : std::vector<int>{1, 2, 3, 4, 6});
      script = keys({script, {keyDown, hotkey(round), keyEnter}});
    }
  }
  fake::pressKeys(script);
  // The closing display is still waiting when the keys run out.
  EXPECT_EQ(test::runUntilKeysEnd([] { mainLoopPass(); }), -1);

  EXPECT_EQ(game.playerCount, 3);
  // Ten rounds were played, and the number has moved one past the last.
  EXPECT_EQ(game.roundNumber, 11);
  EXPECT_EQ(screenText(10, nameBoxColumn(1), 7), "Bodza  ");
  EXPECT_EQ(screenText(10, nameBoxColumn(2), 7), "Kovács ");
  EXPECT_EQ(screenText(10, nameBoxColumn(3), 7), "Józsi  ");
  EXPECT_EQ(screenText(10, nameBoxColumn(4), 7), "       ");
  // The roll 1 2 3 4 6 brings 1 + 2 + 3 + 4 + 0 + 6 = 16 in rows 1 to 6 and nothing in rows 7 to
  // 10.
  EXPECT_EQ(game.scoreSheet[totalRow][1], 16);
  EXPECT_EQ(game.scoreSheet[totalRow][2], 100);
  EXPECT_EQ(game.scoreSheet[totalRow][3], 16);
  // Nobody plays in column 4, so its total keeps the -1 of an unwritten cell.
  EXPECT_EQ(game.scoreSheet[totalRow][4], -1);
  // The winners line names the player whole.
  EXPECT_EQ(screenText(25, 1, 37), "A játékot Kovács Benedek nyerte.     ") << test::screenDump();
}

// --- computer players -------------------------------------------------------------------

const KeyCode keyF2 = keyFunction(2);

// marksAfter is read at every index of namesAfter, so it must be at least as long. The text in
// what also becomes the test's name, so it has to stay different from the others once everything
// but letters and digits is dropped.
struct ComputerCase {
  const char* what;
  std::vector<std::string> names;  // the roster before the visit, "" an empty slot
  Keys script;
  std::vector<std::string> namesAfter;
  std::vector<std::string> marksAfter;  // "" for a person
  int highlightAfter;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing case by its description
// instead of its raw bytes.
void PrintTo(const ComputerCase& c, std::ostream* out) {
  *out << c.what;
}

class ComputerSlotTest : public PlayerListTest,
                         public ::testing::WithParamInterface<ComputerCase> {};

TEST_P(ComputerSlotTest, F2CyclesTheSlotThroughPersonAndTheComputersLevels) {
  const ComputerCase& c = GetParam();
  // The start-up names have to go first, since a case may give fewer names than that. playerCount
  // is not set here: with nine names given, a single Up must still reach slot 10.
  for (int slot = 1; slot <= 10; ++slot) game.playerNames[slot].clear();
  for (std::size_t i = 0; i < c.names.size(); ++i) {
    game.playerNames[static_cast<int>(i) + 1] = utf8ToCp437(c.names[i]);
  }
  EXPECT_FALSE(edit(c.script));
  for (std::size_t i = 0; i < c.namesAfter.size(); ++i) {
    const int slot = static_cast<int>(i) + 1;
    EXPECT_EQ(cp437ToUtf8(game.playerNames[slot]), c.namesAfter[i]) << slot;
    const std::string& mark = c.marksAfter[i];
    EXPECT_EQ(game.computerPlayer[slot], !mark.empty()) << slot;
    // The mark from column 51 of a computer's line, nothing there for a person.
    std::string shown = mark.empty() ? "" : " " + mark;
    // The width is taken from the CP437 form, one byte to a column. " közép" is 6 bytes there and
    // needs no filling, but 8 in UTF-8, where the unsigned 6 - 8 would wrap to a huge length.
    shown += std::string(6 - utf8ToCp437(shown).size(), ' ');
    EXPECT_EQ(screenText(slot + 8, 50, 6), shown) << slot;
  }
  EXPECT_EQ(highlightedSlot(), c.highlightAfter);
}

// F2 on the free slot names it and moves the highlight on, so cases that go on changing that slot
// press Up first. With Gép and Gép 2 taken, two F2 presses therefore fill slots 3 and 4 instead of
// raising slot 3 twice. At slot 10 there is nowhere to move, so three presses in a row all act on
// it. Its name loses the blank, as "Kezdô 10" would need eight columns. Names the editor gave
// change with the level and vanish with the mark; names already there are kept.
INSTANTIATE_TEST_SUITE_P(
    Editor, ComputerSlotTest,
    ::testing::Values(ComputerCase{"a named slot only changes hands",
                                   {"Bodza", "Mazsola"},
                                   {keyF2},
                                   {"Bodza", "Mazsola"},
                                   {"gép", ""},
                                   1},
                      ComputerCase{"then the middle level",
                                   {"Bodza", "Mazsola"},
                                   {keyF2, keyF2},
                                   {"Bodza", "Mazsola"},
                                   {"közép", ""},
                                   1},
                      ComputerCase{"then the beginner",
                                   {"Bodza", "Mazsola"},
                                   {keyF2, keyF2, keyF2},
                                   {"Bodza", "Mazsola"},
                                   {"kezdô", ""},
                                   1},
                      ComputerCase{"and back again",
                                   {"Bodza", "Mazsola"},
                                   {keyF2, keyF2, keyF2, keyF2},
                                   {"Bodza", "Mazsola"},
                                   {"", ""},
                                   1},
                      ComputerCase{"the free slot is named Gép and the next one opens",
                                   {"Bodza", "Mazsola"},
                                   {keyUp, keyF2},
                                   {"Bodza", "Mazsola", "Gép", ""},
                                   {"", "", "gép", ""},
                                   4},
                      ComputerCase{"taken names give Gép 3, then Gép 4",
                                   {"Gép", "Gép 2"},
                                   {keyUp, keyF2, keyF2},
                                   {"Gép", "Gép 2", "Gép 3", "Gép 4"},
                                   {"", "", "gép", "gép"},
                                   5},
                      ComputerCase{"a default name follows F2 and goes with it",
                                   {"Bodza"},
                                   {keyDown, keyF2, keyUp, keyF2, keyF2},
                                   {"Bodza", "Kezdô", ""},
                                   {"", "kezdô", ""},
                                   2},
                      ComputerCase{"the middle one's default name",
                                   {"Bodza", "Közép"},
                                   {keyUp, keyF2, keyUp, keyF2},
                                   {"Bodza", "Közép", "Közép 2", ""},
                                   {"", "", "közép", ""},
                                   3},
                      ComputerCase{"back to a person the slot is free",
                                   {"Bodza"},
                                   keys({{keyDown, keyF2, keyUp, keyF2, keyF2, keyF2}}),
                                   {"Bodza", ""},
                                   {"", ""},
                                   2},
                      ComputerCase{"a typed look-alike stays as typed",
                                   {"Bodza", "Gép 2"},
                                   {keyDown, keyF2, keyF2},
                                   {"Bodza", "Gép 2"},
                                   {"", "közép"},
                                   2},
                      ComputerCase{"the tenth of a strength in seven columns",
                                   {"Kezdô", "Kezdô 2", "Kezdô 3", "Kezdô 4", "Kezdô 5", "Kezdô 6",
                                    "Kezdô 7", "Kezdô 8", "Kezdô 9"},
                                   {keyUp, keyF2, keyF2, keyF2},
                                   {"Kezdô", "Kezdô 2", "Kezdô 3", "Kezdô 4", "Kezdô 5", "Kezdô 6",
                                    "Kezdô 7", "Kezdô 8", "Kezdô 9", "Kezdô10"},
                                   {"", "", "", "", "", "", "", "", "", "kezdô"},
                                   10},
                      ComputerCase{"a new name keeps the mark",
                                   {"Bodza", "Mazsola"},
                                   keys({{keyF2}, {keyF2}, name("Kata")}),
                                   {"Kata", "Mazsola"},
                                   {"közép", ""},
                                   2},
                      ComputerCase{"an emptied name loses it",
                                   {"Bodza", "Mazsola"},
                                   keys({{keyF2}, emptySlot}),
                                   {"", "Mazsola"},
                                   {"", ""},
                                   1}),
    [](const ::testing::TestParamInfo<ComputerCase>& param) {
      std::string testName;
      for (const char ch : std::string_view(param.param.what)) {
        // GoogleTest takes only letters, digits and underscores in a test name, so blanks, commas
        // and the bytes of accented letters are left out: "Gép" becomes "Gp". The cast is needed
        // because isalnum is undefined for negative values.
        if (std::isalnum(static_cast<unsigned char>(ch))) testName += ch;
      }
      return testName;
    });

// The highlighted computer's line carries the mark in the line's own colours.
TEST_F(PlayerListTest, AComputerLineIsHighlightedWithItsMark) {
  game.computerPlayer[1] = true;
  EXPECT_FALSE(edit({}));
  // The highlight is 24 columns wide here: the usual 20, a blank and the three letters of the
  // mark.
  EXPECT_TRUE(test::stretchHasColours(9, 30, 24, Colours{12, 1}));
  EXPECT_EQ(screenText(9, 30, 24), " 1. játékos: Bodza   gép");
  // The same columns beside slot 2, a person, keep the plain colours.
  EXPECT_TRUE(test::stretchHasColours(10, 50, 4, Colours{12, 0}));
}

}  // namespace
}  // namespace tombi
