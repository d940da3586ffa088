// The line's pace against a simulated line: a kernel queue of a pseudo-terminal's size that a
// reader empties at its own rate, and the game's idle menu sending a banner step every 50 ms,
// as the terminal sends it (frames left out while the line is not free, what a short write
// leaves waiting sent first).
#include "platform/terminal/line_pace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace tombi::platform {
namespace {

constexpr double step = 0.005;       // the simulation's tick: the game's shortest poll
constexpr double bannerStep = 0.05;  // the idle menu's animation
constexpr std::size_t bannerBytes = 583;
constexpr std::size_t answerBytes = 150;  // a key's answer in the menu

// The kernel's queue between the game and the terminal, as a pseudo-terminal's behaves: a
// write takes what fits, but a poll shows room only once `threshold` bytes of it are free.
struct SimulatedLine {
  std::function<double(double at)> rate;  // bytes a second the reader takes at a time
  double capacity = 19600;
  double threshold = 1200;
  double queue = 0;
  double read = 0;     // bytes the reader has taken in all
  double written = 0;  // bytes the line has taken in all

  void advance(double at) {
    const double drained = std::min(queue, rate(at) * step);
    queue -= drained;
    read += drained;
  }
  bool hasRoom() const { return capacity - queue >= threshold; }
  std::size_t take(std::size_t bytes) {
    const auto taken = std::min(bytes, static_cast<std::size_t>(capacity - queue));
    queue += static_cast<double>(taken);
    written += static_cast<double>(taken);
    return taken;
  }
};

struct Spell {
  std::vector<double> frameTimes;       // when each frame went
  std::vector<double> answerLatencies;  // from each key to its answer read by the terminal
  std::vector<double> pacedRates;       // the pace's rate at each tick
  double bytesSentFrom = 0;             // in the run's last ten seconds ...
  double bytesSent = 0;
};

// The idle menu for `seconds` on `line`, with a key at each of `keys` (seconds from the start).
Spell simulate(SimulatedLine line, LinePace pace, double seconds, std::vector<double> keys = {}) {
  Spell run;
  std::size_t waiting = 0;
  bool paintPending = true;
  double nextBanner = 0;
  std::size_t nextKey = 0;
  struct Answer {
    double key;
    double readAt = -1;  // the line's read count the answer is through at
    double through = 0;
  };
  std::vector<Answer> answers;
  bool answerWanted = false;
  bool hadRoom = true;
  double keyAt = 0;
  for (double at = 0; at < seconds; at += step) {
    line.advance(at);
    for (Answer& answer : answers) {
      if (answer.readAt < 0 && line.read + 0.5 >= answer.through) answer.readAt = at;
    }
    if (nextKey < keys.size() && at >= keys[nextKey]) {
      answerWanted = paintPending = true;
      keyAt = keys[nextKey++];
    }
    if (at >= nextBanner) {
      paintPending = true;
      nextBanner += bannerStep;
    }
    // As the terminal does: what a short write left waits and goes first, and the line that
    // takes no more (a short write, no room where there was some) is told to the pace.
    const auto push = [&] {
      const std::size_t taken = line.take(waiting);
      waiting -= taken;
      if (taken == 0) return;
      pace.wrote(at, taken);
      if (at >= seconds - 10) run.bytesSent += static_cast<double>(taken);
      if (waiting > 0) pace.full(at), hadRoom = false;
    };
    const auto lineIsFree = [&] {
      if (waiting > 0 || !pace.allows(at, answerWanted)) return false;
      const bool room = line.hasRoom();
      if (hadRoom && !room) pace.full(at);
      hadRoom = room;
      return room;
    };
    if (waiting > 0) push();
    if (paintPending && lineIsFree()) {
      const std::size_t wanted = bannerBytes + (answerWanted ? answerBytes : 0);
      waiting = std::min(wanted, pace.limits(at).budget);
      paintPending = waiting < wanted;
      run.frameTimes.push_back(at);
      push();
      if (answerWanted) answers.push_back({keyAt, -1, line.written + static_cast<double>(waiting)});
      answerWanted = false;
    }
    run.pacedRates.push_back(pace.bytesPerSecond(at));
  }
  for (const Answer& answer : answers) {
    run.answerLatencies.push_back(answer.readAt < 0 ? 1e9 : answer.readAt - answer.key);
  }
  return run;
}

double constantly(double rate, double) {
  return rate;
}

TEST(LinePaceTest, ATerminalThatKeepsUpGetsEveryFrameAndIsNeverPaced) {
  SimulatedLine line{[](double at) { return constantly(1e7, at); }};
  const Spell run = simulate(line, LinePace(), 20);
  EXPECT_EQ(run.frameTimes.size(), 400u);  // one for each banner step
  EXPECT_TRUE(std::all_of(run.pacedRates.begin(), run.pacedRates.end(),
                          [](double rate) { return rate == 0; }));
}

// 9600 and 38400 baud behind a pseudo-terminal, whose modes tell nothing: once the line has
// been learnt and the start's backlog has gone, the menu sends no more than the line carries
// and a key is answered within half a second.
TEST(LinePaceTest, ASlowLineIsLearntAndAKeysAnswerNoLongerWaits) {
  for (const double rate : {960.0, 3840.0}) {
    SCOPED_TRACE(rate);
    SimulatedLine line{[rate](double at) { return constantly(rate, at); }};
    const Spell run = simulate(line, LinePace(), 60, {40, 45, 50, 55});
    EXPECT_NEAR(run.pacedRates.back(), rate, rate * 0.1);
    EXPECT_LE(run.bytesSent, rate * 10);
    for (const double latency : run.answerLatencies) EXPECT_LT(latency, 0.5);
  }
}

// A window frozen for a while reads nothing: it is not taken for a line, and the frames go
// again as soon as it reads.
TEST(LinePaceTest, AReaderThatStopsIsNotTakenForASlowLine) {
  SimulatedLine line{[](double at) { return at >= 5 && at < 15 ? 0.0 : 1e7; }};
  const Spell run = simulate(line, LinePace(), 20);
  EXPECT_TRUE(std::all_of(run.pacedRates.begin(), run.pacedRates.end(),
                          [](double rate) { return rate == 0; }));
  EXPECT_GE(std::count_if(run.frameTimes.begin(), run.frameTimes.end(),
                          [](double at) { return at >= 15; }),
            99);
}

// A terminal slow only for a spell (a busy machine) is paced for a minute and then has every
// frame again.
TEST(LinePaceTest, ALineSlowForASpellGetsItsFullSpeedBack) {
  SimulatedLine line{[](double at) { return at >= 2 && at < 12 ? 1000.0 : 1e7; }};
  const Spell run = simulate(line, LinePace(), 90);
  EXPECT_GT(*std::max_element(run.pacedRates.begin(), run.pacedRates.end()), 0);
  EXPECT_EQ(run.pacedRates.back(), 0);
  EXPECT_GE(std::count_if(run.frameTimes.begin(), run.frameTimes.end(),
                          [](double at) { return at >= 80; }),
            199);
}

// After each rest the line's full speed is tried again; a line that shows the same rate each
// time rests twice as long before the next try, so the backlogs of the tries grow rare.
TEST(LinePaceTest, ALineThatShowsTheSameRateAgainIsTriedLessOften) {
  SimulatedLine line{[](double at) { return constantly(960, at); }};
  const Spell run = simulate(line, LinePace(), 400);
  int tries = 0;
  for (std::size_t i = 1; i < run.pacedRates.size(); ++i) {
    if (run.pacedRates[i - 1] > 0 && run.pacedRates[i] == 0) ++tries;
  }
  EXPECT_GE(tries, 1);
  EXPECT_LE(tries, 3);
}

// A serial line's speed from its modes holds from the first frame and is never relearnt.
TEST(LinePaceTest, TheModesSpeedPacesFromTheStart) {
  SimulatedLine line{[](double at) { return constantly(960, at); }};
  const Spell run = simulate(line, LinePace(960), 30, {10, 20});
  EXPECT_TRUE(std::all_of(run.pacedRates.begin(), run.pacedRates.end(),
                          [](double rate) { return rate == 960; }));
  EXPECT_LE(run.bytesSent, 960 * 10);
  for (const double latency : run.answerLatencies) EXPECT_LT(latency, 0.5);
}

}  // namespace
}  // namespace tombi::platform
