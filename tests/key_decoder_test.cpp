#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "screen/keys.h"

namespace tombi::platform {

static void PrintTo(const DecodedInput& input, std::ostream* out) {
  static constexpr const char* names[] = {"none", "key", "interrupt", "suspend", "answer"};
  *out << names[static_cast<int>(input.action)];
  if (input.action == InputAction::key && input.key.isMouse()) {
    static constexpr const char* actions[] = {"none", "click", "wheel up", "wheel down"};
    *out << "(" << actions[static_cast<int>(input.key.mouse)] << " at row "
         << int{input.key.mouseRow} << ", column " << int{input.key.mouseColumn} << ")";
  } else if (input.action == InputAction::key) {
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
const DecodedInput answer{InputAction::answer, {}};
const DecodedInput unmapped = key(keyUnmapped);
DecodedInput click(int row, int column) {
  return key(KeyCode::pointer(MouseAction::Click, row, column));
}
DecodedInput wheel(MouseAction action, int row, int column) {
  return key(KeyCode::pointer(action, row, column));
}

// Keeps what the decoder made of one unit, the second meaning it may have queued included.
void keep(KeyDecoder& decoder, DecodedInput first, std::vector<DecodedInput>& out) {
  for (const DecodedInput d : {first, decoder.takeQueued()}) {
    if (d.action != InputAction::none) out.push_back(d);
  }
}

// Feeds the characters one by one, all at once in time, then reports that input ran dry;
// keeps only what meant something.
std::vector<DecodedInput> decode(KeyDecoder& decoder, std::u32string_view text,
                                 std::int64_t nowMs = 0) {
  std::vector<DecodedInput> out;
  for (const char32_t c : text)
    keep(decoder, decoder.feed(TerminalInput::character(c), nowMs), out);
  keep(decoder, decoder.idle(nowMs), out);
  return out;
}

std::vector<DecodedInput> decode(std::u32string_view text) {
  KeyDecoder decoder;
  return decode(decoder, text);
}

// The same for raw bytes as the terminal sends them, in the decoder's character set.
std::vector<DecodedInput> decodeBytes(KeyDecoder& decoder, std::string_view bytes,
                                      std::int64_t nowMs = 0) {
  std::vector<DecodedInput> out;
  for (const char b : bytes) {
    keep(decoder, decoder.feed(TerminalInput::byte(static_cast<unsigned char>(b)), nowMs), out);
  }
  keep(decoder, decoder.idle(nowMs), out);
  return out;
}

std::vector<DecodedInput> decodeBytes(std::string_view bytes) {
  KeyDecoder decoder;
  return decodeBytes(decoder, bytes);
}

// Shows a sequence readably in a failure: Esc as \e, other controls and bytes above 126 in hex.
std::string readable(std::string_view bytes) {
  std::string out;
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (b == 0x1b) {
      out += "\\e";
    } else if (b < 0x20 || b > 0x7e) {
      static constexpr char hex[] = "0123456789abcdef";
      out += std::string("\\x") + hex[b >> 4] + hex[b & 15];
    } else {
      out += ch;
    }
  }
  return out;
}

// A keypad code is the key the terminal's own bytes for it make: curses and the decoder's
// sequences must agree. The keypad's corners are the keys printed on them (7 Home, 9 PgUp,
// 1 End, 3 PgDn).
TEST(TerminalKeys, KeypadCodesAreTheKeysTheirSequencesAre) {
  const struct {
    int code;
    std::u32string_view sequence;
  } cases[] = {
      {cursesKeyUp, U"\x1b[A"},        {cursesKeyDown, U"\x1b[B"},
      {cursesKeyRight, U"\x1b[C"},     {cursesKeyLeft, U"\x1b[D"},
      {cursesKeyHome, U"\x1b[H"},      {cursesKeyEnd, U"\x1b[F"},
      {cursesKeyIc, U"\x1b[2~"},       {cursesKeyDc, U"\x1b[3~"},
      {cursesKeyPpage, U"\x1b[5~"},    {cursesKeyNpage, U"\x1b[6~"},
      {cursesKeyBackspace, U"\x7f"},   {cursesKeyEnter, U"\r"},
      {cursesKeyA1, U"\x1b[1~"},       {cursesKeyA3, U"\x1b[5~"},
      {cursesKeyC1, U"\x1b[4~"},       {cursesKeyC3, U"\x1b[6~"},
      {cursesKeyF0 + 1, U"\x1bOP"},    {cursesKeyF0 + 2, U"\x1bOQ"},
      {cursesKeyF0 + 3, U"\x1bOR"},    {cursesKeyF0 + 4, U"\x1bOS"},
      {cursesKeyF0 + 5, U"\x1b[15~"},  {cursesKeyF0 + 6, U"\x1b[17~"},
      {cursesKeyF0 + 7, U"\x1b[18~"},  {cursesKeyF0 + 8, U"\x1b[19~"},
      {cursesKeyF0 + 9, U"\x1b[20~"},  {cursesKeyF0 + 10, U"\x1b[21~"},
      {cursesKeyF0 + 11, U"\x1b[23~"}, {cursesKeyF0 + 12, U"\x1b[24~"},
  };
  for (const auto& c : cases) {
    const std::vector<DecodedInput> fromSequence = decode(c.sequence);
    ASSERT_EQ(fromSequence.size(), 1u) << "code " << c.code;
    ASSERT_NE(fromSequence[0].key, keyUnmapped) << "code " << c.code;
    KeyDecoder decoder;
    EXPECT_EQ(decoder.feed(TerminalInput::keyCode(c.code), 0), fromSequence[0])
        << "code " << c.code;
  }
  // F0, F13 and beyond, back-tab and the codes curses invents for modified keys are keys the
  // game does not know; the mouse and a resize are no keys at all.
  for (const int code : {cursesKeyF0, cursesKeyF0 + 13, 0541, 0777 + 20}) {
    EXPECT_EQ(KeyDecoder().feed(TerminalInput::keyCode(code), 0), unmapped) << "code " << code;
  }
  for (const int code : {cursesKeyMouse, cursesKeyResize}) {
    EXPECT_EQ(KeyDecoder().feed(TerminalInput::keyCode(code), 0), DecodedInput{})
        << "code " << code;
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
      // So are the capitals it lacks, as their plain letters.
      {U'Á', plain('A')},
      {U'Í', plain('I')},
      {U'Ó', plain('O')},
      {U'Ú', plain('U')},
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
      // Keys with modifiers (Ctrl-Up, Shift-Del, Shift-F1, Shift-Tab), keys the game has none
      // of, keys nobody knows and Alt chords: each is a key the game refuses.
      {U"\x1b[1;5A", {unmapped}},
      {U"\x1b[3;2~", {unmapped}},
      {U"\x1bO2P", {unmapped}},
      {U"\x1b[Z", {unmapped}},
      {U"\x1b[25~", {unmapped}},
      {U"\x1b[99~", {unmapped}},
      {U"\x1b[123;45z", {unmapped}},
      {U"\x1bOz", {unmapped}},
      {U"\x1bx", {unmapped}},
      {U"\x1bá", {unmapped}},
      {U"\x1b\x01", {unmapped}},
      {U"\x1b[[z", {unmapped}},
      // Terminal answers and titles are no keys at all; the answer to the game's question
      // (the device attributes) is told apart.
      {U"\x1b[?1;2c", {answer}},
      {U"\x1b[>0;276;0c", {}},
      {U"\x1b[1 q", {}},
      {U"\x1b[1:2A", {}},
      {U"\x1b]0;title\a", {}},
      {U"\x1b]11;rgb:0000/0000/0000\x1b\\", {}},
      {U"\x1bP1$r0m\x1b\\", {}},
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
      {U"a\x1b[Ab\x1b[99~c", {plain('a'), key(keyUp), plain('b'), unmapped, plain('c')}},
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
  EXPECT_EQ(decoder.feed(TerminalInput::keyCode(cursesKeyUp), 0), unmapped);
  EXPECT_EQ(decoder.feed(TerminalInput::keyCode(cursesKeyUp), 0), key(keyUp));
  EXPECT_EQ(decoder.idle(), DecodedInput{});
}

TEST(TerminalKeys, ASequenceThatStopsArrivingIsDroppedNotCompletedLater) {
  KeyDecoder decoder;
  // The tail of a slow sequence still completes it, up to the timeout itself ...
  EXPECT_EQ(decode(decoder, U"\x1b[", 0), std::vector<DecodedInput>{});
  EXPECT_EQ(decode(decoder, U"5", sequenceTimeoutMs), std::vector<DecodedInput>{});
  EXPECT_EQ(decode(decoder, U"~", 2 * sequenceTimeoutMs), std::vector<DecodedInput>{key(keyPgUp)});
  // ... but a key typed a millisecond later than that after a broken one is a key of its own.
  EXPECT_EQ(decode(decoder, U"\x1b[1", 1000), std::vector<DecodedInput>{});
  EXPECT_EQ(decode(decoder, U"A", 1000 + sequenceTimeoutMs + 1),
            std::vector<DecodedInput>{plain('A')});
}

// The terminal's answers to the game's question, as xterm, the Linux console, a VT100 and
// tmux give them.
constexpr std::string_view answers[] = {"\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c", "\x1b[?6c",
                                        "\x1b[?1;2c", "\x1b[?1;2;4c"};

// However the line cuts an answer, and however long its pieces take (a minute apart, or
// half a second after its Esc), it is taken whole and nothing of it becomes a key.
TEST(TerminalKeys, AnAnswerSplitAnywhereIsTakenWholeAndNeverAKey) {
  for (const std::string_view whole : answers) {
    for (std::size_t cut = 1; cut < whole.size(); ++cut) {
      SCOPED_TRACE(readable(whole.substr(0, cut)) + " | " + readable(whole.substr(cut)));
      KeyDecoder decoder;
      decoder.expectAnswers(true);
      // A lone Esc waits for what follows it only a while; the rest of a longer first
      // piece may come any time later, while the game keeps asking the decoder.
      const std::int64_t pause = cut == 1 ? answerEscapeMs - 1 : 60000;
      std::vector<DecodedInput> out = decodeBytes(decoder, whole.substr(0, cut), 1000);
      keep(decoder, decoder.idle(1000 + pause / 2), out);
      const auto rest = decodeBytes(decoder, whole.substr(cut), 1000 + pause);
      out.insert(out.end(), rest.begin(), rest.end());
      EXPECT_EQ(out, std::vector<DecodedInput>{answer});
    }
  }
}

// Keys typed before, between and after answers are keys, whether they come in the same read
// as the answers or apart; an answer that comes twice is two answers, none of them a key.
TEST(TerminalKeys, AnswersMixedWithTypingLeaveEveryKey) {
  KeyDecoder decoder;
  decoder.expectAnswers(true);
  const std::string bytes = std::string("a") + std::string(answers[0]) + "\x1b[A" +
                            std::string(answers[1]) + std::string(answers[1]) + "5\r";
  EXPECT_EQ(decodeBytes(decoder, bytes, 0),
            (std::vector<DecodedInput>{plain('a'), answer, key(keyUp), answer, answer, plain('5'),
                                       key(keyEnter)}));
  // The person's Esc while an answer is due: the key as soon as the answer follows it, or
  // once it has waited its while alone.
  decoder.expectAnswers(true);
  EXPECT_EQ(decodeBytes(decoder, "\x1b" + std::string(answers[2]), 1000),
            (std::vector<DecodedInput>{key(keyEsc), answer}));
  EXPECT_EQ(decoder.feed(TerminalInput::byte(0x1b), 2000), DecodedInput{});
  EXPECT_EQ(decoder.idle(2000 + answerEscapeMs - 1), DecodedInput{});
  EXPECT_TRUE(decoder.holdsEscape());
  EXPECT_EQ(decoder.idle(2000 + answerEscapeMs), key(keyEsc));
  // With no answer due the Esc is the key at once.
  decoder.expectAnswers(false);
  EXPECT_EQ(decoder.feed(TerminalInput::byte(0x1b), 3000), DecodedInput{});
  EXPECT_EQ(decoder.idle(3000), key(keyEsc));
}

// Answers broken off, malformed or overlong swallow nothing the person types after them, and
// none of them counts as an answer.
TEST(TerminalKeys, BrokenAnswersAreNoKeysAndNoAnswers) {
  struct Case {
    std::string_view piece;  // what came of the answer
    std::string_view later;  // typed a minute later
    std::vector<DecodedInput> expected;
  };
  const std::string overlong = "\x1b[?" + std::string(500, '6') + "c";
  const Case cases[] = {
      {"\x1b[?64;1", "q", {plain('q')}}, {"\x1b[?64;1", "\x1b[B", {key(keyDown)}},
      {"\x1b[?6:4c", "q", {plain('q')}}, {"\x1b[?6$c", "x", {plain('x')}},
      {overlong, "q", {plain('q')}},     {"\x1b[", "x", {plain('x')}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(readable(c.piece));
    KeyDecoder decoder;
    decoder.expectAnswers(true);
    std::vector<DecodedInput> out = decodeBytes(decoder, c.piece, 0);
    const auto later = decodeBytes(decoder, c.later, 60000);
    out.insert(out.end(), later.begin(), later.end());
    EXPECT_EQ(out, c.expected);
  }
}

TEST(TerminalKeys, OverlongSequencesAreSwallowedWhole) {
  const std::u32string longCsi = U"\x1b[" + std::u32string(500, U'7') + U"A" + U"x";
  EXPECT_EQ(decode(longCsi), std::vector<DecodedInput>{plain('x')});
  const std::u32string longTitle = U"\x1b]0;" + std::u32string(3000, U'a') + U"\a" + U"y";
  EXPECT_EQ(decode(longTitle), std::vector<DecodedInput>{plain('y')});
}

// What a paste or a typed character becomes from the bytes the terminal sends in UTF-8: a
// byte that is no part of a valid character is refused (the name entry rings for it), and
// everything after it still counts.
TEST(TerminalKeys, Utf8BytesBecomeCharactersAndInvalidOnesAreRefusedAlone) {
  const auto text = [](std::string_view letters) {
    std::vector<DecodedInput> out;
    for (const char c : letters) out.push_back(plain(static_cast<unsigned char>(c)));
    return out;
  };
  const auto join = [](std::vector<std::vector<DecodedInput>> parts) {
    std::vector<DecodedInput> out;
    for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
  };
  const struct {
    std::string_view bytes;
    std::vector<DecodedInput> expected;
  } cases[] = {
      {"\xc3\xa1\xc3\x89\xc5\x91", {plain(160), plain(144), plain(147)}},  // á É ő
      {"\xc3\x81rp\xc3\xa1"
       "d",
       join({text("Arp"), {plain(160)}, text("d")})},  // Árpád
      {"A\xff"
       "BCDEFG\rH",
       join({text("A"), {unmapped}, text("BCDEFG"), {key(keyEnter)}, text("H")})},
      {"\x80\xbf"
       "a",
       {unmapped, unmapped, plain('a')}},  // continuation bytes alone
      {"\xc3"
       "a",
       {unmapped, plain('a')}},  // a character cut off
      {"\xe2\x82"
       "\xc3\xa9",
       {unmapped, plain(130)}},  // and another right after it
      {"\xc0\x80"
       "b",
       {unmapped, unmapped, plain('b')}},  // an overlong form
      {"\xed\xa0\x80"
       "c",
       {unmapped, plain('c')}},  // a surrogate
      {"\xf5\x80"
       "d",
       {unmapped, unmapped, plain('d')}},  // beyond Unicode
      {"\xf0\x9f\x98\x80"
       "e",
       {unmapped, plain('e')}},                // a character the game lacks
      {"\xc3\x1b[A", {unmapped, key(keyUp)}},  // a key breaks into it
      {"\x1b[\xc3\xa1", {plain(160)}},         // a character breaks a sequence
  };
  for (const auto& c : cases) EXPECT_EQ(decodeBytes(c.bytes), c.expected) << readable(c.bytes);

  // A character whose last byte never comes is refused once the next key is typed.
  KeyDecoder decoder;
  EXPECT_EQ(decodeBytes(decoder, "\xc5", 0), std::vector<DecodedInput>{});
  EXPECT_EQ(decodeBytes(decoder, "x", sequenceTimeoutMs + 1),
            (std::vector<DecodedInput>{unmapped, plain('x')}));
  EXPECT_EQ(decodeBytes(decoder, "\xc5", 1000), std::vector<DecodedInput>{});
  EXPECT_EQ(decoder.feed(TerminalInput::keyCode(cursesKeyDown), 1000), unmapped);
  EXPECT_EQ(decoder.takeQueued(), key(keyDown));
  EXPECT_EQ(decoder.takeQueued(), DecodedInput{});
}

// In a locale of one byte a character the bytes above 127 are the letters of its set.
TEST(TerminalKeys, OneByteCharsetsDecodeTheirOwnLetters) {
  ByteCharset latin2{false, {}};
  latin2.high[0xE1 - 0x80] = U'á';
  latin2.high[0xF5 - 0x80] = U'ő';
  latin2.high[0xD5 - 0x80] = U'Ő';
  latin2.high[0xC1 - 0x80] = U'Á';
  latin2.high[0xB3 - 0x80] = U'ł';
  KeyDecoder decoder;
  decoder.useCharset(latin2);
  EXPECT_EQ(
      decodeBytes(decoder, "\xe1\xf5\xd5\xc1z"),
      (std::vector<DecodedInput>{plain(160), plain(147), plain(153), plain('A'), plain('z')}));
  // A letter code page 437 lacks, and a byte the set has no character for.
  EXPECT_EQ(decodeBytes(decoder,
                        "\xb3\x80\x9b"
                        "a"),
            (std::vector<DecodedInput>{unmapped, unmapped, unmapped, plain('a')}));
  // Keys are the same sequences in any set.
  EXPECT_EQ(decodeBytes(decoder, "\x1b[B\x1bOP"),
            (std::vector<DecodedInput>{key(keyDown), key(keyF1)}));
}

TEST(TerminalKeys, MouseReportsBecomeClicksAndWheelTurns) {
  const struct {
    std::string_view bytes;
    std::vector<DecodedInput> expected;
  } cases[] = {
      // SGR reports (mode 1006): Esc [ < button ; column ; row, M pressed, m released.
      {"\x1b[<0;12;5M", {click(5, 12)}},
      {"\x1b[<0;12;5M\x1b[<0;12;5m", {click(5, 12)}},
      {"\x1b[<0;1;1M\x1b[<0;80;25M", {click(1, 1), click(25, 80)}},
      {"\x1b[<64;30;10M", {wheel(MouseAction::WheelUp, 10, 30)}},
      {"\x1b[<65;30;10M", {wheel(MouseAction::WheelDown, 10, 30)}},
      // Other buttons, the wheel sideways, motion, modifiers held, releases alone.
      {"\x1b[<1;12;5M\x1b[<2;12;5M\x1b[<66;12;5M\x1b[<32;12;5M\x1b[<35;12;5M", {}},
      {"\x1b[<4;12;5M\x1b[<8;12;5M\x1b[<16;12;5M\x1b[<80;12;5M", {}},
      {"\x1b[<0;12;5m", {}},
      // Beyond the game's 80 × 25 cells, or numbers no screen has.
      {"\x1b[<0;81;5M\x1b[<0;12;26M\x1b[<0;0;5M\x1b[<0;12;0M", {}},
      {"\x1b[<0;99999999;5M\x1b[<0;12;5;7M\x1b[<0;12M\x1b[<;12;5M\x1b[<0;12;5~", {}},
      // Cut off by a key, or by a report that starts anew: the key counts, the report not.
      {"\x1b[<0;12\r", {key(keyEnter)}},
      {"\x1b[<0;12\x1b[<0;3;4M", {click(4, 3)}},
      {"\x1b[<0;1\xc3\xa1", {plain(160)}},
      // The X10 protocol (mode 1000 without 1006): Esc [ M and three bytes of number + 32.
      {"\x1b[M !!", {click(1, 1)}},
      {"\x1b[M p9", {click(25, 80)}},
      {"\x1b[M#!!", {}},  // a release
      {"\x1b[M`+&\x1b[Ma+&",
       {wheel(MouseAction::WheelUp, 6, 11), wheel(MouseAction::WheelDown, 6, 11)}},
      {"\x1b[M q!\x1b[M !:\x1b[M\xff!!", {}},  // beyond the screen
      {"\x1b[M\x01!!z", {plain('z')}},         // no report: the three bytes go
      {"\x1b[M !!A", {click(1, 1), plain('A')}},
  };
  for (const auto& c : cases) EXPECT_EQ(decodeBytes(c.bytes), c.expected) << readable(c.bytes);

  // An X10 report cut off by a key: the key counts.
  KeyDecoder decoder;
  EXPECT_EQ(decodeBytes(decoder, "\x1b[M "), std::vector<DecodedInput>{});
  EXPECT_EQ(decoder.feed(TerminalInput::keyCode(cursesKeyUp), 0), key(keyUp));
  EXPECT_EQ(decodeBytes(decoder, "q"), std::vector<DecodedInput>{plain('q')});
}

// Whatever came before, once the input has paused the decoder reads keys as keys again, and
// nothing but a game key or a refused character ever comes out.
TEST(TerminalKeys, RandomInputNeverLeavesTheDecoderStuck) {
  const std::u32string alphabet =
      U"\x1b[O]P\\;0123456789~ABCDPQRS<?Mm \a\x07\x03\x1a\r\t\x7f azá€☺";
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
      for (const DecodedInput d : {decoder.feed(unit, now), decoder.takeQueued()}) {
        if (d.action != InputAction::key) continue;
        if (d.key.isMouse()) {
          EXPECT_TRUE(d.key.mouseRow >= 1 && d.key.mouseRow <= 25 && d.key.mouseColumn >= 1 &&
                      d.key.mouseColumn <= 80);
          continue;
        }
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
