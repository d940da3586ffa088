// Whole games played from the menu with the history switch on, compared with the files
// they must leave behind.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "play/dice_roller.h"
#include "shell/main_loop.h"
#include "shell/main_menu.h"
#include "state/game_state.h"
#include "support/history_fixture.h"
#include "support/screen_assert.h"

namespace tombi {
namespace {

std::string fixture(const char* name) {
  const std::filesystem::path path =
      std::filesystem::path(__FILE__).parent_path() / "fixtures" / name;
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.good()) << path;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using test::ch;

class HistoryGameTest : public test::HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    setRollPacing(false);
    fake::setCalendar({2024, 3, 5, 21, 40});
    // In the menu: the history switch on, then up to "Játék" and start.
    keys_ = {keyDown, keyEnter, keyUp, keyEnter};
  }

  // One roll: the faces the rolling dice settle on, in slot order. The roll takes 41
  // passes; the earlier passes show other faces, so only the last one can have stood.
  void roll(std::initializer_list<int> faces) {
    uniforms_.push_back(0.0);  // 40 + randomInt(40) = 41 passes
    for (int pass = 1; pass <= 41; ++pass) {
      for (const int face : faces) {
        const int shown = pass == 41 ? face : 7 - face;
        uniforms_.push_back((shown - 0.5) / 6.0);
      }
    }
  }

  void press(std::initializer_list<KeyCode> keys) { keys_.insert(keys_.end(), keys); }

  // Plays the scripted game from the menu to the end of its closing display.
  void play() {
    press({keyEsc});  // leaves the closing display
    fake::chooseUniforms(uniforms_);
    fake::pressKeys(keys_);
    EXPECT_EQ(test::runUntilKeysEnd(mainLoopPass), -2) << "the game did not run to its end";
    EXPECT_EQ(fake::uniformsLeft(), 0u);
    EXPECT_FALSE(fake::keysLeft());
  }

 private:
  std::vector<KeyCode> keys_;
  std::vector<double> uniforms_;
};

TEST_F(HistoryGameTest, BrokenOffGameWritesItsRoundsTurnsAndTheInterruption) {
  // Round 1. Bodza keeps the three sixes, rolls twice more and writes the four sixes.
  roll({3, 6, 6, 2, 6});
  press({ch('2'), ch('3'), ch('5'), keyEnter});
  roll({1, 4});
  press({keyEnter});
  roll({6, 2});
  press({ch('6'), keyEnter});
  // Mazsola writes the small straight at once.
  roll({2, 3, 4, 5, 1});
  press({keyDown, ch('k'), keyEnter});
  // Round 2. Bodza keeps the two ones and in the end gives up the tombi row.
  roll({1, 1, 5, 2, 3});
  press({ch('1'), ch('2'), keyEnter});
  roll({4, 6, 2});
  press({keyEnter});
  roll({3, 6, 5});
  press({ch('O'), keyEnter});
  // Mazsola breaks the game off after one roll.
  roll({4, 4, 2, 6, 1});
  press({keyEsc, ch('i')});
  play();
  EXPECT_EQ(cp437ToUtf8(historyBytes()), cp437ToUtf8(fixture("history_broken_off.hst")));
  EXPECT_EQ(historyBytes(), fixture("history_broken_off.hst"));
}

