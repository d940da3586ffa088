#include "platform/terminal/key_decoder.h"

#include <array>

namespace tombi::platform {
namespace {

constexpr char32_t escape = 27;
// What a byte that makes no character of the terminal's set becomes: refused like any
// character the game cannot hold.
constexpr char32_t invalidCharacter = U'\uFFFD';

constexpr DecodedInput keyInput(KeyCode key) {
  if (key.empty()) return {};
  return {InputAction::key, key};
}

// A key the terminal sent that the game has none of.
constexpr DecodedInput unknownKey{InputAction::key, keyUnmapped};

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

void KeyDecoder::useCharset(const ByteCharset& charset) {
  charset_ = charset;
  utf8Left_ = 0;
}

void KeyDecoder::startSequence(State next) {
  state_ = next;
  length_ = 0;
  numbers_ = {-1, -1, -1};
  numberCount_ = 0;
  marker_ = 0;
  oddParameters_ = false;
}

DecodedInput KeyDecoder::both(DecodedInput first, DecodedInput second) {
  if (first.action == InputAction::none) return second;
  if (second.action != InputAction::none) queued_ = second;
  return first;
}

DecodedInput KeyDecoder::takeQueued() {
  const DecodedInput queued = queued_;
  queued_ = {};
  return queued;
}

DecodedInput KeyDecoder::feed(TerminalInput input, std::int64_t nowMs) {
  const bool stale = nowMs - lastInputMs_ > sequenceTimeoutMs;
  lastInputMs_ = nowMs;
  DecodedInput broken{};
  if (stale && !continuesAnswer(input)) {
    // An Esc held for an answer that did not follow it was the key.
    if (state_ == State::escape && answerDue_) broken = keyInput(keyEsc);
    state_ = State::ground;
  }
  // A character whose bytes stopped coming, or that something else broke into, was typed
  // but cannot be read: refused like any character the game cannot hold.
  if (utf8Left_ > 0 && (stale || input.kind != TerminalInput::Kind::byte)) {
    utf8Left_ = 0;
    if (broken.action == InputAction::none) broken = feedCharacter(invalidCharacter);
  }

  switch (input.kind) {
    case TerminalInput::Kind::byte:
      return both(broken, feedByte(static_cast<unsigned char>(input.value)));
    case TerminalInput::Kind::character:
      if (state_ == State::x10Mouse && input.value <= 0xFF) {
        return both(broken, feedByte(static_cast<unsigned char>(input.value)));
      }
      return both(broken, feedCharacter(input.value));
    case TerminalInput::Kind::keyCode:
      break;
  }
  // A keypad key right after Esc is the key with Alt held; inside an unfinished sequence it
  // ends that sequence, which means nothing.
  const bool afterEscape = state_ == State::escape;
  state_ = State::ground;
  if (afterEscape) return both(broken, unknownKey);
  return both(broken, keyInput(keyForKeypadCode(static_cast<int>(input.value))));
}

DecodedInput KeyDecoder::feedByte(unsigned char b) {
  if (state_ == State::x10Mouse) {
    x10Bytes_[static_cast<std::size_t>(length_++)] = b;
    if (length_ < 3) return {};
    state_ = State::ground;
    return finishX10Mouse();
  }
  if (!charset_.utf8) {
    if (b < 0x80) return feedCharacter(b);
    const char32_t c = charset_.high[b - 0x80];
    return feedCharacter(c != 0 ? c : invalidCharacter);
  }
  if (utf8Left_ > 0) {
    if ((b & 0xC0) == 0x80) {
      utf8Value_ = (utf8Value_ << 6) | (b & 0x3F);
      if (--utf8Left_ > 0) return {};
      const char32_t c = utf8Value_;
      const bool valid = c >= utf8Smallest_ && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
      return feedCharacter(valid ? c : invalidCharacter);
    }
    // A new character before this one was complete: this one is lost, the new one counts.
    utf8Left_ = 0;
    const DecodedInput lost = feedCharacter(invalidCharacter);
    return both(lost, feedByte(b));
  }
  if (b < 0x80) return feedCharacter(b);
  if (b >= 0xC2 && b <= 0xDF) {
    utf8Value_ = b & 0x1F, utf8Left_ = 1, utf8Smallest_ = 0x80;
  } else if (b >= 0xE0 && b <= 0xEF) {
    utf8Value_ = b & 0x0F, utf8Left_ = 2, utf8Smallest_ = 0x800;
  } else if (b >= 0xF0 && b <= 0xF4) {
    utf8Value_ = b & 0x07, utf8Left_ = 3, utf8Smallest_ = 0x10000;
  } else {
    return feedCharacter(invalidCharacter);  // a byte no UTF-8 character starts with
  }
  return {};
}

DecodedInput KeyDecoder::feedCharacter(char32_t c) {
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
          return unknownKey;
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
          if (numberCount_ <= static_cast<int>(numbers_.size())) {
            int& number = numbers_[static_cast<std::size_t>(numberCount_ - 1)];
            if (number > 9999) {
              oddParameters_ = true;  // no key or screen cell has such a number
            } else {
              number = (number < 0 ? 0 : number) * 10 + static_cast<int>(c - '0');
            }
          }
        } else if (c == ';') {
          numberCount_ = numberCount_ == 0 ? 2 : numberCount_ + 1;
        } else if (length_ == 1 && c >= '<') {
          marker_ = c;  // the private forms: mouse reports ('<'), terminal answers ('?', '>')
        } else {
          oddParameters_ = true;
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
        // Esc [ M alone starts a mouse report of the X10 protocol: three raw bytes follow.
        if (finished == State::csi && c == 'M' && length_ == 1) {
          state_ = State::x10Mouse;
          length_ = 0;
          return {};
        }
        return finished == State::csi ? finishCsi(c) : finishSs3(c);
      }
      // Not part of any sequence: the sequence was broken off, and this is input of its own.
      state_ = State::ground;
      return feedCharacter(c);

