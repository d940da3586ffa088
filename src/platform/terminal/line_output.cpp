/*
 * Bytes collect here until the line takes them, and writes, short writes and questions are
 * reported to the pace, which helps decide when the next frame may go.
 */
#include "platform/terminal/line_output.h"

#include <algorithm>

namespace tombi::platform {

// For example, 9600 baud gives 960; zero or a negative rate gives 0, which tells the pace that the
// modes give no speed.
double bytesPerSecondOfBaud(int baud) {
  return baud > 0 && baud < 38400 ? baud / 10.0 : 0;
}

void LineOutput::queue(std::string_view bytes) {
  waiting_.append(bytes);
  queuedInAll_ += static_cast<double>(bytes.size());
}

void LineOutput::send(LineDevice& line) {
  while (!waiting_.empty()) {
    const long written = line.write(waiting_);
    if (written < 0) {
      waiting_.clear();
      return;
    }
    const auto taken = static_cast<std::size_t>(written);
    waiting_.erase(0, taken);
    if (taken == 0) return;  // still full: the line has carried nothing since
    pace_.wrote(line.now(), taken);
    if (!waiting_.empty()) {
      pace_.full(line.now());
      // isFree reports only a change from room to none, so this keeps it from reporting the same
      // stop again.
      hadRoom_ = false;
      return;
    }
  }
}

bool LineOutput::isFree(LineDevice& line, bool answer) {
  if (!waiting_.empty() || !pace_.allows(line.now(), answer)) return false;
  const long queued = line.queued();
  if (queued >= 0 && static_cast<double>(queued) > pace_.queueAllowance()) return false;
  const bool hasRoom = line.hasRoom();
  if (hadRoom_ && !hasRoom) pace_.full(line.now());
  hadRoom_ = hasRoom;
  return hasRoom;
}

void LineOutput::ask(LineDevice& line) {
  if (!pace_.wantsQuestion(line.now())) return;
  queue(attributesQuestion);
  // Marked after queueing, so that the total includes the question's own bytes.
  pace_.asked(line.now(), queuedInAll_);
}

double LineOutput::secondsUntilFree(LineDevice& line) const {
  const double at = line.now();
  return std::max(pace_.secondsUntilFree(at), pace_.secondsUntilAnswerMatters(at));
}

}  // namespace tombi::platform
