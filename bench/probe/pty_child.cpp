/*
 * Forks a program onto a pseudo-terminal and plays the terminal's part from the parent. The state
 * kept between calls lives in Child: the master descriptor, the clock of the simulated line and
 * the tail of the last read. readFor and send both read through readSome, so the speed limit, the
 * answers and the frame counter work the same in either. settle and waitEnd are loops around
 * readFor. A Child comes from start, and its caller closes the master after the last use.
 */
#include "probe/pty_child.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace probe {

// Monotonic, so setting the system's clock cannot distort a measurement; only differences between
// two calls mean anything.
double now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

namespace {

// A rate not listed here, 4800 for instance, is reported as 38400.
speed_t speedOf(int baud) {
  switch (baud) {
    case 1200:
      return B1200;
    case 2400:
      return B2400;
    case 9600:
      return B9600;
    case 19200:
      return B19200;
    default:
      return B38400;
  }
}

}  // namespace

Child start(const char* tombi, const char* directory, const ChildOptions& options) {
  Child child;
  winsize size{};
  size.ws_row = static_cast<unsigned short>(options.rows);
  size.ws_col = static_cast<unsigned short>(options.columns);
  // Taken before the fork, so times counted from it include the fork and the exec.
  child.started = now();
  child.pid = forkpty(&child.master, nullptr, nullptr, &size);
  if (child.pid < 0) {
    std::perror("forkpty");
    std::exit(2);
  }
  if (child.pid > 0) {
    // send and readFor rely on this: a full or empty line gives EAGAIN instead of blocking the
    // probe.
    fcntl(child.master, F_SETFL, fcntl(child.master, F_GETFL) | O_NONBLOCK);
    return child;
  }
  // From here on this is the forked process. It leaves by _exit, so that output buffered by the
  // parent before the fork is not written twice. A relative program path would be looked up from
  // the new directory.
  if (chdir(directory) != 0) _exit(126);
  termios modes{};
  if (tcgetattr(STDIN_FILENO, &modes) == 0) {
    cfsetispeed(&modes, speedOf(options.baud));
    cfsetospeed(&modes, speedOf(options.baud));
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
  }
  setenv("TERM", "xterm-256color", 1);
  setenv("LANG", "C.UTF-8", 1);
  // LC_ALL would outrank the LANG just set.
  unsetenv("LC_ALL");
  for (const auto& [name, value] : options.environment) setenv(name.c_str(), value.c_str(), 1);
  if (!options.command.empty()) {
    std::vector<char*> argv;
    for (const std::string& word : options.command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  execl(tombi, tombi, static_cast<char*>(nullptr));
  _exit(127);
}

namespace {

// The answer to each question of the terminal's attributes among the bytes read, as xterm
// gives it.
void answerQuestions(Child& child, std::string_view chunk) {
  constexpr std::string_view question = "\x1b[c";
  constexpr std::string_view answer = "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c";
  std::string seen = child.tail + std::string(chunk);
  for (std::size_t at = seen.find(question); at != std::string::npos;
       at = seen.find(question, at + 1)) {
    if (at + question.size() <= child.tail.size()) continue;  // answered with the read before
    ++child.questions;
    for (std::string_view left = answer; !left.empty();) {
      const ssize_t n = write(child.master, left.data(), left.size());
      if (n > 0) left.remove_prefix(static_cast<std::size_t>(n));
      if (n < 0 && errno != EAGAIN && errno != EINTR) break;
    }
  }
  // The question is three bytes long, so two are enough to complete one cut anywhere, and too few
  // to hold a whole one that would be answered again. A read ending in Esc [ followed by one
  // starting with c is found at position 0.
  child.tail = seen.size() > 2 ? seen.substr(seen.size() - 2) : seen;
}

// One read, no larger than the line has carried since the last one.
ssize_t readSome(Child& child, char* buffer, std::size_t size) {
  if (child.drainRate > 0) {
    const double at = now();
    // A silent line saves up at most 10 ms of credit: at 3840 bytes a second that allows 38 bytes
    // at once, not a burst for the whole pause.
    child.drainedUntil = std::max(child.drainedUntil, at - 0.01);
    const auto room = static_cast<std::size_t>((at - child.drainedUntil) * child.drainRate);
    // -2 means that the line has no room yet; errno is not set then, so callers must tell it from
    // a real error first.
    if (room == 0) return -2;
    size = std::min(size, room);
  }
  const ssize_t n = read(child.master, buffer, size);
  if (n > 0 && child.drainRate > 0) child.drainedUntil += static_cast<double>(n) / child.drainRate;
  if (n > 0 && child.answers)
    answerQuestions(child, std::string_view(buffer, static_cast<std::size_t>(n)));
  return n;
}

}  // namespace

bool readFor(Child& child, double seconds, const OnChunk& onChunk) {
  const double end = now() + seconds;
  char buffer[65536];
  for (;;) {
    const double left = end - now();
    if (left <= 0) return true;
    pollfd p{child.master, POLLIN, 0};
    // The added millisecond keeps a remainder such as 0.4 ms from becoming a zero timeout and a
    // busy loop.
    const int wait = child.drainRate > 0 ? std::min(5, static_cast<int>(left * 1000) + 1)
                                         : static_cast<int>(left * 1000) + 1;
    const int ready = poll(&p, 1, wait);
    if (ready <= 0) continue;
    const ssize_t n = readSome(child, buffer, sizeof buffer);
    if (n == -2) {
      timespec pause{0, 2 * 1000 * 1000};
      nanosleep(&pause, nullptr);
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (n <= 0) return false;
    const std::string_view chunk(buffer, static_cast<std::size_t>(n));
    const double at = now();
    // The counter comes first, so its model already holds the chunk when onChunk runs. The chunk
    // points into the local buffer, and a callback must copy what it keeps.
    if (child.counter != nullptr) child.counter->chunk(chunk, at);
    if (onChunk && onChunk(chunk, at)) return true;
  }
}

void settle(Child& child) {
  // Each window lasts its full 0.3 s even after output, and one silent window ends the wait.
  // Endless output is given up after 50 windows, about 15 s.
  for (int window = 0; window < 50; ++window) {
    bool heard = false;
    readFor(child, 0.3, [&](std::string_view, double) {
      heard = true;
      return false;
    });
    if (!heard) return;
  }
}

void send(Child& child, std::string_view bytes) {
  // After five seconds the unsent rest is dropped without notice to the caller.
  const double giveUp = now() + 5.0;
  char buffer[65536];
  while (!bytes.empty() && now() < giveUp) {
    pollfd p{child.master, POLLIN | POLLOUT, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    if ((p.revents & POLLIN) != 0) {
      const ssize_t n = readSome(child, buffer, sizeof buffer);
      if (n == 0 || (n < 0 && n != -2 && errno != EAGAIN && errno != EINTR)) return;
      // Output read here reaches the counter but no onChunk callback.
      if (n > 0 && child.counter != nullptr)
        child.counter->chunk(std::string_view(buffer, static_cast<std::size_t>(n)), now());
    }
    if ((p.revents & POLLOUT) == 0) continue;
    const ssize_t n = write(child.master, bytes.data(), bytes.size());
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

Ending waitEnd(Child& child, double seconds) {
  Ending ending;
  const double end = now() + seconds;
  while (now() < end) {
    // Keeps emptying the output, as a program blocked on a full terminal could not finish.
    readFor(child, 0.01);
    const pid_t done = wait4(child.pid, &ending.status, WNOHANG, &ending.usage);
    // The process is now reaped, so its pid must not be waited for again. Without this, status and
    // usage mean nothing.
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

std::uint64_t cpuNanoseconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
  // The first field is the time spent running, in nanoseconds; it stays 0 if the file cannot be
  // read.
  std::uint64_t running = 0;
  in >> running;
  return running;
}

}  // namespace probe
