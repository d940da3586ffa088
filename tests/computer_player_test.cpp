// Computer players at the keyboard: whole games on their own, the same history lines as a
// person's, and the people's keys heard but never taken for the computer's moves.
#include "play/computer_player.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "play/dice_roller.h"
#include "play/rounds.h"
#include "shell/main_loop.h"
#include "support/history_fixture.h"
#include "text/cp437.h"

namespace tombi {
namespace {

class ComputerPlayerTest : public test::HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    setRollPacing(false);
    setComputerPacing(false);
  }
  void TearDown() override {
    setComputerPacing(true);
    fake::onEveryWait(nullptr);
    HistoryTest::TearDown();
  }

  static void makeComputers(int players) {
    game.playerCount = static_cast<std::int16_t>(players);
    for (int slot = 1; slot <= players; ++slot) {
      game.playerNames[slot] =
          slot == 1 ? std::string("Gép"_cp) : std::string("Gép "_cp) + std::to_string(slot);
      game.computerPlayer[slot] = true;
    }
  }

  static int rowsWritten(int slot) {
    int written = 0;
    for (int row = 1; row <= scoreRows; ++row) written += rowEmpty(row, slot) ? 0 : 1;
    return written;
  }
};

// Ten computers play from the menu to the closing display without a single key.
TEST_F(ComputerPlayerTest, TenComputersPlayAWholeGameOnTheirOwn) {
  makeComputers(10);
  fake::pressKeys({keyEnter, keyEsc});  // "Játék" in the menu; Esc leaves the closing display
  EXPECT_EQ(test::runUntilKeysEnd(mainLoopPass), -2);
  EXPECT_FALSE(fake::keysLeft());
  for (int slot = 1; slot <= 10; ++slot) {
    EXPECT_EQ(rowsWritten(slot), scoreRows) << slot;
    int sum = 0;
    for (int row = 1; row <= scoreRows; ++row) sum += game.scoreSheet[row][slot];
    EXPECT_EQ(game.scoreSheet[totalRow][slot], sum) << slot;
  }
  EXPECT_NE(test::rowText(25).find("nyerte."), std::string::npos);
}

// The file's lines in UTF-8, without their CR LF ends.
std::vector<std::string> lines(const std::string& cp437) {
  std::vector<std::string> out;
  for (std::size_t at = 0; at < cp437.size();) {
    const std::size_t end = cp437.find("\r\n", at);
    out.push_back(cp437ToUtf8(cp437.substr(at, end - at)));
    at = end == std::string::npos ? cp437.size() : end + 2;
  }
  return out;
}

// Two computers with the history on: each turn is a turn line, one to three dice lines and
// an entry line whose total is the sheet's, exactly as a person's turn is written.
TEST_F(ComputerPlayerTest, TwoComputersWriteTheHistoryAPersonWould) {
  makeComputers(2);
  fake::pressKeys({keyDown, keyEnter, keyUp, keyEnter, keyEsc});
  EXPECT_EQ(test::runUntilKeysEnd(mainLoopPass), -2);

  const std::vector<std::string> record = lines(historyBytes());
  ASSERT_GT(record.size(), 3u);
  EXPECT_EQ(record[1], "Játékosok: Gép, Gép 2");
  const std::regex turnLine(R"((Gép|Gép 2) következik \(szabad:( (\d|TH|KS|NS|TO))+\))");
  const std::regex diceLine(R"(((\[\d\]|\d) ){5})");
  const std::regex entryLine(R"(─ .* \((\d+) pont\))");
  std::size_t at = 3;
  int turns = 0;
  for (int round = 1; round <= roundCount; ++round) {
    ASSERT_LT(at, record.size());
    const std::string& roundLine = record[at++];
    EXPECT_NE(roundLine.find(" kör..."), std::string::npos) << roundLine;
    for (int slot = 1; slot <= 2; ++slot, ++turns) {
      ASSERT_TRUE(std::regex_match(record[at++], turnLine)) << record[at - 1];
      int rolls = 0;
      while (at < record.size() && std::regex_match(record[at], diceLine)) ++at, ++rolls;
      EXPECT_GE(rolls, 1);
      EXPECT_LE(rolls, 3);
      std::smatch entry;
      ASSERT_TRUE(std::regex_match(record[at], entry, entryLine)) << record[at];
      ++at;
      if (round == roundCount) {
        EXPECT_EQ(std::stoi(entry[1]), game.scoreSheet[totalRow][slot]);
      }
      ++at;  // the standings
      EXPECT_EQ(record[at++], "");
    }
  }
  EXPECT_EQ(turns, 20);
  EXPECT_EQ(record[at + 1], "Ponttáblázat:");
}

