// Turns what the terminal sends into the game's keys: the curses library's keypad codes,
// the bytes of typed characters (UTF-8, or the one-byte character set of the locale), the
// escape sequences curses does not know, and the mouse reports of the xterm protocols.
//
// Pure and free of curses, so the tests can feed it anything: every input either becomes a
// key, a mouse event, an action of the program (Ctrl-C, Ctrl-Z), or nothing at all. No input
// ever turns into a stray character, and no unknown sequence lets its tail through as typed
// text: a key the game does not know becomes keyUnmapped, the terminal's answer to the game's
// question (its device attributes) an answer, any other answer of a terminal nothing.
#pragma once

#include <array>
#include <cstdint>

#include "platform/terminal/key_meaning.h"

namespace tombi::platform {

// A sequence (or a UTF-8 character) whose next unit comes more than this many milliseconds
// after the unit before it is dropped, and that unit starts afresh, so that a broken one
// cannot swallow keys typed much later. A unit exactly this long after the one before still
// belongs to the sequence.
inline constexpr std::int64_t sequenceTimeoutMs = 100;

// How long a lone Esc is held while the terminal's answer is due (it may be the answer's
// first byte, the rest held up on the way).
inline constexpr std::int64_t answerEscapeMs = 500;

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
  // Esc with nothing after it is the Esc key, unless an answer is due and the Esc came less
  // than answerEscapeMs before `nowMs`: then it may be an answer's first byte, and the next
  // unit or a later idle tells.
  DecodedInput idle(std::int64_t nowMs);
  // The same, long after the last unit.
  DecodedInput idle();
  // The game asked the terminal a question whose answer is still to come (`due`), or has had
  // all its answers. Once the game has asked, an answer (Esc [ ? … c) broken off by a pause
  // is still taken whole when the rest comes, however late, as long as each unit after the
  // pause is one an answer can go on with; anything else starts afresh.
  void expectAnswers(bool due);
  // Whether an Esc is held for an answer that is due: the caller asks idle again soon.
  bool holdsEscape() const;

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
  bool continuesAnswer(TerminalInput input) const;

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
  bool answersMayCome_ = false;
  bool answerDue_ = false;
};

}  // namespace tombi::platform
