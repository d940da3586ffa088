/*
 * Formats a double by scaling it to a whole number, rounding once and splitting the digits around
 * the separator.
 */
#include "text/decimal_number.h"

#include <algorithm>
#include <cmath>

namespace tombi {

std::string decimalWithPoint(double value, int decimals) {
  long long scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  // The sign is read after rounding, so -0.004 to two decimals becomes 0 and prints "0.00", with
  // no minus.
  const long long scaled = std::llround(value * static_cast<double>(scale));
  // Negating as unsigned keeps the lowest long long from overflowing.
  const unsigned long long magnitude = scaled < 0 ? 0ULL - static_cast<unsigned long long>(scaled)
                                                  : static_cast<unsigned long long>(scaled);
  // Not a string built onto a literal that may be empty: g++ -O3 warns of that.
  std::string text = scaled < 0 ? "-" : "";
  text += std::to_string(magnitude / scale);
  if (decimals > 0) {
    // The remainder has no leading zeros: 1.05 to two decimals gives 105 % 100 = 5, so one "0" is
    // put back before it.
    const std::string fraction = std::to_string(magnitude % scale);
    text += '.' + std::string(static_cast<std::size_t>(decimals) - fraction.size(), '0') + fraction;
  }
  return text;
}

std::string hungarianDecimal(double value, int decimals) {
  std::string text = decimalWithPoint(value, decimals);
  std::replace(text.begin(), text.end(), '.', ',');
  return text;
}

}  // namespace tombi
