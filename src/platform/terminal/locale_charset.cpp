/*
 * Sets the process's locale from the environment and fits text to it. In a UTF-8 locale text
 * passes through unchanged; elsewhere each character becomes one byte, falling back step by step
 * to ASCII. The C library's character calls here follow the current locale, so chooseLocale must
 * come before them.
 */
#include "platform/terminal/locale_charset.h"

#include <langinfo.h>

#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <string>

#include "platform/platform.h"
#include "platform/terminal/palette.h"
#include "text/cp437.h"

namespace tombi::platform {
namespace {

bool localeIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr &&
         (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// The name the environment gives the character set says UTF-8 (whether or not this system
// has that locale).
bool localeNameSaysUtf8() {
  // The first variable that is set and not empty decides alone: LC_ALL=C with LANG=en_US.UTF-8
  // gives false.
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') continue;
    const std::string name(value);
    for (const char* spelling : {"UTF-8", "utf-8", "UTF8", "utf8"}) {
      if (name.find(spelling) != std::string::npos) return true;
    }
    return false;
  }
  return false;
}

}  // namespace

LocaleCharset chooseLocale() {
  std::setlocale(LC_ALL, "");
  if (!localeIsUtf8() && localeNameSaysUtf8()) {
    // Only LC_CTYPE is replaced, so the other categories keep their locale; if no name works, the
    // one-byte table below is filled instead.
    for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
      if (std::setlocale(LC_CTYPE, name) != nullptr && localeIsUtf8()) break;
    }
  }
  LocaleCharset charset;
  charset.utf8 = localeIsUtf8();
  charset.keys.utf8 = charset.utf8;
  if (!charset.utf8) {
    // A 0 in the table marks a byte that is no printable character by itself; byte 233 goes to
    // entry 105.
    for (int b = 128; b < 256; ++b) {
      const wint_t c = btowc(b);
      charset.keys.high[static_cast<std::size_t>(b - 128)] =
          c == WEOF || iswprint(c) == 0 ? 0 : static_cast<char32_t>(c);
    }
  }
  return charset;
}

bool oneByteOf(char32_t character, char& out) {
  if (character == 0 || iswprint(static_cast<wint_t>(character)) == 0) return false;
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  // Failure comes back as the largest size_t, so this test refuses it along with characters of
  // several bytes.
  if (std::wcrtomb(bytes, static_cast<wchar_t>(character), &state) != 1) return false;
  const auto byte = static_cast<unsigned char>(bytes[0]);
  if (byte < 32 || byte == 127 || (byte >= 0x80 && byte < 0xA0)) return false;
  out = bytes[0];
  return true;
}

std::string inLocaleCharset(std::string_view utf8) {
  // Decided once, on the first call, which also sets the process's locale.
  static const bool utf8Locale = chooseLocale().utf8;
  if (utf8Locale) return std::string(utf8);
  std::string out;
  while (!utf8.empty()) {
    const Utf8Step step = decodeUtf8(utf8);
    utf8.remove_prefix(step.length);
    char byte = '?';
    if (step.character < 128) {
      byte = static_cast<char>(step.character);  // ASCII, the line ends and tabs included
    } else if (!oneByteOf(step.character, byte)) {
      // The screen's folding: to code page 437 (ő to ô), then its nearest in the set.
      const int code = unicodeToCp437(step.character);
      // The dashes of the texts, which code page 437 lacks, as the hyphen.
      if (step.character == 0x2013 || step.character == 0x2014) byte = '-';
      // In Latin-1 ő has code 147 and becomes ô; in plain ASCII both letters fail and the fallback
      // gives o. A negative code leaves the question mark or hyphen.
      if (code >= 0 && !oneByteOf(cp437Unicode[static_cast<std::size_t>(code)], byte)) {
        const GlyphFallback fallback = glyphFallback(code);
        if (fallback.nearer == 0 || !oneByteOf(fallback.nearer, byte)) byte = fallback.ascii;
      }
    }
    out += byte;
  }
  return out;
}

}  // namespace tombi::platform
