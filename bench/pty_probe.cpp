// Runs the real tombi in a pseudo-terminal of 80 × 25 and measures what a player's terminal
// sees: how soon the menu stands, what the idle menu costs, how fast a key is answered, how
// much memory the program takes, and whether a storm of random bytes can bring it down. (The
// slow lines are line_probe's.)
//
//   pty_probe TOMBI [IDLE_SECONDS]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "probe/byte_cost.h"
#include "probe/computer_turns.h"
#include "probe/pty_child.h"

namespace {

using namespace probe;

constexpr std::string_view lastMenuText = "V\xC3\xA9ge";             // "Vége", row 18
constexpr std::string_view secondItemText = "Ne k\xC3\xA9sz";        // " Ne készüljön lista "
constexpr std::string_view firstItemText = "J\xC3\xA1t\xC3\xA9k  ";  // "Játék" padded
constexpr std::string_view totalLabel = "\xC3\xB6sszesen";           // "összesen", row 22
constexpr std::string_view keyDown = "\x1bOB";                       // xterm, keypad mode
constexpr std::string_view keyUp = "\x1bOA";
constexpr std::string_view keyRight = "\x1bOC";

double median(std::vector<double> values) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

const char* verdict(bool met) {
  return met ? "met" : "MISSED";
}

// Reads until `text` has come, for at most `seconds`; the time it came, or -1.
double waitForText(Child& child, std::string_view text, double seconds) {
  std::string seen;
  double at = -1;
  readFor(child, seconds, [&](std::string_view chunk, double when) {
    seen += chunk;
    if (seen.find(text) == std::string::npos) return false;
    at = when;
    return true;
  });
  return at;
}

struct Figures {
  double menuAfter = -1;  // seconds from the start
  std::size_t firstFrameBytes = 0;
  double idleCpuShare = 0, idleSteps = 0;
  FrameCounter idle, roll, turn;
  double menuKey = -1, gameKey = -1, keyCpu = 0;
  bool tableSeen = false;
  Ending ending;
  double exitTime = 0;
};

// 1. Start to the first whole menu frame.
bool measureStart(Child& child, Figures& figures) {
  std::string output;
  readFor(child, 5.0, [&](std::string_view chunk, double at) {
    output += chunk;
    if (output.find(lastMenuText) == std::string::npos) return false;
    figures.menuAfter = at - child.started;
    return true;
  });
  figures.firstFrameBytes = output.size();
  return figures.menuAfter >= 0;
}

// 2. The idle menu with its banner moving: processor time, and each banner step's bytes
//    against what its changed cells need.
void measureIdleMenu(Child& child, Figures& figures, double seconds) {
  readFor(child, 0.3);
  const std::uint64_t cpuBefore = cpuNanoseconds(child.pid);
  const double start = now();
  child.counter->begin();
  readFor(child, seconds);
  figures.idle = child.counter->end();
  const double wall = now() - start;
  figures.idleCpuShare =
      100.0 * static_cast<double>(cpuNanoseconds(child.pid) - cpuBefore) * 1e-9 / wall;
  figures.idleSteps = static_cast<double>(figures.idle.frames) / wall;
}

// 3. A key in the menu: Down, until the second item is drawn highlighted, and Up back.
double measureMenuKeys(Child& child, int tries, double patience) {
  std::vector<double> latencies;
  for (int attempt = 0; attempt < tries; ++attempt) {
    readFor(child, 0.1);
    const double sent = now();
    send(child, attempt % 2 == 0 ? keyDown : keyUp);
    const double at =
        waitForText(child, attempt % 2 == 0 ? secondItemText : firstItemText, patience);
    if (at >= 0) latencies.push_back(at - sent);
  }
  return median(latencies);
}

// 4. A game: the table and the first roll, then a re-roll measured pass by pass; player 1
//    rolls the third time, which leads to the table, and writes the row under the bar.
void measureRoll(Child& child, Figures& figures) {
  readFor(child, 0.2);
  send(child, "\r");
  settle(child);
  figures.tableSeen = child.counter->model.text(21).find(totalLabel) != std::string::npos;
  child.counter->begin();
  send(child, "\r");
  settle(child);
  figures.roll = child.counter->end();
  for (int key = 0; key < 2; ++key) {
    send(child, "\r");
    settle(child);
  }
}

// 5. Player 2's whole turn: two re-rolls, the bar moved down a row, the row written, and the
//    hand-over to player 1 with the first roll of the next round.
void measureTurn(Child& child, Figures& figures) {
  child.counter->begin();
  for (const std::string_view key :
       {std::string_view("\r"), std::string_view("\r"), keyDown, std::string_view("\r")}) {
    send(child, key);
    settle(child);
  }
  figures.turn = child.counter->end();
}

// 6. Keys in the dice phase: Right moves the cursor a die on; the answer is complete when the
//    program falls silent. The processor time of the same stretch without keys is taken off.
void measureGameKeys(Child& child, Figures& figures) {
  std::vector<double> latencies;
  const std::uint64_t cpuBefore = cpuNanoseconds(child.pid);
  const double start = now();
  constexpr int keys = 30;
  for (int i = 0; i < keys; ++i) {
    const double sent = now();
    double last = -1;
    send(child, keyRight);
    readFor(child, 0.06, [&](std::string_view, double at) {
      last = at;
      return false;
    });
    if (last >= 0) latencies.push_back(last - sent);
  }
  const double wall = now() - start;
  const double cpu = static_cast<double>(cpuNanoseconds(child.pid) - cpuBefore) * 1e-9;
  const std::uint64_t quietBefore = cpuNanoseconds(child.pid);
  readFor(child, wall);
  const double quiet = static_cast<double>(cpuNanoseconds(child.pid) - quietBefore) * 1e-9;
  figures.gameKey = median(latencies);
  figures.keyCpu = (cpu - quiet) / keys;
}

// 7. Out: Esc and "i" break the game off, Enter leaves the closing display, Esc the menu.
//    The peak memory covers the whole run, the game included.
void measureExit(Child& child, Figures& figures) {
  for (const std::string_view key : {"\x1b", "i", "\r"}) {
    send(child, key);
    settle(child);
  }
  const double sent = now();
  send(child, "\x1b");
  figures.ending = waitEnd(child, 5.0);
  figures.exitTime = now() - sent;
  close(child.master);
}

// 8. A storm of random bytes (no Ctrl-C, Ctrl-Z or lone Esc, which would end or stop it): the
//    program must neither crash nor stop answering. Random keys sometimes find the menu's way
//    out ("Vége"); then a new run takes the rest of the storm.
struct Storm {
  std::size_t bytes = 0;
  int runs = 0;
  bool ok = true;
  Ending ending;
};
Storm measureStorm(const char* tombi, const char* directory) {
  std::mt19937 generator(20261230);
  Storm storm;
  const double stormEnd = now() + 3.0;
  while (storm.ok && now() < stormEnd) {
    Child child = start(tombi, directory);
    ++storm.runs;
    waitForText(child, lastMenuText, 3.0);
    storm.ending = Ending{};
    while (now() < stormEnd) {
      std::string bytes;
      for (int i = 0; i < 512; ++i) {
        const auto byte = static_cast<unsigned char>(generator());
        if (byte == 3 || byte == 26) continue;
        bytes += byte == 27 ? std::string("\x1b[") : std::string(1, static_cast<char>(byte));
      }
      send(child, bytes);
      storm.bytes += bytes.size();
      readFor(child, 0.005);
      if (wait4(child.pid, &storm.ending.status, WNOHANG, &storm.ending.usage) == child.pid) {
        storm.ending.ended = true;
        break;
      }
    }
    if (!storm.ending.ended) {
      readFor(child, 0.3);
      kill(child.pid, SIGTERM);
      storm.ending = waitEnd(child, 3.0);
      storm.ok = storm.ending.ended && WIFSIGNALED(storm.ending.status) &&
                 WTERMSIG(storm.ending.status) == SIGTERM;
    } else {
      storm.ok = WIFEXITED(storm.ending.status) && WEXITSTATUS(storm.ending.status) == 0;
    }
    close(child.master);
  }
  return storm;
}

// 9. A window of 10,000 × 10,000: the game draws 80 × 25 and tells curses of no more than
//    256 × 256, so the memory stays small however large the window reports itself.
struct HugeWindow {
  double menuAfter = -1;
  double cpuSeconds = 0;
  double peakMiB = 0;
  Ending ending;
};
HugeWindow measureHugeWindow(const char* tombi, const char* directory) {
  HugeWindow huge;
  ChildOptions options;
  options.rows = options.columns = 10000;
  Child child = start(tombi, directory, options);
  const double at = waitForText(child, lastMenuText, 30.0);
  if (at >= 0) huge.menuAfter = at - child.started;
  send(child, "\x1b");
  huge.ending = waitEnd(child, 10.0);
  if (!huge.ending.ended) {
    kill(child.pid, SIGKILL);
    huge.ending = waitEnd(child, 5.0);
  }
  close(child.master);
  const rusage& usage = huge.ending.usage;
  huge.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                    static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
  huge.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
  return huge;
}

void report(const Figures& f, const Storm& storm, const tombi::TerminalModel& model) {
  const double peakMiB = static_cast<double>(f.ending.usage.ru_maxrss) / 1024.0;
  std::printf("tombi in a pseudo-terminal, 80 x 25, TERM=xterm-256color\n");
  std::printf("  %-42s %14s   %s\n", "figure", "measured", "goal / reference");
  std::printf("  %-42s %11.1f ms   -\n", "start to first complete menu frame", f.menuAfter * 1e3);
  std::printf("  %-42s %8zu bytes   -\n", "  first frame sent", f.firstFrameBytes);
  std::printf("  %-42s %12.2f %%   <= 0.3 %% of one core: %s\n", "CPU while idle in the menu",
              f.idleCpuShare, verdict(f.idleCpuShare <= 0.3));
  std::printf("  %-42s %11.1f /s   -\n", "  banner steps", f.idleSteps);
  std::printf("  %-42s %8.0f bytes   %.0f bytes for the changed cells: %.2fx, goal 1.5x: %s\n",
              "  sent per banner step", f.idle.perFrame(f.idle.bytes),
              f.idle.perFrame(f.idle.needed), f.idle.ratio(),
              verdict(f.idle.frames > 0 && f.idle.ratio() <= 1.5));
  std::printf("  %-42s %8.0f bytes   %.0f bytes for %.0f changed cells: %.2fx, goal 1.5x: %s\n",
              "sent per roll-animation pass", f.roll.perFrame(f.roll.bytes),
              f.roll.perFrame(f.roll.needed), f.roll.perFrame(f.roll.changedCells), f.roll.ratio(),
              verdict(f.roll.ratio() <= 1.5));
  std::printf("  %-42s %8zu bytes   (%zu passes and updates, %zu bytes in all)\n", "  one re-roll",
              f.roll.bytes, f.roll.frames, f.roll.bytes);
  std::printf("  %-42s %8zu bytes   %zu bytes for the changed cells: %.2fx, goal 1.5x: %s\n",
              "sent per whole turn", f.turn.bytes, f.turn.needed, f.turn.ratio(),
              verdict(f.turn.ratio() <= 1.5));
  std::printf("  %-42s %11.2f ms   < 2 ms: %s\n", "key to updated screen, dice phase (median)",
              f.gameKey * 1e3, verdict(f.gameKey >= 0 && f.gameKey < 0.002));
  std::printf("  %-42s %11.2f ms   < 2 ms: %s\n", "  processor time per key", f.keyCpu * 1e3,
              verdict(f.keyCpu < 0.002));
  std::printf("  %-42s %11.2f ms   < 2 ms: %s\n", "key to updated screen, menu (median)",
              f.menuKey * 1e3, verdict(f.menuKey >= 0 && f.menuKey < 0.002));
  std::printf("  %-42s %10.2f MiB   < 8 MiB: %s\n", "peak memory (max RSS, whole run)", peakMiB,
              verdict(peakMiB < 8.0));
  std::printf("  %-42s %11.1f ms   (%s)\n", "Esc to the end of the program", f.exitTime * 1e3,
              describe(f.ending).c_str());
  std::printf("  %-42s %8zu bytes   (%d runs, %s)\n", "random input taken", storm.bytes, storm.runs,
              storm.ok ? "no crash, no hang" : describe(storm.ending).c_str());
  std::printf("  %-42s %14s   %zu unknown sequences%s\n", "terminal model", "",
              model.unknownSequences, f.tableSeen ? "" : ", NO TABLE SEEN");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s TOMBI [IDLE_SECONDS]\n", argv[0]);
    return 2;
  }
  char* tombi = realpath(argv[1], nullptr);
  if (tombi == nullptr) {
    std::perror(argv[1]);
    return 2;
  }
  const double idleSeconds = argc > 2 ? std::atof(argv[2]) : 5.0;
  char directory[] = "/tmp/tombi-probe.XXXXXX";
  if (mkdtemp(directory) == nullptr) {
    std::perror("mkdtemp");
    return 2;
  }

