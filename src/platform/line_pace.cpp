/*
 * Estimates when the bytes written to the terminal will have left a slow line, and decides from
 * that whether another frame may go. startLinePace sets the speed, sentOnLine pushes the estimate
 * on after a write, and the remaining functions read it. They share the one `line`, so a single
 * terminal is paced at a time; before startLinePace the line counts as free.
 */
#include "platform/line_pace.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>

#include <algorithm>
#include <cmath>
#include <ctime>

namespace tombi::platform {
namespace {

struct Line {
  int descriptor = -1;
  double bytesPerSecond = 0;  // 0: not known
  double freeAt = 0;          // when the bytes sent so far have left the line
  double restUntil = 0;       // the line rests after each frame for twice its length
};
Line line;

// Monotonic, so setting the system's clock cannot stretch or cut a wait.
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

}  // namespace

void startLinePace(int descriptor) {
  line = {};
  line.descriptor = descriptor;
  termios modes{};
  // Ten bits carry a byte (start, eight data, stop): 9600 baud gives 960 bytes a second. When the
  // modes cannot be read, the speed stays 0, unknown.
  if (tcgetattr(descriptor, &modes) == 0) line.bytesPerSecond = baudOf(cfgetospeed(&modes)) / 10.0;
}

bool lineIsFree(bool answer) {
  if (line.descriptor < 0) return true;
  const double at = now();
  if (line.bytesPerSecond > 0 && (answer ? line.freeAt : line.restUntil) > at + 0.02) return false;
  int queued = 0;
  const double allowed = line.bytesPerSecond > 0 ? line.bytesPerSecond * 0.05 : 2048;
  if (ioctl(line.descriptor, TIOCOUTQ, &queued) == 0 && queued > allowed) return false;
  pollfd output{line.descriptor, POLLOUT, 0};
  return poll(&output, 1, 0) != 0;  // a terminal gone (an error) is left to the write
}

FrameLimits lineLimits() {
  if (line.bytesPerSecond <= 0) return {};
  return {true, static_cast<std::size_t>(line.bytesPerSecond / 4)};
}

void sentOnLine(std::size_t bytes) {
  if (line.bytesPerSecond <= 0) return;
  const double length = static_cast<double>(bytes) / line.bytesPerSecond;
  // An idle line starts from now, a busy one adds to its backlog. At 960 bytes a second, 240 bytes
  // sent at 10.0 on an idle line give freeAt 10.25 and restUntil 10.75.
  line.freeAt = std::max(line.freeAt, now()) + length;
  line.restUntil = line.freeAt + 2 * length;
}

int millisecondsUntilLineFree() {
  const double left = line.freeAt - now();
  // Rounded up, so that a wait of 0.4 ms becomes 1 and not 0, which means free.
  return left > 0 ? static_cast<int>(std::ceil(left * 1000)) : 0;
}

}  // namespace tombi::platform
