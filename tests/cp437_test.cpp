/*
 * Checks the code page 437 table and the conversions built on it: that its 256 glyphs are one
 * terminal column wide, that the table and the reverse lookup agree, that text converts both ways,
 * and that the decoder gets past malformed UTF-8. The tests do not depend on each other; the first
 * changes the process's LC_CTYPE and puts it back.
 */
#include "text/cp437.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <sstream>
#include <string>
#include <string_view>

namespace tombi {
namespace {

// The terminal draws one code page 437 glyph per cell: a glyph the terminal made two
// columns wide (or zero) would shift the rest of its row.
TEST(TerminalGlyphs, EveryGlyphIsOneColumnWideInAUtf8Locale) {
  // Copied into a string because a later setlocale call may overwrite the buffer the pointer
  // refers to.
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

TEST(Cp437, EveryCodeHasItsOwnSingleWidthGlyphAndMapsBack) {
  for (int code = 0; code < 256; ++code) {
    const char32_t glyph = cp437Unicode[code];
    // Rules out the controls, DEL and 0x80 to 0x9F. 0xA0, the no-break space, stays allowed: it is
    // the glyph of code 255.
    EXPECT_FALSE(glyph < 32 || (glyph >= 0x7F && glyph < 0xA0)) << code;
    EXPECT_EQ(unicodeToCp437(glyph), code) << code;
  }
}

TEST(Cp437, LiteralsHoldCodePage437BytesAndFoldTheMissingHungarianLetters) {
  EXPECT_EQ("Elsô kör..."_cp, "Els\x93 k\x94r...");
  EXPECT_EQ("Első"_cp, "Els\x93");
  EXPECT_EQ("ŰŐűő"_cp, "\x9A\x99\x96\x93");
  EXPECT_EQ("█▄▀─═"_cp, "\xDB\xDC\xDF\xC4\xCD");
  EXPECT_EQ(cp437ToUtf8("\x1B\x18 \xFF"), "←↑ \u00A0");
  EXPECT_EQ(utf8ToCp437("Józsi ☃"), "J\xA2zsi ?");
  // Controls never come through as controls; a broken sequence is one "?" a byte.
  EXPECT_EQ(utf8ToCp437("a\x01\x7F\xE2\x94"
                        "b"),
            "a????b");
}

TEST(Cp437, Utf8DecodingRejectsMalformedSequences) {
  struct Case {
    std::string_view bytes;
    char32_t character;
    std::size_t length;
  };
  // C0 AF is an overlong "/" and ED A0 80 a surrogate. Malformed input has length 1 whatever its
  // lead byte promised, so decoding resumes at the very next byte.
  const Case cases[] = {
      {"a", U'a', 1},         {"\xC3\xA9", U'é', 2},      {"\xE2\x94\x80", U'─', 3},
      {"\xC3", U'\uFFFD', 1}, {"\xC0\xAF", U'\uFFFD', 1}, {"\xED\xA0\x80", U'\uFFFD', 1},
      {"\xFF", U'\uFFFD', 1}, {"\x80", U'\uFFFD', 1},     {"\xF0\x9F\x98\x80", U'\U0001F600', 4},
  };
  for (const Case& c : cases) {
    std::ostringstream bytes;
    for (const char byte : c.bytes)
      bytes << std::hex << ' ' << int{static_cast<unsigned char>(byte)};
    SCOPED_TRACE("bytes" + bytes.str());
    const Utf8Step step = decodeUtf8(c.bytes);
    EXPECT_EQ(step.character, c.character);
    EXPECT_EQ(step.length, c.length);
  }
}

}  // namespace
}  // namespace tombi
