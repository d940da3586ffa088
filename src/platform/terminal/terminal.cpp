// The real terminal: curses sets it up, reads the keys and gives it back; the game's cells go
// out as the frame encoder's bytes. This file alone speaks to curses' screen.
#define NCURSES_WIDECHAR 1

#include <curses.h>
#include <term.h>
// term.h names every terminal capability as a macro; a few are words this file uses.
#undef bell
#undef lines
#undef columns

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "platform/terminal/frame_encoder.h"
#include "platform/terminal/job_control.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/locale_charset.h"
#include "platform/terminal/small_window_notice.h"
#include "platform/terminal/terminal_look.h"
#include "platform/terminal/terminal_output.h"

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

struct Terminal {
  bool open = false;
  SCREEN* screen = nullptr;
  termios original{};
  bool haveOriginal = false;
  bool utf8 = true;
  TerminalLook look;
  SCREEN* keysPreparedFor = nullptr;
  bool reportsMouse = false;  // kmous: the terminal reports the mouse the xterm way
  bool hidesCursor = false;   // civis: the terminal can hide its cursor
  bool mouseOn = false;

  // What the game last presented and where it wants the cursor.
  ScreenGrid wanted{};
  bool haveWanted = false;
  bool cursorVisible = false;
  int cursorRow = 1;
  int cursorColumn = 1;
  // What the terminal shows, as it was sent; not valid after the notice or a stop.
  ShownScreen shown;
  bool shownValid = false;
  int shownCursor = -1;  // the last curs_set value
  bool showingNotice = false;
  // A bell asked for and not yet rung: it rings once the keys that have come are all read,
  // so a burst of refused keys (a pasted name too long) rings once.
  bool bellPending = false;
  AnimatedRows animatedRows;   // a key's answer goes ahead of them on a slow line
  bool paintPending = false;   // a present left out while the line was busy
  bool keyUnanswered = false;  // a key was read and no frame has been sent since

  KeyDecoder decoder;
  // What was read ahead of the game's asking for keys, to take the terminal's answers out of
  // it in time: the keys (and Ctrl-C, Ctrl-Z) in order, a resize as a key of its own.
  std::deque<DecodedInput> readAhead;
};

Terminal terminal;
TerminalOptions terminalOptions;

// A terminal without an alternate screen would keep the game's last screen after the exit:
// these bytes clear it instead, as the game's own exit clears its grid. Empty otherwise.
std::string clearAtExit;

constexpr int minimumRows = screenRows;
constexpr int minimumColumns = screenColumns;

// The mouse reports presses and the wheel (1000), as SGR sequences (1006), while the game is
// on the screen; the terminal's own selection stays on Shift.
constexpr std::string_view mouseOnSequence = "\x1b[?1000h\x1b[?1006h";
constexpr std::string_view mouseOffSequence = "\x1b[?1006l\x1b[?1000l";

std::int64_t steadyMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Before curses writes to the terminal itself: the game's bytes go first, and curses learns
// where they left the cursor (with an absolute move, its old idea of the place being stale;
// mvcur writes through the standard output's buffer).
void handOverToCurses() {
  flushOutput();
  if (terminal.shown.row >= 0) mvcur(-1, -1, terminal.shown.row, terminal.shown.column);
  std::fflush(stdout);
}

void setCursor(int visibility) {
  if (terminal.shownCursor == visibility) return;
  handOverToCurses();
  curs_set(visibility);
  terminal.shownCursor = visibility;
}

bool largeEnough() {
  return LINES >= minimumRows && COLS >= minimumColumns;
}

// Between frames curses believes the terminal has plain attributes (its own updates leave
// white on black): before curses sends anything itself, the terminal is made plain.
void makeAttributesPlain() {
  std::string bytes;
  encodeAttributes(bytes, terminal.shown, plainAttributes(terminal.look.colourMode),
                   terminal.look.sequences);
  queueOutput(bytes);
  handOverToCurses();
}

