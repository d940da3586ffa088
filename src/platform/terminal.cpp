// The real terminal: ncursesw draws the grid and reads the keys, this file alone speaks to it.
#define NCURSES_WIDECHAR 1

#include <curses.h>
#include <term.h>
// term.h names every terminal capability as a macro; a few are words this file uses.
#undef bell
#undef lines
#undef columns

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key_decoder.h"
#include "platform/palette.h"
#include "platform/platform.h"
#include "text/cp437.h"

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

struct CellStyle {
  int pair = 0;
  attr_t attributes = A_NORMAL;
};

struct Terminal {
  bool open = false;
  SCREEN* screen = nullptr;
  termios original{};
  bool haveOriginal = false;
  ColourMode colourMode = ColourMode::none;
  std::array<std::array<CellStyle, 16>, 16> styles{};  // [foreground][background]

  // What the game last presented (the back buffer) and what the terminal shows (the front).
  ScreenGrid back{};
  bool haveBack = false;
  bool cursorVisible = false;
  int cursorRow = 1;
  int cursorColumn = 1;
  ScreenGrid front{};
  bool frontValid = false;
  int shownCursor = -1;  // the last curs_set value
  bool showingNotice = false;

  KeyDecoder decoder;
};

Terminal terminal;

// Set by the signal handlers, acted on at the next poll, wait, pause or present.
volatile std::sig_atomic_t pendingSignal = 0;
volatile std::sig_atomic_t suspendRequested = 0;
// Whether the terminal is in the game's modes and shows the game, so that a crash has to give
// it back: not before it is opened, while the game is stopped, nor once it has been given back.
volatile std::sig_atomic_t terminalTaken = 0;

// What a second fatal signal or a crash writes before the program ends on the spot: leave
// the alternate screen (or clear a terminal that has none), show the cursor, plain colours.
// Filled while the terminal opens.
char emergencyReset[256];
std::size_t emergencyResetLength = 0;
termios emergencyModes{};
volatile std::sig_atomic_t emergencyModesSet = 0;
// A terminal without an alternate screen would keep the game's last screen after the exit:
// these bytes clear it instead, as the game's own exit clears its grid. Empty otherwise.
std::string clearAtExit;

// Signals that end the program as Ctrl-C does: the terminal given back and the history's
// lines on disk, at the next poll.
constexpr std::array<int, 10> fatalSignals{SIGINT,  SIGTERM, SIGHUP,  SIGQUIT,   SIGUSR1,
                                           SIGUSR2, SIGALRM, SIGXCPU, SIGVTALRM, SIGPROF};
// Faults of the program itself (or signals sent as if it had one): there is no next poll, so
// the handler gives the terminal back itself and the program dies of the same signal.
constexpr std::array<int, 5> crashSignals{SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};
// A write past `ulimit -f` or into a closed pipe then fails with an error the writer reports
// with the terminal given back first, instead of killing the program in the game's modes.
constexpr std::array<int, 2> ignoredSignals{SIGXFSZ, SIGPIPE};

constexpr int minimumRows = screenRows;
constexpr int minimumColumns = screenColumns;

// Only the terminal's foreground process group may change its modes or draw on it: from the
// background that stops the program (SIGTTOU) or scribbles over the shell's screen. A
// terminal that is gone has no foreground either; one that is not the program's controlling
// terminal (ENOTTY: started with setsid) has no job control over it and is always its own.
// Safe in a signal handler.
bool inForeground() {
  const pid_t group = tcgetpgrp(STDIN_FILENO);
  if (group == -1) return errno == ENOTTY;
  return group == getpgrp();
}

// Gives the terminal back from inside a signal handler, with async-signal-safe calls only.
void emergencyGiveBack() {
  if (terminalTaken == 0 || !inForeground()) return;
  terminalTaken = 0;
  if (emergencyResetLength > 0) {
    [[maybe_unused]] const ssize_t written =
        ::write(STDOUT_FILENO, emergencyReset, emergencyResetLength);
  }
  if (emergencyModesSet != 0) tcsetattr(STDIN_FILENO, TCSANOW, &emergencyModes);
}