// The bar walks the shorter way round to the row to write; half way round (five rows
// either way) it walks down. Each case leaves one row empty, so that row is the target.
TEST_F(ComputerPlayerTest, TheBarWalksTheShorterWayAndDownWhenBothAreEqual) {
  struct Case {
    int barRow;
    int onlyEmptyRow;
    KeyCode expected;
  };
  const Case cases[] = {
      {1, 6, keyDown},  {6, 1, keyDown}, {1, 7, keyUp},    {2, 1, keyUp},
      {10, 1, keyDown}, {4, 9, keyDown}, {6, 6, keyEnter}, {9, 3, keyDown},
  };
  makeComputers(1);
  game.currentPlayer = 1;
  test::setDice({2, 3, 3, 5, 6});
  for (const Case& c : cases) {
    startGameSheet();
    for (int row = 1; row <= scoreRows; ++row) {
      if (row != c.onlyEmptyRow) game.scoreSheet[row][1] = 0;
    }
    startTurnKeys();
    TurnPosition position;
    position.choosingRow = true;
    position.rerollsLeft = 0;
    position.barRow = c.barRow;
    EXPECT_EQ(nextTurnKey(position), c.expected) << c.barRow << " to " << c.onlyEmptyRow;
  }
}

// Paced as in a real terminal, with the clock moving on at every wait for a key.
class PacedComputerTest : public ComputerPlayerTest {
 protected:
  void SetUp() override {
    ComputerPlayerTest::SetUp();
    setComputerPacing(true);
    waits = 0;
    fake::onEveryWait([] {
      ++waits;
      fake::setClock(12 * 3600.0 + 0.05 * waits);
    });
  }
  static int waits;
};
int PacedComputerTest::waits = 0;

// Digits, Enter, Tab and the hint's keys typed during a computer's turn are no moves of its;
// Esc asks "Vége?" as in a person's turn (from the table too), and "i"
// ends the game there.
TEST_F(PacedComputerTest, ThePeoplesKeysAreHeardButNeverPlayed) {
  makeComputers(1);
  game.logEnabled = true;
  startGameSheet();
  logGameStart();
  fake::queueRoll({6, 6, 6, 6, 6});  // a tombi: the computer goes straight to the table
  fake::pressKeys({KeyCode::plain('1'), KeyCode::plain('2'), keyEnter, keyTab, KeyCode::plain('?'),
                   keyFunction(3), keyEsc, KeyCode::plain('x'), keyEsc, KeyCode::plain('i')});
  EXPECT_EQ(test::runUntilKeysEnd(playRounds), -2);
  EXPECT_TRUE(game.gameInterrupted);
  EXPECT_EQ(rowsWritten(1), 0);
  EXPECT_FALSE(fake::keysLeft());
  EXPECT_EQ(historyBytes(),
            test::fileLines({"2024. 03. 05. 21:40", "Játékosok: Gép", "", "Elsô kör...",
                             "Gép következik (szabad: 1 2 3 4 5 6 TH KS NS TO)", "6 6 6 6 6 ",
                             "... a játékot félbeszakították."}));
}

