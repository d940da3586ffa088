// The history's failure on row 25: the whole reason in 80 columns, whatever the path, and
// at once while the computers play.
#include "play/history_notice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/table_screen.h"
#include "play/computer_player.h"
#include "play/dice_roller.h"
#include "play/rounds.h"
#include "shell/main_loop.h"
#include "support/history_fixture.h"

namespace tombi {
namespace {

class HistoryNoticeTest : public test::HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    setRollPacing(false);
    row25AtEachWait.clear();
  }
  void TearDown() override {
    setComputerPacing(true);
    setRollPacing(true);
    fake::onEveryWait(nullptr);
    HistoryTest::TearDown();
  }

  // Row 25 while the game waits for the key after the file failed to open.
  static std::string noticeFor(const std::string& path, const std::string& reason) {
    game.logEnabled = 1;
    setHistoryPath(path);
    fake::failHistory(fake::HistoryCall::Open, 1, reason);
    logGameStart();
    recordRow25();
    fake::pressKeys({keyEnter});
    EXPECT_EQ(waitKeyWithNotice(), keyEnter);
    return row25AtEachWait.empty() ? std::string() : row25AtEachWait.back();
  }

  static void recordRow25() {
    fake::onEveryWait([] { row25AtEachWait.push_back(test::rowText(25)); });
  }
  inline static std::vector<std::string> row25AtEachWait;
};

TEST_F(HistoryNoticeTest, ALongPathGivesUpItsMiddleAndTheReasonStaysWhole) {
  struct Case {
    const char* path;
    const char* reason;
    const char* row25;
  };
  const Case cases[] = {
      {"tombi.hst", "megtelt a lemez", "A tombi.hst fájl nem nyitható meg: megtelt a lemez"},
      // The path's own words cannot pass for the end of the path.
      {"/home/jatekos/régi fájl nem kell/mentések/2026/december/harmincadika/tombi.hst",
       "túl nagy lett a fájl",
       "A /home/jatekos/r...cadika/tombi.hst fájl nem nyitható meg: túl nagy lett a fájl"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(noticeFor(c.path, c.reason), test::paddedRow(c.row25)) << c.path;
  }
}

// The longest path a system takes: 4,096 bytes.
TEST_F(HistoryNoticeTest, APathOfTheSystemsGreatestLengthStillLeavesTheReason) {
  std::string path = "/";
  while (path.size() < 4096 - 9) path += "mappa/";
  path += "tombi.hst";
  ASSERT_EQ(path.size(), 4096u);
  EXPECT_EQ(noticeFor(path, "nincs ilyen könyvtár"),
            "A /mappa/mappa/ma.../mappa/tombi.hst fájl nem nyitható meg: nincs ilyen könyvtár");
}

// Row 25 as the dice phase shows it.
std::string diceHintRow() {
  const RowCells before = saveRow(25);
  showDiceHint();
  const std::string row = test::rowText(25);
  restoreRow(25, before);
  return row;
}

const std::string fullDisk = test::paddedRow("A tombi.hst fájl nem írható: megtelt a lemez");

// The file fails at the computer's first roll: the notice stands from its first move on,
// over the key line its turn draws, until the person who plays next presses a key.
TEST_F(HistoryNoticeTest, DuringAComputersTurnTheNoticeGoesUpAtOnce) {
  game.playerCount = 2;
  game.computerPlayer[1] = true;
  startGameSheet();
  game.logEnabled = 1;
  // Header, round line, turn line: the fourth append, the computer's first roll, fails.
  fake::failHistory(fake::HistoryCall::Append, 4, "megtelt a lemez");
  logGameStart();
  recordRow25();
  // Space hurries the computer through the rest of its turn; "x" is the person's key.
  fake::pressKeys({KeyCode::plain(' '), KeyCode::plain('x')});
  EXPECT_EQ(test::runUntilKeysEnd(playRounds), -1);

  const std::vector<std::string> expected = {fullDisk, fullDisk, diceHintRow()};
  EXPECT_EQ(row25AtEachWait, expected)
      << "the computer's first move, the person's first key, the person's next key";
  EXPECT_EQ(game.logEnabled, 0);
}

// Ten computers with no pauses: the notice goes up in round 1 and the winners' line, not the
// notice, stands in the closing display.
TEST_F(HistoryNoticeTest, TheWinnersLineTakesTheNoticesPlaceAtTheEnd) {
  game.playerCount = 10;
  for (int slot = 1; slot <= 10; ++slot) {
    game.playerNames[slot] = "Gep" + std::to_string(slot);
    game.computerPlayer[slot] = true;
  }
  setComputerPacing(false);
  fake::failHistory(fake::HistoryCall::Append, 4, "megtelt a lemez");
  recordRow25();
  fake::pressKeys({keyDown, keyEnter, keyUp, keyEnter, keyEsc});  // history on, "Játék"
  EXPECT_EQ(test::runUntilKeysEnd(mainLoopPass), -2);
  ASSERT_FALSE(row25AtEachWait.empty());
  EXPECT_NE(row25AtEachWait.back().find("nyerte."), std::string::npos) << row25AtEachWait.back();
  EXPECT_EQ(takeHistoryFailure(), "") << "the notice was never shown";
}

}  // namespace
}  // namespace tombi
