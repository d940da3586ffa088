// The game's side of the line to the terminal, apart from the system: what waits to go out,
// the line's pace (line_pace.h), the signs that the line is full, and the questions whose
// answers tell what the terminal has drawn. terminal_output.cpp gives it the terminal's
// descriptor; the tests give it a line of their own.
#pragma once

#include <string>
#include <string_view>

#include "platform/terminal/line_pace.h"

namespace tombi::platform {

// What the output needs of the line.
class LineDevice {
 public:
  virtual ~LineDevice() = default;
  // Seconds on a steady clock.
  virtual double now() = 0;
  // Writes what the line takes now: the bytes taken (0 when it takes none), or -1 when the
  // terminal is gone for good.
  virtual long write(std::string_view bytes) = 0;
  // Whether a write would take something now.
  virtual bool hasRoom() = 0;
  // The bytes in the terminal's own queue, or -1 where the system does not tell.
  virtual long queued() = 0;
};

// The question the game asks after a frame: the terminal's primary device attributes, which
// every terminal of the game's kind answers (Esc [ ? … c), once it has drawn what came before.
inline constexpr std::string_view attributesQuestion = "\x1b[c";

// A serial line's speed in bytes a second from the baud rate of its modes (a start bit, eight
// data bits and a stop bit a byte); 0 for 38 400 baud and over, the speed every
// pseudo-terminal reports however fast the link behind it.
double bytesPerSecondOfBaud(int baud);

class LineOutput {
 public:
  explicit LineOutput(double bytesPerSecond = 0) : pace_(bytesPerSecond) {}

  // Appends bytes to what goes out.
  void queue(std::string_view bytes);
  // Sends what waits as far as the line takes it now; a short write tells the pace the line
  // is full.
  void send(LineDevice& line);
  bool waiting() const { return !waiting_.empty(); }
  std::size_t waitingBytes() const { return waiting_.size(); }
  // Drops what waits.
  void drop() { waiting_.clear(); }

  // Whether the line is free for a frame: nothing waits, the pace allows it (the `answer`
  // to a key goes as soon as the line has carried what came before), the terminal's own
  // queue is within the pace's allowance, and a write would not block. No room where there
  // was some tells the pace the line is full.
  bool isFree(LineDevice& line, bool answer);
  // The question, when the pace wants one: as the terminal opens, and after each frame.
  void ask(LineDevice& line);
  // The terminal answered the oldest question.
  void answered(LineDevice& line) { pace_.answered(line.now()); }
  // Whether an answer is due.
  bool answerDue(LineDevice& line) const { return pace_.answerDue(line.now()); }
  // How long until the line may be free for a frame, in seconds (0: now, or not paced).
  double secondsUntilFree(LineDevice& line) const;

  LinePace& pace() { return pace_; }
  const LinePace& pace() const { return pace_; }

 private:
  std::string waiting_;
  LinePace pace_;
  bool hadRoom_ = true;  // when the line was last asked, it had room
  double queuedInAll_ = 0;
};

}  // namespace tombi::platform
