// The line's pace against a simulated line, through the output the terminal uses
// (line_output.h): a kernel queue of a pseudo-terminal's size, read by the terminal at its own
// rate or, over ssh, emptied at once into a link of that rate; the terminal answering the
// game's questions once it has drawn what came before them (or never); and the game's idle
// menu sending a banner step every 50 ms, as the terminal sends it (frames left out while the
// line is not free, what a short write leaves waiting sent first).
#include "platform/terminal/line_pace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/terminal/line_output.h"

namespace tombi::platform {
namespace {

constexpr double step = 0.005;       // the simulation's tick: the game's shortest poll
constexpr double bannerStep = 0.05;  // the idle menu's animation
constexpr std::size_t bannerBytes = 583;
constexpr std::size_t answerBytes = 150;  // a key's answer in the menu
// A third of the line, and what the ticks' rounding and a rate learnt or answered a little
// high add to it.
constexpr double maxIdleShare = 0.37;

// The line from the game to the terminal's screen, and the terminal at its end.
struct SimulatedLine {
  explicit SimulatedLine(std::function<double(double at)> rateAt) : rate(std::move(rateAt)) {}

  std::function<double(double at)> rate;  // bytes a second the link carries at a time
  bool overSsh = false;                   // the pseudo-terminal is emptied at once into the link
  bool answers = false;                   // the terminal answers the game's questions
  double answersUntil = 1e9;              // and stops answering then
  int answerCopies = 1;                   // each answer comes this many times
  double latency = 0.02;                  // each way, over ssh
  // The kernel's queue of a pseudo-terminal: a write takes what fits, but a poll shows room
  // only once `threshold` bytes of it are free.
  double capacity = 19600;
  double threshold = 1200;
  double queue = 0;
  double link = 0;                  // bytes on their way through ssh and the network
  double drawn = 0;                 // bytes the terminal has drawn in all
  double written = 0;               // bytes the line has taken in all
  std::string tail;                 // the last bytes taken, to find the questions in
  std::deque<double> questionEnds;  // where each question in the bytes ends
  std::deque<double> answersDue;    // when each answer reaches the game

  void advance(double at) {
    if (overSsh) link += std::exchange(queue, 0);
    double& source = overSsh ? link : queue;
    const double carried = std::min(source, rate(at) * step);
    source -= carried;
    drawn += carried;
    while (!questionEnds.empty() && drawn + 0.5 >= questionEnds.front()) {
      questionEnds.pop_front();
      for (int copy = 0; answers && at < answersUntil && copy < answerCopies; ++copy) {
        answersDue.push_back(at + (overSsh ? 2 * latency : 0));
      }
    }
  }
  bool hasRoom() const { return capacity - queue >= threshold; }
  std::size_t take(std::string_view bytes) {
    const auto taken = std::min(bytes.size(), static_cast<std::size_t>(capacity - queue));
    for (std::size_t i = 0; i < taken; ++i) {
      tail = (tail + bytes[i]).substr(tail.size() + 1 > 8 ? 1 : 0);
      if (tail.ends_with(attributesQuestion)) questionEnds.push_back(written + i + 1);
    }
    queue += static_cast<double>(taken);
    written += static_cast<double>(taken);
    return taken;
  }
};

class SimulatedDevice final : public LineDevice {
 public:
  SimulatedDevice(SimulatedLine& line, const double& at) : line_(line), at_(at) {}
  double now() override { return at_; }
  long write(std::string_view bytes) override { return static_cast<long>(line_.take(bytes)); }
  bool hasRoom() override { return line_.hasRoom(); }
  long queued() override { return -1; }

