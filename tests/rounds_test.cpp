/*
 * Runs playRounds on scripted keys and announceWinners on prepared totals, then checks the score
 * sheet, the recorded round totals and the closing line on row 25. Both work on the global game
 * and the shared screen: startGame sets up the sheet and draws the table, the keys are queued, and
 * only then does playRounds run. announceWith skips play altogether and writes names and totals
 * straight into the game.
 */
#include "play/rounds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/table_screen.h"
#include "play/dice_roller.h"
#include "rules/scoring.h"
#include "support/game_fixture.h"
#include "text/cp437.h"
#include "text/right_aligned.h"

namespace tombi {
namespace {

using test::Colours;
using test::coloursAt;
using test::hotkey;
using test::rowText;
using test::screenText;
using test::stretchHasColours;

constexpr Colours green{2, 0};
constexpr Colours grey{7, 0};

class RoundsTest : public test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    setRollPacing(false);
  }

  static void startGame(int players) {
    startGameSheet(players);
    drawTableScreen();
  }

  // Slots count from 1 and the vectors from 0, and places needs an entry for each name. Place 1
  // becomes a total of 99 and place 2 a total of 98, so equal places make a tie. Slots beyond the
  // new playerCount keep an earlier case's values, which must not show up in the line.
  static void announceWith(const std::vector<std::string>& names, const std::vector<int>& places) {
    game.playerCount = static_cast<std::int16_t>(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
      game.playerNames[static_cast<int>(i) + 1] = names[i];
      // The lower the place, the higher the total.
      game.scoreSheet[totalRow][static_cast<int>(i) + 1] =
          static_cast<std::int16_t>(100 - places[i]);
    }
    announceWinners();
  }
};

TEST_F(RoundsTest, TheWinnersAreNamedInSlotOrderJoinedByEs) {
  const struct {
    std::vector<std::string> names;
    std::vector<int> places;
    std::string line;
  } cases[] = {
      {{"Bodza"}, {1}, "A játékot Bodza nyerte."},
      {{"Bodza", "Mazsola"}, {1, 1}, "A játékot Bodza és Mazsola nyerte."},
      {{"Bodza", "Mazsola", "Kata"}, {2, 1, 3}, "A játékot Mazsola nyerte."},
      {{"Ede", "Bodza", "Mazsola", "Kata"},
       {1, 2, 1, 1},
       "A játékot Ede és Mazsola és Kata nyerte."},
      {{}, {}, "A játékot  nyerte."},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.line);
    announceWith(testCase.names, testCase.places);
    EXPECT_EQ(rowText(25), test::paddedRow(testCase.line));
    EXPECT_TRUE(stretchHasColours(25, 1, 9, green));
    EXPECT_EQ(coloursAt(25, 10), grey);
  }
  // "nyerte." in green after the light-grey names.
  announceWith({"Bodza", "Mazsola"}, {1, 1});
  // "Bodza és Mazsola" is 16 characters; with the blank on either side it covers columns 10 to 27,
  // so "nyerte." starts at 28.
  EXPECT_TRUE(stretchHasColours(25, 10, 18, grey));
  EXPECT_TRUE(stretchHasColours(25, 28, 7, green));
}

// A name is a name: no character of it switches colours or turns into an arrow.
TEST_F(RoundsTest, NamesAreShownAsTheyStandInLightGrey) {
  announceWith({"<Ti{g}ris>", std::string("^Nyúl!"_cp), "VARAZS!"}, {1, 1, 1});
  EXPECT_EQ(screenText(25, 1, 49), "A játékot <Ti{g}ris> és ^Nyúl! és VARAZS! nyerte.");
  EXPECT_TRUE(stretchHasColours(25, 1, 9, green));
  EXPECT_TRUE(stretchHasColours(25, 10, 33, grey));
  EXPECT_TRUE(stretchHasColours(25, 43, 7, green));
}

