#include "help/help_viewer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/table_screen.h"
#include "help/help_markup.h"
#include "play/dice_roller.h"
#include "play/turn.h"
#include "screen/text_screen.h"
#include "support/game_fixture.h"
#include "text/cp437.h"

namespace tombi {
namespace {

using test::Colours;
using test::coloursAt;
using test::screenText;

constexpr KeyCode keySpace = KeyCode::plain(' ');

class HelpViewerTest : public test::GameTest {
 protected:
  // Opens the help and lets it run until the keys are used up; the page it stands on is left
  // on the screen.
  static void openWith(const std::vector<KeyCode>& keys) {
    fake::pressKeys(keys);
    EXPECT_EQ(test::runUntilKeysEnd([] { showHelp(); }), -1);
  }
  static int pageShown() { return charAt(25, 1) - '0'; }
};

const std::string footerKeys = "Tovább: szóköz/Enter/PgDn/↓  Vissza: PgUp/↑  Home/End  Esc";

TEST_F(HelpViewerTest, TheFooterNamesThePageAndEndsInColumn80) {
  for (const int page : {1, 7}) {
    SetUp();
    openWith(page == 1 ? std::vector<KeyCode>{} : std::vector<KeyCode>{keyEnd});
    EXPECT_EQ(test::rowText(25), std::to_string(page) + ". oldal (7 közül)    " + footerKeys);
    EXPECT_TRUE(test::stretchHasColours(25, 1, 18, {3, 0}));
    EXPECT_TRUE(test::stretchHasColours(25, 23, 58, {3, 0}));
    EXPECT_EQ(screenText(25, 80, 1), "c");
  }
}

TEST_F(HelpViewerTest, TheKeysTurnThePages) {
  const struct {
    std::vector<KeyCode> keys;
    int page;
  } cases[] = {
      {{keyDown}, 2},
      {{keyPgDn}, 2},
      {{keyEnter}, 2},
      {{keySpace}, 2},
      {{keyDown, keyDown, keyDown, keyDown, keyDown, keyDown}, 7},
      {{keyEnd}, 7},
      {{keyEnd, keyUp}, 6},
      {{keyEnd, keyPgUp}, 6},
      {{keyEnd, keyUp, keyUp, keyUp, keyUp, keyUp, keyUp}, 1},
      {{keyDown, keyDown, keyDown, keyDown, keyHome}, 1},
      {{keyF1, keyLeft, keyTab, KeyCode::plain('x')}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(test::keyNames(c.keys));
    SetUp();
    openWith(c.keys);
    EXPECT_EQ(pageShown(), c.page);
  }
}

// A key that cannot turn the page neither redraws it nor throws away the keys behind it:
// the key that arrives together with it is still taken.
TEST_F(HelpViewerTest, KeysThatChangeNothingLeaveThePageAndTheKeysAfterThem) {
  const struct {
    std::vector<KeyCode> toPage;
    KeyCode idle;
    KeyCode after;
    int page;
  } cases[] = {
      {{}, keyUp, keyDown, 2},
      {{}, keyPgUp, keyDown, 2},
      {{}, keyHome, keyDown, 2},
      {{keyEnd}, keyDown, keyUp, 6},
      {{keyEnd}, keyPgDn, keyUp, 6},
      {{keyEnd}, keyEnter, keyUp, 6},
      {{keyEnd}, keySpace, keyUp, 6},
      {{keyEnd}, keyEnd, keyUp, 6},
      {{}, KeyCode::plain('q'), keyDown, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(test::keyNames(test::keys({c.toPage, {c.idle, c.after}})));
    SetUp();
    fake::pressKeys(c.toPage);
    fake::pressKeysTogether({c.idle, c.after});
    EXPECT_EQ(test::runUntilKeysEnd([] { showHelp(); }), -1);
    EXPECT_EQ(pageShown(), c.page);
  }
}

TEST_F(HelpViewerTest, KeysTypedBeforeAPageIsShownAreDropped) {
  fake::typeAhead({keyEnd});
  fake::pressKeys({keyDown});
  EXPECT_EQ(test::runUntilKeysEnd([] { showHelp(); }), -1);
  EXPECT_EQ(pageShown(), 2);
}

TEST_F(HelpViewerTest, EveryPageStartsOnAClearedScreenFromRow2) {
  // Leftovers of the page before must not show through the shorter page 3.
  openWith({keyDown, keyDown});
  EXPECT_EQ(test::rowText(1), std::string(80, ' '));
  EXPECT_NE(charAt(2, 1), ' ');
  for (int row = 9; row <= 24; ++row) EXPECT_EQ(test::rowText(row), std::string(80, ' ')) << row;
  EXPECT_EQ(helpRow, 9);
}

TEST_F(HelpViewerTest, Page4ShowsTheDieInEachOfItsThreeColours) {
  openWith({keyEnd, keyUp, keyUp, keyUp});
  ASSERT_EQ(pageShown(), 4);
  const Colours body[] = {{6, 7}, {8, 0}, {8, 7}};
  for (int s = 1; s <= 3; ++s) {
    const int top = 4 * s + 8;
    for (int line = 1; line <= 4; ++line) {
      EXPECT_EQ(screenText(top + line - 1, 1, 7), cp437ToUtf8(helpDiceArt[line - 1].substr(40, 7)));
      const Colours expected = line < 4 ? body[s - 1] : Colours{body[s - 1].foreground, 0};
      EXPECT_TRUE(test::stretchHasColours(top + line - 1, 1, 7, expected)) << s << "/" << line;
    }
    EXPECT_EQ(screenText(top, 8, 2), "  ");
  }
}

TEST_F(HelpViewerTest, WhileOpenTheTableHasOneColumnForJatekos) {
  // Seen from inside the help, at the wait for its first key.
  static GameState whileOpen;
  fake::onEveryWait([] { whileOpen = game; });
  openWith({});
  EXPECT_EQ(screenText(10, 11, 7), "Játékos");
  EXPECT_EQ(screenText(21, 13, 3), "═══");
  EXPECT_NE(screenText(21, 20, 3), "═══");  // no second column
  EXPECT_EQ(whileOpen.playerNames[1], "Játékos"_cp);
  EXPECT_EQ(whileOpen.playerNames[2], "Mazsola");
}

// Any screen at all, every cell different: Esc gives back each cell and colour, and the
// player of slot 1 his own name.
TEST_F(HelpViewerTest, EscGivesBackTheScreenAndTheBorrowedState) {
  for (int row = 1; row <= screenRows; ++row) {
    setColor(row % 16, (row * 5) % 16);
    moveCursor(row, 1);
    for (int column = 1; column <= screenColumns; ++column) {
      const char c = static_cast<char>((row * 80 + column) % 256);
      writeText(std::string_view(&c, 1));
    }
  }
  const ScreenGrid before = screenGrid();
  setColor(12, 4);
  fake::pressKeys({keyDown, keyEnd, keyUp, keyEsc});
  showHelp();
  EXPECT_TRUE(screenGrid() == before);
  EXPECT_EQ(game.playerNames[1], "Bodza");
  EXPECT_EQ(currentForeground(), 7);
  EXPECT_EQ(currentBackground(), 0);
  EXPECT_FALSE(fake::keysLeft());
}

// F1 in the dice phase of a game, with entries in slot 1's column.
class HelpDuringAGameTest : public test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    setRollPacing(false);
    startGameSheet();
    game.scoreSheet[6][1] = 18;
    game.scoreSheet[8][1] = 0;
    game.scoreSheet[totalRow][1] = 18;
    game.scoreSheet[6][2] = 24;
    game.scoreSheet[totalRow][2] = 24;
    drawTableScreen();
    game.currentPlayer = 1;
  }
  static void playUntilKeysEnd(const std::vector<KeyCode>& keys) {
    fake::pressKeys(keys);
    EXPECT_EQ(test::runUntilKeysEnd(playTurn), -1);
  }
};

TEST_F(HelpDuringAGameTest, TheSampleShowsSlot1UnderJatekosAndEscLeavesThePlayScreenAsItWas) {
  playUntilKeysEnd({});
  const ScreenGrid before = screenGrid();

  for (const int page : {1, 2}) {
    SetUp();
    playUntilKeysEnd(page == 1 ? std::vector<KeyCode>{keyF1}
                               : std::vector<KeyCode>{keyF1, keyDown});
    ASSERT_EQ(charAt(25, 1), '0' + page);
    EXPECT_EQ(screenText(10, 11, 7), "Játékos");
    EXPECT_EQ(screenText(16, 13, 3), " 18");
    EXPECT_EQ(screenText(18, 13, 3), "───");
    EXPECT_EQ(screenText(22, 13, 3), " 18");
    // One column only, and no status line under it.
    EXPECT_EQ(coloursAt(10, 18), (Colours{7, 0}));
    EXPECT_EQ(test::screenDump().find("Mazsola"), std::string::npos);
    EXPECT_EQ(screenText(23, 1, 17), std::string(17, ' '));
    EXPECT_TRUE(test::stretchHasColours(23, 1, 17, {7, 0}));
  }

  SetUp();
  playUntilKeysEnd({keyF1, keyDown, keyEnd, keyEsc});
  EXPECT_TRUE(screenGrid() == before) << test::screenDump();
  EXPECT_EQ(game.playerNames[1], "Bodza");
  EXPECT_EQ(screenText(10, 11, 5), "Bodza");
}

// S (s or S) opens the rules wherever F1 does, for the terminals that keep F1 for their own
// help: in the dice phase and in the row choice; Esc gives the turn back as it was.
TEST_F(HelpDuringAGameTest, SOpensTheRulesWhereF1Does) {
  const std::vector<KeyCode> openers{keyF1, KeyCode::plain('s'), KeyCode::plain('S')};
  for (const bool onTable : {false, true}) {
    SetUp();
    playUntilKeysEnd(onTable ? std::vector<KeyCode>{keyTab} : std::vector<KeyCode>{});
    const ScreenGrid before = screenGrid();
    for (const KeyCode opener : openers) {
      SCOPED_TRACE(std::to_string(opener.character) + (onTable ? " in the table" : " on the dice"));
      SetUp();
      std::vector<KeyCode> keys{opener};
      if (onTable) keys.insert(keys.begin(), keyTab);
      playUntilKeysEnd(keys);
      EXPECT_EQ(screenText(25, 1, 18), "1. oldal (7 közül)");
      SetUp();
      keys.push_back(keyEsc);
      playUntilKeysEnd(keys);
      EXPECT_TRUE(screenGrid() == before) << test::screenDump();
    }
  }
}

}  // namespace
}  // namespace tombi
