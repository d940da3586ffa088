// The locale's character set: the terminal draws in it and reads the keys in it, and only a
// UTF-8 locale ever gets UTF-8.
#pragma once

#include "platform/terminal/key_decoder.h"

namespace tombi::platform {

struct LocaleCharset {
  bool utf8 = true;
  ByteCharset keys;  // how the decoder makes characters of the terminal's bytes
};

// Takes the environment's locale (LC_ALL, LC_CTYPE, LANG). A UTF-8 locale this system does not
// have is still a UTF-8 terminal, drawn through the one UTF-8 locale the system does have.
LocaleCharset chooseLocale();

// The one byte of `character` in the locale's own set, if the set has it as a printable
// character (never a control byte, C1 included); false otherwise, `out` untouched.
bool oneByteOf(char32_t character, char& out);

}  // namespace tombi::platform
