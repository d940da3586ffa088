// The only door to the outside world: the terminal, the clock, the random source and the
// end of the program. The game links the real implementation (src/platform/), the tests
// link a scripted one (tests/support/fake_platform.cpp).
#pragma once

#include <string>

#include "screen/keys.h"
#include "screen/text_screen.h"

namespace tombi::platform {

// Takes the terminal over (alternate screen, raw keys, colours) and arranges that it is
// given back on every way out.
void openTerminal();
// Gives the terminal back as it was. Safe to call more than once.
void closeTerminal();

// Shows the grid; only the cells that differ from what the terminal shows are sent.
void presentScreen(const ScreenGrid& grid, bool cursorVisible, int cursorRow, int cursorColumn);
// The next key the terminal has sent, or an empty KeyCode; never waits.
KeyCode pollKey();
// Sleeps until a key is there or `milliseconds` have passed, whichever comes first.
void waitForInput(int milliseconds);
void bell();
// Paces one pass of the roll animation (the real terminal sleeps about 12 ms).
void pauseAnimation();

// Time of day in seconds since midnight, with their fraction.
double secondsSinceMidnight();
struct CalendarTime {
  int year, month, day, hour, minute;
};
CalendarTime calendarNow();

// Mixes a clock reading into the generator's state (not a restart of its sequence).
void reseedRandom(double clockReading);
// A uniform value u with 0 <= u < 1.
double uniformRandom();

// Ends the program with the terminal given back first.
[[noreturn]] void exitProgram(int status);
// Gives the terminal back, prints the message on standard error and ends with status 1.
[[noreturn]] void failWithMessage(const std::string& message);

}  // namespace tombi::platform
