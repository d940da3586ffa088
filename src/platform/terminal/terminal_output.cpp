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

#include "platform/terminal/line_pace.h"

namespace tombi::platform {
namespace {

struct Output {
  int descriptor = -1;
  bool own = false;  // the game's own, not blocking; else the standard output
  std::string waiting;
  LinePace pace;
  bool hadRoom = true;  // when the line was last asked, it had room
};
Output output;

double now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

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

// Writes what waits until the line takes no more; a terminal gone takes nothing for good.
void send() {
  while (!output.waiting.empty()) {
    const ssize_t written =
        ::write(output.descriptor, output.waiting.data(), output.waiting.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
      output.waiting.clear();
      return;
    }
    const auto taken = static_cast<std::size_t>(written < 0 ? 0 : written);
    output.waiting.erase(0, taken);
    if (taken == 0) return;  // still full: the line has carried nothing since
    output.pace.wrote(now(), taken);
    if (!output.waiting.empty()) {
      output.pace.full(now());
      output.hadRoom = false;
      return;
    }
  }
}

}  // namespace

void openTerminalOutput() {
  closeTerminalOutput(false);
  termios modes{};
  const double speed =
      tcgetattr(STDOUT_FILENO, &modes) == 0 ? baudOf(cfgetospeed(&modes)) / 10.0 : 0;
  output.pace = LinePace(speed);
  output.descriptor = openOwnDescriptor();
  output.own = output.descriptor >= 0;
  if (!output.own) output.descriptor = STDOUT_FILENO;
}

void closeTerminalOutput(bool sendWaiting) {
  if (output.descriptor < 0) return;
  if (sendWaiting) flushOutput();
  output.waiting.clear();
  if (output.own) close(output.descriptor);
  output.descriptor = -1;
  output.own = false;
}

void queueOutput(std::string_view bytes) {
  output.waiting.append(bytes);
}

void pushOutput() {
  if (output.descriptor >= 0) send();
}

void flushOutput() {
  while (output.descriptor >= 0 && !output.waiting.empty()) {
    send();
    pollfd room{output.descriptor, POLLOUT, 0};
    if (!output.waiting.empty()) poll(&room, 1, 1000);
  }
}

bool outputWaiting() {
  return !output.waiting.empty();
}

int outputDescriptor() {
  return output.descriptor;
}

bool lineIsFree(bool answer) {
  if (output.descriptor < 0) return true;
  if (!output.waiting.empty() || !output.pace.allows(now(), answer)) return false;
  int queued = 0;
  if (ioctl(output.descriptor, TIOCOUTQ, &queued) == 0 && queued > output.pace.queueAllowance()) {
    return false;
  }
  pollfd room{output.descriptor, POLLOUT, 0};
  const bool hasRoom = poll(&room, 1, 0) != 0;  // a terminal gone (an error) is left to the write
  if (output.hadRoom && !hasRoom) output.pace.full(now());
  output.hadRoom = hasRoom;
  return hasRoom;
}

FrameLimits lineLimits() {
  return output.pace.limits(now());
}

int millisecondsUntilLineFree() {
  return static_cast<int>(std::ceil(output.pace.secondsUntilFree(now()) * 1000));
}

}  // namespace tombi::platform
