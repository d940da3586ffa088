// Runs the real tombi in a pseudo-terminal of 80 × 25 and measures what a player's terminal
// sees: how soon the menu stands, what the idle menu costs, how fast a key is answered, how
// much memory the program takes, and whether a storm of random bytes can bring it down.
//
//   pty_probe TOMBI [IDLE_SECONDS]
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/terminal_model.h"
#include "text/cp437.h"

namespace {

double now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

using tombi::ModelAttributes;
using tombi::ModelCell;
using tombi::modelColumns;
using tombi::modelRows;
using tombi::TerminalModel;

std::size_t digits(int n) {
  return std::to_string(n).size();
}

// What writing one cell costs when `sent` are the colours in force: a colour change in one
// SGR sequence of only what differs (as curses spells it for xterm-256color), then the
// glyph in UTF-8. `sent` becomes the cell's colours.
std::size_t cellBytes(const ModelCell& cell, ModelAttributes& sent) {
  std::size_t bytes = 0;
  const ModelAttributes& wanted = cell.attributes;
  if (wanted != sent) {
    std::size_t parameters = 0;
    auto add = [&](std::size_t length) { parameters += (parameters ? 1 : 0) + length; };
    if ((sent.bold && !wanted.bold) || (sent.reverse && !wanted.reverse) ||
        (sent.underline && !wanted.underline)) {
      add(1);  // attributes go off only with a reset, after which the colours are sent again
      sent = {};
    }
    if (wanted.bold && !sent.bold) add(1);
    if (wanted.reverse && !sent.reverse) add(1);
    if (wanted.underline && !sent.underline) add(1);
    for (const auto& [want, have] : {std::pair{wanted.foreground, sent.foreground},
                                     std::pair{wanted.background, sent.background}}) {
      if (want != have) add(want < 16 ? 2 : 5 + digits(want));  // 39, 3n, 9n or 38;5;n
    }
    bytes += 3 + parameters;  // ESC [ ... m
    sent = wanted;
  }
  std::string glyph;
  tombi::appendUtf8(glyph, cell.glyph);
  return bytes + glyph.size();
}

// The bytes a plain but careful xterm encoder needs to bring the screen from `before` to
// `after`: every changed cell is written (colour change and glyph, as cellBytes), and
// between two of them the cursor gets there the cheaper way: an absolute move, a move along
// the row, or writing the unchanged cells in between again.
std::size_t minimalBytes(const TerminalModel& before, const TerminalModel& after) {
  std::size_t bytes = 0;
  int cursorRow = before.row, cursorColumn = before.column;
  ModelAttributes sent = before.attributes;
  for (int r = 0; r < modelRows; ++r) {
    for (int c = 0; c < modelColumns; ++c) {
      const ModelCell& cell = after.cells[r][c];
      if (cell == before.cells[r][c]) continue;
      if (r != cursorRow || c != cursorColumn) {
        std::size_t move = 4 + digits(r + 1) + digits(c + 1);  // ESC [ r ; c H
        if (r == cursorRow && c > cursorColumn) {
          move = std::min(move, 3 + digits(c - cursorColumn));  // ESC [ n C
          ModelAttributes through = sent;
          std::size_t rewrite = 0;
          for (int k = cursorColumn; k < c; ++k) rewrite += cellBytes(after.cells[r][k], through);
          if (rewrite < move) {
            move = rewrite;
            sent = through;
          }
        }
        bytes += move;
      }
      bytes += cellBytes(cell, sent);
      cursorRow = r;
      cursorColumn = c + 1;
    }
  }
  return bytes;
}

TerminalModel model;

// Updates that arrive together (no pause of `frameGap` between reads) are one frame; while
// `counting`, each frame's bytes and the bytes its changed cells need are added up.
struct FrameCounter {
  bool counting = false;
  double frameGap = 0.004;
  double lastChunk = -1;
  TerminalModel frameStart;
  std::size_t frames = 0, bytes = 0, needed = 0, changedCells = 0;

