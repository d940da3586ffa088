// The hint on request: its text for given dice and sheets, and in a person's turn the
// line it stands on until the next key, with nothing moved and nothing recorded.
#include "play/hint.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "drawing/table_screen.h"
#include "play/computer_player.h"
#include "play/dice_roller.h"
#include "play/turn.h"
#include "rules/strategy.h"
#include "support/history_fixture.h"
#include "text/cp437.h"

namespace tombi {
namespace {

unsigned onlyRows(std::initializer_list<int> rows) {
  unsigned mask = 0;
  for (const int row : rows) mask |= 1U << (row - 1);
  return mask;
}

TEST(HintTextTest, NamesTheKeysOfTheBestMoveAndTheExpectedTotal) {
  struct Case {
    DiceValues dice;
    int rollsLeft;
    unsigned emptyRows;
    int total;
    const char* text;
    bool onTable = false;
    const char* held = "00000";  // by slot, 1 for a held die
  };
  // Only the tombi left: four sixes kept for one more roll are worth 50/6, so 100 + 8.3;
  // five sixes are 50 at once; with nothing left to roll and no tombi the row is given up.
  const Case cases[] = {
      {{{{6, 2, 6, 6, 6}}},
       1,
       onlyRows({10}),
       100,
       "Tipp: tartsd meg: 6 6 6 6, dobj újra; várható végösszeg 108,3"},
      // From the dice phase a row is written from the table: Tab first.
      {{{{6, 6, 6, 6, 6}}},
       2,
       onlyRows({10}),
       100,
       "Tipp: Tab, majd írd be: tombi; várható végösszeg 150,0"},
      {{{{6, 6, 6, 6, 6}}},
       2,
       onlyRows({10}),
       100,
       "Tipp: írd be: tombi; várható végösszeg 150,0",
       true},
      {{{{1, 2, 3, 4, 6}}},
       0,
       onlyRows({10}),
       100,
       "Tipp: add fel: tombi; várható végösszeg 100,0",
       true},
      // Only the sixes left, no six on the table, one roll: all five dice roll, 5/6 each.
      {{{{1, 2, 3, 4, 5}}},
       1,
       onlyRows({6}),
       0,
       "Tipp: dobd újra mind az ötöt; várható végösszeg 5,0"},
      // A small straight on the table with its row free, the last roll: 30 now and the
      // ones' expectation (each die a one within three rolls, 91/216) still to come.
      {{{{3, 1, 2, 5, 4}}},
       0,
       onlyRows({1, 8}),
       10,
       "Tipp: írd be: kisszéria; várható végösszeg 42,1",
       true},
      {{{{3, 1, 2, 5, 4}}},
       1,
       onlyRows({8}),
       10,
       "Tipp: Tab, majd írd be: kisszéria; várható végösszeg 40,0"},
      // Held dice that should roll are named first, those to keep after them, whichever
      // slot of a face is held: the held 2 goes, one of the two held sixes stays.
      {{{{6, 2, 6, 6, 6}}},
       1,
       onlyRows({10}),
       100,
       "Tipp: engedd el: 2, tartsd meg: 6 6 6 6, dobj újra; várható végösszeg 108,3",
       false,
       "11000"},
      {{{{1, 2, 3, 4, 5}}},
       1,
       onlyRows({6}),
       0,
       "Tipp: engedd el: 1 2 3 4 5, dobd újra mind az ötöt; várható végösszeg 5,0",
       false,
       "11111"},
      {{{{6, 6, 1, 6, 2}}},
       2,
       onlyRows({6}),
       0,
       "Tipp: engedd el: 1 2, tartsd meg: 6 6 6, dobj újra; várható végösszeg 21,7",
       false,
       "10101"},
      // Held dice the move keeps need no word of their own.
      {{{{6, 2, 6, 6, 6}}},
       1,
       onlyRows({10}),
       100,
       "Tipp: tartsd meg: 6 6 6 6, dobj újra; várható végösszeg 108,3",
       false,
       "10110"},
  };
  for (const Case& c : cases) {
    HintPosition position{.dice = c.dice, .rollsLeft = c.rollsLeft, .onTable = c.onTable};
    for (int slot = 1; slot <= diceCount; ++slot) position.held[slot] = c.held[slot - 1] == '1';
    const std::string text = hintText(position, c.emptyRows, c.total);
    EXPECT_EQ(cp437ToUtf8(text), c.text);
    EXPECT_LE(text.size(), 80u) << c.text;
  }
}

class HintTurnTest : public test::HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    setRollPacing(false);
    startGameSheet();
    drawTableScreen();
    game.currentPlayer = 1;
  }
};

// '?' and F3 in the dice phase and in the row choice: the hint on row 25 in the key line's
// colours, nothing held or written, and the key line back at the next key, which acts.
TEST_F(HintTurnTest, StandsOnRow25UntilTheNextKey) {
  const auto row25After = [](const std::vector<KeyCode>& keys, bool tombi = true,
                             int heldByHand = 0) {
    resetScreen();
    startGameSheet();
    drawTableScreen();
    fake::queueRoll(tombi ? std::vector<int>{6, 6, 6, 6, 6} : std::vector<int>{1, 3, 3, 5, 6});
    fake::pressKeys(keys);
    EXPECT_EQ(test::runUntilKeysEnd(playTurn), -1);
    for (int die = 1; die <= diceCount; ++die) {
      EXPECT_EQ(game.dice.state[die] == Held, die == heldByHand) << die;
    }
    EXPECT_EQ(game.scoreSheet[10][1], -1);
    return test::screenText(25, 1, 80);
  };
  const std::string keyLine = row25After({});
  const std::string rowKeyLine = row25After({keyTab});

  game.logEnabled = 1;
  logGameStart();
  // 50 now, and what the nine other rows are worth under the best play.
  const std::string hint = "Tipp: írd be: tombi; várható végösszeg 165,9";
  const std::string diceHint = "Tipp: Tab, majd írd be: tombi; várható végösszeg 165,9";
  struct Step {
    std::vector<KeyCode> keys;
    std::string row25;
  };
  const Step steps[] = {
      {{KeyCode::plain('?')}, diceHint},
      {{keyFunction(3)}, diceHint},
      {{KeyCode::plain('?'), keyRight}, keyLine},
      {{keyTab, keyFunction(3)}, hint},
      {{keyTab, KeyCode::plain('?'), keyDown}, rowKeyLine},
  };
  // Three threes are no tombi: from the table the hint goes back to the dice, and after
  // the last roll it names a row.
  EXPECT_EQ(row25After({keyTab, KeyCode::plain('?')}, false).substr(0, 25),
            "Tipp: vissza (Tab), tarts");
  EXPECT_EQ(row25After({keyEnter, keyEnter, KeyCode::plain('?')}, false).substr(0, 10),
            "Tipp: írd");
  // The one held by hand is no die to keep: the hint lets it go first.
  EXPECT_EQ(row25After({KeyCode::plain('1'), KeyCode::plain('?')}, false, 1).substr(0, 20),
            "Tipp: engedd el: 1, ");
  for (const Step& step : steps) {
    const std::string shown = row25After(step.keys);
    EXPECT_EQ(shown.substr(0, step.row25.size()), step.row25);
    if (step.row25 == hint || step.row25 == diceHint) {
      EXPECT_TRUE(test::stretchHasColours(25, 1, 5, test::Colours{2, 0}));
      EXPECT_TRUE(test::stretchHasColours(25, 7, 38, test::Colours{7, 0}));
    }
  }
  EXPECT_EQ(historyBytes().find("Tipp"), std::string::npos);
}

}  // namespace
}  // namespace tombi
