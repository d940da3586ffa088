// Turns what the terminal sends into the game's keys: the curses library's keypad codes,
// the characters it decodes from UTF-8, and the escape sequences it does not know.
//
// Pure and free of curses, so the tests can feed it anything: every input either becomes a
// key, an action of the program (Ctrl-C, Ctrl-Z), or nothing at all. No input ever turns
// into a stray character, and no unknown sequence lets its tail through as typed text.
#pragma once

#include <cstdint>

#include "screen/keys.h"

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

// One unit of input as the curses library hands it over.
struct TerminalInput {
  bool isKeyCode;  // true: `value` is a keypad code; false: a Unicode character
  std::uint32_t value;

  static constexpr TerminalInput character(char32_t c) { return {false, c}; }
  static constexpr TerminalInput keyCode(int code) {
    return {true, static_cast<std::uint32_t>(code)};
  }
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

// The key of one keypad code, or an empty KeyCode for a key the game has no use for.
KeyCode keyForKeypadCode(int code);

// What one character means on its own, outside an escape sequence (Esc itself included).
DecodedInput decodeCharacter(char32_t c);

// A sequence that stops arriving for this long is dropped, so that a broken one cannot
// swallow keys typed much later.
inline constexpr std::int64_t sequenceTimeoutMs = 100;

class KeyDecoder {
 public:
  // Takes the next unit of input, which arrived at `nowMs` on any steady clock.
  DecodedInput feed(TerminalInput input, std::int64_t nowMs);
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
  };

  DecodedInput finishCsi(std::uint32_t final);
  DecodedInput finishSs3(std::uint32_t final);
  void startSequence(State next);

  State state_ = State::ground;
  std::int64_t lastInputMs_ = 0;
  int length_ = 0;
  // The parameters of a CSI or SS3 sequence: the first two numbers (-1 when absent), how
  // many numbers, and whether anything but digits and ';' came.
  int firstNumber_ = -1;
  int secondNumber_ = -1;
  int numberCount_ = 0;
  bool oddParameters_ = false;
};

}  // namespace tombi::platform
