#include "platform/terminal/terminal_paint.h"

#define NCURSES_WIDECHAR 1

#include <curses.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/job_control.h"
#include "platform/terminal/small_window_notice.h"
#include "platform/terminal/terminal_output.h"

namespace tombi::platform {

Terminal terminal;
TerminalOptions terminalOptions;

std::int64_t steadyMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

namespace {

constexpr int minimumRows = screenRows;
constexpr int minimumColumns = screenColumns;

// The mouse reports presses and the wheel (1000), as SGR sequences (1006), while the game is
// on the screen; the terminal's own selection stays on Shift.
constexpr std::string_view mouseOnSequence = "\x1b[?1000h\x1b[?1006h";
constexpr std::string_view mouseOffSequence = "\x1b[?1006l\x1b[?1000l";

// Before curses writes to the terminal itself: curses learns where the game's bytes left the
// cursor (with an absolute move, its old idea of the place being stale). Its bytes follow the
// game's through curses' pipe; mvcur alone writes through the standard output's stream, which
// for that moment leads into the pipe too. Without the pipe curses writes to the terminal:
// the game's bytes go first, however long the line takes.
void handOverToCurses() {
  const int pipe = cursesOutputDescriptor();
  if (pipe < 0) flushOutput();
  if (terminal.shown.row < 0) return;
  std::fflush(stdout);
  const int standard = pipe >= 0 ? dup(STDOUT_FILENO) : -1;
  if (pipe >= 0 && (standard < 0 || dup2(pipe, STDOUT_FILENO) < 0)) {
    if (standard >= 0) close(standard);
    return;  // no descriptor to spare: curses' idea of the place stays as it is
  }
  mvcur(-1, -1, terminal.shown.row, terminal.shown.column);
  std::fflush(stdout);
  cursesWrote();
  if (standard >= 0) {
    dup2(standard, STDOUT_FILENO);
    close(standard);
  }
}

}  // namespace

void setCursor(int visibility) {
  if (terminal.shownCursor == visibility) return;
  handOverToCurses();
  curs_set(visibility);
  cursesWrote();
  terminal.shownCursor = visibility;
}

namespace {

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
  cursesWrote();
  for (auto& line : terminal.shown.cells) line.fill(blank);
  terminal.shown.madeWhole.fill(false);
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

}  // namespace

void readAnswers() {
  // A key the decoder still holds from pollKey's last unit comes before anything read now.
  if (const DecodedInput held = terminal.decoder.takeQueued(); held.action != InputAction::none) {
    terminal.readAhead.push_back(held);
  }
  if (terminalAnswerDue()) followWindowSize();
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

void leaveDrawing() {
  switchMouse(false);
  makeAttributesPlain();  // the game's bytes ahead of curses' own
  awaitAnswers();
}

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
    cursesWrote();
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
    terminal.frameDue = true;
    if (terminal.reportsMouse && terminalOptions.mouse) switchMouse(true);
  }
  if (terminal.haveWanted && terminal.frameDue) {
    FrameLimits limits = lineLimits();
    if (limits.fewestFirst) limits.animated = terminal.animatedRows.at(steadyMilliseconds());
    const std::string frame = encodeFrame(terminal.shown, terminal.wanted, terminal.look, limits);
    terminal.paintPending = terminal.shown.behind;
    terminal.frameDue = terminal.shown.behind;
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
  cursesWrote();  // curses' own update of a resized screen, before a key was read
  terminal.shownValid = false;
  terminal.showingNotice = false;
  paint();
}

}  // namespace tombi::platform
