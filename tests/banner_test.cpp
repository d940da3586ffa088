/*
 * Checks the banner's colour animation by writing one half block in each of rows 1 to 5, on a
 * diagonal, and reading their colours back after every step.
 */
#include "drawing/banner.h"

#include <gtest/gtest.h>

#include "screen/text_screen.h"
#include "support/game_fixture.h"
#include "text/cp437.h"

namespace tombi {
namespace {

using test::Colours;
using test::coloursAt;

class BannerTest : public test::GameTest {};

TEST_F(BannerTest, ThePairsMoveDownOneRowPerStep) {
  for (int row = 1; row <= 5; ++row) {
    moveCursor(row, 23 + row);
    writeText("▄"_cp);
  }
  const Colours pairs[] = {{13, 5}, {4, 6}, {14, 12}, {2, 10}, {3, 11}, {1, 9}};
  // The seventh step gives 30 % 6 = 0 for row 1, as the first did, so the wrap-around is covered.
  for (int step = 1; step <= 7; ++step) {
    animateBanner();
    for (int row = 1; row <= 5; ++row) {
      // Step 1 puts pair 0 on row 1; step 2 puts pair 5 there and pair 0 on row 2 (6 % 6).
      const int pair = (5 * (step - 1) + row - 1) % 6;
      EXPECT_EQ(coloursAt(row, 23 + row), pairs[pair]) << "step " << step << " row " << row;
    }
  }
  // A cell the test never wrote to must keep its plain colours.
  EXPECT_EQ(coloursAt(1, 1), (Colours{7, 0}));
}

}  // namespace
}  // namespace tombi