  void begin() {
    *this = FrameCounter{};
    counting = true;
  }
  void closeFrame() {
    if (!counting || lastChunk < 0) return;
    needed += minimalBytes(frameStart, model);
    for (int r = 0; r < modelRows; ++r) {
      for (int c = 0; c < modelColumns; ++c)
        changedCells += !(model.cells[r][c] == frameStart.cells[r][c]);
    }
    ++frames;
    lastChunk = -1;
  }
  void chunk(std::string_view bytesIn, double at) {
    if (counting) {
      if (lastChunk >= 0 && at - lastChunk > frameGap) closeFrame();
      if (lastChunk < 0) frameStart = model;
      lastChunk = at;
      bytes += bytesIn.size();
    }
    model.feed(bytesIn);
  }
  FrameCounter end() {
    closeFrame();
    counting = false;
    return *this;
  }
};

FrameCounter frames;

struct Child {
  pid_t pid = -1;
  int master = -1;
  double started = 0;
  bool modelled = false;  // its output is played into the terminal model
};

Child start(const char* tombi, const char* directory) {
  Child child;
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  child.started = now();
  child.pid = forkpty(&child.master, nullptr, nullptr, &size);
  if (child.pid < 0) {
    std::perror("forkpty");
    std::exit(2);
  }
  if (child.pid > 0) fcntl(child.master, F_SETFL, fcntl(child.master, F_GETFL) | O_NONBLOCK);
  if (child.pid == 0) {
    if (chdir(directory) != 0) _exit(126);
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    unsetenv("LC_ALL");
    execl(tombi, tombi, static_cast<char*>(nullptr));
    _exit(127);
  }
  return child;
}

// Reads whatever the program writes until `seconds` have passed or `stop` returns true.
// Returns false when the program closed its end.
template <typename OnChunk>
bool readFor(const Child& child, double seconds, OnChunk onChunk) {
  const double end = now() + seconds;
  char buffer[65536];
  for (;;) {
    const double left = end - now();
    if (left <= 0) return true;
    pollfd p{child.master, POLLIN, 0};
    const int ready = poll(&p, 1, static_cast<int>(left * 1000) + 1);
    if (ready <= 0) continue;
    const ssize_t n = read(child.master, buffer, sizeof buffer);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (n <= 0) return false;
    const std::string_view chunk(buffer, static_cast<std::size_t>(n));
    const double at = now();
    if (child.modelled) frames.chunk(chunk, at);
    if (onChunk(chunk, at)) return true;
  }
}

std::uint64_t cpuNanoseconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
  std::uint64_t running = 0;
  in >> running;
  return running;
}

