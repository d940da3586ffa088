#include "rules/best_play_rows.h"

#include <gtest/gtest.h>

#include <numeric>

#include "rules/scoring.h"

namespace tombi {
namespace {

// The rows' figures follow the same play as the strategy's own expectation, so they add up
// to it; each lies within what its row can give at all.
TEST(BestPlayRowsTest, RowsAddUpToTheExpectedTotalAndStayWithinTheirRows) {
  const RowMeans& rows = bestPlayRowMeans();
  EXPECT_NEAR(std::accumulate(rows.begin(), rows.end(), 0.0), expectedRemaining(allRowsEmpty),
              1e-9);
  for (int row = 1; row <= scoreRows; ++row) {
    SCOPED_TRACE(row);
    EXPECT_GT(rows[row - 1], 0);
    EXPECT_LT(rows[row - 1], rowTable[row].maximum);
  }
}

}  // namespace
}  // namespace tombi