extern "C" void onFatalSignal(int signal) {
  if (pendingSignal != 0) {
    // The game has not reached a poll since the first one: give the terminal back here.
    emergencyGiveBack();
    _exit(128 + signal);
  }
  pendingSignal = signal;
}

extern "C" void onCrashSignal(int signal) {
  emergencyGiveBack();
  // The handler was installed to reset itself, so the signal raised again here ends the
  // program with its default action, core dump included.
  raise(signal);
}

extern "C" void onStopSignal(int) {
  suspendRequested = 1;
}

void installHandler(int signal, void (*handler)(int), int flags = 0) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(signal, &action, nullptr);
}

void defaultHandler(int signal) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

// A capability's bytes without its padding delays ("$<50>"), which only curses' own output
// routine understands; written straight to the terminal they would show as text.
std::string capabilityBytes(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  std::string bytes;
  for (const char* c = value; *c != '\0'; ++c) {
    if (c[0] == '$' && c[1] == '<') {
      const char* end = std::strchr(c, '>');
      if (end != nullptr) {
        c = end;
        continue;
      }
    }
    bytes += *c;
  }
  return bytes;
}

void appendCapability(const std::string& bytes) {
  if (emergencyResetLength + bytes.size() >= sizeof emergencyReset) return;
  std::memcpy(emergencyReset + emergencyResetLength, bytes.data(), bytes.size());
  emergencyResetLength += bytes.size();
}

// A terminal type's name as it may appear in a message: printable ASCII, anything else '?'.
std::string printableName(const char* name) {
  std::string text = name;
  for (char& c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte > 0x7e) c = '?';
  }
  return text;
}

std::int64_t steadyMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

bool localeIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr &&
         (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// Every glyph of the game is a Unicode character; without a UTF-8 locale curses cannot send
// them. Terminals speak UTF-8 nearly everywhere, so an unset or plain locale gets one.
void chooseLocale() {
  std::setlocale(LC_ALL, "");
  if (localeIsUtf8()) return;
  for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
    if (std::setlocale(LC_CTYPE, name) != nullptr && localeIsUtf8()) return;
  }
}

void chooseColours() {
  const bool colours = has_colors();
  if (colours) start_color();
  terminal.colourMode = colourModeFor(colours, COLORS);

  // One pair per pair of terminal colours, numbered from 1 in the order first needed.
  // Pair 0 is the terminal's white on black and cannot be redefined, so in the ANSI modes
  // light grey on black uses it as it is.
  struct Allocated {
    short foreground, background;
    int pair;
  };
  std::vector<Allocated> allocated;
  int nextPair = 1;
  for (int foreground = 0; foreground < 16; ++foreground) {
    for (int background = 0; background < 16; ++background) {
      const TerminalColours shown = terminalColours(terminal.colourMode, foreground, background);
      CellStyle& style = terminal.styles[foreground][background];
      style = {};
      if (shown.bold) style.attributes |= A_BOLD;
      if (shown.reverse) style.attributes |= A_REVERSE;
      if (terminal.colourMode == ColourMode::none) continue;
      if (terminal.colourMode != ColourMode::cube && shown.foreground == COLOR_WHITE &&
          shown.background == COLOR_BLACK) {
        continue;
      }
      int pair = 0;
      for (const Allocated& a : allocated) {
        if (a.foreground == shown.foreground && a.background == shown.background) pair = a.pair;
      }
      if (pair == 0 && nextPair < COLOR_PAIRS) {
        pair = nextPair++;
        init_extended_pair(pair, shown.foreground, shown.background);
        allocated.push_back({shown.foreground, shown.background, pair});
      }
      style.pair = pair;
    }
  }
}

void setCursor(int visibility) {
  if (terminal.shownCursor == visibility) return;
  curs_set(visibility);
  terminal.shownCursor = visibility;
}

bool largeEnough() {
  return LINES >= minimumRows && COLS >= minimumColumns;
}

