// The only door to the outside world: the terminal, the clock, the random source, the
// history file and the end of the program. The game links the real implementation (src/platform/),
// the tests link a scripted one (tests/support/fake_platform.cpp).
#pragma once

#include <string>
#include <string_view>

#include "seam/cell.h"
#include "seam/keys.h"

namespace tombi::platform {

// How the terminal is used, chosen on the command line before openTerminal: the mouse
// (on unless switched off) and the colours (off with -C or NO_COLOR).
struct TerminalOptions {
  bool mouse = true;
  bool colour = true;
};
void setTerminalOptions(const TerminalOptions& options);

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

// The history file, appended to for the length of one game. Each call answers with an
// empty string when it succeeded, otherwise with the reason it failed, in Hungarian.
//
// openHistory opens `path` for appending (created when missing, never truncated) without
// blocking, refuses anything that is not a regular file, and takes an exclusive lock on it
// until closeHistory; a file that another game holds is refused.
std::string openHistory(const std::string& path);
// Appends the bytes whole or not at all: a write that cannot be completed is cut back to the
// length the file had before it. A file deleted or replaced under its name since it was
// opened is first opened again by name (created) and the bytes go there.
std::string appendHistory(std::string_view bytes);
// Closes the file and gives its lock up; closing a closed file does nothing.
std::string closeHistory();

// Ends the program with the terminal given back first.
[[noreturn]] void exitProgram(int status);
// Gives the terminal back, prints the message on standard error and ends with status 1.
[[noreturn]] void failWithMessage(const std::string& message);

}  // namespace tombi::platform
