// The clock and the random source of the real program.
#include <chrono>
#include <ctime>

#include "platform/platform.h"
#include "platform/random_mixer.h"

namespace tombi::platform {
namespace {

// Reads the wall clock as local time, and keeps the one generator that reseeding and drawing
// share.
RandomMixer generator;

}  // namespace

double secondsSinceMidnight() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto sinceEpoch = now.time_since_epoch();
  // std::tm stops at whole seconds, so the fraction comes from the time point itself.
  const double fraction = std::chrono::duration<double>(
                              sinceEpoch - std::chrono::floor<std::chrono::seconds>(sinceEpoch))
                              .count();
  // Built from the clock's fields: 01:02:03.5 gives 3600 + 120 + 3 + 0.5 = 3723.5.
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

CalendarTime calendarNow() {
  const std::time_t seconds = std::time(nullptr);
  std::tm local{};
  localtime_r(&seconds, &local);
  // std::tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min};
}

void reseedRandom(double clockReading) {
  generator.mix(clockReading);
}
double uniformRandom() {
  return generator.next();
}

}  // namespace tombi::platform
