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

// The one byte that shows a letter of code page 437 (`code`, not a line or a block) in the
// locale's set: the letter itself where the set has it, else the nearest letter it has, else
// ASCII. The game writes ô for ő and û for ű: a set that has both of those (Latin-2) shows
// both of them so, whether or not it has ô too, and a screen never mixes "Elôször" with
// "nevű".
char letterByteOf(int code);

}  // namespace tombi::platform
