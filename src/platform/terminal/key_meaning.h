// What the terminal's single units mean as keys: the curses library's keypad codes, one
// character on its own, a mouse report, and the final letters and numbers of the escape
// sequences that are keys. The key decoder (key_decoder.h) finds these units in the input.
//
// Pure and free of curses.
#pragma once

#include <array>
#include <cstdint>

#include "seam/keys.h"

namespace tombi::platform {

// The keypad codes of the curses library (the values of curses.h; terminal.cpp checks them
// against it). Function key n is cursesKeyF0 + n.
inline constexpr int cursesKeyCodeYes = 0400;
inline constexpr int cursesKeyDown = 0402;
inline constexpr int cursesKeyUp = 0403;
inline constexpr int cursesKeyLeft = 0404;
inline constexpr int cursesKeyRight = 0405;
inline constexpr int cursesKeyHome = 0406;
inline constexpr int cursesKeyBackspace = 0407;
inline constexpr int cursesKeyF0 = 0410;
inline constexpr int cursesKeyDc = 0512;
inline constexpr int cursesKeyIc = 0513;
inline constexpr int cursesKeyNpage = 0522;
inline constexpr int cursesKeyPpage = 0523;
inline constexpr int cursesKeyEnter = 0527;
inline constexpr int cursesKeyA1 = 0534;
inline constexpr int cursesKeyA3 = 0535;
inline constexpr int cursesKeyC1 = 0537;
inline constexpr int cursesKeyC3 = 0540;
inline constexpr int cursesKeyEnd = 0550;
inline constexpr int cursesKeyMouse = 0631;
inline constexpr int cursesKeyResize = 0632;

// One unit of input as the curses library hands it over: a keypad code, a raw byte of the
// terminal's character set, or a character already decoded.
struct TerminalInput {
  enum class Kind : std::uint8_t { keyCode, byte, character };
  Kind kind;
  std::uint32_t value;

  static constexpr TerminalInput character(char32_t c) { return {Kind::character, c}; }
  static constexpr TerminalInput byte(unsigned char b) { return {Kind::byte, b}; }
  static constexpr TerminalInput keyCode(int code) {
    return {Kind::keyCode, static_cast<std::uint32_t>(code)};
  }
};

// How the terminal's bytes make characters: UTF-8, or one byte each, the bytes 128 to 255
// being the characters of the table (0 where the set has none). Bytes below 128 are ASCII.
struct ByteCharset {
  bool utf8 = true;
  std::array<char32_t, 128> high{};
};

enum class InputAction : std::uint8_t {
  none,       // nothing for the game (yet)
  key,        // `key` is a key for the game
  interrupt,  // Ctrl-C: the program ends
  suspend,    // Ctrl-Z: the program is stopped until the shell resumes it
  answer,     // the terminal's answer to the game's question of its attributes (Esc [ c):
              // the terminal has drawn everything the game sent before the question
};

struct DecodedInput {
  InputAction action = InputAction::none;
  KeyCode key{};
  friend constexpr bool operator==(const DecodedInput&, const DecodedInput&) = default;
};

// The key of one keypad code: keyUnmapped for a key the game has no use for, an empty
// KeyCode for the codes that are no keys (the mouse, a resize).
KeyCode keyForKeypadCode(int code);

// What one character means on its own, outside an escape sequence (Esc itself included).
DecodedInput decodeCharacter(char32_t c);

// A mouse report: the left button pressed or the wheel turned on a cell of the game's
// 80 × 25 screen (rows and columns from 1). Releases, motion, the other buttons, reports with
// a modifier held and cells beyond the screen are nothing.
DecodedInput decodeMouse(int button, bool pressed, int column, int row);

// Esc [ n ~: the key of the VT220 form's number n (editing and function keys); keyUnmapped
// for a number that is none.
KeyCode keyForTildeNumber(int number);

// The final letter of Esc [ x and Esc O x for the cursor and PF keys; an empty KeyCode for a
// letter that is none.
KeyCode keyForCursorLetter(char32_t final);

// The character of the numeric keypad's key in application mode (Esc O and a letter); 0 for
// a letter that is none.
char32_t keypadCharacter(char32_t final);

}  // namespace tombi::platform
