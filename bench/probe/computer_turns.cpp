#include "probe/computer_turns.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "probe/pty_child.h"

namespace probe {
namespace {

constexpr std::string_view keyDown = "\x1bOB";
constexpr std::string_view keyUp = "\x1bOA";
constexpr std::string_view keyF2 = "\x1bOQ";
// "... következik (szabad: ...)": the line that begins a turn in the history.
constexpr std::string_view turnLine = "vetkezik (szabad:";

std::size_t turnsBegun(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::size_t count = 0;
  for (std::size_t at = text.find(turnLine); at != std::string::npos;
       at = text.find(turnLine, at + 1)) {
    ++count;
  }
  return count;
}

// The moments the next `count` turns begin, read off the history as it grows.
std::vector<double> turnStarts(Child& child, const std::string& history, std::size_t count) {
  std::vector<double> starts;
  std::size_t seen = turnsBegun(history);
  const std::size_t last = seen + count;
  readFor(child, 60.0 * static_cast<double>(count), [&](std::string_view, double at) {
    for (const std::size_t now = turnsBegun(history); seen < now; ++seen) starts.push_back(at);
    return seen >= last;
  });
  return starts;
}

TurnTimes timesOf(const std::vector<double>& starts) {
  TurnTimes times;
  std::vector<double> durations;
  for (std::size_t i = 1; i < starts.size(); ++i) durations.push_back(starts[i] - starts[i - 1]);
  if (durations.empty()) return times;
  std::sort(durations.begin(), durations.end());
  times.turns = static_cast<int>(durations.size());
  times.median = durations[durations.size() / 2];
  times.slowest = durations.back();
  return times;
}

}  // namespace

ComputerTurns measureComputerTurns(const char* tombi, const char* directory, int turns) {
  ComputerTurns result;
  const std::string history = std::string(directory) + "/tombi.hst";
  unlink(history.c_str());
  Child child = start(tombi, directory);
  readFor(child, 1.0);
  // The player list: Bodza the best computer, Mazsola the beginner, the free third slot the
  // middle one; then the history on and the game started.
  for (const std::string_view key :
       {keyDown, keyDown, std::string_view("\r"), keyF2, keyDown, keyF2, keyF2, keyF2, keyDown,
        keyF2, keyUp, keyF2, std::string_view("\x1b"), keyUp, std::string_view("\r"), keyUp,
        std::string_view("\r")}) {
    send(child, key);
    readFor(child, 0.2);  // the banner moves on: the screen never falls silent here
  }
  // A turn from its first line to the next one's; the first begins as the probe looks.
  std::vector<double> starts = turnStarts(child, history, static_cast<std::size_t>(turns) + 1);
  result.paced = timesOf(starts);
  send(child, "g");
  turnStarts(child, history, 1);  // the turn G came in
  starts = turnStarts(child, history, static_cast<std::size_t>(turns) + 1);
  result.withoutPauses = timesOf(starts);
  kill(child.pid, SIGTERM);
  waitEnd(child, 5.0);
  close(child.master);
  return result;
}

}  // namespace probe
