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
// each time the line shows the same rate again, at most 32 minutes.
constexpr double firstRestSeconds = 60;
constexpr double longestRestSeconds = 1920;
// What the line is believed to hold when a rate is learnt is let out for at most this long
// before frames go again, in case it held less.
constexpr double longestDrainSeconds = 8;

// A frame goes this early, so that it is not put off by a poll's rounding; the rest after a
// frame is this much longer, so that the banner keeps to its third of the line all the same.
constexpr double slackSeconds = 0.02;
// The rest after a frame, in the frame's own time on the line: a little over twice it, as the
// questions after the frames and a rate measured a little high take their share too, so that
// the banner keeps within a third of the line.
constexpr double restPerFrame = 2.2;
// The bytes not yet answered for may fill this much of the line (twice that before a key's
// answer), so a key's answer waits behind no more.
constexpr double windowSeconds = 0.25;
// However fast the line has been, no more than this waits for an answer: a line that slows
// down all at once holds no more before the late answers tell.
constexpr double largestWindow = 16384;
// A line whose answers show this rate or more is not paced: it keeps up with the game.
constexpr double fastLine = 16000;
// An answer this much later than a fast line would bring it still shows a fast line: a busy
// machine (the terminal's or the game's) takes that long to answer or to read the answer.
constexpr double busyMachineSeconds = 0.03;
// A fast line is asked no more often than this.
constexpr double fastLineQuestionSeconds = 0.25;
// What a fast line is taken to carry.
constexpr double fastestLine = 1e9;
// The rate is what the answers of this long showed, each for at least this many bytes and
// this long a time.
constexpr double smallestSample = 128;
constexpr double shortestSample = 0.01;
constexpr double sampleSeconds = 4.0;
// A terminal that has not answered the first question in this long may never answer: it is
// paced as before, and a late answer still tells that it does.
constexpr double answerPatienceSeconds = 1.0;
// The game asks once as it opens the terminal, before any frame: what may wait for the first
// answer without a frame held for it.
constexpr double questionsUnanswered = 16;
// A question whose answer is this late (or four times what the line needs for the bytes
// before it) is given up on; after three in a row the terminal is taken to answer no more.
constexpr double lostSeconds = 3.0;
constexpr int lostInARowToGiveUp = 3;
// However slow the line, an answer later than this is lost.
constexpr double longestAnswerSeconds = 8;

}  // namespace

LinePace::LinePace(double bytesPerSecond) : modesRate_(bytesPerSecond) {}

double LinePace::bytesPerSecond(double at) const {
  if (modesRate_ > 0) return modesRate_;
  if (answering()) {
    const double rate = answeredRate(at, false);
    return rate < fastLine ? rate : 0;
  }
  return at < learntUntil_ ? learntRate_ : 0;
}

void LinePace::wrote(double at, std::size_t bytes) {
  written_ += static_cast<double>(bytes);
  if (writeSinceQuestion_ < 0 && written_ > lastQuestionMark_) writeSinceQuestion_ = at;
  writes_[writeCount_++ % writes_.size()] = {at, bytes};
  const double rate = bytesPerSecond(at);
  if (rate > 0) {
    const double length = static_cast<double>(bytes) / rate;
    freeAt_ = std::max(freeAt_, at) + length;
    restUntil_ = freeAt_ + restPerFrame * length + slackSeconds;
  }
}