TEST_F(RoundsTest, ALongWinnersLineIsCutAtTheEndOfRow25) {
  // Text on row 24 and the blank row 1 reveal a line that scrolls the screen or wraps round to the
  // top.
  moveCursor(24, 1);
  writeText("keep");
  std::vector<std::string> names;
  for (int i = 0; i < 10; ++i) names.push_back(std::string(255, static_cast<char>('a' + i)));
  announceWith(names, std::vector<int>(10, 1));
  // The opening words and their blank take 10 cells, which leaves 70 for the first name.
  EXPECT_EQ(rowText(25), "A játékot " + std::string(70, 'a'));
  EXPECT_EQ(screenText(24, 1, 5), "keep ");
  EXPECT_EQ(rowText(1), std::string(80, ' '));
  EXPECT_EQ(cursorRow(), 25);

  // Tied names of ordinary length that only just overflow.
  announceWith({"Bodza", "Mazsola", "Nagymama", "Nagypapa", "Kata", "Ede", "Feri", "Zsuzsi"},
               std::vector<int>(8, 1));
  // "Zsuzsi" would start at column 78, so only its first three letters fit.
  EXPECT_EQ(screenText(25, 61, 20), "s Ede és Feri és Zsu");
  EXPECT_EQ(screenText(24, 1, 5), "keep ");
}

TEST_F(RoundsTest, NoPlayersMeansTenRoundsWithoutATurn) {
  startGame(0);
  // No keys are queued, and -2 rather than -1 means playRounds came to its own end without asking
  // for one.
  EXPECT_EQ(test::runUntilKeysEnd(playRounds), -2);
  // A game played through leaves the round one past the tenth.
  EXPECT_EQ(game.roundNumber, 11);
  EXPECT_EQ(game.currentPlayer, 1);
  drawTableScreen();
  announceWinners();
  EXPECT_EQ(screenText(25, 1, 19), "A játékot  nyerte. ");
  EXPECT_EQ(screenText(23, 1, 10), " helyezés ");
  EXPECT_EQ(screenText(23, 11, 70), std::string(70, ' '));
}

TEST_F(RoundsTest, ABrokenOffGameStopsAtOnceAndKeepsItsRound) {
  startGame(3);
  game.playerNames[3] = "Kata";
  std::vector<KeyCode> keys;
  for (int player = 1; player <= 3; ++player)
    keys.insert(keys.end(), {keyDown, hotkey(1), keyEnter});
  // The loop above gives each player a turn in round 1. Here player 1 fills row 2, then player 2
  // breaks off with Esc and i, so the game must stop at round 2, player 2.
  keys.insert(keys.end(), {keyDown, hotkey(2), keyEnter, keyEsc, KeyCode::plain('i')});
  fake::pressKeys(keys);
  playRounds();
  EXPECT_FALSE(fake::keysLeft());
  EXPECT_TRUE(game.gameInterrupted);
  EXPECT_EQ(game.roundNumber, 2);
  EXPECT_EQ(game.currentPlayer, 2);
  // An unwritten cell holds -1, which tells it apart from a row scored as 0.
  EXPECT_NE(game.scoreSheet[2][1], -1);
  EXPECT_EQ(game.scoreSheet[2][2], -1);
  EXPECT_EQ(game.scoreSheet[2][3], -1);
  for (int slot = 1; slot <= 3; ++slot) {
    EXPECT_EQ(game.roundTotals[1][slot], game.scoreSheet[1][slot]);
    // The broken-off round is recorded for all three players, though only player 1 wrote in it;
    // the other two carry their total from round 1. Round 3 was never reached and stays 0.
    EXPECT_EQ(game.roundTotals[2][slot], game.scoreSheet[totalRow][slot]);
    EXPECT_EQ(game.roundTotals[3][slot], 0);
  }
}

TEST_F(RoundsTest, ACompleteGameGivesEveryPlayerTenTurnsAndRecordsTheRounds) {
  startGame(2);
  std::vector<KeyCode> keys;
  // In round n both players write row n. The running sum below depends on that: rows 1 to n add up
  // to the total after round n only when they are filled in this order.
  for (int round = 1; round <= 10; ++round) {
    for (int player = 1; player <= 2; ++player)
      keys.insert(keys.end(), {keyTab, hotkey(round), keyEnter});
  }
  fake::pressKeys(keys);
  playRounds();
  EXPECT_FALSE(fake::keysLeft());
  EXPECT_EQ(game.roundNumber, 11);
  // The player number, like the round, ends one past the last.
  EXPECT_EQ(game.currentPlayer, 3);
  for (int slot = 1; slot <= 2; ++slot) {
    int sum = 0;
    for (int row = 1; row <= 10; ++row) {
      EXPECT_NE(game.scoreSheet[row][slot], -1);
      sum += game.scoreSheet[row][slot];
      EXPECT_EQ(game.roundTotals[row][slot], sum);
    }
    EXPECT_EQ(game.scoreSheet[totalRow][slot], sum);
    EXPECT_EQ(screenText(22, cellColumn(slot), 3), rightAligned(sum, 3));
  }
}

}  // namespace
}  // namespace tombi
