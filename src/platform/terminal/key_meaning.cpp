#include "platform/terminal/key_meaning.h"

#include <array>
#include <utility>

#include "seam/cell.h"
#include "text/cp437.h"

namespace tombi::platform {
namespace {

constexpr char32_t escape = 27;

struct KeypadEntry {
  int code;
  KeyCode key;
};

// The curses keypad codes the game has a key for; the keypad's corner keys stand for the
// keys printed on them.
constexpr std::array<KeypadEntry, 16> keypadTable{{
    {cursesKeyUp, keyUp},
    {cursesKeyDown, keyDown},
    {cursesKeyLeft, keyLeft},
    {cursesKeyRight, keyRight},
    {cursesKeyHome, keyHome},
    {cursesKeyEnd, keyEnd},
    {cursesKeyPpage, keyPgUp},
    {cursesKeyNpage, keyPgDn},
    {cursesKeyIc, keyIns},
    {cursesKeyDc, keyDel},
    {cursesKeyBackspace, keyBackspace},
    {cursesKeyEnter, keyEnter},
    {cursesKeyA1, keyHome},
    {cursesKeyA3, keyPgUp},
    {cursesKeyC1, keyEnd},
    {cursesKeyC3, keyPgDn},
}};

// Esc [ n ~, the VT220 form of the editing and function keys (also what rxvt and the Linux
// console send for Home and End).
constexpr std::array<std::pair<int, KeyCode>, 20> tildeTable{{
    {1, keyHome},         {2, keyIns},           {3, keyDel},           {4, keyEnd},
    {5, keyPgUp},         {6, keyPgDn},          {7, keyHome},          {8, keyEnd},
    {11, keyFunction(1)}, {12, keyFunction(2)},  {13, keyFunction(3)},  {14, keyFunction(4)},
    {15, keyFunction(5)}, {17, keyFunction(6)},  {18, keyFunction(7)},  {19, keyFunction(8)},
    {20, keyFunction(9)}, {21, keyFunction(10)}, {23, keyFunction(11)}, {24, keyFunction(12)},
}};

constexpr DecodedInput keyInput(KeyCode key) {
  if (key.empty()) return {};
  return {InputAction::key, key};
}

// The modifier and motion bits of a mouse report's button number.
constexpr int mouseShift = 4, mouseMeta = 8, mouseControl = 16, mouseMotion = 32;
constexpr int mouseWheel = 64;

}  // namespace

KeyCode keyForTildeNumber(int number) {
  for (const auto& [n, key] : tildeTable) {
    if (n == number) return key;
  }
  return keyUnmapped;
}

// The final letter of Esc [ x and Esc O x for the cursor and PF keys.
KeyCode keyForCursorLetter(char32_t final) {
  switch (final) {
    case 'A':
      return keyUp;
    case 'B':
      return keyDown;
    case 'C':
      return keyRight;
    case 'D':
      return keyLeft;
    case 'H':
      return keyHome;
    case 'F':
      return keyEnd;
    case 'P':
      return keyFunction(1);
    case 'Q':
      return keyFunction(2);
    case 'R':
      return keyFunction(3);
    case 'S':
      return keyFunction(4);
    default:
      return noKey;
  }
}

// The numeric keypad in application mode sends Esc O and a letter for each key.
char32_t keypadCharacter(char32_t final) {
  if (final >= 'p' && final <= 'y') return U'0' + (final - U'p');
  switch (final) {
    case 'j':
      return U'*';
    case 'k':
      return U'+';
    case 'l':
      return U',';
    case 'm':
      return U'-';
    case 'n':
      return U'.';
    case 'o':
      return U'/';
    case 'X':
      return U'=';
    default:
      return 0;
  }
}

KeyCode keyForKeypadCode(int code) {
  if (code > cursesKeyF0 && code <= cursesKeyF0 + 12) return keyFunction(code - cursesKeyF0);
  for (const KeypadEntry& entry : keypadTable) {
    if (entry.code == code) return entry.key;
  }
  if (code == cursesKeyMouse || code == cursesKeyResize) return noKey;
  return keyUnmapped;
}

DecodedInput decodeMouse(int button, bool pressed, int column, int row) {
  if (!pressed || (button & (mouseShift | mouseMeta | mouseControl | mouseMotion)) != 0) return {};
  if (column < 1 || column > screenColumns || row < 1 || row > screenRows) return {};
  switch (button) {
    case 0:
      return keyInput(KeyCode::pointer(MouseAction::Click, row, column));
    case mouseWheel:
      return keyInput(KeyCode::pointer(MouseAction::WheelUp, row, column));
    case mouseWheel + 1:
      return keyInput(KeyCode::pointer(MouseAction::WheelDown, row, column));
    default:
      return {};  // the middle and right buttons, the wheel sideways
  }
}

DecodedInput decodeCharacter(char32_t c) {
  switch (c) {
    case 3:
      return {InputAction::interrupt, {}};
    case 26:
      return {InputAction::suspend, {}};
    case '\r':
    case '\n':
      return keyInput(keyEnter);
    case 8:
    case 127:
      return keyInput(keyBackspace);
    case '\t':
      return keyInput(keyTab);
    case escape:
      return keyInput(keyEsc);
    // Ctrl-Space: a plain 0 would read as an extended key without a scan code.
    case 0:
      return {};
    default:
      break;
  }
  if (c < 32) return keyInput(KeyCode::plain(static_cast<std::uint8_t>(c)));
  const int code = unicodeToCp437(c);
  // Codes 0-31 and 127 are glyphs on the screen but controls as keys: "←" typed is not Esc.
  if (code < 32 || code == 127) return keyInput(keyUnmapped);
  return keyInput(KeyCode::plain(static_cast<std::uint8_t>(code)));
}

}  // namespace tombi::platform
