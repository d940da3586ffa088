// Numbers with decimals as the game writes them: the hint's and the analysis' figures.
#pragma once

#include <string>

namespace tombi {

// `value` rounded to `decimals` (0 to 6) decimals, halves away from zero, with a decimal
// point: "152.400". Worked out in whole numbers: the analysis prints thousands of them.
std::string decimalWithPoint(double value, int decimals);

// The same with the decimal comma Hungarian writes: "152,4".
std::string hungarianDecimal(double value, int decimals);

}  // namespace tombi
