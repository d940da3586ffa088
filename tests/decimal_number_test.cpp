// Figures with decimals, as the hint and the analysis write them.
#include "text/decimal_number.h"

#include <gtest/gtest.h>

namespace tombi {
namespace {

// 0.25 and -0.25 are exact in binary, so they are true halves: rounding to even would give 0.2,
// not 0.3. A value that rounds to zero loses its sign, as -0.004 does at two decimals.
TEST(DecimalNumberTest, RoundsHalvesAwayFromZeroAndKeepsEveryDecimal) {
  const struct {
    double value;
    int decimals;
    const char* point;
    const char* comma;
  } cases[] = {
      {152.44, 1, "152.4", "152,4"}, {0.25, 1, "0.3", "0,3"},        {-0.25, 1, "-0.3", "-0,3"},
      {0.05, 2, "0.05", "0,05"},     {44.8049, 2, "44.80", "44,80"}, {3, 0, "3", "3"},
      {-0.004, 2, "0.00", "0,00"},   {7.0, 3, "7.000", "7,000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decimalWithPoint(c.value, c.decimals), c.point) << c.value << " " << c.decimals;
    EXPECT_EQ(hungarianDecimal(c.value, c.decimals), c.comma) << c.value << " " << c.decimals;
  }
}

}  // namespace
}  // namespace tombi