// Writes without ever blocking: while the program's input is full, its output is read, so
// that neither side waits for the other for ever.
void send(const Child& child, std::string_view bytes) {
  const double giveUp = now() + 5.0;
  char buffer[65536];
  while (!bytes.empty() && now() < giveUp) {
    pollfd p{child.master, POLLIN | POLLOUT, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    if ((p.revents & POLLIN) != 0) {
      const ssize_t n = read(child.master, buffer, sizeof buffer);
      if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) return;
      if (n > 0 && child.modelled)
        frames.chunk(std::string_view(buffer, static_cast<std::size_t>(n)), now());
    }
    if ((p.revents & POLLOUT) == 0) continue;
    const ssize_t n = write(child.master, bytes.data(), bytes.size());
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

struct Ending {
  int status = -1;
  rusage usage{};
  bool ended = false;
};

Ending waitEnd(const Child& child, double seconds) {
  Ending ending;
  const double end = now() + seconds;
  while (now() < end) {
    readFor(child, 0.01, [](std::string_view, double) { return false; });
    const pid_t done = wait4(child.pid, &ending.status, WNOHANG, &ending.usage);
    if (done == child.pid) {
      ending.ended = true;
      return ending;
    }
  }
  return ending;
}

std::string describe(const Ending& ending) {
  if (!ending.ended) return "still running";
  if (WIFEXITED(ending.status)) return "exit " + std::to_string(WEXITSTATUS(ending.status));
  if (WIFSIGNALED(ending.status))
    return std::string("killed by ") + strsignal(WTERMSIG(ending.status));
  return "?";
}

constexpr std::string_view lastMenuText = "V\xC3\xA9ge";             // "Vége", row 18
constexpr std::string_view secondItemText = "Ne k\xC3\xA9sz";        // " Ne készüljön lista "
constexpr std::string_view firstItemText = "J\xC3\xA1t\xC3\xA9k  ";  // "Játék" padded
constexpr std::string_view totalLabel = "\xC3\xB6sszesen";           // "összesen", row 22
constexpr std::string_view keyDown = "\x1bOB";                       // xterm, keypad mode
constexpr std::string_view keyUp = "\x1bOA";
constexpr std::string_view keyRight = "\x1bOC";

// Reads until the program has been silent for a while: a roll, a redraw or a key is done.
void settle(const Child& child) {
  for (int window = 0; window < 50; ++window) {
    bool heard = false;
    readFor(child, 0.3, [&](std::string_view, double) {
      heard = true;
      return false;
    });
    if (!heard) return;
  }
}

double median(std::vector<double> values) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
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
  bool ok = true;

  // 1. Start to the first whole menu frame.
  Child child = start(tombi, directory);
  child.modelled = true;
  std::string output;
  double frameAt = -1;
  readFor(child, 5.0, [&](std::string_view chunk, double at) {
    output += chunk;
    if (output.find(lastMenuText) != std::string::npos) {
      frameAt = at;
      return true;
    }
    return false;
  });
  const std::size_t frameBytes = output.size();
  if (frameAt < 0) {
    std::fprintf(stderr, "the menu never appeared\n");
    return 1;
  }

  // 2. The idle menu with its banner moving: processor time, and each banner step's bytes
  //    against what its changed cells need.
  readFor(child, 0.3, [](std::string_view, double) { return false; });
  const std::uint64_t cpuBefore = cpuNanoseconds(child.pid);
  const double idleStart = now();
  frames.begin();
  readFor(child, idleSeconds, [](std::string_view, double) { return false; });
  const FrameCounter idle = frames.end();
  const double idleWall = now() - idleStart;
  const double idleCpu = static_cast<double>(cpuNanoseconds(child.pid) - cpuBefore) * 1e-9;

  // 3. A key in the menu: Down, until the second item is drawn highlighted.
  std::vector<double> menuLatencies;
  for (int attempt = 0; attempt < 10; ++attempt) {
    readFor(child, 0.1, [](std::string_view, double) { return false; });
    std::string answer;
    const double sent = now();
    send(child, attempt % 2 == 0 ? keyDown : keyUp);
    const std::string_view wanted = attempt % 2 == 0 ? secondItemText : firstItemText;
    readFor(child, 1.0, [&](std::string_view chunk, double at) {
      answer += chunk;
      if (answer.find(wanted) != std::string::npos) {
        menuLatencies.push_back(at - sent);
        return true;
      }
      return false;
    });
  }

  // 4. A game: the table and the first roll, then a re-roll measured pass by pass.
  readFor(child, 0.2, [](std::string_view, double) { return false; });
  send(child, "\r");
  settle(child);
  const bool tableSeen = model.text(21).find(totalLabel) != std::string::npos;
  frames.begin();
  send(child, "\r");
  settle(child);
  const FrameCounter roll = frames.end();
  // Player 1 rolls the third time, which leads to the table, and writes the row under the bar.
  send(child, "\r");
  settle(child);
  send(child, "\r");
  settle(child);

  // 5. Player 2's whole turn: two re-rolls, the bar moved down a row, the row written, and
  //    the hand-over to player 1 with the first roll of the next round.
  frames.begin();
  for (const std::string_view key :
       {std::string_view("\r"), std::string_view("\r"), keyDown, std::string_view("\r")}) {
    send(child, key);
    settle(child);
  }
  const FrameCounter turn = frames.end();

  // 6. Keys in the dice phase: Right moves the cursor a die on; the answer is complete when
  //    the program falls silent.
  std::vector<double> gameLatencies;
  const std::uint64_t keysCpuBefore = cpuNanoseconds(child.pid);
  const double keysStart = now();
  constexpr int gameKeys = 30;
  for (int i = 0; i < gameKeys; ++i) {
    const double sent = now();
    double last = -1;
    send(child, keyRight);
    readFor(child, 0.06, [&](std::string_view, double at) {
      last = at;
      return false;
    });
    if (last >= 0) gameLatencies.push_back(last - sent);
  }
  const double keysWall = now() - keysStart;
  const double keysCpu = static_cast<double>(cpuNanoseconds(child.pid) - keysCpuBefore) * 1e-9;
  // What the same stretch costs without keys, to tell the keys' share.
  const std::uint64_t quietCpuBefore = cpuNanoseconds(child.pid);
  readFor(child, keysWall, [](std::string_view, double) { return false; });
  const double quietCpu = static_cast<double>(cpuNanoseconds(child.pid) - quietCpuBefore) * 1e-9;

  // 7. Out: Esc and "i" break the game off, Enter leaves the closing display, Esc the menu.
  //    The peak memory covers the whole run, the game included.
  send(child, "\x1b");
  settle(child);
  send(child, "i");
  settle(child);
  send(child, "\r");
  settle(child);
  const double escSent = now();
  send(child, "\x1b");
  const Ending ending = waitEnd(child, 5.0);
  const double exitTime = now() - escSent;
  close(child.master);
  if (!ending.ended || !WIFEXITED(ending.status) || WEXITSTATUS(ending.status) != 0) ok = false;

  // 8. A storm of random bytes (no Ctrl-C, Ctrl-Z or lone Esc, which would end or stop it):
  //    the program must neither crash nor stop answering. Random keys sometimes find the
  //    menu's way out ("Vége"); then a new run takes the rest of the storm.
  std::mt19937 generator(20261230);
  std::size_t stormBytes = 0;
  int stormRuns = 0;
  bool stormOk = true;
  Ending stormEnding;
  const double stormEnd = now() + 3.0;
  while (stormOk && now() < stormEnd) {
    Child storm = start(tombi, directory);
    ++stormRuns;
    readFor(storm, 3.0, [&, seen = std::string()](std::string_view chunk, double) mutable {
      seen += chunk;
      return seen.find(lastMenuText) != std::string::npos;
    });
    stormEnding = Ending{};
    while (now() < stormEnd) {
      std::string bytes;
      for (int i = 0; i < 512; ++i) {
        const auto byte = static_cast<unsigned char>(generator());
        if (byte == 3 || byte == 26) continue;
        bytes += byte == 27 ? std::string("\x1b[") : std::string(1, static_cast<char>(byte));
      }
      send(storm, bytes);
      stormBytes += bytes.size();
      readFor(storm, 0.005, [](std::string_view, double) { return false; });
      if (wait4(storm.pid, &stormEnding.status, WNOHANG, &stormEnding.usage) == storm.pid) {
        stormEnding.ended = true;
        break;
      }
    }
    if (!stormEnding.ended) {
      readFor(storm, 0.3, [](std::string_view, double) { return false; });
      kill(storm.pid, SIGTERM);
      stormEnding = waitEnd(storm, 3.0);
      stormOk = stormEnding.ended && WIFSIGNALED(stormEnding.status) &&
                WTERMSIG(stormEnding.status) == SIGTERM;
    } else {
      stormOk = WIFEXITED(stormEnding.status) && WEXITSTATUS(stormEnding.status) == 0;
    }
    close(storm.master);
  }
  if (!stormOk) ok = false;

  std::string cleanup = std::string("rm -rf ") + directory;
  [[maybe_unused]] const int removed = std::system(cleanup.c_str());

  const double idleCpuShare = 100.0 * idleCpu / idleWall;
  const double menuKey = median(menuLatencies) * 1e3;
  const double gameKey = median(gameLatencies) * 1e3;
  const double keyCpu = (keysCpu - quietCpu) / gameKeys * 1e3;
  const double peakMiB = static_cast<double>(ending.usage.ru_maxrss) / 1024.0;
  auto ratio = [](const FrameCounter& f) {
    return f.needed ? static_cast<double>(f.bytes) / static_cast<double>(f.needed) : 0.0;
  };
  auto perFrame = [](std::size_t total, const FrameCounter& f) {
    return f.frames ? static_cast<double>(total) / static_cast<double>(f.frames) : 0.0;
  };
  auto verdict = [](bool met) { return met ? "met" : "MISSED"; };

  std::printf("tombi in a pseudo-terminal, 80 x 25, TERM=xterm-256color\n");
  std::printf("  %-42s %14s   %s\n", "figure", "measured", "goal / reference");
  std::printf("  %-42s %11.1f ms   -\n", "start to first complete menu frame",
              (frameAt - child.started) * 1e3);
  std::printf("  %-42s %8zu bytes   -\n", "  first frame sent", frameBytes);
  std::printf("  %-42s %12.2f %%   <= 0.3 %% of one core: %s\n", "CPU while idle in the menu",
              idleCpuShare, verdict(idleCpuShare <= 0.3));
  std::printf("  %-42s %11.1f /s   -\n", "  banner steps", idle.frames / idleWall);
  std::printf("  %-42s %8.0f bytes   %.0f bytes for the changed cells: %.2fx, goal 1.5x: %s\n",
              "  sent per banner step", perFrame(idle.bytes, idle), perFrame(idle.needed, idle),
              ratio(idle), verdict(idle.frames > 0 && ratio(idle) <= 1.5));
  std::printf("  %-42s %8.0f bytes   %.0f bytes for %.0f changed cells: %.2fx, goal 1.5x: %s\n",
              "sent per roll-animation pass", perFrame(roll.bytes, roll),
              perFrame(roll.needed, roll), perFrame(roll.changedCells, roll), ratio(roll),
              verdict(ratio(roll) <= 1.5));
  std::printf("  %-42s %8zu bytes   (%zu passes and updates, %zu bytes in all)\n", "  one re-roll",
              roll.bytes, roll.frames, roll.bytes);
  std::printf("  %-42s %8zu bytes   %zu bytes for the changed cells: %.2fx, goal 1.5x: %s\n",
              "sent per whole turn", turn.bytes, turn.needed, ratio(turn),
              verdict(ratio(turn) <= 1.5));
  std::printf("  %-42s %11.2f ms   < 2 ms: %s\n", "key to updated screen, dice phase (median)",
              gameKey, verdict(gameKey >= 0 && gameKey < 2.0));
  std::printf("  %-42s %11.2f ms   < 2 ms: %s\n", "  processor time per key", keyCpu,
              verdict(keyCpu < 2.0));
  std::printf("  %-42s %11.2f ms   < 2 ms: %s\n", "key to updated screen, menu (median)", menuKey,
              verdict(menuKey >= 0 && menuKey < 2.0));
  std::printf("  %-42s %10.2f MiB   < 8 MiB: %s\n", "peak memory (max RSS, whole run)", peakMiB,
              verdict(peakMiB < 8.0));
  std::printf("  %-42s %11.1f ms   (%s)\n", "Esc to the end of the program", exitTime * 1e3,
              describe(ending).c_str());
  std::printf("  %-42s %8zu bytes   (%d runs, %s)\n", "random input taken", stormBytes, stormRuns,
              stormOk ? "no crash, no hang" : describe(stormEnding).c_str());
  std::printf("  %-42s %14s   %zu unknown sequences%s\n", "terminal model", "",
              model.unknownSequences, tableSeen ? "" : ", NO TABLE SEEN");
  if (!tableSeen || model.unknownSequences != 0) ok = false;
  return ok ? 0 : 1;
}