// Shown instead of the game while the window is too small; the game waits underneath.
void drawNotice() {
  constexpr std::array<std::string_view, 2> words{
      "Kicsi az ablak."_cp, "Kérem, nagyítsa legalább 80 oszlop és 25 sor méretûre!"_cp};
  werase(stdscr);
  wattr_set(stdscr, A_NORMAL, static_cast<short>(terminal.styles[7][0].pair), nullptr);
  // Word-wrapped to the width there is; what still does not fit is cut off by curses.
  std::vector<std::wstring> lines;
  const std::size_t width = COLS > 0 ? static_cast<std::size_t>(COLS) : 1;
  for (const std::string_view text : words) {
    std::wstring line;
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = text.find(' ', start);
      if (end == std::string_view::npos) end = text.size();
      std::wstring word;
      for (std::size_t i = start; i < end; ++i) {
        word += static_cast<wchar_t>(cp437Unicode[static_cast<unsigned char>(text[i])]);
      }
      if (!line.empty() && line.size() + 1 + word.size() > width) {
        lines.push_back(line);
        line.clear();
      }
      line += (line.empty() ? L"" : L" ") + word;
      start = end + 1;
    }
    lines.push_back(line);
  }
  const int top =
      LINES > static_cast<int>(lines.size()) ? (LINES - static_cast<int>(lines.size())) / 2 : 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int row = top + static_cast<int>(i);
    if (row >= LINES) break;
    const int column =
        static_cast<int>(width > lines[i].size() ? (width - lines[i].size()) / 2 : 0);
    mvwaddnwstr(stdscr, row, column, lines[i].c_str(), static_cast<int>(width) - column);
  }
}

void drawCell(int row, int column, const Cell& cell) {
  const CellStyle& style = terminal.styles[cell.foreground & 15][cell.background & 15];
  const wchar_t text[2] = {static_cast<wchar_t>(cp437Unicode[cell.character]), L'\0'};
  cchar_t glyph{};
  int pair = style.pair;
  setcchar(&glyph, text, style.attributes, 0, &pair);
  if (row == screenRows - 1 && column == screenColumns - 1) {
    // add_wch cannot move past the last cell of the screen and fails there; inserting puts
    // the glyph in place without moving the cursor or scrolling.
    mvwins_wch(stdscr, row, column, &glyph);
  } else {
    mvwadd_wch(stdscr, row, column, &glyph);
  }
}

// Brings the terminal to what the game last presented, sending only what changed.
void paint() {
  if (!terminal.open) return;
  if (!largeEnough()) {
    if (!terminal.showingNotice) {
      drawNotice();
      terminal.showingNotice = true;
    }
    terminal.frontValid = false;
    setCursor(0);
    wnoutrefresh(stdscr);
    doupdate();
    return;
  }
  if (terminal.showingNotice || !terminal.frontValid) {
    werase(stdscr);
    clearok(curscr, TRUE);
    terminal.showingNotice = false;
    terminal.frontValid = false;
  }
  if (terminal.haveBack) {
    for (int row = 0; row < screenRows; ++row) {
      for (int column = 0; column < screenColumns; ++column) {
        const Cell& cell = terminal.back[row][column];
        if (terminal.frontValid && terminal.front[row][column] == cell) continue;
        drawCell(row, column, cell);
      }
    }
    terminal.front = terminal.back;
    terminal.frontValid = true;
  }
  if (terminal.cursorVisible) {
    wmove(stdscr, terminal.cursorRow - 1, terminal.cursorColumn - 1);
    setCursor(1);
  } else {
    setCursor(0);
  }
  wnoutrefresh(stdscr);
  doupdate();
}

// A window that changed size while the program was stopped sends no resize event.
void checkSize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0 &&
      (size.ws_row != LINES || size.ws_col != COLS)) {
    resizeterm(size.ws_row, size.ws_col);
  }
}

void repaintWhole() {
  terminal.frontValid = false;
  terminal.showingNotice = false;
  paint();
}

