#include "text/cp437.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <string>

namespace tombi {
namespace {

// The terminal draws one code page 437 glyph per cell: a glyph the terminal made two
// columns wide (or zero) would shift the rest of its row.
TEST(TerminalGlyphs, EveryGlyphIsOneColumnWideInAUtf8Locale) {
  const std::string previous = std::setlocale(LC_CTYPE, nullptr);
  bool found = false;
  for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
    if (std::setlocale(LC_CTYPE, name) == nullptr) continue;
    found = true;
    for (int code = 0; code < 256; ++code) {
      EXPECT_EQ(wcwidth(static_cast<wchar_t>(cp437Unicode[code])), 1)
          << name << ": code " << code << " U+" << std::hex
          << static_cast<unsigned>(cp437Unicode[code]);
    }
  }
  std::setlocale(LC_CTYPE, previous.c_str());
  if (!found) GTEST_SKIP() << "no UTF-8 locale on this machine";
}

}  // namespace
}  // namespace tombi
