// The real terminal's side of the seam: curses sets it up, reads the keys and gives it back;
// the game's cells go out as the frame encoder's bytes (terminal_paint). Only these two files
// speak to curses' screen.
#define NCURSES_WIDECHAR 1

#include <curses.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "platform/terminal/job_control.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/locale_charset.h"
#include "platform/terminal/small_window_notice.h"
#include "platform/terminal/terminal_look.h"
#include "platform/terminal/terminal_output.h"
#include "platform/terminal/terminal_paint.h"

// curses.h defines these as macros; nothing below needs them as such.
#undef clear
#undef erase
#undef move
#undef refresh

namespace tombi::platform {

static_assert(cursesKeyCodeYes == KEY_CODE_YES && cursesKeyDown == KEY_DOWN &&
                  cursesKeyUp == KEY_UP && cursesKeyLeft == KEY_LEFT &&
                  cursesKeyRight == KEY_RIGHT && cursesKeyHome == KEY_HOME &&
                  cursesKeyBackspace == KEY_BACKSPACE && cursesKeyF0 == KEY_F0 &&
                  cursesKeyDc == KEY_DC && cursesKeyIc == KEY_IC && cursesKeyNpage == KEY_NPAGE &&
                  cursesKeyPpage == KEY_PPAGE && cursesKeyEnter == KEY_ENTER &&
                  cursesKeyA1 == KEY_A1 && cursesKeyA3 == KEY_A3 && cursesKeyC1 == KEY_C1 &&
                  cursesKeyC3 == KEY_C3 && cursesKeyEnd == KEY_END,
              "the key decoder's keypad codes differ from curses.h");

namespace {

// A terminal without an alternate screen would keep the game's last screen after the exit:
// these bytes clear it instead, as the game's own exit clears its grid. Empty otherwise.
std::string clearAtExit;

// How long the end gives a terminal that does not read: what it has not taken by then is
// dropped, so that a signal ends the program in time whatever the terminal does.
constexpr int endingMilliseconds = 2000;

// The modes the game plays in, made from the terminal's own: raw keys (no signals from them,
// no line editing, no flow control, so that Ctrl-S freezes nothing and reaches the game as a
// key), no echo, no translation of CR and NL either way.
termios playingModes(const termios& original) {
  termios modes = original;
  modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ISIG | IEXTEN | ECHO | ECHONL);
  modes.c_lflag |= NOFLSH;
  modes.c_iflag &=
      ~static_cast<tcflag_t>(IXON | IXOFF | ISTRIP | BRKINT | PARMRK | ICRNL | INLCR | IGNCR);
  modes.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  return modes;
}

// The terminal's own modes back, at once: the line processes the bytes already sent as they
// were written, and waiting for it to carry them would wait on a terminal that does not read.
void restoreOriginalModes() {
  if (terminal.haveOriginal) tcsetattr(STDIN_FILENO, TCSANOW, &terminal.original);
}

// Gives the terminal back. Ending on a signal, the terminal gets what it takes within
// `endingMilliseconds`; otherwise as long as its line carries what waits.
void giveTerminalBack() {
  if (!terminal.open) return;
  terminal.open = false;
  terminalTaken = 0;
  // From the background the terminal is the shell's, and curses gave it back when the game
  // stopped: what was still to go is dropped.
  const bool foreground = inForeground();
  if (foreground && !isendwin()) {
    leaveDrawing();
    curs_set(1);
    endwin();
    cursesWrote();
  }
  if (foreground) queueOutput(clearAtExit);
  closeTerminalOutput(foreground, pendingSignal != 0 ? endingMilliseconds : -1);
  emergencyDescriptor = STDOUT_FILENO;
  if (foreground) restoreOriginalModes();
}

// On the way out the handlers stay: the terminal is back in its own modes, and a quit key
// typed in that moment must not dump the core of a program that is ending anyway.
void ringPendingBell() {
  if (!terminal.bellPending || !lineIsFree(true)) return;
  terminal.bellPending = false;
  if (terminal.open) {
    beep();
    cursesWrote();
  }
}

[[noreturn]] void endProgram(int status) {
  giveTerminalBack();
  std::exit(status);
}

}  // namespace

bool terminalOpen() {
  return terminal.open;
}

