// The places of totals, for the players of a game and for the thousands of names a crafted
// history file can hold.
#include "rules/standings.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/case_names.h"

namespace tombi {
namespace {

TEST(StandingsTest, EqualTotalsShareAPlaceAndTheNextTakesTheVeryNextOne) {
  std::vector<int> many;
  std::vector<int> manyPlaces;
  for (int i = 0; i < 3000; ++i) {
    many.push_back(i % 7 * 10);
    manyPlaces.push_back(7 - i % 7);
  }
  const struct {
    std::vector<int> totals;
    std::vector<int> places;
  } cases[] = {
      {{}, {}},
      {{7}, {1}},
      {{95, 120, 120, 40}, {2, 1, 1, 3}},
      {{0, 0, 0}, {1, 1, 1}},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
      {many, manyPlaces},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(placesOf(c.totals), c.places) << test::joined(c.totals);
  }
}

}  // namespace
}  // namespace tombi
