/*
 * Converts text between code page 437 bytes and UTF-8: one way by table lookup and appendUtf8, the
 * other by decoding a character at a time and searching that same table.
 */
#include "text/cp437.h"

namespace tombi {

std::string& appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    // For é, U+00E9, the two bytes are 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

std::string cp437ToUtf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size() * 2);
  // Where char is signed, a byte from 0x80 up would be a negative index without the cast.
  for (const char byte : cp437) appendUtf8(out, cp437Unicode[static_cast<unsigned char>(byte)]);
  return out;
}

std::string utf8ToCp437(std::string_view utf8) {
  std::string out;
  while (!utf8.empty()) {
    const Utf8Step step = decodeUtf8(utf8);
    const int code = unicodeToCp437(step.character);
    out += code < 0 ? '?' : static_cast<char>(code);
    // A step is at least one byte long, so the loop ends on broken input too.
    utf8.remove_prefix(step.length);
  }
  return out;
}

}  // namespace tombi
