#include "analysis/report_lines.h"

#include <algorithm>

namespace tombi {

std::size_t columns(std::string_view utf8) {
  return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

namespace {

constexpr std::size_t deepestIndent = 8;

// The bytes of the first `count` characters of a UTF-8 text (all of it when shorter).
std::size_t bytesOfColumns(std::string_view utf8, std::size_t count) {
  std::size_t at = 0;
  for (std::size_t seen = 0; at < utf8.size(); ++at) {
    if ((static_cast<unsigned char>(utf8[at]) & 0xC0) != 0x80 && seen++ == count) break;
  }
  return at;
}

// One line of the report within `reportWidth` columns: a longer one goes on in lines indented
// two columns deeper than its own, broken after its last "; " that fits, else after its last
// ", ", else at its last blank; a word wider than the line is cut.
void appendFitted(std::string& out, std::string_view line) {
  std::size_t lead = std::min(line.find_first_not_of(' '), line.size());  // the piece's blanks
  // The report's own indents are a few columns; more blanks are a name's own.
  const std::size_t indent = std::min(lead, deepestIndent) + 2;
  for (std::size_t room = reportWidth; columns(line) > room; room = reportWidth - indent) {
    const std::size_t fit = bytesOfColumns(line, room);
    const std::string_view head = line.substr(0, fit + 1);  // a blank just after may go
    std::size_t cut = std::string_view::npos;
    for (const std::string_view after : {"; ", ", "}) {
      const std::size_t mark = head.rfind(after);
      if (cut == std::string_view::npos && mark != std::string_view::npos && mark > lead) {
        cut = mark + 1;  // the mark stays at the end of the line
      }
    }
    if (cut == std::string_view::npos) cut = head.rfind(' ');
    if (cut == std::string_view::npos || cut <= lead) cut = fit;
    std::string_view piece = line.substr(0, cut);
    while (piece.ends_with(' ')) piece.remove_suffix(1);
    out.append(piece) += '\n';
    line.remove_prefix(cut);
    while (line.starts_with(' ')) line.remove_prefix(1);
    out.append(indent, ' ');
    lead = 0;
  }
  out.append(line) += '\n';
}

}  // namespace

std::string fitted(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    appendFitted(out, text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return out;
}

}  // namespace tombi
