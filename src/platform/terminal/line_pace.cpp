#include "platform/terminal/line_pace.h"

#include <algorithm>

namespace tombi::platform {
namespace {

// A spell of full moments teaches a rate once it spans this long, with a moment in between
// to tell that the rate held over both halves (within a factor of two).
constexpr double learningSeconds = 2.0;
// Full moments further apart than this are two spells: the line may have caught up between.
constexpr double spellGapSeconds = 3.0;
// A terminal that carries less than this is not a line but a reader that stopped for a while
// (a frozen window): it is not paced, only left out of frames while it is full.
constexpr double slowestLine = 300;
// How long a learnt rate holds before the full speed is tried again: a minute, twice as long
// each time the line shows the same rate again, at most half an hour.
constexpr double firstRestSeconds = 60;
constexpr double longestRestSeconds = 1920;
// What the line is believed to hold when a rate is learnt is let out for at most this long
// before frames go again, in case it held less.
constexpr double longestDrainSeconds = 8;

}  // namespace

LinePace::LinePace(double bytesPerSecond) : modesRate_(bytesPerSecond) {}

double LinePace::bytesPerSecond(double at) const {
  if (modesRate_ > 0) return modesRate_;
  return at < learntUntil_ ? learntRate_ : 0;
}

void LinePace::wrote(double at, std::size_t bytes) {
  written_ += static_cast<double>(bytes);
  writes_[writeCount_++ % writes_.size()] = {at, bytes};
  const double rate = bytesPerSecond(at);
  if (rate > 0) {
    const double length = static_cast<double>(bytes) / rate;
    freeAt_ = std::max(freeAt_, at) + length;
    restUntil_ = freeAt_ + 2 * length;
  }
}

void LinePace::full(double at) {
  if (modesRate_ > 0) return;
  // A spell's first moment only opens it: the reader was anywhere in the kernel's buffer then,
  // while from the next moment on each comes as the reader has emptied one.
  const bool opening = lastFullAt_ < 0 || at - lastFullAt_ > spellGapSeconds;
  lastFullAt_ = at;
  if (opening) {
    fullMoments_.clear();
    return;
  }
  fullMoments_.push_back({at, written_});
  while (fullMoments_.size() >= 3 && at - fullMoments_.front().at >= learningSeconds) {
    const FullMoment& first = fullMoments_.front();
    const FullMoment& middle = fullMoments_[fullMoments_.size() / 2];
    const double rate = (written_ - first.written) / (at - first.at);
    const double firstHalf = (middle.written - first.written) / (middle.at - first.at);
    const double secondHalf = (written_ - middle.written) / (at - middle.at);
    if (rate >= slowestLine && firstHalf >= rate / 2 && firstHalf <= rate * 2 &&
        secondHalf >= rate / 2 && secondHalf <= rate * 2) {
      learn(at, rate);
      fullMoments_.clear();
      return;
    }
    fullMoments_.erase(fullMoments_.begin());
  }
}

void LinePace::learn(double at, double rate) {
  const bool same = previousRate_ > 0 && rate >= previousRate_ / 2 && rate <= previousRate_ * 2;
  rest_ = same ? std::min(2 * rest_, longestRestSeconds) : firstRestSeconds;
  previousRate_ = rate;
  learntRate_ = rate;
  learntUntil_ = at + rest_;
  freeAt_ = at + std::min(queueAt(at, rate) / rate, longestDrainSeconds);
  restUntil_ = freeAt_;
}

// What the line holds at `at` had it carried `rate` all along: the latest writes played
// through it, from an empty line before the oldest.
double LinePace::queueAt(double at, double rate) const {
  const std::size_t count = std::min(writeCount_, writes_.size());
  double queue = 0;
  double then = 0;
  for (std::size_t i = writeCount_ - count; i < writeCount_; ++i) {
    const Write& write = writes_[i % writes_.size()];
    if (i > writeCount_ - count) queue = std::max(0.0, queue - rate * (write.at - then));
    queue += static_cast<double>(write.bytes);
    then = write.at;
  }
  return count == 0 ? 0 : std::max(0.0, queue - rate * (at - then));
}

bool LinePace::allows(double at, bool answer) const {
  if (bytesPerSecond(at) <= 0) return true;
  return (answer ? freeAt_ : restUntil_) <= at + 0.02;
}

FrameLimits LinePace::limits(double at) const {
  const double rate = bytesPerSecond(at);
  if (rate <= 0) return {};
  return {true, static_cast<std::size_t>(rate / 4)};
}

double LinePace::queueAllowance() const {
  return modesRate_ > 0 ? modesRate_ * 0.05 : 2048;
}

double LinePace::secondsUntilFree(double at) const {
  return bytesPerSecond(at) > 0 ? std::max(0.0, freeAt_ - at) : 0;
}

}  // namespace tombi::platform