// Ends the program on a signal that came in since the last look, before anything else
// touches the terminal.
void endOnPendingSignal() {
  const int signal = pendingSignal;
  if (signal == 0) return;
  closeTerminal();
  // Handled, so no core dump: the core-dumping ones end with their status instead.
  if (signal == SIGQUIT || signal == SIGXCPU) std::_Exit(128 + signal);
  defaultHandler(signal);
  raise(signal);
  std::_Exit(128 + signal);
}

void suspend() {
  if (!terminal.open) return;
  if (inForeground()) {
    setCursor(1);
    endwin();
  }
  terminalTaken = 0;
  terminal.shownCursor = -1;
  defaultHandler(SIGTSTP);
  // The whole process group stops, as the terminal's own Ctrl-Z would stop it: a make or a
  // shell script that started the game then stops with it, and its shell gets the prompt.
  kill(0, SIGTSTP);
  // Here the shell has resumed the program: with fg, with bg, or to hand it a kill's signal
  // (or, with no shell to stop for, it never stopped).
  for (;;) {
    endOnPendingSignal();
    if (inForeground()) break;
    if (tcgetpgrp(STDIN_FILENO) == -1) {
      pendingSignal = SIGHUP;  // the terminal is gone (hung up): nobody is left to play
      continue;
    }
    // In the background the game can be neither seen nor played: stopped again, as the
    // terminal stops a background job that touches its modes, until fg.
    kill(0, SIGTTOU);
    timespec pause{0, 50 * 1000 * 1000};
    nanosleep(&pause, nullptr);
  }
  installHandler(SIGTSTP, onStopSignal);
  checkSize();
  repaintWhole();
  terminalTaken = 1;
}

void giveTerminalBack() {
  if (!terminal.open) return;
  terminal.open = false;
  terminalTaken = 0;
  // From the background the terminal is the shell's, and curses gave it back when the game
  // stopped.
  if (!inForeground()) return;
  if (!isendwin()) {
    curs_set(1);
    endwin();
  }
  if (terminal.haveOriginal) tcsetattr(STDIN_FILENO, TCSADRAIN, &terminal.original);
  std::fflush(stdout);
  if (!clearAtExit.empty()) {
    [[maybe_unused]] const ssize_t written =
        ::write(STDOUT_FILENO, clearAtExit.data(), clearAtExit.size());
  }
}

// On the way out the handlers stay: the terminal is back in its own modes, and a quit key
// typed in that moment must not dump the core of a program that is ending anyway.
[[noreturn]] void endProgram(int status) {
  giveTerminalBack();
  std::exit(status);
}

void handlePendingSignals() {
  endOnPendingSignal();
  if (suspendRequested != 0) {
    suspendRequested = 0;
    suspend();
  }
}

TerminalOptions terminalOptions;

}  // namespace

void setTerminalOptions(const TerminalOptions& options) {
  terminalOptions = options;
}