void leaveForStop(bool drawing) {
  if (drawing) {
    leaveDrawing();
    setCursor(1);
    endwin();
    flushOutput();
    restoreOriginalModes();
  }
  terminal.shownCursor = -1;
}

void returnAfterStop() {
  if (terminal.haveOriginal) tcsetattr(STDIN_FILENO, TCSANOW, &terminal.playing);
  followWindowSize();  // a window that changed size while the program was stopped
  repaintWhole();
}

void setTerminalOptions(const TerminalOptions& options) {
  terminalOptions = options;
}

void openTerminal() {
  if (terminal.open) return;
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    throw std::runtime_error("a játékhoz terminál kell");
  }
  const LocaleCharset charset = chooseLocale();
  terminal.utf8 = charset.utf8;
  terminal.decoder.useCharset(charset.keys);
  terminal.haveOriginal = tcgetattr(STDIN_FILENO, &terminal.original) == 0;
  installSignalHandlers(terminal.haveOriginal, terminal.original);

  set_escdelay(25);
  boundCursesSize();
  openTerminalOutput();
  emergencyDescriptor = outputDescriptor();
  try {
    terminal.screen = startCurses(cursesOutput());
    cursesStarted();
  } catch (...) {
    emergencyDescriptor = STDOUT_FILENO;
    closeTerminalOutput(false);
    throw;
  }
  terminal.open = true;
  std::atexit(closeTerminal);

  // Curses keeps its own flags for these; the terminal's modes are the game's to set, as
  // curses writes into a pipe and has no terminal to set them on.
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  scrollok(stdscr, FALSE);
  typeahead(-1);
  if (terminal.haveOriginal) {
    terminal.playing = playingModes(terminal.original);
    tcsetattr(STDIN_FILENO, TCSANOW, &terminal.playing);
  }
  def_prog_mode();
  terminal.look = readTerminalLook(terminalOptions.colour, terminal.utf8);
  terminal.reportsMouse = !capabilityBytes("kmous").empty();
  terminal.hidesCursor = !capabilityBytes("civis").empty();
  // A type whose description has no request for the terminal's identity does not answer one.
  if (capabilityBytes("u9").empty()) neverAskTerminal();
  askTerminal();
  pushOutput();

  clearAtExit = capabilityBytes("rmcup").empty() ? capabilityBytes("clear") : std::string();
  clearEmergencyReset();
  for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) {
    addToEmergencyReset(capabilityBytes(name));
  }
  addToEmergencyReset(clearAtExit);

  terminal.shownCursor = -1;
  setCursor(0);
  terminal.shownValid = false;
  werase(stdscr);
  wnoutrefresh(stdscr);
  doupdate();
  cursesWrote();
  terminalTaken = 1;
}

void closeTerminal() {
  if (!terminal.open) return;
  giveTerminalBack();
  restoreSignalHandlers();
}

void presentScreen(const ScreenGrid& grid, bool cursorVisible, int cursorRow, int cursorColumn) {
  handlePendingSignals();
  // What the terminal already shows, cursor and all, costs nothing to present again (the
  // idle menu presents twice a poll, its banner changing once).
  const bool cursorSame = cursorVisible == terminal.cursorVisible &&
                          cursorRow == terminal.cursorRow && cursorColumn == terminal.cursorColumn;
  const bool shownWhole = terminal.shownValid && !terminal.showingNotice && !terminal.paintPending;
  const bool sameGrid = terminal.haveWanted && grid == terminal.wanted;
  if (sameGrid && !terminal.frameDue && shownWhole && cursorSame) return;
  terminal.animatedRows.presented(terminal.wanted, grid, steadyMilliseconds());
  if (!sameGrid) terminal.frameDue = true;
  terminal.wanted = grid;
  terminal.haveWanted = true;
  terminal.cursorVisible = cursorVisible;
  terminal.cursorRow = cursorRow;
  terminal.cursorColumn = cursorColumn;
  paint();
}

