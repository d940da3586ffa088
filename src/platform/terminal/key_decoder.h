// Turns what the terminal sends into the game's keys: the curses library's keypad codes,
// the bytes of typed characters (UTF-8, or the one-byte character set of the locale), the
// escape sequences curses does not know, and the mouse reports of the xterm protocols.
//
// Pure and free of curses, so the tests can feed it anything: every input either becomes a
// key, a mouse event, an action of the program (Ctrl-C, Ctrl-Z), or nothing at all. No input
// ever turns into a stray character, and no unknown sequence lets its tail through as typed
// text: a key the game does not know becomes keyUnmapped, a terminal's answer nothing.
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

// A sequence (or a UTF-8 character) whose next unit comes more than this many milliseconds
// after the unit before it is dropped, and that unit starts afresh, so that a broken one
// cannot swallow keys typed much later. A unit exactly this long after the one before still
// belongs to the sequence.
inline constexpr std::int64_t sequenceTimeoutMs = 100;

class KeyDecoder {
 public:
  // The character set of the bytes fed from now on (UTF-8 unless told otherwise).
  void useCharset(const ByteCharset& charset);
  // Takes the next unit of input, which arrived at `nowMs` on any steady clock (never earlier
  // than the unit before; the first unit is measured from 0). One unit can mean two things
  // (the broken sequence before it, and itself): the second waits in takeQueued.
  DecodedInput feed(TerminalInput input, std::int64_t nowMs);
  // What the last feed had left over, once; nothing when it had nothing.
  DecodedInput takeQueued();
  // Nothing more is waiting. The curses library has already waited its escape delay, so an
  // Esc with nothing after it is the Esc key.
  DecodedInput idle();

 private:
  enum class State : std::uint8_t {
    ground,         // between keys
    escape,         // after Esc
    csi,            // after Esc [
    ss3,            // after Esc O
    linuxFunction,  // after Esc [ [ (the Linux console's F1 to F5)
    string,         // inside Esc ] … (and the other string controls), up to BEL or Esc backslash
    stringEscape,   // Esc inside a string control
    x10Mouse,       // after Esc [ M: the three raw bytes of a mouse report
  };

  DecodedInput feedCharacter(char32_t c);
  DecodedInput feedByte(unsigned char b);
  DecodedInput finishCsi(std::uint32_t final);
  DecodedInput finishSs3(std::uint32_t final);
  DecodedInput finishX10Mouse();
  void startSequence(State next);
  DecodedInput both(DecodedInput first, DecodedInput second);

  ByteCharset charset_;
  State state_ = State::ground;
  std::int64_t lastInputMs_ = 0;
  int length_ = 0;
  // The parameters of a CSI or SS3 sequence: the first three numbers (-1 when absent), how
  // many numbers, the private marker that opened them ('<', '?', … or 0), and whether
  // anything else but digits and ';' came.
  std::array<int, 3> numbers_{-1, -1, -1};
  int numberCount_ = 0;
  char32_t marker_ = 0;
  bool oddParameters_ = false;
  // A UTF-8 character under way: its bits so far and how many bytes are still to come.
  char32_t utf8Value_ = 0;
  int utf8Left_ = 0;
  char32_t utf8Smallest_ = 0;  // the least value its length may encode
  std::array<unsigned char, 3> x10Bytes_{};
  DecodedInput queued_{};
};

}  // namespace tombi::platform