void openTerminal() {
  if (terminal.open) return;
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    throw std::runtime_error("a játékhoz terminál kell");
  }
  chooseLocale();
  terminal.haveOriginal = tcgetattr(STDIN_FILENO, &terminal.original) == 0;
  if (terminal.haveOriginal) {
    emergencyModes = terminal.original;
    emergencyModesSet = 1;
  }
  // Installed before curses starts, so that it keeps its own hands off them.
  for (const int signal : fatalSignals) installHandler(signal, onFatalSignal);
  for (const int signal : crashSignals) installHandler(signal, onCrashSignal, SA_RESETHAND);
  for (const int signal : ignoredSignals) installHandler(signal, SIG_IGN);
  installHandler(SIGTSTP, onStopSignal);

  set_escdelay(25);
  // A terminal type this system has no description of is nearly always a modern terminal
  // that speaks xterm's language; playing on that guess beats refusing to start. The type
  // is looked up first, as a failed newterm cannot be taken back.
  for (const char* guess :
       {static_cast<const char*>(nullptr), "xterm-256color", "xterm", "vt100"}) {
    int lookup = 0;
    if (setupterm(guess, STDOUT_FILENO, &lookup) == OK) {
      // On a terminal that cannot place the cursor or cannot clear the screen the game would
      // run blind: keys would act on a screen nobody sees.
      const bool fullScreen = !capabilityBytes("cup").empty() && !capabilityBytes("clear").empty();
      del_curterm(set_curterm(nullptr));
      if (!fullScreen) {
        const char* name = guess != nullptr ? guess : std::getenv("TERM");
        throw std::runtime_error(
            std::string("a TERM=") + printableName(name != nullptr ? name : "") +
            " terminálon a kurzor nem mozgatható, vagy a képernyő nem törölhető; a játékhoz "
            "teljes képernyős terminál kell");
      }
      terminal.screen = newterm(guess, stdout, stdin);
      break;
    }
  }
  if (terminal.screen == nullptr) {
    const char* name = std::getenv("TERM");
    throw std::runtime_error(std::string("ismeretlen termináltípus: ") +
                             (name ? printableName(name) : "(a TERM nincs megadva)"));
  }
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
  chooseColours();

  clearAtExit = capabilityBytes("rmcup").empty() ? capabilityBytes("clear") : std::string();
  emergencyResetLength = 0;
  for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) {
    appendCapability(capabilityBytes(name));
  }
  appendCapability(clearAtExit);

  terminal.shownCursor = -1;
  setCursor(0);
  terminal.frontValid = false;
  werase(stdscr);
  wnoutrefresh(stdscr);
  doupdate();
  terminalTaken = 1;
}

void closeTerminal() {
  if (!terminal.open) return;
  giveTerminalBack();
  for (const int signal : fatalSignals) defaultHandler(signal);
  defaultHandler(SIGTSTP);
}

void presentScreen(const ScreenGrid& grid, bool cursorVisible, int cursorRow, int cursorColumn) {
  handlePendingSignals();
  terminal.back = grid;
  terminal.haveBack = true;
  terminal.cursorVisible = cursorVisible;
  terminal.cursorRow = cursorRow;
  terminal.cursorColumn = cursorColumn;
  paint();
}

KeyCode pollKey() {
  handlePendingSignals();
  if (!terminal.open) return {};
  for (;;) {
    wint_t input = 0;
    const int kind = wget_wch(stdscr, &input);
    if (kind == ERR) {
      const DecodedInput decoded = terminal.decoder.idle();
      return decoded.action == InputAction::key && !terminal.showingNotice ? decoded.key
                                                                           : KeyCode{};
    }
    if (kind == KEY_CODE_YES && input == KEY_RESIZE) {
      repaintWhole();
      continue;
    }
    const TerminalInput unit = kind == KEY_CODE_YES
                                   ? TerminalInput::keyCode(static_cast<int>(input))
                                   : TerminalInput::character(static_cast<char32_t>(input));
    const DecodedInput decoded = terminal.decoder.feed(unit, steadyMilliseconds());
    switch (decoded.action) {
      case InputAction::key:
        // Behind the notice the game cannot be seen: keys typed blind are dropped.
        if (terminal.showingNotice) break;
        return decoded.key;
      case InputAction::interrupt:
        exitProgram(130);
      case InputAction::suspend:
        suspend();
        break;
      case InputAction::none:
        break;
    }
  }
}

void waitForInput(int milliseconds) {
  handlePendingSignals();
  pollfd input{STDIN_FILENO, POLLIN, 0};
  const int ready = poll(&input, 1, milliseconds);
  if (ready > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
    // The terminal is gone: nobody is left to play, and polling it again would spin.
    pendingSignal = SIGHUP;
  }
  handlePendingSignals();
}

void bell() {
  if (terminal.open) beep();
}

void pauseAnimation() {
  handlePendingSignals();
  timespec pause{0, 12 * 1000 * 1000};
  while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
    if (pendingSignal != 0 || suspendRequested != 0) break;
  }
  handlePendingSignals();
}

void exitProgram(int status) {
  endProgram(status);
}

void failWithMessage(const std::string& message) {
  giveTerminalBack();
  std::fprintf(stderr, "%s\n", message.c_str());
  std::exit(1);
}

}  // namespace tombi::platform