KeyCode pollKey() {
  handlePendingSignals();
  if (!terminal.open) return {};
  if (terminal.keysPreparedFor != terminal.screen) {
    // The key decoder reads the mouse reports itself: curses is not to take them for a key.
    keyok(KEY_MOUSE, FALSE);
    terminal.keysPreparedFor = terminal.screen;
  }
  followWindowSize();
  for (;;) {
    DecodedInput decoded = terminal.decoder.takeQueued();
    if (decoded.action == InputAction::none && !terminal.readAhead.empty()) {
      decoded = terminal.readAhead.front();
      terminal.readAhead.pop_front();
      if (decoded == resizeReadAhead) {
        repaintWhole();
        continue;
      }
    }
    if (decoded.action == InputAction::none) {
      terminal.decoder.expectAnswers(terminalAnswerDue());
      const int input = wgetch(stdscr);
      if (input == ERR) {
        ringPendingBell();
        decoded = terminal.decoder.idle(steadyMilliseconds());
        if (decoded.action != InputAction::key || terminal.showingNotice) return {};
        terminal.keyUnanswered = true;
        return decoded.key;
      }
      if (input == KEY_RESIZE) {
        repaintWhole();
        continue;
      }
      const TerminalInput unit = input >= KEY_MIN
                                     ? TerminalInput::keyCode(input)
                                     : TerminalInput::byte(static_cast<unsigned char>(input));
      decoded = terminal.decoder.feed(unit, steadyMilliseconds());
    }
    switch (decoded.action) {
      case InputAction::key:
        // Behind the notice the game cannot be seen: keys typed blind are dropped.
        if (terminal.showingNotice) break;
        if (decoded.key.isMouse() && !terminalOptions.mouse) break;
        terminal.keyUnanswered = true;
        return decoded.key;
      case InputAction::interrupt:
        exitProgram(130);
      case InputAction::suspend:
        suspend();
        break;
      case InputAction::answer:
        terminalAnswered();
        break;
      case InputAction::none:
        break;
    }
  }
}

void waitForInput(int milliseconds) {
  handlePendingSignals();
  ringPendingBell();
  // The bytes that wait for the line go as soon as it has room, and a screen left out while
  // it was busy as soon as it is free.
  if (terminal.paintPending && !outputWaiting()) {
    milliseconds = std::min(milliseconds, std::max(millisecondsUntilLineFree(), 5));
  }
  // An Esc held for the terminal's answer is the key once the answer is late.
  if (terminal.decoder.holdsEscape()) {
    milliseconds = std::min<int>(milliseconds, answerEscapeMs / 4);
  }
  const std::int64_t until = steadyMilliseconds() + milliseconds;
  for (;;) {
    pollfd watched[] = {{STDIN_FILENO, POLLIN, 0}, {outputDescriptor(), POLLOUT, 0}};
    const auto left = static_cast<int>(std::max<std::int64_t>(0, until - steadyMilliseconds()));
    const int ready = poll(watched, outputWaiting() ? 2 : 1, left);
    if (ready > 0 && (watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
      // The terminal is gone: nobody is left to play, and polling it again would spin.
      pendingSignal = SIGHUP;
      break;
    }
    // The terminal's answers are no input for the game: the wait goes on after them, and a
    // frame they free goes at once.
    if (ready <= 0 || (watched[0].revents & POLLIN) == 0 || !terminalAnswerDue()) break;
    readAnswers();
    if (!terminal.readAhead.empty() || pendingSignal != 0 || suspendRequested != 0) break;
    if (terminal.paintPending) paint();
  }
  handlePendingSignals();
  pushOutput();
  if (terminal.paintPending) paint();
}

void bell() {
  if (terminal.open) terminal.bellPending = true;
}

void pauseAnimation() {
  handlePendingSignals();
  timespec pause{0, 12 * 1000 * 1000};
  while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
    if (pendingSignal != 0 || suspendRequested != 0) break;
  }
  handlePendingSignals();
}

// Each run in a terminal starts as the program's first: nothing is kept from the last one.
void keepPlayerSetup(const PlayerSetup&) {}
std::optional<PlayerSetup> keptPlayerSetup() {
  return std::nullopt;
}

void exitProgram(int status) {
  endProgram(status);
}

void failWithMessage(const std::string& message) {
  giveTerminalBack();
  std::fprintf(stderr, "%s\n", inLocaleCharset(message).c_str());
  std::exit(1);
}

}  // namespace tombi::platform
