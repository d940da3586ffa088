#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <string>

#include "platform/palette.h"
#include "screen/cp437.h"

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

// Where the terminal's character set lacks a glyph, the glyph still takes one cell: a line
// of the line-drawing set, a blank in its colour, or the nearest ASCII character.
TEST(TerminalGlyphs, EveryGlyphHasAFallbackOfOneCell) {
  using Kind = platform::GlyphFallback::Kind;
  for (int code = 0; code < 256; ++code) {
    const platform::GlyphFallback fallback = platform::glyphFallback(code);
    EXPECT_TRUE(fallback.ascii >= 32 && fallback.ascii < 127) << "code " << code;
    if (code >= 32 && code < 127) {
      EXPECT_EQ(fallback.ascii, code);
    }
    if (fallback.kind == Kind::line) {
      EXPECT_NE(std::string("ajklmnqtuvwx").find(fallback.lineLetter), std::string::npos)
          << "code " << code;
    }
  }
  const struct {
    int code;
    Kind kind;
    char ascii, lineLetter;
  } cases[] = {
      {196, Kind::line, '-', 'q'},  // ─ and ═, the table's separators
      {205, Kind::line, '=', 'q'}, {179, Kind::line, '|', 'x'}, {186, Kind::line, '|', 'x'},
      {218, Kind::line, '+', 'l'}, {217, Kind::line, '+', 'j'}, {201, Kind::line, '+', 'l'},
      {197, Kind::line, '+', 'n'}, {202, Kind::line, '+', 'v'}, {199, Kind::line, '+', 't'},
      {177, Kind::line, ':', 'a'}, {219, Kind::solid, ' ', 0},  // █ and ▄: dice and banner
      {220, Kind::solid, ' ', 0},  {24, Kind::letter, '^', 0},  // the arrows of the key line
      {25, Kind::letter, 'v', 0},  {26, Kind::letter, '>', 0},  {27, Kind::letter, '<', 0},
      {160, Kind::letter, 'a', 0}, {130, Kind::letter, 'e', 0}, {153, Kind::letter, 'O', 0},
      {154, Kind::letter, 'U', 0}, {0, Kind::letter, ' ', 0},   {255, Kind::letter, ' ', 0},
  };
  for (const auto& c : cases) {
    const platform::GlyphFallback fallback = platform::glyphFallback(c.code);
    EXPECT_EQ(fallback.kind, c.kind) << "code " << c.code;
    EXPECT_EQ(fallback.ascii, c.ascii) << "code " << c.code;
    EXPECT_EQ(fallback.lineLetter, c.lineLetter) << "code " << c.code;
  }
  // The game's ô and û stand for ő and ű: a set that has those shows them.
  EXPECT_EQ(platform::glyphFallback(147).nearer, U'ő');
  EXPECT_EQ(platform::glyphFallback(150).nearer, U'ű');
}

}  // namespace
}  // namespace tombi
