#include "shell/main_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/table_screen.h"
#include "play/dice_roller.h"
#include "rules/scoring.h"
#include "support/game_fixture.h"
#include "text/right_aligned.h"

namespace tombi {
namespace {

using fake::queueRoll;

using test::ch;
using test::Colours;
using test::hotkey;
using test::paddedRow;
using test::rowText;
using test::screenDump;
using test::screenText;
using test::stretchHasColours;

// Every player writes the round's own row at once: row 1 in round 1, tombi in round 10.
std::vector<KeyCode> tenRounds(int players) {
  std::vector<KeyCode> keys;
  for (int round = 1; round <= 10; ++round) {
    for (int player = 1; player <= players; ++player) {
      keys.insert(keys.end(), {keyDown, hotkey(round), keyEnter});
    }
  }
  return keys;
}

class GameFlowTest : public test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    setRollPacing(false);
  }

  // Menu, game and closing display, the keys ending with the one that leaves it.
  static void playPass(const std::vector<KeyCode>& keys) {
    fake::pressKeys(keys);
    mainLoopPass();
    EXPECT_FALSE(fake::keysLeft());
  }
};

TEST_F(GameFlowTest, OnePlayerPlaysTenTurnsAndIsAnnounced) {
  game.playerCount = 1;
  std::vector<KeyCode> keys{keyEnter};
  const std::vector<KeyCode> game10 = tenRounds(1);
  keys.insert(keys.end(), game10.begin(), game10.end());
  keys.insert(keys.end(), {ch('>'), keyEnter});
  playPass(keys);

  EXPECT_EQ(rowText(25), paddedRow("A játékot Bodza nyerte.")) << screenDump();
  int sum = 0;
  for (int row = 1; row <= scoreRows; ++row) {
    EXPECT_NE(game.scoreSheet[row][1], -1) << row;
    sum += game.scoreSheet[row][1];
  }
  EXPECT_EQ(game.scoreSheet[totalRow][1], sum);
  EXPECT_EQ(screenText(22, 13, 3), rightAligned(sum, 3));
  EXPECT_EQ(game.roundNumber, 11);
  EXPECT_EQ(game.currentPlayer, 2);
  EXPECT_FALSE(game.gameInterrupted);
  // One player has no standings to record.
  EXPECT_EQ(game.roundTotals[10][1], 0);
  // The closing display switched the status line to the obtainable points: nothing is left.
  EXPECT_EQ(game.statusView, 2);
  EXPECT_EQ(screenText(23, 1, 15), "szerezhet     0");
  EXPECT_EQ(screenText(24, 1, 10), "< > váltás");
  EXPECT_TRUE(stretchHasColours(10, 11, 7, {2, 8}));
}

// The keys typed after the last row is written are the closing display's: nothing drops them.
TEST_F(GameFlowTest, KeysTypedAheadInTheLastTurnReachTheClosingDisplay) {
  game.playerCount = 1;
  std::vector<KeyCode> keys{keyEnter};
  const std::vector<KeyCode> game10 = tenRounds(1);
  keys.insert(keys.end(), game10.begin(), game10.end() - 2);  // up to Down of the last turn
  fake::pressKeys(keys);
  fake::pressKeysTogether({hotkey(10), keyEnter, ch('>'), keyEnter});
  EXPECT_EQ(test::runUntilKeysEnd(mainLoopPass), -2) << "the closing display waited for more";
  EXPECT_NE(game.scoreSheet[10][1], -1);
  EXPECT_EQ(game.statusView, 2);
}

TEST_F(GameFlowTest, TwoPlayersWithTheSameDiceShareTheWin) {
  for (int turn = 1; turn <= 20; ++turn) queueRoll({3, 3, 3, 5, 5});
  std::vector<KeyCode> keys{keyEnter};
  const std::vector<KeyCode> game10 = tenRounds(2);
  keys.insert(keys.end(), game10.begin(), game10.end());
  keys.insert(keys.end(), {ch(','), ch(' ')});
  playPass(keys);

  EXPECT_EQ(fake::uniformsLeft(), 0u);
  EXPECT_EQ(rowText(25), paddedRow("A játékot Bodza és Mazsola nyerte."));
  EXPECT_TRUE(stretchHasColours(25, 1, 9, {2, 0}));
  EXPECT_TRUE(stretchHasColours(25, 10, 18, {7, 0}));
  EXPECT_TRUE(stretchHasColours(25, 28, 7, {2, 0}));
  for (int slot = 1; slot <= 2; ++slot) {
    EXPECT_EQ(game.scoreSheet[3][slot], 9);
    EXPECT_EQ(game.scoreSheet[5][slot], 10);
    EXPECT_EQ(game.scoreSheet[7][slot], 20);
    EXPECT_EQ(game.scoreSheet[10][slot], 0);
    EXPECT_EQ(game.scoreSheet[totalRow][slot], 39);
    EXPECT_EQ(game.roundTotals[10][slot], 39);
    EXPECT_EQ(game.roundTotals[5][slot], 19);
    EXPECT_EQ(screenText(20, cellColumn(slot), 3), "───");
  }
  // After a complete game nobody is on turn, so the advice view advises nobody.
  EXPECT_EQ(game.statusView, 4);
  EXPECT_EQ(screenText(23, 1, 22), "  tanács    ───    ───");
}

