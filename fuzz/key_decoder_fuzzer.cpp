// What a terminal may send, byte by byte and with any pauses, through the key decoder: typed
// characters in UTF-8 or a one-byte set, escape sequences whole and broken, mouse reports,
// keypad codes, and the end of input. Every key that comes out must be one the game knows,
// and after any input a pause leaves the decoder ready for the next key.
//
// The terminal's bytes come from the front of the fuzzer's input; from its end, how they come:
// the character set, the length of each run of bytes, the pause before it, the shape forced
// on it (as it is, a whole CSI sequence, a whole string control) and what follows it.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/terminal/key_decoder.h"
#include "screen/keys.h"
#include "screen/text_screen.h"

namespace {

using tombi::KeyCode;
using namespace tombi::platform;

void fail(const char* what) {
  std::fprintf(stderr, "broken invariant: %s\n", what);
  std::abort();
}

void expect(bool holds, const char* what) {
  if (!holds) fail(what);
}

// The extended keys the game reads; anything else from the decoder is a stray key.
bool knownExtendedKey(const KeyCode& key) {
  for (const KeyCode known : {tombi::keyUp, tombi::keyDown, tombi::keyLeft, tombi::keyRight,
                              tombi::keyHome, tombi::keyEnd, tombi::keyPgUp, tombi::keyPgDn,
                              tombi::keyIns, tombi::keyDel, tombi::keyUnmapped}) {
    if (key == known) return true;
  }
  for (int n = 1; n <= 12; ++n) {
    if (key == tombi::keyFunction(n)) return true;
  }
  return false;
}

// Every meaning the decoder gives, checked on its own; returns the keys among them.
std::vector<KeyCode> check(KeyDecoder& decoder, DecodedInput first) {
  std::vector<KeyCode> keys;
  for (const DecodedInput d : {first, decoder.takeQueued()}) {
    switch (d.action) {
      case InputAction::none:
      case InputAction::interrupt:
      case InputAction::suspend:
      case InputAction::answer:
        expect(d.key.empty(), "an action that carries a key");
        break;
      case InputAction::key:
        expect(d.key.present, "a key that is not there");
        if (d.key.isMouse()) {
          expect(d.key.character == 0 && d.key.scanCode == 0, "a mouse event that is a key");
          expect(d.key.mouseRow >= 1 && d.key.mouseRow <= tombi::screenRows &&
                     d.key.mouseColumn >= 1 && d.key.mouseColumn <= tombi::screenColumns,
                 "a mouse event off the screen");
        } else if (d.key.character == 0) {
          expect(knownExtendedKey(d.key), "an extended key the game does not know");
        } else {
          expect(d.key.scanCode == 0 && d.key.mouseRow == 0, "a character with a scan code");
        }
        keys.push_back(d.key);
        break;
    }
  }
  expect(decoder.takeQueued() == DecodedInput{}, "a queued meaning given twice");
  return keys;
}

// The pauses that matter: none, short, up to the timeout, just past it, long.
constexpr std::array<std::int64_t, 8> pauses = {
    0, 0, 0, 1, sequenceTimeoutMs - 1, sequenceTimeoutMs, sequenceTimeoutMs + 1, 5000};

// A run of bytes given the shape of a whole CSI sequence: Esc [, parameter bytes (at least
// one, so it is no X10 mouse report), intermediate bytes, one final byte.
std::string asCsi(const std::string& run) {
  std::string out = "\x1b[";
  const std::size_t count = run.empty() ? 1 : run.size();
  for (std::size_t i = 0; i < count; ++i) {
    const auto b = static_cast<unsigned char>(i < run.size() ? run[i] : 0);
    if (i + 1 == count) {
      if (i == 0) out += static_cast<char>(0x30 + b % 16);
      out += static_cast<char>(0x40 + b % 63);
    } else if (i + 2 == count && b >= 0xF0) {
      out += static_cast<char>(0x20 + b % 16);
    } else {
      out += static_cast<char>(0x30 + b % 16);
    }
  }
  return out;
}

// A run given the shape of a whole string control (a window title, say): Esc ], bytes that
// cannot end it, BEL.
std::string asStringControl(const std::string& run) {
  std::string out = "\x1b]";
  for (const char c : run) {
    const auto b = static_cast<unsigned char>(c);
    out += static_cast<char>(b < 0x20 || b == 0x7f || b >= 0x80 ? 'a' + b % 26 : b);
  }
  return out + "\a";
}

// After a pause the decoder is ready for anything: a letter, an arrow, a click, an accented
// letter in UTF-8.
void expectReady(KeyDecoder& decoder, std::int64_t& now, bool utf8) {
  check(decoder, decoder.idle());
  now += sequenceTimeoutMs + 1;
  std::vector<KeyCode> keys;
  const auto feed = [&](std::string_view bytes) {
    for (const char b : bytes) {
      const auto more = check(decoder, decoder.feed(TerminalInput::byte(b), now));
      keys.insert(keys.end(), more.begin(), more.end());
    }
  };
  feed("q\x1b[B\x1b[<0;5;7M");
  if (utf8) feed("\xc3\xa1");
  std::vector<KeyCode> expected{KeyCode::plain('q'), tombi::keyDown,
                                KeyCode::pointer(tombi::MouseAction::Click, 7, 5)};
  if (utf8) expected.push_back(KeyCode::plain(160));  // á
  // A character whose bytes stopped coming is refused once, when the next byte comes.
  if (!keys.empty() && keys.front() == tombi::keyUnmapped) keys.erase(keys.begin());
  expect(keys == expected, "the decoder stayed in a broken state after a pause");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  KeyDecoder decoder;
  const bool utf8 = input.ConsumeBool();
  if (!utf8) {
    // A one-byte set in the manner of Latin-2: letters above 160, nothing at 128 to 159.
    ByteCharset charset;
    charset.utf8 = false;
    for (std::size_t i = 32; i < charset.high.size(); ++i) charset.high[i] = 0x100 + i;
    decoder.useCharset(charset);
  }
  std::int64_t now = 0;
  while (input.remaining_bytes() > 0) {
    const std::int64_t pause =
        pauses[input.ConsumeIntegralInRange<std::size_t>(0, pauses.size() - 1)];
    const int shape = input.ConsumeIntegralInRange<int>(0, 7);
    const int after = input.ConsumeIntegralInRange<int>(0, 7);
    std::string run = input.ConsumeBytesAsString(input.ConsumeIntegralInRange<std::size_t>(1, 16));
    const bool whole = shape >= 6;
    if (shape == 6) run = asCsi(run);
    if (shape == 7) run = asStringControl(run);
    // A whole sequence comes after a pause, so nothing before it can take its bytes.
    now += whole ? sequenceTimeoutMs + 1 : pause;
    std::vector<KeyCode> keys;
    for (const char b : run) {
      const auto more = check(decoder, decoder.feed(TerminalInput::byte(b), now));
      keys.insert(keys.end(), more.begin(), more.end());
    }
    if (whole) {
      // At most the refusal of a character broken off by the pause, and the sequence's key.
      expect(keys.size() <= (shape == 6 ? 2u : 1u), "a whole sequence let its tail through");
      for (const KeyCode& key : keys) {
        expect(key.isMouse() || key.isExtended(), "a whole sequence became a character");
      }
    }
    switch (after) {
      case 0:
        check(decoder, decoder.idle());
        break;
      case 1:
        check(decoder,
              decoder.feed(TerminalInput::keyCode(input.ConsumeIntegralInRange<int>(0, 0777 + 64)),
                           now));
        break;
      case 2:
        check(decoder, decoder.feed(TerminalInput::character(
                                        input.ConsumeIntegralInRange<char32_t>(0, 0x11000F)),
                                    now));
        break;
      default:
        break;  // the next run follows straight on
    }
  }
  expectReady(decoder, now, utf8);
  return 0;
}
