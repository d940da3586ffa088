// Parameterised cases as failure messages and test names show them: the numbers of a case
// joined, and a case's words made a test name.
#pragma once

#include <cctype>
#include <sstream>
#include <string>
#include <string_view>

namespace tombi::test {

// The numbers joined by `separator`: "3 5 1 4 2", or "3_5_1_4_2" within a test name.
template <typename Numbers>
std::string joined(const Numbers& numbers, std::string_view separator = " ") {
  std::ostringstream out;
  bool first = true;
  for (const auto& number : numbers) {
    if (!first) out << separator;
    out << number;
    first = false;
  }
  return out.str();
}

// A test name from a case's words: "closed in the middle: the close fails" becomes
// "closed_in_the_middle_the_close_fails" (test names allow letters, digits and "_").
inline std::string nameFromWords(std::string_view words) {
  std::string name;
  for (const char c : words) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      name += c;
    } else if (!name.empty() && name.back() != '_') {
      name += '_';
    }
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name;
}

}  // namespace tombi::test
