// The pace of the line to the terminal: whether it can take a frame now. A terminal that
// reads slower than the game draws (a serial line, a slow link) would otherwise queue frames,
// and a key's answer would wait behind all of them; the frames that come while the line is
// busy are left out, and the newest whole screen goes when it is free again. A terminal that
// keeps up sees every frame.
//
// What has really reached the screen only the terminal knows: after a frame the game asks it
// its attributes (Esc [ c), and the answer comes back once everything before the question has
// been drawn, through every buffer on the way (ssh, tmux, a serial line). The answers give
// the line's rate and what it still carries; a terminal that does not answer is paced as
// before, by the moments its line is full.
//
// Pure: the times come in as seconds on a steady clock, the writes as what the line took.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "platform/terminal/frame_encoder.h"

namespace tombi::platform {

class LinePace {
 public:
  // `bytesPerSecond` from the terminal's modes: a serial line's speed (a tenth of its baud
  // rate), or 0 where the modes do not tell, as on every pseudo-terminal (they all say 38400
  // baud, however fast the link behind them is).
  explicit LinePace(double bytesPerSecond = 0);

  // A write at `at` that the line took `bytes` of.
  void wrote(double at, std::size_t bytes);

  // The line took no more at `at`: a write was cut short, or the line had no room where it
  // had some before. Where neither the modes nor the answers tell the speed, these moments
  // teach it: the bytes written from one of them to the next are what the line carried in
  // between. A line seen to carry a steady rate for a while is paced at that rate from then
  // on, and after a rest from the learnt rate (a minute, longer each time the line shows the
  // same rate again, at most 32 minutes) the game tries the line's full speed once more, so
  // a terminal that was slow only once is not kept slow.
  void full(double at);

  // A question was sent at `at` after the first `mark` bytes of all the game ever queued for
  // the line (the question's own included).
  void asked(double at, double mark);
  // The answer to the oldest question still out came at `at`; an answer with no question
  // out (one that came twice) changes nothing but telling that the terminal answers.
  void answered(double at);
  // Whether a question should follow the frame just queued: the terminal is not one known
  // not to answer, few questions are out (one, where the terminal has not answered yet for a
  // while: it may never), and on a line that keeps up the last was a while ago.
  bool wantsQuestion(double at) const;
  // Whether an answer is due: a question is out, to a terminal that answers.
  bool answerDue(double at) const;
  // The terminal is of a type that never answers: no questions, the pace as before.
  void neverAsk() { neverAsk_ = true; }

  // Whether the pace lets a frame go at `at`: the bytes sent so far have left the line at its
  // speed (within 20 ms), and, unless the frame is the `answer` to a key, the line has rested
  // after the last frame for 2.2 times that frame's time on it, so the animation takes at most
  // a third of the line. Where the terminal answers, also the bytes not yet answered for are
  // within a quarter of a second of the line (twice that for an answer), and until the answers
  // have shown a rate, a frame other than an answer waits for the answer to the one before. Always,
  // when the speed is not known. (Whether a write would block is the caller's to ask.)
  bool allows(double at, bool answer) const;

  // What a frame may take of the line: at a known speed a quarter of a second of it, in the
  // order that puts a key's answer first (FrameLimits::fewestFirst); no limit otherwise.
  FrameLimits limits(double at) const;

  // How many bytes the terminal's own queue (where the system tells it) may hold before the
  // line counts as busy: 50 ms of it at the modes' speed, 2 kB otherwise.
  double queueAllowance() const;

  // How long until the bytes sent have left the line at its speed, in seconds; 0 when they
  // have or the speed is not known.
  double secondsUntilFree(double at) const;

  // The speed the line is paced at, in bytes a second; 0 when it is not.
  double bytesPerSecond(double at) const;

  // How long until the answers, or their absence, may let a frame go that is held for them,
  // in seconds; 0 when none is held for them.
  double secondsUntilAnswerMatters(double at) const;

 private:
  struct Write {
    double at;
    std::size_t bytes;
  };
  struct FullMoment {
    double at;
    double written;  // bytes written in all, up to and with that moment's write
  };

  struct Question {
    double at;
    double mark;   // bytes queued in all, the question's own included
    double since;  // the first write after the question before it
  };
  struct Sample {
    double at;  // when the answer came
    double bytes;
    double seconds;
  };

  void learn(double at, double rate);
  double queueAt(double at, double rate) const;
  bool answering() const;
  double answeredRate(double at, bool late) const;
  double windowRate(double at) const;
  double unanswered() const;
  void dropLostQuestions(double at) const;

  double modesRate_ = 0;     // from the terminal's modes: fixed
  double learntRate_ = 0;    // from the full moments; 0: none
  double learntUntil_ = 0;   // when the game tries the full speed again
  double rest_ = 0;          // how long a learnt rate holds
  double previousRate_ = 0;  // the rate learnt before, to tell a line that shows it again
  double freeAt_ = 0;        // when the bytes sent so far have left the line
  double restUntil_ = 0;     // the line rests after each frame for 2.2 times its length
  double written_ = 0;
  double lastFullAt_ = -1;
  std::vector<FullMoment> fullMoments_;  // of the line's present spell of being full
  std::array<Write, 256> writes_{};      // the latest writes, oldest overwritten first
  std::size_t writeCount_ = 0;

  // The questions and the answers. Lost questions are given up on while the pace is asked,
  // hence mutable.
  bool neverAsk_ = false;
  mutable std::vector<Question> questions_;  // out, oldest first
  mutable int lostInARow_ = 0;               // questions given up on since the last answer
  mutable bool silent_ = false;              // no answer comes: paced as if none ever did
  mutable double answeredMark_ = 0;          // the mark of the latest question answered or lost
  bool answerSeen_ = false;
  double writeSinceQuestion_ = -1;  // the first write of bytes after the latest question
  double lastQuestionMark_ = 0;
  double lastQuestionAt_ = -1;
  double lastAnswerAt_ = -1;
  std::array<Sample, 16> samples_{};
  std::size_t sampleCount_ = 0;
};

}  // namespace tombi::platform
