// The report's lines within the width of a terminal: a line too long goes on in the next
// lines, indented two columns deeper than its own.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tombi {

inline constexpr std::size_t reportWidth = 80;

// The characters of a UTF-8 text, each one column wide (as every glyph of code page 437 is).
std::size_t columns(std::string_view utf8);

// A UTF-8 text of lines ended by "\n", each within `reportWidth` columns: a longer one is
// broken after its last "; " that fits, else after its last ", ", else at its last blank, and
// goes on indented two columns deeper than its own; a word wider than the line is cut.
std::string fitted(std::string_view text);

}  // namespace tombi