// The terminal cleared in the blank the most cells of the grid have, which is then what every
// cell shows.
void clearForGrid() {
  makeAttributesPlain();
  struct Count {
    ShownCell blank;
    int cells;
  };
  std::vector<Count> counts;
  for (const auto& line : terminal.wanted) {
    for (const Cell& cell : line) {
      const ShownCell shown = shownCellOf(terminal.look, cell);
      if (shown.length != 1 || shown.bytes[0] != ' ' ||
          (shown.attributes.flags & (lineDrawing | underline)) != 0) {
        continue;
      }
      bool found = false;
      for (Count& count : counts) {
        if (count.blank == shown) ++count.cells, found = true;
      }
      if (!found) counts.push_back({shown, 1});
    }
  }
  ShownCell blank;
  int most = 0;
  for (const Count& count : counts) {
    if (count.cells > most) blank = count.blank, most = count.cells;
  }
  cchar_t background{};
  int pair = blank.pair;
  const attr_t flags = ((blank.attributes.flags & bold) != 0 ? A_BOLD : A_NORMAL) |
                       ((blank.attributes.flags & reverse) != 0 ? A_REVERSE : A_NORMAL);
  setcchar(&background, L" ", flags, 0, &pair);
  wbkgrndset(stdscr, &background);
  werase(stdscr);
  clearok(curscr, TRUE);
  wmove(stdscr, 0, 0);
  wnoutrefresh(stdscr);
  doupdate();
  for (auto& line : terminal.shown.cells) line.fill(blank);
  terminal.shown.attributes = plainAttributes(terminal.look.colourMode);  // as curses leaves them
  terminal.shown.row = 0;
  terminal.shown.column = 0;
}

void switchMouse(bool on) {
  if (on == terminal.mouseOn) return;
  queueOutput(on ? mouseOnSequence : mouseOffSequence);
  pushOutput();
  terminal.mouseOn = on;
  // A second fatal signal leaves without curses: its reset switches the mouse off too.
  if (on) addToEmergencyReset(mouseOffSequence);
}

// A resize read ahead: no key of the game's has this value.
constexpr DecodedInput resizeReadAhead{InputAction::none, {true, 0xFF, 0xFF}};

// Reads what the terminal has sent so far, while an answer is due: the answers tell the line's
// pace, the rest waits for pollKey.
void readAnswers() {
  // A key the decoder still holds from pollKey's last unit comes before anything read now.
  if (const DecodedInput held = terminal.decoder.takeQueued(); held.action != InputAction::none) {
    terminal.readAhead.push_back(held);
  }
  while (terminalAnswerDue()) {
    terminal.decoder.expectAnswers(true);
    const int input = wgetch(stdscr);
    if (input == ERR) return;
    if (input == KEY_RESIZE) {
      terminal.readAhead.push_back(resizeReadAhead);
      continue;
    }
    const TerminalInput unit = input >= KEY_MIN
                                   ? TerminalInput::keyCode(input)
                                   : TerminalInput::byte(static_cast<unsigned char>(input));
    const DecodedInput first = terminal.decoder.feed(unit, steadyMilliseconds());
    for (const DecodedInput decoded : {first, terminal.decoder.takeQueued()}) {
      if (decoded.action == InputAction::answer) {
        terminalAnswered();
      } else if (decoded.action != InputAction::none) {
        terminal.readAhead.push_back(decoded);
      }
    }
  }
}

// An answer of the terminal still on its way when the game gives the terminal back would
// reach the shell as typed text: it is waited for, a short while at most, and taken out of
// the input (what else comes meanwhile waits for the game's return).
constexpr std::int64_t answerWaitMs = 500;

void awaitAnswers() {
  const std::int64_t giveUp = steadyMilliseconds() + answerWaitMs;
  while (terminalAnswerDue() && steadyMilliseconds() < giveUp) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    const int ready = poll(&input, 1, 20);
    if (ready < 0 && errno != EINTR) return;
    if (ready > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return;  // gone
    readAnswers();
  }
}

// Before curses gives the terminal back (for good or while the program is stopped).
void leaveDrawing() {
  switchMouse(false);
  makeAttributesPlain();  // and all the game's bytes sent, before curses' own
  awaitAnswers();
}

