// The pace of the line to the terminal: whether it can take a frame now. A terminal that
// reads slower than the game draws (a serial line, a slow link) would otherwise queue frames,
// and a key's answer would wait behind all of them; the frames that come while the line is
// busy are left out, and the newest whole screen goes when it is free again. A terminal that
// keeps up sees every frame.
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
  // had some before. Where the modes do not tell the speed, these moments teach it: the bytes
  // written from one of them to the next are what the line carried in between. A line seen
  // to carry a steady rate for a while is paced at that rate from then on, and after a rest
  // from the learnt rate (a minute, longer each time the line shows the same rate again) the
  // game tries the line's full speed once more, so a terminal that was slow only once is not
  // kept slow.
  void full(double at);

  // Whether the pace lets a frame go at `at`: the bytes sent so far have left the line at its
  // speed (within 20 ms), and, unless the frame is the `answer` to a key, the line has rested
  // after the last frame for twice that frame's time on it, so the animation takes at most a
  // third of the line. Always, when the speed is not known. (Whether a write would block is
  // the caller's to ask.)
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

 private:
  struct Write {
    double at;
    std::size_t bytes;
  };
  struct FullMoment {
    double at;
    double written;  // bytes written in all, up to and with that moment's write
  };

  void learn(double at, double rate);
  double queueAt(double at, double rate) const;

  double modesRate_ = 0;     // from the terminal's modes: fixed
  double learntRate_ = 0;    // from the full moments; 0: none
  double learntUntil_ = 0;   // when the game tries the full speed again
  double rest_ = 0;          // how long a learnt rate holds
  double previousRate_ = 0;  // the rate learnt before, to tell a line that shows it again
  double freeAt_ = 0;        // when the bytes sent so far have left the line
  double restUntil_ = 0;     // the line rests after each frame for twice its length
  double written_ = 0;
  double lastFullAt_ = -1;
  std::vector<FullMoment> fullMoments_;  // of the line's present spell of being full
  std::array<Write, 256> writes_{};      // the latest writes, oldest overwritten first
  std::size_t writeCount_ = 0;
};

}  // namespace tombi::platform