 private:
  SimulatedLine& line_;
  const double& at_;
};

struct Spell {
  std::vector<double> frameTimes;       // when each frame went
  std::vector<double> answerLatencies;  // from each key to its answer drawn, less its frame's
                                        // own time on the line
  std::vector<double> pacedRates;       // the pace's rate at each tick
  double bytesSent = 0;                 // in the run's last ten seconds
  double idleShare = 0;                 // of what the line carried in the last ten seconds
};

// The idle menu for `seconds` on `line`, with a key at each of `keys` (seconds from the start);
// `output` the terminal's output, as the modes set it up.
Spell simulate(SimulatedLine line, LineOutput output, double seconds, std::vector<double> keys = {},
               std::size_t stepBytes = bannerBytes) {
  Spell run;
  double at = 0;
  SimulatedDevice device(line, at);
  bool paintPending = true;
  double nextBanner = 0;
  std::size_t nextKey = 0;
  struct Answer {
    double key;
    double through;  // the bytes drawn once the answer is on the screen
    double ownSeconds;
    double drawnAt = -1;
  };
  std::vector<Answer> answers;
  bool answerWanted = false;
  double keyAt = 0;
  double sentFrom = 0;
  output.ask(device);
  for (; at < seconds; at += step) {
    line.advance(at);
    if (at >= seconds - 10 && sentFrom == 0) sentFrom = line.drawn;
    while (!line.answersDue.empty() && line.answersDue.front() <= at) {
      line.answersDue.pop_front();
      output.answered(device);
    }
    for (Answer& answer : answers) {
      if (answer.drawnAt < 0 && line.drawn + 0.5 >= answer.through) answer.drawnAt = at;
    }
    if (nextKey < keys.size() && at >= keys[nextKey]) {
      answerWanted = paintPending = true;
      keyAt = keys[nextKey++];
    }
    if (at >= nextBanner) {
      paintPending = true;
      nextBanner += bannerStep;
    }
    const double before = line.written;
    if (output.waiting()) output.send(device);
    if (paintPending && output.isFree(device, answerWanted)) {
      const std::size_t wanted = stepBytes + (answerWanted ? answerBytes : 0);
      const std::size_t frame = std::min(wanted, output.pace().limits(at).budget);
      paintPending = frame < wanted;
      run.frameTimes.push_back(at);
      const double frameStart = line.written + (output.waiting() ? 1e9 : 0);
      output.queue(std::string(frame, 'x'));
      output.ask(device);
      output.send(device);
      if (answerWanted) {
        const double rate = line.rate(at);
        answers.push_back(
            {keyAt, frameStart + static_cast<double>(frame), static_cast<double>(frame) / rate});
      }
      answerWanted = false;
    }
    if (at >= seconds - 10) run.bytesSent += line.written - before;
    run.pacedRates.push_back(output.pace().bytesPerSecond(at));
  }
  const double carried = line.rate(seconds) * 10;
  run.idleShare = (line.drawn - sentFrom) / carried;
  for (const Answer& answer : answers) {
    run.answerLatencies.push_back(
        answer.drawnAt < 0 ? 1e9 : answer.drawnAt - answer.key - answer.ownSeconds);
  }
  return run;
}

double constantly(double rate, double) {
  return rate;
}

bool neverPaced(const Spell& run) {
  return std::all_of(run.pacedRates.begin(), run.pacedRates.end(),
                     [](double rate) { return rate == 0; });
}

// A terminal that keeps up gets one frame for each banner step and is never paced; one that
// does not answer the game's questions waits for the first answer a second, then gets every
// frame too.
TEST(LinePaceTest, ATerminalThatKeepsUpGetsEveryFrameAndIsNeverPaced) {
  for (const bool answers : {true, false}) {
    SCOPED_TRACE(answers ? "answering" : "silent");
    SimulatedLine line([](double at) { return constantly(1e7, at); });
    line.answers = answers;
    const Spell run = simulate(line, LineOutput(), 20, {3, 7.5});
    if (answers) {
      EXPECT_EQ(run.frameTimes.size(), 400u);
    } else {
      for (std::size_t i = 2; i < run.frameTimes.size(); ++i) {
        EXPECT_NEAR(run.frameTimes[i] - run.frameTimes[i - 1], bannerStep, step + 1e-9);
      }
      EXPECT_LE(run.frameTimes.at(1), 1.05);
    }
    EXPECT_TRUE(neverPaced(run));
    for (const double latency : run.answerLatencies) EXPECT_LT(latency, 0.01);
  }
}

// 9600 and 38400 baud behind a pseudo-terminal and over ssh, the terminal answering: a key is
// answered within half a second (and its frame's own time on the line) from the first key on,
// and the idle banner takes no more than a third of the line.
TEST(LinePaceTest, AnAnsweringTerminalHasItsKeysAnsweredFromTheStart) {
  for (const bool overSsh : {false, true}) {
    for (const double rate : {960.0, 3840.0}) {
      SCOPED_TRACE(std::string(overSsh ? "ssh " : "pty ") + std::to_string(rate));
      SimulatedLine line([rate](double at) { return constantly(rate, at); });
      line.overSsh = overSsh;
      line.answers = true;
      const Spell run = simulate(line, LineOutput(), 125, {3, 15, 40, 65, 120});
      ASSERT_EQ(run.answerLatencies.size(), 5u);
      for (const double latency : run.answerLatencies) EXPECT_LT(latency, 0.5);
      EXPECT_LE(run.idleShare, maxIdleShare);
      EXPECT_GE(run.idleShare, 0.1);  // the banner still moves
      // The answers' time on the way back is counted as the line's: a rate a little low.
      EXPECT_LE(run.pacedRates.back(), rate * 1.05);
      EXPECT_GE(run.pacedRates.back(), rate * 0.6);
    }
  }
}

// A terminal that stops answering (its answers lost on the way, say) holds the frames only
// until the game has given up on three questions; one whose answers come twice still has
// its keys answered in time and the banner within a third of the line.
TEST(LinePaceTest, AnswersThatStopOrComeTwiceNeverStallTheLine) {
  SimulatedLine stopping([](double at) { return constantly(1e7, at); });
  stopping.answers = true;
  stopping.answersUntil = 5;
  const Spell stopped = simulate(stopping, LineOutput(), 30);
  for (std::size_t i = 1; i < stopped.frameTimes.size(); ++i) {
    if (stopped.frameTimes[i] >= 20) {
      EXPECT_NEAR(stopped.frameTimes[i] - stopped.frameTimes[i - 1], bannerStep, step + 1e-9);
    }
  }
  EXPECT_GE(stopped.frameTimes.back(), 29.9);

  SimulatedLine twice([](double at) { return constantly(960, at); });
  twice.answers = true;
  twice.overSsh = true;
  twice.answerCopies = 2;
  const Spell run = simulate(twice, LineOutput(), 60, {3, 15, 40});
  ASSERT_EQ(run.answerLatencies.size(), 3u);
  for (const double latency : run.answerLatencies) EXPECT_LT(latency, 0.5);
  EXPECT_LE(run.idleShare, maxIdleShare);
}

// 9600 and 38400 baud behind a pseudo-terminal that does not answer: once the line has been
// learnt and the start's backlog has gone, the menu sends no more than a third of what the
// line carries and a key is answered within half a second. The line is learnt from either
// sign of its being full: steps that fit its queue's room meet a poll without room, steps
// larger than that room (a whole table) meet short writes.
TEST(LinePaceTest, ASlowLineIsLearntAndAKeysAnswerNoLongerWaits) {
  for (const std::size_t stepBytes : {bannerBytes, std::size_t{4000}}) {
    for (const double rate : {960.0, 3840.0}) {
      SCOPED_TRACE(std::to_string(stepBytes) + " bytes a step at " + std::to_string(rate));
      SimulatedLine line([rate](double at) { return constantly(rate, at); });
      const Spell run = simulate(line, LineOutput(), 60, {40, 45, 50, 55}, stepBytes);
      EXPECT_NEAR(run.pacedRates.back(), rate, rate * 0.1);
      EXPECT_LE(run.bytesSent, rate * 10 * maxIdleShare);
      for (const double latency : run.answerLatencies) EXPECT_LT(latency, 0.5);
    }
  }
}

// A window frozen for a while reads nothing, and one that trickles reads less than any line
// carries: neither is taken for a slow line, and the frames go again as soon as it reads.
TEST(LinePaceTest, AReaderThatStopsOrTricklesIsNotTakenForASlowLine) {
  for (const double trickle : {0.0, 200.0}) {
    SCOPED_TRACE(trickle);
    SimulatedLine line([trickle](double at) { return at >= 5 && at < 15 ? trickle : 1e7; });
    line.threshold = 256;  // room shown in small steps: a trickle gives many full moments
    const Spell run = simulate(line, LineOutput(), 20);
    EXPECT_TRUE(neverPaced(run));
    EXPECT_GE(std::count_if(run.frameTimes.begin(), run.frameTimes.end(),
                            [](double at) { return at >= 15; }),
              99);
  }
}

// A terminal slow only for a spell (a busy machine) is paced for a while and then has every
// frame again: at once where it answers, after a minute where it does not.
TEST(LinePaceTest, ALineSlowForASpellGetsItsFullSpeedBack) {
  for (const bool answers : {false, true}) {
    SCOPED_TRACE(answers ? "answering" : "silent");
    SimulatedLine line([](double at) { return at >= 2 && at < 12 ? 1000.0 : 1e7; });
    line.answers = answers;
    const double seconds = answers ? 30 : 90;
    const Spell run = simulate(line, LineOutput(), seconds);
    EXPECT_GT(*std::max_element(run.pacedRates.begin(), run.pacedRates.end()), 0);
    EXPECT_EQ(run.pacedRates.back(), 0);
    EXPECT_GE(std::count_if(run.frameTimes.begin(), run.frameTimes.end(),
                            [&](double at) { return at >= seconds - 10; }),
              199);
  }
}

// Without answers, after each rest the line's full speed is tried again; a line that shows
// the same rate each time rests twice as long before the next try, so the backlogs of the
// tries grow rare. With answers the full speed is never tried: the answers tell.
TEST(LinePaceTest, ALineThatShowsTheSameRateAgainIsTriedLessOftenAndNeverWhenItAnswers) {
  for (const bool answers : {false, true}) {
    SCOPED_TRACE(answers ? "answering" : "silent");
    SimulatedLine line([](double at) { return constantly(960, at); });
    line.answers = answers;
    const Spell run = simulate(line, LineOutput(), 400);
    int tries = 0;
    for (std::size_t i = 1; i < run.pacedRates.size(); ++i) {
      if (run.pacedRates[i - 1] > 0 && run.pacedRates[i] == 0) ++tries;
    }
    if (answers) {
      EXPECT_EQ(tries, 0);
    } else {
      EXPECT_GE(tries, 1);
      EXPECT_LE(tries, 3);
    }
  }
}

// A serial line's speed from its modes holds from the first frame and is never relearnt; the
// banner takes a third of it.
TEST(LinePaceTest, TheModesSpeedPacesFromTheStart) {
  for (const bool answers : {false, true}) {
    SCOPED_TRACE(answers ? "answering" : "silent");
    SimulatedLine line([](double at) { return constantly(960, at); });
    line.answers = answers;
    const Spell run = simulate(line, LineOutput(960), 30, {3, 10, 20});
    EXPECT_TRUE(std::all_of(run.pacedRates.begin(), run.pacedRates.end(),
                            [](double rate) { return rate == 960; }));
    EXPECT_LE(run.idleShare, maxIdleShare);
    for (const double latency : run.answerLatencies) EXPECT_LT(latency, 0.5);
  }
}

TEST(LinePaceTest, ASerialLinesBytesAreATenthOfItsBaudRate) {
  struct Case {
    int baud;
    double bytesPerSecond;
  };
  for (const Case c : {Case{300, 30}, Case{2400, 240}, Case{9600, 960}, Case{19200, 1920},
                       Case{38400, 0}, Case{0, 0}}) {
    EXPECT_EQ(bytesPerSecondOfBaud(c.baud), c.bytesPerSecond) << c.baud;
  }
}

}  // namespace
}  // namespace tombi::platform
