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

namespace {

double now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Child {
  pid_t pid = -1;
  int master = -1;
  double started = 0;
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
    if (onChunk(std::string_view(buffer, static_cast<std::size_t>(n)), now())) return true;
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

constexpr std::string_view lastMenuText = "V\xC3\xA9ge";       // "Vége", row 18
constexpr std::string_view secondItemText = "Ne k\xC3\xA9sz";  // " Ne készüljön lista "
constexpr std::string_view keyDown = "\x1bOB";                 // xterm, keypad mode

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

  // 2. The idle menu with its banner moving: processor time, bytes and steps.
  readFor(child, 0.3, [](std::string_view, double) { return false; });
  const std::uint64_t cpuBefore = cpuNanoseconds(child.pid);
  const double idleStart = now();
  std::size_t idleBytes = 0;
  int steps = 0;
  double lastChunk = -1;
  readFor(child, idleSeconds, [&](std::string_view chunk, double at) {
    idleBytes += chunk.size();
    // One step is drawn with one update; a pause between chunks starts the next.
    if (lastChunk < 0 || at - lastChunk > 0.015) ++steps;
    lastChunk = at;
    return false;
  });
  const double idleWall = now() - idleStart;
  const double idleCpu = static_cast<double>(cpuNanoseconds(child.pid) - cpuBefore) * 1e-9;

  // 3. A key: Down, until the second item is drawn highlighted.
  double latency = -1;
  for (int attempt = 0; attempt < 5; ++attempt) {
    readFor(child, 0.2, [](std::string_view, double) { return false; });
    std::string answer;
    const double sent = now();
    send(child, keyDown);
    readFor(child, 1.0, [&](std::string_view chunk, double at) {
      answer += chunk;
      if (answer.find(secondItemText) != std::string::npos) {
        latency = at - sent;
        return true;
      }
      return false;
    });
    if (latency >= 0) break;
  }
  // Back up to the first item, so that Esc below leaves from the same menu.
  send(child, "\x1bOA");

  // 4. Esc: the program ends, and its memory peak.
  readFor(child, 0.2, [](std::string_view, double) { return false; });
  const double escSent = now();
  send(child, "\x1b");
  const Ending ending = waitEnd(child, 5.0);
  const double exitTime = now() - escSent;
  close(child.master);
  if (!ending.ended || !WIFEXITED(ending.status) || WEXITSTATUS(ending.status) != 0) ok = false;

  // 5. A storm of random bytes (no Ctrl-C, Ctrl-Z or lone Esc, which would end or stop it):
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

  std::printf("tombi in a pseudo-terminal, 80 x 25, TERM=xterm-256color\n");
  std::printf("  %-44s %10.1f ms\n", "start to first complete menu frame",
              (frameAt - child.started) * 1e3);
  std::printf("  %-44s %10zu bytes\n", "first frame sent", frameBytes);
  std::printf("  %-44s %10.2f %%\n", "CPU while idle in the menu (of one core)",
              100.0 * idleCpu / idleWall);
  std::printf("  %-44s %10.1f /s\n", "banner steps", steps / idleWall);
  std::printf("  %-44s %10.0f bytes\n", "sent per banner step",
              steps ? double(idleBytes) / steps : 0.0);
  std::printf("  %-44s %10.1f kB/s\n", "sent while idle", idleBytes / idleWall / 1000.0);
  std::printf("  %-44s %10.1f ms\n", "Down to the new selection drawn", latency * 1e3);
  std::printf("  %-44s %10.1f ms   (%s)\n", "Esc to the end of the program", exitTime * 1e3,
              describe(ending).c_str());
  std::printf("  %-44s %10ld kB\n", "peak memory (max RSS)", ending.usage.ru_maxrss);
  std::printf("  %-44s %10zu bytes  (%d runs, %s)\n", "random input taken", stormBytes, stormRuns,
              stormOk ? "no crash, no hang" : describe(stormEnding).c_str());
  return ok ? 0 : 1;
}