TEST_F(GameFlowTest, ABrokenOffGameEndsWithTheLeadersAndTheNextStartsAfresh) {
  queueRoll({6, 6, 6, 6, 6});
  game.statusView = 4;
  playPass({keyEnter, keyDown, hotkey(10), keyEnter,     // Bodza writes tombi
            keyEsc, keyEsc, keyEsc, ch('i'),             // Mazsola thinks again, then ends it
            keyF1, keyUp, ch('x'), keyLeft, keyEnter});  // only Enter leaves the closing display
  EXPECT_EQ(rowText(25), paddedRow("A játékot Bodza nyerte."));
  EXPECT_EQ(game.scoreSheet[10][1], 50);
  EXPECT_EQ(game.roundNumber, 1);
  EXPECT_FALSE(game.gameInterrupted);
  EXPECT_EQ(game.currentPlayer, 2);
  // The player who ended the game is still on turn: the advice is for that player's dice.
  EXPECT_EQ(screenText(23, 13, 3), "───");
  EXPECT_NE(screenText(23, 20, 3), "───");
  EXPECT_EQ(game.roundTotals[1][1], 50);

  playPass({keyEnter, keyEsc, ch('I'), keyEsc});
  EXPECT_EQ(game.scoreSheet[10][1], -1);
  EXPECT_EQ(game.scoreSheet[totalRow][1], 0);
  EXPECT_EQ(screenText(20, 13, 3), "   ");
  EXPECT_EQ(screenText(23, 1, 10), "  tanács  ");
  EXPECT_EQ(rowText(25), paddedRow("A játékot Bodza és Mazsola nyerte."));
}

TEST_F(GameFlowTest, AFullRosterOfTenWithLongNamesPlaysThroughAndKeepsTheLayout) {
  game.playerCount = 10;
  for (int slot = 1; slot <= 10; ++slot) {
    game.playerNames[slot] = std::string(200, static_cast<char>('A' + slot - 1)) + "{!}";
  }
  // Everyone rolls the same, so all ten share the win and the line runs far past column 80.
  for (int turn = 1; turn <= 100; ++turn) queueRoll({1, 2, 3, 4, 5});
  std::vector<KeyCode> keys{keyEnter};
  const std::vector<KeyCode> game10 = tenRounds(10);
  keys.insert(keys.end(), game10.begin(), game10.end());
  keys.push_back(keyEnter);
  playPass(keys);

  EXPECT_EQ(game.currentPlayer, 11);
  for (int slot = 1; slot <= 10; ++slot) {
    EXPECT_EQ(game.scoreSheet[totalRow][slot], 1 + 2 + 3 + 4 + 5 + 30);
    EXPECT_EQ(game.roundTotals[10][slot], 45);
    EXPECT_EQ(screenText(10, nameBoxColumn(slot), 7),
              std::string(7, static_cast<char>('A' + slot - 1)));
  }
  EXPECT_EQ(rowText(25), "A játékot " + std::string(70, 'A'));
  EXPECT_EQ(screenText(24, 1, 11), "< > váltás ");
  EXPECT_EQ(screenText(23, 1, 10), " helyezés ");
}

TEST_F(GameFlowTest, ARosterOfNoPlayersPassesTheRoundsAndNamesNobody) {
  game.playerCount = 0;
  game.playerNames[1].clear();
  game.playerNames[2].clear();
  playPass({keyEnter, keyEsc});
  EXPECT_EQ(game.roundNumber, 11);
  EXPECT_EQ(rowText(25), paddedRow("A játékot  nyerte."));
  EXPECT_EQ(screenText(23, 1, 10), " helyezés ");
  EXPECT_EQ(screenText(22, 13, 3), "   ");
}

}  // namespace
}  // namespace tombi
