// The name entry line: one line of text typed at the cursor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tombi {

// The longest text the entry line takes.
inline constexpr std::size_t readLineLimit = 255;

// Whether the line takes the character (code page 437): codes 32 to 255 but 127. No control
// character can reach a name, and through it the screen or the history file. 255, the no-break
// space, is a printable character of the code page like any other; keyboards produce it with
// AltGr+Space, and it shows as a blank.
constexpr bool typableInLine(std::uint8_t character) {
  return character >= 32 && character != 127;
}

// Starts empty in overwrite mode and returns the text (code page 437) when Enter is
// pressed. The text is shown from the cursor in the current colours and runs on over the
// following rows, never past the last cell of the screen, so it holds at most readLineLimit
// characters and never more than fit from the cursor to that cell. The line lies over the
// screen only while it is typed: when it ends, every cell it covered shows again what was
// there before, the current colours are those of the call, and the cursor is at column 1
// of the row after the line's last row. The text cursor is visible only while it runs.
//
// Keys: printable characters (codes 32 to 255 but 127) are typed, replacing the character
// under the cursor or, after Ins, inserted; Backspace, Del, Left, Right, Home and End edit;
// Esc erases what was typed and the entry goes on; F1 to F12 do nothing. Every other key,
// control characters and characters code page 437 lacks included, rings the bell, and so
// does a character for which there is no room.
std::string readLine();

}  // namespace tombi
