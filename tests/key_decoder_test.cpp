#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "screen/keys.h"

namespace tombi::platform {

static void PrintTo(const DecodedInput& input, std::ostream* out) {
  static constexpr const char* names[] = {"none", "key", "interrupt", "suspend"};
  *out << names[static_cast<int>(input.action)];
  if (input.action == InputAction::key) {
    *out << "(" << int{input.key.character} << "," << int{input.key.scanCode} << ")";
  }
}

namespace {

DecodedInput key(KeyCode k) {
  return {InputAction::key, k};
}
DecodedInput plain(char32_t c) {
  return key(KeyCode::plain(static_cast<std::uint8_t>(c)));
}
const DecodedInput interrupt{InputAction::interrupt, {}};
const DecodedInput suspend{InputAction::suspend, {}};

// Feeds the characters one by one, all at once in time, then reports that input ran dry;
// keeps only what meant something.
std::vector<DecodedInput> decode(KeyDecoder& decoder, std::u32string_view text,
                                 std::int64_t nowMs = 0) {
  std::vector<DecodedInput> out;
  for (const char32_t c : text) {
    const DecodedInput d = decoder.feed(TerminalInput::character(c), nowMs);
    if (d.action != InputAction::none) out.push_back(d);
  }
  const DecodedInput d = decoder.idle();
  if (d.action != InputAction::none) out.push_back(d);
  return out;
}

std::vector<DecodedInput> decode(std::u32string_view text) {
  KeyDecoder decoder;
  return decode(decoder, text);
}

TEST(TerminalKeys, KeypadCodesBecomeTheGamesKeys) {
  const struct {
    int code;
    KeyCode key;
  } cases[] = {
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
      {cursesKeyC3, keyPgDn},
      {cursesKeyF0 + 1, keyF1},
      {cursesKeyF0 + 10, KeyCode::extended(68)},
      {cursesKeyF0 + 11, KeyCode::extended(133)},
      {cursesKeyF0 + 12, KeyCode::extended(134)},
      // F0, F13 and beyond, back-tab, mouse, and codes curses invents for modified keys.
      {cursesKeyF0, noKey},
      {cursesKeyF0 + 13, noKey},
      {0541, noKey},
      {0631, noKey},
      {0777 + 20, noKey},
  };
  for (const auto& c : cases) {
    KeyDecoder decoder;
    const DecodedInput expected = c.key.empty() ? DecodedInput{} : key(c.key);
    EXPECT_EQ(decoder.feed(TerminalInput::keyCode(c.code), 0), expected) << "code " << c.code;
  }
}

TEST(TerminalKeys, CharactersAndControlBytes) {
  const struct {
    char32_t character;
    DecodedInput expected;
  } cases[] = {
      {U'a', plain('a')},
      {U' ', plain(' ')},
      {U'<', plain('<')},
      {U'\r', key(keyEnter)},
      {U'\n', key(keyEnter)},
      {U'\t', key(keyTab)},
      {8, key(keyBackspace)},
      {127, key(keyBackspace)},
      {3, interrupt},
      {26, suspend},
      {19, plain(19)},  // Ctrl-S: flow control is off, it is just a key
      {17, plain(17)},
      {28, plain(28)},
      {0, {}},
      // Letters become their code page 437 codes; the Hungarian ones CP437 lacks are written
      // as the game writes them.
      {U'á', plain(160)},
      {U'É', plain(144)},
      {U'ő', plain(147)},
      {U'Ű', plain(154)},
      {U'\u00A0', plain(255)},
      // What CP437 cannot hold, and glyphs that stand for control codes, are refused.
      {U'€', key(keyUnmapped)},
      {U'ł', key(keyUnmapped)},
      {U'☺', key(keyUnmapped)},
      {U'←', key(keyUnmapped)},
      {U'⌂', key(keyUnmapped)},
      {U'\u2007', key(keyUnmapped)},
      {U'\u009B', key(keyUnmapped)},
      {U'\uFFFD', key(keyUnmapped)},
      {U'😀', key(keyUnmapped)},
  };
  for (const auto& c : cases) {
    const std::vector<DecodedInput> expected = c.expected.action == InputAction::none
                                                   ? std::vector<DecodedInput>{}
                                                   : std::vector<DecodedInput>{c.expected};
    EXPECT_EQ(decode(std::u32string(1, c.character)), expected)
        << "U+" << std::hex << static_cast<std::uint32_t>(c.character);
  }
}

TEST(TerminalKeys, EscapeSequencesTheCursesTableMissed) {
  const struct {
    std::u32string_view input;
    std::vector<DecodedInput> expected;
  } cases[] = {
      {U"\x1b[A", {key(keyUp)}},
      {U"\x1bOB", {key(keyDown)}},
      {U"\x1b[1;1C", {key(keyRight)}},
      {U"\x1b[H", {key(keyHome)}},
      {U"\x1bOF", {key(keyEnd)}},
      {U"\x1b[1~", {key(keyHome)}},
      {U"\x1b[4~", {key(keyEnd)}},
      {U"\x1b[2~", {key(keyIns)}},
      {U"\x1b[3~", {key(keyDel)}},
      {U"\x1b[5~", {key(keyPgUp)}},
      {U"\x1b[6~", {key(keyPgDn)}},
      {U"\x1bOP", {key(keyF1)}},
      {U"\x1b[11~", {key(keyF1)}},
      {U"\x1b[[A", {key(keyF1)}},  // the Linux console
      {U"\x1b[[E", {key(keyFunction(5))}},
      {U"\x1b[15~", {key(keyFunction(5))}},
      {U"\x1b[21~", {key(keyFunction(10))}},
      {U"\x1b[24~", {key(keyFunction(12))}},
      {U"\x1bOM", {key(keyEnter)}},
      {U"\x1bOq", {plain('1')}},  // the numeric keypad in application mode
      {U"\x1bOk", {plain('+')}},
      // Keys with modifiers, and keys the game has none of.
      {U"\x1b[1;5A", {}},
      {U"\x1b[3;2~", {}},
      {U"\x1bO2P", {}},
      {U"\x1b[Z", {}},
      {U"\x1b[25~", {}},
      // Sequences nobody knows, mouse reports, terminal answers, titles, Alt chords.
      {U"\x1b[99~", {}},
      {U"\x1b[123;45z", {}},
      {U"\x1b[<0;12;5M", {}},
      {U"\x1b[?1;2c", {}},
      {U"\x1b[1 q", {}},
      {U"\x1b]0;title\a", {}},
      {U"\x1b]11;rgb:0000/0000/0000\x1b\\", {}},
      {U"\x1bP1$r0m\x1b\\", {}},
      {U"\x1bx", {}},
      {U"\x1bá", {}},
      {U"\x1b\x01", {}},
      {U"\x1b[[z", {}},
      // Esc alone, twice, and before a sequence.
      {U"\x1b", {key(keyEsc)}},
      {U"\x1b\x1b", {key(keyEsc), key(keyEsc)}},
      {U"\x1b\x1b[B", {key(keyEsc), key(keyDown)}},
      // A sequence broken off by something that cannot be part of it: that input counts.
      {U"\x1b[1\x03", {interrupt}},
      {U"\x1b[\r", {key(keyEnter)}},
      {U"\x1b[2\x1b[A", {key(keyUp)}},
      {U"\x1b]0;ti\x1b[A", {key(keyUp)}},
      // Sequences and keys one after another.
      {U"a\x1b[Ab\x1b[99~c", {plain('a'), key(keyUp), plain('b'), plain('c')}},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const char32_t ch : c.input) {
      shown += ch == 0x1b  ? std::string("\\e")
               : ch < 0x80 ? std::string(1, static_cast<char>(ch))
                           : "?";
    }
    EXPECT_EQ(decode(c.input), c.expected) << shown;
  }
}

TEST(TerminalKeys, AKeypadKeyRightAfterEscIsAnAltChord) {
  KeyDecoder decoder;
  EXPECT_EQ(decoder.feed(TerminalInput::character(27), 0), DecodedInput{});
  EXPECT_EQ(decoder.feed(TerminalInput::keyCode(cursesKeyUp), 0), DecodedInput{});
  EXPECT_EQ(decoder.feed(TerminalInput::keyCode(cursesKeyUp), 0), key(keyUp));
  EXPECT_EQ(decoder.idle(), DecodedInput{});
}

TEST(TerminalKeys, ASequenceThatStopsArrivingIsDroppedNotCompletedLater) {
  KeyDecoder decoder;
  // The tail of a slow sequence still completes it ...
  EXPECT_EQ(decode(decoder, U"\x1b[", 0), std::vector<DecodedInput>{});
  EXPECT_EQ(decode(decoder, U"5~", sequenceTimeoutMs - 10),
            std::vector<DecodedInput>{key(keyPgUp)});
  // ... but a key typed long after a broken one is a key of its own.
  EXPECT_EQ(decode(decoder, U"\x1b[1", 1000), std::vector<DecodedInput>{});
  EXPECT_EQ(decode(decoder, U"A", 1000 + sequenceTimeoutMs + 1),
            std::vector<DecodedInput>{plain('A')});
}

TEST(TerminalKeys, OverlongSequencesAreSwallowedWhole) {
  const std::u32string longCsi = U"\x1b[" + std::u32string(500, U'7') + U"A" + U"x";
  EXPECT_EQ(decode(longCsi), std::vector<DecodedInput>{plain('x')});
  const std::u32string longTitle = U"\x1b]0;" + std::u32string(3000, U'a') + U"\a" + U"y";
  EXPECT_EQ(decode(longTitle), std::vector<DecodedInput>{plain('y')});
}

// Whatever came before, once the input has paused the decoder reads keys as keys again, and
// nothing but a game key or a refused character ever comes out.
TEST(TerminalKeys, RandomInputNeverLeavesTheDecoderStuck) {
  const std::u32string alphabet = U"\x1b[O]P\\;0123456789~ABCDPQRS<?M\a\x07\x03\x1a\r\t\x7f azá€☺";
  std::mt19937 generator(7);
  KeyDecoder decoder;
  std::int64_t now = 0;
  for (int round = 0; round < 2000; ++round) {
    const int length = static_cast<int>(generator() % 12);
    for (int i = 0; i < length; ++i) {
      const TerminalInput unit =
          generator() % 10 == 0
              ? TerminalInput::keyCode(cursesKeyF0 + static_cast<int>(generator() % 200))
              : TerminalInput::character(alphabet[generator() % alphabet.size()]);
      const DecodedInput d = decoder.feed(unit, now);
      if (d.action == InputAction::key) {
        EXPECT_TRUE(d.key.isExtended() || d.key.character >= 32 || d.key == keyEnter ||
                    d.key == keyTab || d.key == keyEsc || d.key == keyBackspace ||
                    d.key.character == 7)
            << int{d.key.character};
      }
    }
    decoder.idle();
    now += sequenceTimeoutMs + 1;
    ASSERT_EQ(decoder.feed(TerminalInput::character(U'q'), now), plain('q')) << "round " << round;
    ASSERT_EQ(decode(decoder, U"\x1b[B", now), std::vector<DecodedInput>{key(keyDown)});
  }
}

}  // namespace
}  // namespace tombi::platform