// Brings the terminal to what the game last presented, sending only what changed.
void paint() {
  if (!terminal.open) return;
  if (!largeEnough()) {
    if (!terminal.showingNotice) {
      makeAttributesPlain();
      drawSmallWindowNotice(terminal.look, terminal.utf8);
      terminal.showingNotice = true;
    }
    terminal.shownValid = false;
    terminal.shown.row = terminal.shown.column = -1;
    setCursor(0);
    wnoutrefresh(stdscr);
    doupdate();
    return;
  }
  // While the line is still carrying earlier frames, this one is left out: the next present
  // (every poll is one) sends the newest screen once the line is free.
  readAnswers();
  terminal.paintPending = !lineIsFree(terminal.keyUnanswered);
  if (terminal.paintPending) return;
  bool asking = false;  // a frame goes: the terminal is asked when it has drawn it
  if (terminal.showingNotice || !terminal.shownValid) {
    terminal.showingNotice = false;
    clearForGrid();
    terminal.shownValid = true;
    if (terminal.reportsMouse && terminalOptions.mouse) switchMouse(true);
  }
  if (terminal.haveWanted) {
    FrameLimits limits = lineLimits();
    if (limits.fewestFirst) limits.animated = terminal.animatedRows.at(steadyMilliseconds());
    const std::string frame = encodeFrame(terminal.shown, terminal.wanted, terminal.look, limits);
    terminal.paintPending = terminal.shown.behind;
    if (!frame.empty()) {
      queueOutput(frame);
      terminal.keyUnanswered = false;
      terminal.shown.row = terminal.shown.column = -1;
      asking = true;
    }
  }
  // The cursor goes where the game wants it, in the same write as the frame; a terminal that
  // cannot hide it has it out of the way, in the bottom right corner, while it is hidden.
  const bool parked = !terminal.cursorVisible && !terminal.hidesCursor;
  const int row = parked ? screenRows - 1 : terminal.cursorRow - 1;
  const int column = parked ? screenColumns - 1 : terminal.cursorColumn - 1;
  if (terminal.shown.row < 0 ||
      (terminal.cursorVisible && (row != terminal.shown.row || column != terminal.shown.column))) {
    queueOutput(terminal.look.sequences.toCell[row][column]);
    terminal.shown.row = row;
    terminal.shown.column = column;
  }
  if (asking) askTerminal();
  pushOutput();
  setCursor(terminal.cursorVisible ? 1 : 0);
}

void repaintWhole() {
  terminal.shownValid = false;
  terminal.showingNotice = false;
  paint();
}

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
  }
  closeTerminalOutput(foreground);
  if (!foreground) return;
  if (terminal.haveOriginal) tcsetattr(STDIN_FILENO, TCSADRAIN, &terminal.original);
  if (!clearAtExit.empty()) {
    [[maybe_unused]] const ssize_t written =
        ::write(STDOUT_FILENO, clearAtExit.data(), clearAtExit.size());
  }
}

// On the way out the handlers stay: the terminal is back in its own modes, and a quit key
// typed in that moment must not dump the core of a program that is ending anyway.
void ringPendingBell() {
  if (!terminal.bellPending || !lineIsFree(true)) return;
  terminal.bellPending = false;
  if (terminal.open) beep();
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
  }
  terminal.shownCursor = -1;
}

void returnAfterStop() {
  checkSize();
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
  terminal.screen = startCurses();
  terminal.open = true;
  std::atexit(closeTerminal);

  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  scrollok(stdscr, FALSE);
  typeahead(-1);
  // Flow control off, so Ctrl-S freezes nothing and reaches the game as a key.
  termios modes{};
  if (tcgetattr(STDIN_FILENO, &modes) == 0) {
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | ISTRIP);
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
  }
  def_prog_mode();
  openTerminalOutput();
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
  terminalTaken = 1;
}

void closeTerminal() {
  if (!terminal.open) return;
  giveTerminalBack();
  restoreSignalHandlers();
}

void presentScreen(const ScreenGrid& grid, bool cursorVisible, int cursorRow, int cursorColumn) {
  handlePendingSignals();
  terminal.animatedRows.presented(terminal.wanted, grid, steadyMilliseconds());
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
      boundCursesSize();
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
  if (terminal.decoder.holdsEscape())
    milliseconds = std::min<int>(milliseconds, answerEscapeMs / 4);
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
