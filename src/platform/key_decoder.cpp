#include "platform/key_decoder.h"

#include <array>
#include <utility>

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
constexpr std::array<KeypadEntry, 17> keypadTable{{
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
    {cursesKeyF0, noKey},
}};

// Esc [ n ~, the VT220 form of the editing and function keys (also what rxvt and the Linux
// console send for Home and End).
constexpr std::array<std::pair<int, KeyCode>, 22> tildeTable{{
    {1, keyHome},         {2, keyIns},           {3, keyDel},           {4, keyEnd},
    {5, keyPgUp},         {6, keyPgDn},          {7, keyHome},          {8, keyEnd},
    {11, keyFunction(1)}, {12, keyFunction(2)},  {13, keyFunction(3)},  {14, keyFunction(4)},
    {15, keyFunction(5)}, {17, keyFunction(6)},  {18, keyFunction(7)},  {19, keyFunction(8)},
    {20, keyFunction(9)}, {21, keyFunction(10)}, {23, keyFunction(11)}, {24, keyFunction(12)},
    {25, noKey},          {26, noKey},
}};

// The final letter of Esc [ x and Esc O x for the cursor and PF keys.
constexpr KeyCode keyForCursorLetter(char32_t final) {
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
constexpr char32_t keypadCharacter(char32_t final) {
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

constexpr DecodedInput keyInput(KeyCode key) {
  if (key.empty()) return {};
  return {InputAction::key, key};
}

constexpr bool isParameterByte(std::uint32_t c) {
  return c >= 0x30 && c <= 0x3F;
}
constexpr bool isIntermediateByte(std::uint32_t c) {
  return c >= 0x20 && c <= 0x2F;
}
constexpr bool isFinalByte(std::uint32_t c) {
  return c >= 0x40 && c <= 0x7E;
}

// Longest parameter run recorded; a longer one is still swallowed up to its final byte.
constexpr int maxSequenceLength = 64;
// A string control (a terminal's answer, never a key) is dropped past this length.
constexpr int maxStringLength = 4096;

}  // namespace

KeyCode keyForKeypadCode(int code) {
  if (code > cursesKeyF0 && code <= cursesKeyF0 + 12) return keyFunction(code - cursesKeyF0);
  for (const KeypadEntry& entry : keypadTable) {
    if (entry.code == code) return entry.key;
  }
  return noKey;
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

void KeyDecoder::startSequence(State next) {
  state_ = next;
  length_ = 0;
  firstNumber_ = -1;
  secondNumber_ = -1;
  numberCount_ = 0;
  oddParameters_ = false;
}

DecodedInput KeyDecoder::feed(TerminalInput input, std::int64_t nowMs) {
  if (state_ != State::ground && nowMs - lastInputMs_ > sequenceTimeoutMs) state_ = State::ground;
  lastInputMs_ = nowMs;

  if (input.isKeyCode) {
    // A keypad key right after Esc is the key with Alt held; inside an unfinished sequence it
    // ends that sequence. Either way the sequence so far means nothing.
    const bool afterEscape = state_ == State::escape;
    state_ = State::ground;
    if (afterEscape) return {};
    return keyInput(keyForKeypadCode(static_cast<int>(input.value)));
  }

  const std::uint32_t c = input.value;
  switch (state_) {
    case State::ground:
      if (c == escape) {
        state_ = State::escape;
        return {};
      }
      return decodeCharacter(c);

    case State::escape:
      switch (c) {
        case '[':
          startSequence(State::csi);
          return {};
        case 'O':
          startSequence(State::ss3);
          return {};
        case ']':
        case 'P':
        case 'X':
        case '^':
        case '_':
          startSequence(State::string);
          return {};
        // The first Esc had nothing after it: it was the key, and this one starts anew.
        case escape:
          return keyInput(keyEsc);
        // Alt with a character: the game has no such keys.
        default:
          state_ = State::ground;
          return {};
      }

    case State::csi:
    case State::ss3:
      if (state_ == State::csi && c == '[' && length_ == 0) {
        state_ = State::linuxFunction;
        return {};
      }
      ++length_;
      if (isParameterByte(c)) {
        if (length_ > maxSequenceLength) return {};
        if (c >= '0' && c <= '9') {
          if (numberCount_ == 0) numberCount_ = 1;
          if (numberCount_ <= 2) {
            int& number = numberCount_ == 1 ? firstNumber_ : secondNumber_;
            if (number > 9999) {
              oddParameters_ = true;  // no key has such a number
            } else {
              number = (number < 0 ? 0 : number) * 10 + static_cast<int>(c - '0');
            }
          }
        } else if (c == ';') {
          numberCount_ = numberCount_ == 0 ? 2 : numberCount_ + 1;
        } else {
          oddParameters_ = true;  // private forms: mouse reports, terminal answers
        }
        return {};
      }
      if (isIntermediateByte(c)) {
        oddParameters_ = true;
        return {};
      }
      if (isFinalByte(c)) {
        const State finished = state_;
        state_ = State::ground;
        if (length_ > maxSequenceLength) return {};
        return finished == State::csi ? finishCsi(c) : finishSs3(c);
      }
      // Not part of any sequence: the sequence was broken off, and this is input of its own.
      state_ = State::ground;
      return feed(input, nowMs);

    case State::linuxFunction:
      state_ = State::ground;
      if (c >= 'A' && c <= 'E') return keyInput(keyFunction(static_cast<int>(c - 'A') + 1));
      if (isFinalByte(c)) return {};
      return feed(input, nowMs);

    case State::string:
      if (c == 7 || c == 0x9C || ++length_ > maxStringLength) {
        state_ = State::ground;
      } else if (c == escape) {
        state_ = State::stringEscape;
      }
      return {};

    case State::stringEscape:
      if (c == '\\') {
        state_ = State::ground;
        return {};
      }
      state_ = State::escape;
      return feed(input, nowMs);
  }
  return {};
}

DecodedInput KeyDecoder::finishCsi(std::uint32_t final) {
  // A second number other than 1 is a modifier (Shift, Ctrl, Alt): the game has no such keys.
  if (oddParameters_ || numberCount_ > 2 || (numberCount_ == 2 && secondNumber_ != 1)) return {};
  if (final == '~') {
    for (const auto& [number, key] : tildeTable) {
      if (number == firstNumber_) return keyInput(key);
    }
    return {};
  }
  // Esc [ A and Esc [ 1 ; 1 A are the plain key; any other first number is something else.
  if (firstNumber_ > 1) return {};
  return keyInput(keyForCursorLetter(final));
}

DecodedInput KeyDecoder::finishSs3(std::uint32_t final) {
  if (oddParameters_ || numberCount_ > 0) return {};
  if (final == 'M') return keyInput(keyEnter);
  if (const char32_t c = keypadCharacter(final); c != 0) return decodeCharacter(c);
  return keyInput(keyForCursorLetter(final));
}

DecodedInput KeyDecoder::idle() {
  if (state_ != State::escape) return {};
  state_ = State::ground;
  return keyInput(keyEsc);
}

}  // namespace tombi::platform
