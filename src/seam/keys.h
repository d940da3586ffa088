// The keys the game reads: one character, or character 0 followed by a PC scan code, and the
// pointer's events, which come as keys with a cell. Plain data the platform hands over.
#pragma once

#include <cstdint>

namespace tombi {

// What the mouse (or a touch) did; a mouse event is a KeyCode with no character and no
// scan code, so it never equals a key.
enum class MouseAction : std::uint8_t { None, Click, WheelUp, WheelDown };

struct KeyCode {
  bool present = false;        // false: no key is waiting
  std::uint8_t character = 0;  // the code page 437 character, 0 for an extended key
  std::uint8_t scanCode = 0;   // the scan code of an extended key
  MouseAction mouse = MouseAction::None;
  std::uint8_t mouseRow = 0;  // the screen cell of a mouse event, from 1; 0 for a key
  std::uint8_t mouseColumn = 0;

  // A character key; plain(0) is no character key but the extended key of scan code 0.
  static constexpr KeyCode plain(std::uint8_t c) { return {true, c, 0}; }
  static constexpr KeyCode extended(std::uint8_t scan) { return {true, 0, scan}; }
  // `row` and `column` are a screen cell (1–25, 1–80); they are kept as bytes, so nothing
  // above 255 survives. Built with MouseAction::None it is the extended key of scan code 0.
  static constexpr KeyCode pointer(MouseAction action, int row, int column) {
    return {true, 0, 0, action, static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(column)};
  }
  constexpr bool empty() const { return !present; }
  constexpr bool isMouse() const { return present && mouse != MouseAction::None; }
  constexpr bool isExtended() const { return present && character == 0 && !isMouse(); }
  // Whether this is the character key `c`; never for '\0', an extended key or a mouse event.
  constexpr bool isCharacter(char c) const {
    return present && character != 0 && character == static_cast<std::uint8_t>(c);
  }
  friend constexpr bool operator==(const KeyCode&, const KeyCode&) = default;
};

inline constexpr KeyCode noKey{};

inline constexpr KeyCode keyF1 = KeyCode::extended(59);
inline constexpr KeyCode keyUp = KeyCode::extended(72);
inline constexpr KeyCode keyDown = KeyCode::extended(80);
inline constexpr KeyCode keyLeft = KeyCode::extended(75);
inline constexpr KeyCode keyRight = KeyCode::extended(77);
inline constexpr KeyCode keyHome = KeyCode::extended(71);
inline constexpr KeyCode keyEnd = KeyCode::extended(79);
inline constexpr KeyCode keyPgUp = KeyCode::extended(73);
inline constexpr KeyCode keyPgDn = KeyCode::extended(81);
inline constexpr KeyCode keyEsc = KeyCode::plain(27);
inline constexpr KeyCode keyEnter = KeyCode::plain(13);
inline constexpr KeyCode keyTab = KeyCode::plain(9);

// The editing keys of the name entry line.
inline constexpr KeyCode keyBackspace = KeyCode::plain(8);
inline constexpr KeyCode keyIns = KeyCode::extended(82);
inline constexpr KeyCode keyDel = KeyCode::extended(83);

// A character typed on the terminal that code page 437 cannot hold: no phase reacts to it,
// and the name entry refuses it with the bell.
inline constexpr KeyCode keyUnmapped = KeyCode::extended(255);

// F1 to F12 for `n` 1 to 12: scan codes 59 to 68, then 133 and 134. Any other `n` is not a
// function key and gives some other scan code.
constexpr KeyCode keyFunction(int n) {
  return KeyCode::extended(static_cast<std::uint8_t>(n <= 10 ? 58 + n : 122 + n));
}

}  // namespace tombi
