// The only door to the outside world: the terminal, the clock, the random source, the
// history file, the players kept for the next start and the end of the program. The game
// links the real implementation (src/platform/), the browser its page's (src/platform/web/),
// the tests a scripted one (tests/support/fake_platform.cpp). Every function may be called
// before openTerminal and after closeTerminal; those that need the terminal then do nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "seam/cell.h"
#include "seam/keys.h"

namespace tombi::platform {

// How the terminal is used, chosen on the command line before openTerminal: the mouse
// (on unless switched off) and the colours (off with -C or NO_COLOR). Options given after
// openTerminal take effect only at the next opening.
struct TerminalOptions {
  bool mouse = true;
  bool colour = true;
};
void setTerminalOptions(const TerminalOptions& options);

// Takes the terminal over (alternate screen, raw keys, colours) and arranges that it is
// given back on every way out: the program's end, a fatal signal, a crash, Ctrl-Z. Throws
// std::runtime_error with the reason, in Hungarian, when the standard input or output is not
// a terminal or the terminal cannot place the cursor or clear the screen; the terminal is
// then as it was. Opening an open terminal does nothing.
void openTerminal();
// Gives the terminal back as it was (its modes, the cursor shown, the screen the shell had).
// Safe to call more than once, and when the terminal was never opened.
void closeTerminal();

// Shows the grid, and the text cursor at row cursorRow, column cursorColumn (from 1) when
// cursorVisible. Only what differs from what the terminal shows is sent; a window smaller
// than 80 × 25 shows a notice instead until it is large enough again, then the whole grid.
// A signal that ends the program is acted on first.
void presentScreen(const ScreenGrid& grid, bool cursorVisible, int cursorRow, int cursorColumn);
// The next key the terminal has sent, or an empty KeyCode; never waits longer than it takes to
// read what is there. Mouse events come only when the mouse option is on; keys typed while
// the small-window notice shows are dropped. Ctrl-C ends the program (status 130), Ctrl-Z
// stops it until the shell resumes it; neither is ever returned.
KeyCode pollKey();
// Sleeps until a key is there or `milliseconds` (0 or more) have passed, whichever comes
// first; a terminal that hangs up ends the program as SIGHUP does.
void waitForInput(int milliseconds);
// Rings the terminal's bell (or flashes it) once the keys that have come are all read, so a
// burst of refused keys rings it once; nothing when the terminal is not open.
void bell();
// Paces one pass of the roll animation: the real terminal sleeps about 12 ms, cut short by a
// signal that ends or stops the program.
void pauseAnimation();

// Time of day in seconds since the local midnight, with their fraction: 0 <= t < 86400
// (86401 in a leap second). It jumps back at midnight and with the system's clock.
double secondsSinceMidnight();
// The local date and time: year in full, month 1–12, day 1–31, hour 0–23, minute 0–59.
struct CalendarTime {
  int year, month, day, hour, minute;
};
CalendarTime calendarNow();

// Mixes a clock reading into the generator's state (not a restart of its sequence): the same
// reading twice still moves the state on, so the draws that follow differ.
void reseedRandom(double clockReading);
// A uniform value u with 0 <= u < 1, a multiple of 2^-53.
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
// opened is first opened again by name (created) and the bytes go there, and so is a file
// that was closed or failed to open: the name of the last openHistory.
std::string appendHistory(std::string_view bytes);
// Closes the file and gives its lock up; closing a closed file does nothing.
std::string closeHistory();
// Reads the history file at `path` for looking back at it, from byte `offset` on: `bytes`
// gets up to `historyPiece` of them, none at the end of the file. Never creates, locks or
// changes the file, and never waits on it (a FIFO is no file). Answers with an empty string
// or, in Hungarian, why the file cannot be read ("nincs ilyen fájl").
inline constexpr std::size_t historyPiece = std::size_t{1} << 20;
std::string readHistory(const std::string& path, std::uint64_t offset, std::string& bytes);

// The players and the history switch as the program leaves them, kept for its next start
// where the platform starts it again (the browser's page does; the terminal keeps nothing).
struct PlayerSetup {
  static constexpr int slots = 10;
  std::array<std::string, slots> names;  // code page 437; slot 1 first
  // 0 a person; who plays the slot's turns otherwise: 1 the best computer, 2 the middle one,
  // 3 the beginner
  std::array<std::uint8_t, slots> computer{};
  int playerCount = 0;   // the slots in play, 0 to 10
  bool history = false;  // the history file is written
  // The computer slots whose names are the ones F2 gave, which follow their strength.
  std::array<bool, slots> defaultName{};
  bool computersWithoutPauses = false;  // switched with G in a computer's turn
};
// Keeps the setup for the program's next start; called as the program ends.
void keepPlayerSetup(const PlayerSetup& setup);
// The setup the last run kept, when there is one to be had. It comes from outside the
// program (a store the user can change), so the game checks it before it takes it.
std::optional<PlayerSetup> keptPlayerSetup();

// A UTF-8 text (a message, the usage) in the locale's character set, for the standard output
// and error: itself in a UTF-8 locale; elsewhere each character the set has is itself and
// any other is folded as the screen's texts are (ő to ô, then the nearest letter the set has,
// else its ASCII fallback, else "?"). ASCII, control characters included, is always itself.
std::string inLocaleCharset(std::string_view utf8);

// Ends the program with `status`, the terminal given back first.
[[noreturn]] void exitProgram(int status);
// Gives the terminal back, prints the message (UTF-8, written in the locale's character set)
// and a newline on standard error and ends with status 1.
[[noreturn]] void failWithMessage(const std::string& message);

}  // namespace tombi::platform
