/*
 * Checks the game state that start-up leaves behind and the score sheet that a new game lays out.
 */
#include "shell/start_up.h"

#include <gtest/gtest.h>

#include "shell/main_loop.h"
#include "state/game_state.h"
#include "support/game_fixture.h"

namespace tombi {
namespace {

class StartUpTest : public test::GameTest {};

TEST_F(StartUpTest, TheDefaultsAreTwoPlayersNoHistoryAndTheFirstView) {
  EXPECT_EQ(game.playerNames[1], "Bodza");
  EXPECT_EQ(game.playerNames[2], "Mazsola");
  for (int slot = 3; slot <= 10; ++slot) EXPECT_EQ(game.playerNames[slot], "");
  EXPECT_EQ(game.playerCount, 2);
  EXPECT_FALSE(game.logEnabled);
  EXPECT_EQ(game.statusView, 1);
  EXPECT_EQ(game.bannerPhase, 0);
  EXPECT_EQ(game.dice.value[1], 0);
  EXPECT_TRUE(brightBackgrounds());
  ASSERT_EQ(fake::reseeds().size(), 1u);
  EXPECT_EQ(fake::reseeds()[0], 12 * 3600.0);
}

TEST_F(StartUpTest, EachGameStartsWithAnEmptySheetAndZeroTotalsForThePlayersOnly) {
  // A leftover score, which the new game has to clear back to -1.
  game.scoreSheet[3][1] = 9;
  game.playerCount = 3;
  fake::pressKeys({keyEnter});  // "Játék"
  test::runUntilKeysEnd([] { mainLoopPass(); });
  for (int slot = 1; slot <= 10; ++slot) {
    for (int row = 1; row <= 10; ++row) EXPECT_EQ(game.scoreSheet[row][slot], -1);
    // With three players, slots 1 to 3 start from a total of 0; slots 4 to 10 hold -1 even in the
    // total row.
    EXPECT_EQ(game.scoreSheet[totalRow][slot], slot <= 3 ? 0 : -1) << slot;
  }
}

}  // namespace
}  // namespace tombi
