#include "platform/terminal/terminal_output.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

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
};
Output output;

// The terminal's descriptor as the line the output needs.
class TerminalLine final : public LineDevice {
 public:
  double now() override {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
  }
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

void send() {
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
}

void closeTerminalOutput(bool sendWaiting) {
  if (output.descriptor < 0) return;
  if (sendWaiting) flushOutput();
  output.line.drop();
  if (output.own) close(output.descriptor);
  output.descriptor = -1;
  output.own = false;
}

void queueOutput(std::string_view bytes) {
  output.line.queue(bytes);
}

void pushOutput() {
  if (output.descriptor >= 0) send();
}

void flushOutput() {
  while (output.descriptor >= 0 && output.line.waiting()) {
    send();
    pollfd room{output.descriptor, POLLOUT, 0};
    if (output.line.waiting()) poll(&room, 1, 1000);
  }
}

bool outputWaiting() {
  return output.line.waiting();
}

int outputDescriptor() {
  return output.descriptor;
}

bool lineIsFree(bool answer) {
  return output.descriptor < 0 || output.line.isFree(terminalLine, answer);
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