    case State::linuxFunction:
      state_ = State::ground;
      if (c >= 'A' && c <= 'E') return keyInput(keyFunction(static_cast<int>(c - 'A') + 1));
      if (isFinalByte(c)) return unknownKey;
      return feedCharacter(c);

    case State::x10Mouse:
      // Only a character beyond one byte gets here: the report was broken off.
      state_ = State::ground;
      return feedCharacter(c);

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
      return feedCharacter(c);
  }
  return {};
}

DecodedInput KeyDecoder::finishCsi(std::uint32_t final) {
  if (marker_ == '<') {
    // The SGR mouse report: Esc [ < button ; column ; row, then M pressed or m released.
    if (oddParameters_ || numberCount_ != 3 || (final != 'M' && final != 'm')) return {};
    for (const int number : numbers_) {
      if (number < 0) return {};
    }
    return decodeMouse(numbers_[0], final == 'M', numbers_[1], numbers_[2]);
  }
  // Terminals answer questions in private forms and with intermediate bytes; keys never are.
  if (marker_ == '?' && final == 'c' && !oddParameters_) return {InputAction::answer, {}};
  if (marker_ != 0 || oddParameters_) return {};
  // A second number other than 1 is a modifier (Shift, Ctrl, Alt): the game has no such keys.
  if (numberCount_ > 2 || (numberCount_ == 2 && numbers_[1] != 1)) return unknownKey;
  if (final == '~') return keyInput(keyForTildeNumber(numbers_[0]));
  // Esc [ A and Esc [ 1 ; 1 A are the plain key; any other first number is something else.
  const KeyCode key = numbers_[0] > 1 ? noKey : keyForCursorLetter(final);
  return key.empty() ? unknownKey : keyInput(key);
}

DecodedInput KeyDecoder::finishSs3(std::uint32_t final) {
  if (marker_ != 0 || oddParameters_) return {};
  if (numberCount_ > 0) return unknownKey;  // a key with a modifier
  if (final == 'M') return keyInput(keyEnter);
  if (const char32_t c = keypadCharacter(final); c != 0) return decodeCharacter(c);
  const KeyCode key = keyForCursorLetter(final);
  return key.empty() ? unknownKey : keyInput(key);
}

DecodedInput KeyDecoder::finishX10Mouse() {
  // Each byte is its number plus 32; the low two bits of the button are 3 for a release.
  for (const unsigned char b : x10Bytes_) {
    if (b < 32) return {};
  }
  const int button = x10Bytes_[0] - 32;
  return decodeMouse(button, (button & 3) != 3, x10Bytes_[1] - 32, x10Bytes_[2] - 32);
}

DecodedInput KeyDecoder::idle(std::int64_t nowMs) {
  if (state_ != State::escape) return {};
  if (answerDue_ && nowMs - lastInputMs_ < answerEscapeMs) return {};
  state_ = State::ground;
  return keyInput(keyEsc);
}

DecodedInput KeyDecoder::idle() {
  return idle(lastInputMs_ + answerEscapeMs);
}

void KeyDecoder::expectAnswers(bool due) {
  answersMayCome_ = true;
  answerDue_ = due;
}

bool KeyDecoder::holdsEscape() const {
  return answerDue_ && state_ == State::escape;
}

// After a pause, whether `input` is the next unit of an answer to the game's question that
// was broken off: Esc [ ? digits and semicolons, then c.
bool KeyDecoder::continuesAnswer(TerminalInput input) const {
  if (!answersMayCome_ || input.kind == TerminalInput::Kind::keyCode) return false;
  const std::uint32_t c = input.value;
  switch (state_) {
    case State::escape:
      return c == '[';
    case State::csi:
      if (length_ == 0) return c == '?';
      return marker_ == '?' && !oddParameters_ && ((c >= '0' && c <= '9') || c == ';' || c == 'c');
    default:
      return false;
  }
}

}  // namespace tombi::platform
