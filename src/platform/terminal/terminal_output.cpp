#include "platform/terminal/terminal_output.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <ctime>
#include <string>

#include "platform/terminal/line_output.h"

namespace tombi::platform {
namespace {

struct Output {
  int descriptor = -1;
  bool own = false;  // the game's own, not blocking; else the standard output
  LineOutput line;
  // Curses' stream, and the pipe it leads into once curses has started: the game reads from
  // the first end, the stream's descriptor becomes the second.
  std::FILE* curses = nullptr;
  int cursesRead = -1;
  int cursesWrite = -1;
  bool cursesInPipe = false;
  bool cursesWrote = true;  // since the pipe was last read
};
Output output;

// A line that takes nothing for this long is taken for one that does not read.
constexpr int stallMilliseconds = 2000;

double now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The terminal's descriptor as the line the output needs.
class TerminalLine final : public LineDevice {
 public:
  double now() override { return platform::now(); }
  long write(std::string_view bytes) override {
    for (;;) {
      const ssize_t written = ::write(output.descriptor, bytes.data(), bytes.size());
      if (written >= 0) return written;
      if (errno == EINTR) continue;
      return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1;
    }
  }
  bool hasRoom() override {
    pollfd room{output.descriptor, POLLOUT, 0};
    return poll(&room, 1, 0) != 0;  // a terminal gone (an error) is left to the write
  }
  long queued() override {
    int bytes = 0;
    return ioctl(output.descriptor, TIOCOUTQ, &bytes) == 0 ? bytes : -1;
  }
};
TerminalLine terminalLine;

int baudOf(speed_t speed) {
  switch (speed) {
    case B50:
      return 50;
    case B75:
      return 75;
    case B110:
      return 110;
    case B134:
      return 134;
    case B150:
      return 150;
    case B200:
      return 200;
    case B300:
      return 300;
    case B600:
      return 600;
    case B1200:
      return 1200;
    case B1800:
      return 1800;
    case B2400:
      return 2400;
    case B4800:
      return 4800;
    case B9600:
      return 9600;
    case B19200:
      return 19200;
    default:
      return 0;  // 38400 and over, or none
  }
}

// A descriptor of the standard output's terminal that is the game's alone, so that it can be
// kept from blocking without the shell's descriptor, shared with it, ever being changed.
int openOwnDescriptor() {
  const char* name = ttyname(STDOUT_FILENO);
  if (name == nullptr) return -1;
  const int descriptor = open(name, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return -1;
  struct stat own {};
  struct stat standard {};
  if (fstat(descriptor, &own) == 0 && fstat(STDOUT_FILENO, &standard) == 0 &&
      S_ISCHR(own.st_mode) && own.st_rdev == standard.st_rdev) {
    return descriptor;
  }
  close(descriptor);  // a name that leads elsewhere (another /dev than the terminal's)
  return -1;
}

// Curses' stream is on a descriptor of its own. Until curses has started it leads to the
// terminal, so that curses reads the terminal's modes, speed and size from it as it starts
// (it writes nothing while it does); then it leads into the pipe.
void openCursesPipe() {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return;
  fcntl(ends[0], F_SETFL, O_NONBLOCK);
#ifdef F_SETPIPE_SZ
  fcntl(ends[1], F_SETPIPE_SZ, 1 << 20);
#endif
  const int descriptor = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
  output.curses = descriptor >= 0 ? fdopen(descriptor, "w") : nullptr;
  if (output.curses == nullptr) {
    if (descriptor >= 0) close(descriptor);
    close(ends[0]);
    close(ends[1]);
    return;
  }
  output.cursesRead = ends[0];
  output.cursesWrite = ends[1];
}

// The game stops reading curses' pipe. Curses' stream stays as it is, as curses keeps it: what
// curses might still write to it fails (the pipe has no reader), and never waits.
void closeCursesPipe() {
  if (output.cursesRead >= 0) close(output.cursesRead);
  if (output.cursesWrite >= 0) close(output.cursesWrite);
  output.cursesRead = output.cursesWrite = -1;
  output.cursesInPipe = false;
}

// What curses has written since the last look goes out next, before what is queued after it.
void takeCursesBytes() {
  if (output.cursesRead < 0 || !output.cursesWrote) return;
  output.cursesWrote = false;
  char bytes[16384];
  for (;;) {
    const ssize_t got = ::read(output.cursesRead, bytes, sizeof bytes);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return;
    output.line.queue(std::string_view(bytes, static_cast<std::size_t>(got)));
  }
}

// Sends what waits as far as the line takes it now, curses' bytes first.
void send() {
  takeCursesBytes();
  output.line.send(terminalLine);
}

}  // namespace

void openTerminalOutput() {
  closeTerminalOutput(false);
  termios modes{};
  const double speed =
      tcgetattr(STDOUT_FILENO, &modes) == 0 ? bytesPerSecondOfBaud(baudOf(cfgetospeed(&modes))) : 0;
  output.line = LineOutput(speed);
  output.descriptor = openOwnDescriptor();
  output.own = output.descriptor >= 0;
  if (!output.own) output.descriptor = STDOUT_FILENO;
  openCursesPipe();
}

void closeTerminalOutput(bool sendWaiting, int limitMilliseconds) {
  if (output.descriptor < 0) return;
  if (sendWaiting) flushOutput(limitMilliseconds);
  output.line.drop();
  closeCursesPipe();
  if (output.own) close(output.descriptor);
  output.descriptor = -1;
  output.own = false;
}

std::FILE* cursesOutput() {
  return output.curses != nullptr ? output.curses : stdout;
}

void cursesStarted() {
  output.cursesWrote = true;
  if (output.cursesWrite < 0) return;
  std::fflush(output.curses);
  output.cursesInPipe = dup3(output.cursesWrite, fileno(output.curses), O_CLOEXEC) >= 0;
  close(output.cursesWrite);
  output.cursesWrite = -1;
  if (!output.cursesInPipe) closeCursesPipe();  // curses writes to the terminal, as it started
}

void cursesWrote() {
  output.cursesWrote = true;
}

int cursesOutputDescriptor() {
  return output.cursesInPipe ? fileno(output.curses) : -1;
}

void queueOutput(std::string_view bytes) {
  takeCursesBytes();
  output.line.queue(bytes);
}

void pushOutput() {
  if (output.descriptor >= 0) send();
}

void flushOutput(int limitMilliseconds) {
  const double start = now();
  double moved = start;
  for (;;) {
    output.cursesWrote = true;
    takeCursesBytes();
    const std::size_t before = output.line.waitingBytes();
    if (output.descriptor >= 0) send();
    if (!output.line.waiting()) return;
    const double time = now();
    if (output.line.waitingBytes() < before) moved = time;
    double left = stallMilliseconds - (time - moved) * 1000;
    if (limitMilliseconds >= 0) left = std::min(left, limitMilliseconds - (time - start) * 1000);
    if (output.descriptor < 0 || left <= 0) break;
    pollfd room{output.descriptor, POLLOUT, 0};
    if (poll(&room, 1, static_cast<int>(std::ceil(left))) < 0 && errno != EINTR) break;
  }
  output.line.drop();
}

bool outputWaiting() {
  takeCursesBytes();
  return output.line.waiting();
}

int outputDescriptor() {
  return output.descriptor;
}

bool lineIsFree(bool answer) {
  if (output.descriptor < 0) return true;
  takeCursesBytes();
  return output.line.isFree(terminalLine, answer);
}

FrameLimits lineLimits() {
  return output.line.pace().limits(terminalLine.now());
}

int millisecondsUntilLineFree() {
  return static_cast<int>(std::ceil(output.line.secondsUntilFree(terminalLine) * 1000));
}

void askTerminal() {
  if (output.descriptor >= 0) output.line.ask(terminalLine);
}

void terminalAnswered() {
  output.line.answered(terminalLine);
}

bool terminalAnswerDue() {
  return output.descriptor >= 0 && output.line.answerDue(terminalLine);
}

void neverAskTerminal() {
  output.line.pace().neverAsk();
}

}  // namespace tombi::platform
