// Code page 437: the character set of every text of the game, its screen and its history file.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace tombi {

// The glyph each code shows, as Unicode. Every code has its own single-width glyph:
// 0 is a figure space, 1 to 31 and 127 are the symbols a PC screen shows for them
// (27 is ←, 24 is ↑), 255 is a no-break space.
// Eight codes a row, as the table is read.
// clang-format off
inline constexpr std::array<char32_t, 256> cp437Unicode = {
    0x2007, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,};
// clang-format on

// The code (0–255) for a Unicode character, or -1 when code page 437 has none. The
// Hungarian letters it lacks are written the way the game's own texts write them: ő ô, ű û,
// Ő Ö, Ű Ü, and the capitals Á Í Ó Ú as their plain letters. The glyphs of the control
// codes count too (☺ gives 1, ← gives 27), but a control character itself (U+0000 to
// U+001F, U+007F) has no code: it is a key or a terminal's control, never a glyph.
constexpr int unicodeToCp437(char32_t c) {
  switch (c) {
    case U'ő':
      c = U'ô';
      break;
    case U'ű':
      c = U'û';
      break;
    case U'Ő':
      c = U'Ö';
      break;
    case U'Ű':
      c = U'Ü';
      break;
    case U'Á':
      c = U'A';
      break;
    case U'Í':
      c = U'I';
      break;
    case U'Ó':
      c = U'O';
      break;
    case U'Ú':
      c = U'U';
      break;
    default:
      break;
  }
  if (c >= 32 && c < 127) return static_cast<int>(c);
  for (int code = 0; code < 256; ++code) {
    if (cp437Unicode[code] == c) return code;
  }
  return -1;
}

// Decodes one UTF-8 sequence from the front of text, which must not be empty. Returns the
// character and the number of bytes it took (1 to 4), or U+FFFD and 1 for a byte that starts
// no valid sequence: a stray continuation byte, a sequence cut short by the end of text, an
// overlong form, a surrogate or a value past U+10FFFF. A caller that steps on by `length`
// therefore always moves on and never skips a byte that could start a valid character.
struct Utf8Step {
  char32_t character;
  std::size_t length;
};
constexpr Utf8Step decodeUtf8(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = lead >= 0xF0 && lead < 0xF5 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (lead >= 0xF5) length = 0;
  if (length == 0 || text.size() < length) return {U'\uFFFD', 1};
  char32_t c = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return {U'\uFFFD', 1};
    c = (c << 6) | (byte(i) & 0x3F);
  }
  const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {U'\uFFFD', 1};
  return {c, length};
}

// Appends the UTF-8 form (1 to 4 bytes) of one Unicode character, U+10FFFF at most, to out
// and returns out. Nothing is checked: a surrogate is encoded as it is.
std::string& appendUtf8(std::string& out, char32_t c);

// A code page 437 text shown as UTF-8, for the terminal and for readable test messages. Every
// byte gives its own glyph of cp437Unicode, controls and 0 included, so no byte of a text
// ever reaches the terminal as a control.
std::string cp437ToUtf8(std::string_view cp437);

// A UTF-8 text turned into code page 437, one byte a character; characters it cannot hold,
// control characters and every byte of a broken sequence become "?" each.
std::string utf8ToCp437(std::string_view utf8);

namespace detail {

template <std::size_t N>
struct Utf8Literal {
  char bytes[N]{};
  consteval Utf8Literal(const char (&text)[N]) {
    for (std::size_t i = 0; i < N; ++i) bytes[i] = text[i];
  }
};

template <std::size_t N>
struct Cp437Bytes {
  std::array<char, N> bytes{};
  std::size_t length = 0;
};

template <Utf8Literal S>
consteval auto convertLiteral() {
  Cp437Bytes<sizeof(S.bytes)> out;
  const std::string_view text(S.bytes, sizeof(S.bytes) - 1);
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Step step = decodeUtf8(text.substr(i));
    const int code = unicodeToCp437(step.character);
    if (code < 0) throw "character missing from code page 437";
    out.bytes[out.length++] = static_cast<char>(code);
    i += step.length;
  }
  return out;
}

template <Utf8Literal S>
inline constexpr auto cp437Literal = convertLiteral<S>();

}  // namespace detail

// "Elsô kör..."_cp: the text written as readable UTF-8 in the source, held as the
// code page 437 bytes the game shows and writes. A character code page 437 lacks does
// not compile.
template <detail::Utf8Literal S>
constexpr std::string_view operator""_cp() {
  return {detail::cp437Literal<S>.bytes.data(), detail::cp437Literal<S>.length};
}

}  // namespace tombi