// Row 25 in a computer's turn names the people's keys; G switches every computer to playing
// without pauses, the key line then offering the pauses back, and G again brings them back.
// Without pauses a turn stops only with the bar on the row it writes.
TEST_F(PacedComputerTest, GSwitchesTheComputersToPlayingWithoutPausesAndBack) {
  const std::string paused =
      "G gépek szünet nélkül  szóköz csak most gyorsan  Esc vége  F1/S szabályok";
  const std::string unpaused =
      "G gépek szünettel  szóköz csak most gyorsan  Esc vége  F1/S szabályok";
  makeComputers(1);
  startGameSheet();
  EXPECT_EQ(test::runUntilKeysEnd(playRounds), -1);
  EXPECT_EQ(test::rowText(25), test::paddedRow(paused));
  EXPECT_TRUE(test::stretchHasColours(25, 1, 1, {2, 0}));
  EXPECT_TRUE(test::stretchHasColours(25, 2, 21, {7, 0}));

  // The first G comes at the turn's first pause: from there the computer walks to the table
  // and to its row at once and stops there, where the second G comes and the pause after it
  // is a paced one again.
  for (const bool twice : {false, true}) {
    SCOPED_TRACE(twice ? "G twice" : "G once");
    startGameSheet();
    game.computersWithoutPauses = false;
    waits = 0;
    fake::pressKeys(twice ? std::vector<KeyCode>{KeyCode::plain('g'), KeyCode::plain('G')}
                          : std::vector<KeyCode>{KeyCode::plain('g')});
    EXPECT_EQ(test::runUntilKeysEnd(playRounds), -1);
    EXPECT_EQ(game.computersWithoutPauses, !twice);
    EXPECT_EQ(test::rowText(25), test::paddedRow(twice ? paused : unpaused));
    EXPECT_EQ(waits, twice ? 3 : 2);
    EXPECT_EQ(game.dice.state[1], Entry);
    EXPECT_EQ(rowsWritten(1), 0);
  }
}

// S opens the rules in a computer's turn as F1 does; Esc gives the turn back to it.
TEST_F(PacedComputerTest, SOpensTheRulesInAComputersTurn) {
  makeComputers(1);
  startGameSheet();
  fake::pressKeys({KeyCode::plain('s')});
  EXPECT_EQ(test::runUntilKeysEnd(playRounds), -1);
  EXPECT_EQ(test::screenText(25, 1, 18), "1. oldal (7 közül)");
  startGameSheet();
  fake::pressKeys({KeyCode::plain('S'), keyEsc, KeyCode::plain(' ')});
  EXPECT_EQ(test::runUntilKeysEnd(playRounds), -1);
  EXPECT_EQ(rowsWritten(1), 1);
}

// Space plays the rest of the turn without the pauses; the next turn is paced again.
TEST_F(PacedComputerTest, SpacePlaysTheRestOfTheTurnAtOnce) {
  makeComputers(1);
  startGameSheet();
  fake::pressKeys({KeyCode::plain(' ')});
  EXPECT_EQ(test::runUntilKeysEnd(playRounds), -1);
  EXPECT_EQ(rowsWritten(1), 1);
  EXPECT_EQ(waits, 2);  // the one that brought Space, and the first of the second turn
}

// The people's keys typed while a computer's dice roll are heard as in its pauses, not
// dropped as a person's typed ahead are: Space hurries the turn from its first roll on, and
// Esc asks "Vége?" once the roll is over.
TEST_F(PacedComputerTest, KeysTypedDuringItsRollAreHeard) {
  makeComputers(1);
  startGameSheet();
  fake::typeAhead({KeyCode::plain(' ')});
  EXPECT_EQ(test::runUntilKeysEnd(playRounds), -1);
  EXPECT_EQ(rowsWritten(1), 1);
  EXPECT_EQ(waits, 1);  // none in the hurried turn, the first of the second turn

  startGameSheet();
  fake::typeAhead({keyEsc});
  fake::pressKeys({KeyCode::plain('i')});
  EXPECT_EQ(test::runUntilKeysEnd(playRounds), -2);
  EXPECT_TRUE(game.gameInterrupted);
  EXPECT_EQ(rowsWritten(1), 0);
}

}  // namespace
}  // namespace tombi