TEST_F(HistoryGameTest, FinishedGameEndsWithTheFinalTable) {
  struct Turn {
    std::initializer_list<int> dice;
    char row;
  };
  // Each player's ten turns, one roll each, round by round.
  const Turn bodza[] = {{{6, 6, 6, 6, 3}, '6'}, {{1, 2, 3, 4, 5}, 'K'}, {{2, 2, 5, 5, 5}, 'T'},
                        {{5, 5, 5, 1, 2}, '5'}, {{4, 4, 4, 1, 2}, '4'}, {{3, 3, 3, 1, 2}, '3'},
                        {{2, 3, 4, 5, 6}, 'N'}, {{2, 2, 2, 1, 3}, '2'}, {{1, 1, 1, 2, 3}, '1'},
                        {{1, 2, 3, 4, 6}, 'O'}};
  const Turn mazsola[] = {{{5, 4, 3, 2, 1}, 'K'}, {{6, 6, 6, 1, 2}, '6'}, {{3, 3, 4, 4, 4}, 'T'},
                          {{2, 2, 2, 2, 2}, 'O'}, {{5, 5, 5, 5, 1}, '5'}, {{4, 4, 4, 4, 1}, '4'},
                          {{1, 1, 2, 2, 3}, 'N'}, {{3, 3, 3, 3, 1}, '3'}, {{2, 2, 2, 2, 1}, '2'},
                          {{1, 1, 2, 3, 4}, '1'}};
  for (int round = 0; round < roundCount; ++round) {
    roll(bodza[round].dice);
    if (round == 0) {
      // With every die held a re-roll changes nothing, and its line brackets all five.
      press({ch('1'), ch('2'), ch('3'), ch('4'), ch('5'), keyEnter});
      roll({});
    }
    press({keyDown, ch(bodza[round].row), keyEnter});
    roll(mazsola[round].dice);
    press({keyDown, ch(mazsola[round].row), keyEnter});
  }
  play();

  const std::string bytes = historyBytes();
  const std::string end = fixture("history_finished_end.hst");
  ASSERT_GE(bytes.size(), end.size());
  EXPECT_EQ(cp437ToUtf8(bytes.substr(bytes.size() - end.size())), cp437ToUtf8(end));
  EXPECT_EQ(bytes.substr(bytes.size() - end.size()), end);
  EXPECT_NE(bytes.find(test::fileLines({"6 6 6 6 3 ", "[6] [6] [6] [6] [3] "})), std::string::npos);
  EXPECT_NE(bytes.find(test::fileLines({"Utolsó kör...", "Bodza következik (szabad: TO)"})),
            std::string::npos);
}

// The disk fills up in the middle of a game: the game plays on to its end with every score,
// row 25 says why until the next key, the file keeps the whole lines before the failure, and
// the menu offers to switch the history on again.
TEST_F(HistoryGameTest, AFailingFileNeverEndsTheGame) {
  static std::vector<std::string> row25AtEachWait;
  fake::onEveryWait([] { row25AtEachWait.push_back(test::rowText(25)); });
  row25AtEachWait.clear();
  // Header, round line, turn line, dice line: the fifth append (Bodza's re-roll) fails.
  fake::failHistory(fake::HistoryCall::Append, 5, "megtelt a lemez");
  roll({3, 6, 6, 2, 6});
  press({ch('2'), keyEnter});
  roll({1, 4, 2, 6});
  press({keyDown, ch('6'), keyEnter});
  roll({2, 3, 4, 5, 1});
  press({keyDown, ch('k'), keyEnter});
  roll({1, 1, 5, 2, 3});
  press({keyEsc, ch('i')});
  play();

  EXPECT_FALSE(game.logEnabled);
  EXPECT_EQ(game.scoreSheet[6][1], 12);
  EXPECT_EQ(game.scoreSheet[8][2], 30);
  EXPECT_EQ(historyBytes(),
            test::fileLines({"2024. 03. 05. 21:40", "Játékosok: Bodza, Mazsola", "", "Elsô kör...",
                             "Bodza következik (szabad: 1 2 3 4 5 6 TH KS NS TO)", "3 6 6 2 6 "}));
  const std::string notice = "A tombi.hst fájl nem írható: megtelt a lemez";
  int shown = 0;
  for (std::size_t wait = 0; wait < row25AtEachWait.size(); ++wait) {
    if (row25AtEachWait[wait].rfind(notice, 0) != 0) continue;
    ++shown;
    ASSERT_LT(wait + 1, row25AtEachWait.size());
    EXPECT_NE(row25AtEachWait[wait + 1].rfind(notice, 0), 0u) << "the notice outlived its key";
  }
  EXPECT_EQ(shown, 1);

  // Back in the menu, the second item offers the history again.
  EXPECT_EQ(test::runUntilKeysEnd(mainMenu), -1);
  EXPECT_EQ(test::screenText(12, 30, 20), " Ne készüljön lista ");
}

}  // namespace
}  // namespace tombi
