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
// pressed; it holds at most readLineLimit characters. The text is shown in the current
// colours in its field, from the cursor to the end of its row, and never leaves that row: a
// text longer than the field scrolls within it, the cursor always in the field, and the field
// shows as much of the text as it can. The field lies over the row only while the text is
// typed: when it ends, every cell of the field shows again what was there before, the current
// colours are those of the call, and the cursor is at column 1 of the next row. The text
// cursor is visible only while it runs.
//
// Keys: printable characters (codes 32 to 255 but 127) are typed, replacing the character
// under the cursor or, after Ins, inserted; Backspace, Del, Left, Right, Home and End edit;
// Esc erases what was typed and the entry goes on; F1 to F12 do nothing. Every other key,
// control characters and characters code page 437 lacks included, rings the bell, and so
// does a character for which there is no room.
std::string readLine();

}  // namespace tombi