void LinePace::full(double at) {
  if (modesRate_ > 0 || answering()) return;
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
  dropLostQuestions(at);
  // Until the terminal first answers, and until an answer has shown the line's rate, nothing
  // but the questions may wait for an answer. (A question out is what frees them: bytes without one
  // after them hold nothing.)
  if (!questions_.empty() && !silent_ && !neverAsk_) {
    const double rate = answerSeen_ ? windowRate(at) : 0;
    if (rate <= 0 && unanswered() > questionsUnanswered && !answer) return false;
    if (rate > 0 && unanswered() > rate * windowSeconds * (answer ? 2 : 1)) return false;
  }
  if (bytesPerSecond(at) <= 0) return true;
  return (answer ? freeAt_ : restUntil_) <= at + slackSeconds;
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

void LinePace::asked(double at, double mark) {
  questions_.push_back({at, mark, writeSinceQuestion_ < 0 ? at : writeSinceQuestion_});
  writeSinceQuestion_ = -1;
  lastQuestionMark_ = mark;
  lastQuestionAt_ = at;
}

void LinePace::answered(double at) {
  answerSeen_ = true;
  silent_ = false;
  lostInARow_ = 0;
  if (questions_.empty()) return;
  const Question question = questions_.front();
  questions_.erase(questions_.begin());
  // The bytes up to the question have been drawn: since they went, or since the answer
  // before, if the line was still carrying that one's.
  const double bytes = question.mark - answeredMark_;
  double seconds = at - std::max(question.since, lastAnswerAt_);
  // An answer that came at once after its question (as soon as a busy machine lets it) shows
  // a line that keeps up, however long ago the frames before it went.
  if (at - question.at < busyMachineSeconds) seconds = at - question.at;
  if (seconds > 0) samples_[sampleCount_++ % samples_.size()] = {at, bytes, seconds};
  answeredMark_ = std::max(answeredMark_, question.mark);
  lastAnswerAt_ = at;
}

bool LinePace::wantsQuestion(double at) const {
  if (neverAsk_) return false;
  dropLostQuestions(at);
  // A line that keeps up is asked now and then, enough to tell when it slows down.
  if (answering() && at < lastQuestionAt_ + fastLineQuestionSeconds &&
      answeredRate(at, false) >= fastLine) {
    return false;
  }
  return questions_.size() < (silent_ ? 1u : 8u);
}

bool LinePace::answerDue(double at) const {
  dropLostQuestions(at);
  return !neverAsk_ && !silent_ && !questions_.empty();
}

bool LinePace::answering() const {
  return answerSeen_ && !silent_ && !neverAsk_;
}

// The rate the answers of the last few seconds showed: the bytes each was for (those since
// the answer before) over the time the line took for them, all together. An answer for a few
// bytes shows the way back more than the line and counts for nothing; one that shows less
// than a quarter of the rest shows a stop (a frozen window), not the line; one that came
// about as soon as a fast line would bring it makes the line a fast one. With `late`, the oldest
// question out bounds the rate: had the line been faster, that question's bytes would have been
// answered by now. 0: no rate shown.
double LinePace::answeredRate(double at, bool late) const {
  const std::size_t count = std::min(sampleCount_, samples_.size());
  bool fast = false;
  const auto sum = [&](double slowest) {
    double bytes = 0;
    double seconds = 0;
    for (std::size_t i = 0; i < count; ++i) {
      const Sample& sample = samples_[(sampleCount_ - 1 - i) % samples_.size()];
      if (sample.at < at - sampleSeconds) break;
      if (sample.bytes < smallestSample) continue;
      if (sample.seconds < sample.bytes / fastLine + busyMachineSeconds) {
        fast = true;
      } else if (sample.bytes >= slowest * sample.seconds) {
        bytes += sample.bytes;
        seconds += sample.seconds;
      }
    }
    return seconds > 0 ? bytes / seconds : 0;
  };
  double rate = sum(0);
  rate = fast ? fastestLine : std::max(rate, sum(rate / 4));
  if (late && rate > 0 && !questions_.empty()) {
    const Question& oldest = questions_.front();
    const double waited = at - std::max(lastAnswerAt_, oldest.at);
    if (waited > shortestSample) rate = std::min(rate, (oldest.mark - answeredMark_) / waited);
  }
  return rate;
}

double LinePace::windowRate(double at) const {
  return std::min(modesRate_ > 0 ? modesRate_ : answeredRate(at, true),
                  largestWindow / windowSeconds);
}

double LinePace::unanswered() const {
  return std::max(0.0, written_ - answeredMark_);
}

void LinePace::dropLostQuestions(double at) const {
  if (questions_.empty() || neverAsk_ || silent_) return;
  if (!answerSeen_) {
    silent_ = at - questions_.front().at > answerPatienceSeconds;
    return;
  }
  const double rate = answeredRate(at, false);
  while (!questions_.empty() && !silent_) {
    const Question& question = questions_.front();
    const double needs = rate > 0 ? (question.mark - answeredMark_) / rate : 0;
    if (at - question.at <= std::clamp(4 * needs, lostSeconds, longestAnswerSeconds)) return;
    answeredMark_ = std::max(answeredMark_, question.mark);
    questions_.erase(questions_.begin());
    silent_ = ++lostInARow_ >= lostInARowToGiveUp;
  }
  // Given up on: whatever is still out is lost too.
  if (silent_ && !questions_.empty()) {
    answeredMark_ = std::max(answeredMark_, questions_.back().mark);
    questions_.clear();
  }
}

double LinePace::secondsUntilAnswerMatters(double at) const {
  dropLostQuestions(at);
  if (questions_.empty() || neverAsk_ || silent_) return 0;
  const Question& question = questions_.front();
  if (!answerSeen_) {
    if (unanswered() <= questionsUnanswered) return 0;
    return std::max(0.0, question.at + answerPatienceSeconds - at);
  }
  const double rate = answeredRate(at, false);
  if (unanswered() <= std::max(windowRate(at) * windowSeconds, questionsUnanswered)) return 0;
  const double needs = rate > 0 ? (question.mark - answeredMark_) / rate : 0;
  return std::max(0.0, question.at + std::clamp(4 * needs, lostSeconds, longestAnswerSeconds) - at);
}

}  // namespace tombi::platform