  FrameCounter counter;
  Child child = start(tombi, directory);
  child.counter = &counter;
  Figures figures;
  if (!measureStart(child, figures)) {
    std::fprintf(stderr, "the menu never appeared\n");
    return 1;
  }
  measureIdleMenu(child, figures, idleSeconds);
  figures.menuKey = measureMenuKeys(child, 10, 1.0);
  measureRoll(child, figures);
  measureTurn(child, figures);
  measureGameKeys(child, figures);
  measureExit(child, figures);
  const Storm storm = measureStorm(tombi, directory);
  const HugeWindow huge = measureHugeWindow(tombi, directory);
  const ComputerTurns computers = measureComputerTurns(tombi, directory, 13);

  std::string cleanup = std::string("rm -rf ") + directory;
  [[maybe_unused]] const int removed = std::system(cleanup.c_str());

  report(figures, storm, counter.model);
  std::printf("  %-42s %10.2f MiB   < 16 MiB: %s (menu after %.0f ms, %.2f s of CPU, %s)\n",
              "peak memory in a 10000 x 10000 window", huge.peakMiB,
              verdict(huge.menuAfter >= 0 && huge.peakMiB < 16.0), huge.menuAfter * 1e3,
              huge.cpuSeconds, describe(huge.ending).c_str());
  std::printf(
      "  a computer's turn (best, middle and beginner, %d turns): median %.2f s, slowest %.2f s, "
      "<= 3.5 s at the median: %s\n",
      computers.paced.turns, computers.paced.median, computers.paced.slowest,
      verdict(computers.paced.median >= 0 && computers.paced.median <= 3.5));
  std::printf("  the same after G, without pauses (%d turns): median %.2f s, slowest %.2f s\n",
              computers.withoutPauses.turns, computers.withoutPauses.median,
              computers.withoutPauses.slowest);
  const bool exited = figures.ending.ended && WIFEXITED(figures.ending.status) &&
                      WEXITSTATUS(figures.ending.status) == 0;
  return exited && storm.ok && figures.tableSeen && counter.model.unknownSequences == 0 ? 0 : 1;
}
