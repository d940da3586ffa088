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
#include <climits>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <cwctype>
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
  short foreground = -1;  // the terminal's colours of the pair; -1 without colours
  short background = -1;
};

// How one code page 437 glyph reaches the terminal: its bytes in the terminal's character set
// (or a letter of the line-drawing set), or a blank in the glyph's own colour.
struct GlyphPlan {
  std::array<char, 4> bytes{' '};
  std::uint8_t length = 1;
  bool lineDrawing = false;
  bool solid = false;
};

// The attributes of a cell as the terminal has them: bold, reverse, underline, the
// line-drawing set, and the colours (-1: the terminal's own).
struct Attributes {
  attr_t flags = A_NORMAL;
  short foreground = -1;
  short background = -1;
  friend bool operator==(const Attributes&, const Attributes&) = default;
};

// One cell as it was sent: its attributes, the colour pair curses knows them by, and the
// glyph's bytes. Cells that are sent alike look alike, so a cell whose game colours changed
// but whose look did not (the banner on a terminal of fewer colours) is not sent again.
struct Drawn {
  Attributes attributes;
  int pair = 0;
  std::array<char, 4> bytes{' '};
  std::uint8_t length = 1;
  friend bool operator==(const Drawn&, const Drawn&) = default;
};

// The terminal's own sequences this file sends itself (null where the terminal has none).
struct Capabilities {
  const char* cursorAddress = nullptr;  // cup
  const char* columnAddress = nullptr;  // hpa
  const char* cursorRight = nullptr;    // cuf
  const char* marginsOff = nullptr;     // rmam
  const char* marginsOn = nullptr;      // smam
  bool autoMargin = false;              // am: writing the last column moves to the next row ...
  bool eatsNewline = false;             // xenl: ... only once the next glyph comes
  bool moveInStandout = false;          // msgr
  bool mouse = false;                   // kmous: it reports the mouse the xterm way
  const char* plain = nullptr;          // sgr0
  const char* bold = nullptr;
  const char* reverse = nullptr;        // rev
  const char* underline = nullptr;      // smul
  const char* lineDrawingOn = nullptr;  // smacs
  const char* lineDrawingOff = nullptr;
  const char* foreground = nullptr;  // setaf, else setf (whose numbers swap red and blue)
  const char* background = nullptr;
  bool swappedColours = false;
  std::array<std::string, 256> foregroundTo;  // when first needed
  std::array<std::string, 256> backgroundTo;
  // The moves, worked out once: to each cell (when first needed), to each column of the row,
  // by n columns right.
  std::array<std::array<std::string, screenColumns>, screenRows> toCell;
  std::array<std::string, screenColumns> toColumn;
  std::array<std::string, screenColumns> rightBy;
};

struct Terminal {
  bool open = false;
  SCREEN* screen = nullptr;
  termios original{};
  bool haveOriginal = false;
  ColourMode colourMode = ColourMode::none;
  std::array<std::array<CellStyle, 16>, 16> styles{};  // [foreground][background]
  // The same for the blocks drawn as blanks in their own colour.
  std::array<std::array<CellStyle, 16>, 16> solidStyles{};
  bool utf8 = true;
  std::array<GlyphPlan, 256> glyphs{};
  Capabilities capabilities;
  SCREEN* keysPreparedFor = nullptr;
  bool mouseOn = false;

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
  // What each cell of the terminal shows, as it was sent, and where its cursor is (curses
  // is told each time it moved).
  std::array<std::array<Drawn, screenColumns>, screenRows> shown{};
  bool cursorKnown = false;
  int physicalRow = 0;
  int physicalColumn = 0;
  // The attributes the terminal has (curses believes it has plain ones: changeAttributes).
  Attributes attributes;

  KeyDecoder decoder;
};

Terminal terminal;

// The options given before the terminal was opened (defined with setTerminalOptions).
const TerminalOptions& options();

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

// The name the environment gives the character set says UTF-8 (whether or not this system
// has that locale).
bool localeNameSaysUtf8() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') continue;
    const std::string name(value);
    for (const char* spelling : {"UTF-8", "utf-8", "UTF8", "utf8"}) {
      if (name.find(spelling) != std::string::npos) return true;
    }
    return false;
  }
  return false;
}

// The terminal speaks the character set of the locale: the game draws in it and reads the
// keys in it, and sends UTF-8 only where the locale is UTF-8. A UTF-8 locale the system does
// not have is still a UTF-8 terminal, drawn through the one UTF-8 locale it does have.
void chooseLocale() {
  // Frames leave through the standard output's buffer, each in one write: it is made large
  // enough for a whole screen (and still line-buffered for what is printed in lines).
  static char outputBuffer[1 << 15];
  static bool buffered = false;
  if (!buffered) std::setvbuf(stdout, outputBuffer, _IOLBF, sizeof outputBuffer);
  buffered = true;
  std::setlocale(LC_ALL, "");
  if (!localeIsUtf8() && localeNameSaysUtf8()) {
    for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
      if (std::setlocale(LC_CTYPE, name) != nullptr && localeIsUtf8()) break;
    }
  }
  terminal.utf8 = localeIsUtf8();
  ByteCharset charset;
  charset.utf8 = terminal.utf8;
  if (!charset.utf8) {
    for (int b = 128; b < 256; ++b) {
      const wint_t c = btowc(b);
      charset.high[static_cast<std::size_t>(b - 128)] =
          c == WEOF || iswprint(c) == 0 ? 0 : static_cast<char32_t>(c);
    }
  }
  terminal.decoder.useCharset(charset);
}

// The one byte of a character in the locale's own set, if it has the character.
bool oneByteOf(char32_t character, char& out) {
  if (character == 0 || iswprint(static_cast<wint_t>(character)) == 0) return false;
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  if (std::wcrtomb(bytes, static_cast<wchar_t>(character), &state) != 1) return false;
  const auto byte = static_cast<unsigned char>(bytes[0]);
  if (byte < 32 || byte == 127 || (byte >= 0x80 && byte < 0xA0)) return false;
  out = bytes[0];
  return true;
}

// How each glyph reaches the terminal. In UTF-8 every glyph is itself. Elsewhere a glyph the
// locale's set has is itself; a line is a line of the terminal's line-drawing set, a block a
// blank in its colour, anything else the nearest letter or ASCII character.
void planGlyphs() {
  for (int code = 0; code < 256; ++code) {
    GlyphPlan& plan = terminal.glyphs[static_cast<std::size_t>(code)];
    plan = {};
    const char32_t character = cp437Unicode[static_cast<std::size_t>(code)];
    if (terminal.utf8) {
      char bytes[MB_LEN_MAX];
      std::mbstate_t state{};
      const std::size_t length = std::wcrtomb(bytes, static_cast<wchar_t>(character), &state);
      if (length <= plan.bytes.size()) {
        std::memcpy(plan.bytes.data(), bytes, length);
        plan.length = static_cast<std::uint8_t>(length);
      }
      continue;
    }
    const GlyphFallback fallback = glyphFallback(code);
    char byte = fallback.ascii;
    if (oneByteOf(character, byte)) {
      // the set has it
    } else if (fallback.kind == GlyphFallback::Kind::letter) {
      if (fallback.nearer == 0 || !oneByteOf(fallback.nearer, byte)) byte = fallback.ascii;
    } else if (fallback.kind == GlyphFallback::Kind::line) {
      const chtype line = acs_map[static_cast<unsigned char>(fallback.lineLetter)];
      if ((line & A_ALTCHARSET) != 0 && (line & A_CHARTEXT) >= 32 && (line & A_CHARTEXT) < 127) {
        byte = static_cast<char>(line & A_CHARTEXT);
        plan.lineDrawing = true;
      }
    } else {
      plan.solid = true;
    }
    plan.bytes[0] = byte;
  }
}

// The sequences of the terminal this file sends itself.
const char* capability(const char* name) {
  const char* value = tigetstr(name);
  return value == nullptr || value == reinterpret_cast<const char*>(-1) || *value == '\0' ? nullptr
                                                                                          : value;
}

void readCapabilities() {
  Capabilities& c = terminal.capabilities;
  c.cursorAddress = capability("cup");
  c.columnAddress = capability("hpa");
  c.cursorRight = capability("cuf");
  c.marginsOff = capability("rmam");
  c.marginsOn = capability("smam");
  c.autoMargin = tigetflag("am") > 0;
  c.eatsNewline = tigetflag("xenl") > 0;
  c.moveInStandout = tigetflag("msgr") > 0;
  c.mouse = capability("kmous") != nullptr;
  for (auto& line : c.toCell) line.fill({});
  c.plain = capability("sgr0");
  c.bold = capability("bold");
  c.reverse = capability("rev");
  c.underline = capability("smul");
  c.lineDrawingOn = capability("smacs");
  c.lineDrawingOff = capability("rmacs");
  c.foreground = capability("setaf");
  c.background = capability("setab");
  c.swappedColours = c.foreground == nullptr;
  if (c.swappedColours) {
    c.foreground = capability("setf");
    c.background = capability("setb");
  }
  c.foregroundTo.fill({});
  c.backgroundTo.fill({});
  for (int column = 0; column < screenColumns; ++column) {
    c.toColumn[column] = c.columnAddress != nullptr ? tiparm(c.columnAddress, column) : "";
    c.rightBy[column] = c.cursorRight != nullptr && column > 0 ? tiparm(c.cursorRight, column) : "";
  }
}

// The attributes and the colour pair of each pair of game colours, for glyphs and for the
// blocks drawn as blanks; then how the glyphs are drawn and which sequences the terminal has.
void chooseColours() {
  const bool colours = options().colour && has_colors();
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
  const auto styleOf = [&](const TerminalColours& shown) {
    CellStyle style;
    if (shown.bold) style.attributes |= A_BOLD;
    if (shown.reverse) style.attributes |= A_REVERSE;
    if (shown.underline) style.attributes |= A_UNDERLINE;
    if (terminal.colourMode == ColourMode::none) return style;
    style.foreground = shown.foreground;
    style.background = shown.background;
    if (terminal.colourMode != ColourMode::cube && shown.foreground == COLOR_WHITE &&
        shown.background == COLOR_BLACK) {
      return style;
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
    return style;
  };
  for (int foreground = 0; foreground < 16; ++foreground) {
    for (int background = 0; background < 16; ++background) {
      const TerminalColours shown = terminalColours(terminal.colourMode, foreground, background);
      terminal.styles[foreground][background] = styleOf(shown);
    }
  }
  // A block as a blank: the glyph's colour as the background, so the colours change places
  // (and without colours the reverse turns over).
  for (int foreground = 0; foreground < 16; ++foreground) {
    for (int background = 0; background < 16; ++background) {
      TerminalColours solid = terminalColours(terminal.colourMode, foreground, background);
      if (terminal.colourMode == ColourMode::none) {
        solid.reverse = !solid.reverse;
      } else {
        std::swap(solid.foreground, solid.background);
        solid.bold = false;
      }
      terminal.solidStyles[foreground][background] = styleOf(solid);
    }
  }
  planGlyphs();
  readCapabilities();
}

void setCursor(int visibility) {
  if (terminal.shownCursor == visibility) return;
  curs_set(visibility);
  terminal.shownCursor = visibility;
}

bool largeEnough() {
  return LINES >= minimumRows && COLS >= minimumColumns;
}

// A letter of the notice as curses is to draw it, in the locale's own set.
wchar_t noticeCharacter(char code) {
  const auto c = static_cast<unsigned char>(code);
  if (terminal.utf8) return static_cast<wchar_t>(cp437Unicode[c]);
  const GlyphPlan& plan = terminal.glyphs[c];
  if (plan.lineDrawing || plan.solid) return L' ';
  const wint_t character = btowc(static_cast<unsigned char>(plan.bytes[0]));
  return character == WEOF ? L'?' : static_cast<wchar_t>(character);
}

// Shown instead of the game while the window is too small; the game waits underneath.
void drawNotice() {
  constexpr std::array<std::string_view, 2> words{
      "Kicsi az ablak."_cp, "Kérem, nagyítsa legalább 80 oszlop és 25 sor méretûre!"_cp};
  // Curses does not know what the game's cells left on the screen: it clears it whole.
  cchar_t background{};
  setcchar(&background, L" ", A_NORMAL, 0, nullptr);
  wbkgrndset(stdscr, &background);
  werase(stdscr);
  clearok(curscr, TRUE);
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
      for (std::size_t i = start; i < end; ++i) word += noticeCharacter(text[i]);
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

// The bytes of one update of the game's cells, sent in one write. The cells go out as the
// game drew them, each changed cell with a move to it and the attributes it needs; the
// unchanged cells between two changed ones are written again only where that is shorter
// than a move. (Curses' own screen update rewrites short runs of unchanged blanks between
// recoloured glyphs, with two colour changes around each run: a banner step cost three
// times its changed cells.)
std::string frame;

// Through the standard output's buffer, where curses' mvcur writes too: a frame and the move
// after it leave in one write, in order.
void queueFrame() {
  std::fwrite(frame.data(), 1, frame.size(), stdout);
  frame.clear();
}

Drawn drawnOf(const Cell& cell) {
  const GlyphPlan& glyph = terminal.glyphs[cell.character];
  const auto& styles = glyph.solid ? terminal.solidStyles : terminal.styles;
  const CellStyle& style = styles[cell.foreground & 15][cell.background & 15];
  Drawn drawn;
  drawn.attributes = {style.attributes | (glyph.lineDrawing ? A_ALTCHARSET : A_NORMAL),
                      style.foreground, style.background};
  drawn.pair = style.pair;
  drawn.bytes = glyph.bytes;
  drawn.length = glyph.length;
  return drawn;
}

// A colour as setaf or setab sends it, worked out once.
const std::string& colourTo(std::array<std::string, 256>& cache, const char* capability,
                            short colour) {
  std::string& sequence = cache[static_cast<std::size_t>(colour & 255)];
  if (sequence.empty() && capability != nullptr) {
    int number = colour;
    if (terminal.capabilities.swappedColours && number < 8) {
      number = (number & 2) | ((number & 1) << 2) | ((number & 4) >> 2);
    }
    sequence = tiparm(capability, number);
  }
  return sequence;
}

// The attributes are sent as a careful encoder sends them: a reset only when one of them must
// go off, then each one that must come on, and the colours that differ. Between frames
// curses believes the terminal has plain attributes (its own updates leave white on black);
// before curses sends anything itself, the terminal is made plain (makeAttributesPlain).
void changeAttributes(const Attributes& wanted) {
  Attributes& now = terminal.attributes;
  if (wanted == now) return;
  const Capabilities& c = terminal.capabilities;
  constexpr attr_t resettable = A_BOLD | A_REVERSE | A_UNDERLINE;
  bool reset = false;
  if ((now.flags & ~wanted.flags & resettable) != 0 && c.plain != nullptr) {
    frame += c.plain;
    reset = true;
  }
  const bool lineDrawingWanted = (wanted.flags & A_ALTCHARSET) != 0;
  if (lineDrawingWanted != ((now.flags & A_ALTCHARSET) != 0) || (reset && lineDrawingWanted)) {
    const char* sequence = lineDrawingWanted ? c.lineDrawingOn : c.lineDrawingOff;
    if (sequence != nullptr) frame += sequence;
  }
  const auto turnOn = [&](attr_t flag, const char* sequence) {
    if ((wanted.flags & flag) != 0 && (reset || (now.flags & flag) == 0) && sequence != nullptr) {
      frame += sequence;
    }
  };
  turnOn(A_BOLD, c.bold);
  turnOn(A_REVERSE, c.reverse);
  turnOn(A_UNDERLINE, c.underline);
  if (wanted.foreground >= 0 && (reset || wanted.foreground != now.foreground)) {
    frame += colourTo(terminal.capabilities.foregroundTo, c.foreground, wanted.foreground);
  }
  if (wanted.background >= 0 && (reset || wanted.background != now.background)) {
    frame += colourTo(terminal.capabilities.backgroundTo, c.background, wanted.background);
  }
  now = wanted;
}

// What curses takes for plain: no attributes, and with colours white on black.
Attributes plainAttributes() {
  return terminal.colourMode == ColourMode::none ? Attributes{}
                                                 : Attributes{A_NORMAL, COLOR_WHITE, COLOR_BLACK};
}

// Before curses sends anything itself.
void makeAttributesPlain() {
  changeAttributes(plainAttributes());
  queueFrame();
  std::fflush(stdout);
}

struct FrameWriter {
  int row = -1;  // where the terminal's cursor is; -1: not known
  int column = -1;

  void moveTo(int toRow, int toColumn) {
    if (toRow == row && toColumn == column) return;
    Capabilities& c = terminal.capabilities;
    std::string& absolute = c.toCell[toRow][toColumn];
    if (absolute.empty()) absolute = tiparm(c.cursorAddress, toRow, toColumn);
    const std::string* move = &absolute;
    if (toRow == row && column >= 0 && toColumn > column) {
      for (const std::string* shorter : {&c.rightBy[toColumn - column], &c.toColumn[toColumn]}) {
        if (!shorter->empty() && shorter->size() < move->size()) move = shorter;
      }
      // The cells in between are unchanged: written again as they are, they may cost less.
      std::size_t rewrite = 0;
      bool same = true;
      for (int k = column; same && k < toColumn; ++k) {
        const Drawn& between = terminal.shown[toRow][k];
        same = between.attributes == terminal.attributes;
        rewrite += between.length;
      }
      if (same && rewrite < move->size()) {
        for (int k = column; k < toColumn; ++k) {
          const Drawn& between = terminal.shown[toRow][k];
          frame.append(between.bytes.data(), between.length);
        }
        column = toColumn;
        return;
      }
    }
    if (!c.moveInStandout && terminal.attributes.flags != A_NORMAL) {
      changeAttributes({A_NORMAL, terminal.attributes.foreground, terminal.attributes.background});
    }
    frame += *move;
    row = toRow;
    column = toColumn;
  }

  void put(int atRow, int atColumn, const Drawn& drawn) {
    const Capabilities& c = terminal.capabilities;
    const bool lastCell = atRow == screenRows - 1 && atColumn == screenColumns - 1;
    // Where the last cell of the screen scrolls it, the margin is switched off around it; a
    // terminal that cannot do that keeps its old last cell.
    const bool marginOff = lastCell && c.autoMargin && !c.eatsNewline;
    if (marginOff && (c.marginsOff == nullptr || c.marginsOn == nullptr)) return;
    moveTo(atRow, atColumn);
    changeAttributes(drawn.attributes);
    if (marginOff) frame += c.marginsOff;
    frame.append(drawn.bytes.data(), drawn.length);
    if (marginOff) frame += c.marginsOn;
    terminal.shown[atRow][atColumn] = drawn;
    ++column;
    // At the right edge the terminal waits to wrap: only a move says where it is.
    if (column >= screenColumns) row = column = -1;
  }
};

// The terminal cleared in the blank the most cells of the grid have, which is then what every
// cell shows.
void clearForGrid() {
  makeAttributesPlain();
  struct Count {
    Drawn blank;
    int cells;
  };
  std::vector<Count> counts;
  for (const auto& line : terminal.back) {
    for (const Cell& cell : line) {
      const Drawn drawn = drawnOf(cell);
      if (drawn.length != 1 || drawn.bytes[0] != ' ' ||
          (drawn.attributes.flags & (A_ALTCHARSET | A_UNDERLINE)) != 0) {
        continue;
      }
      bool found = false;
      for (Count& count : counts) {
        if (count.blank == drawn) ++count.cells, found = true;
      }
      if (!found) counts.push_back({drawn, 1});
    }
  }
  Drawn blank;
  int most = 0;
  for (const Count& count : counts) {
    if (count.cells > most) blank = count.blank, most = count.cells;
  }
  cchar_t background{};
  int pair = blank.pair;
  setcchar(&background, L" ", blank.attributes.flags, 0, &pair);
  wbkgrndset(stdscr, &background);
  werase(stdscr);
  clearok(curscr, TRUE);
  wmove(stdscr, 0, 0);
  wnoutrefresh(stdscr);
  doupdate();
  for (auto& line : terminal.shown) line.fill(blank);
  terminal.attributes = plainAttributes();  // as curses leaves them after an update
  terminal.cursorKnown = true;
  terminal.physicalRow = 0;
  terminal.physicalColumn = 0;
}

// The mouse reports presses and the wheel (1000), as SGR sequences (1006), while the game is
// on the screen; the terminal's own selection stays on Shift.
constexpr std::string_view mouseOnSequence = "\x1b[?1000h\x1b[?1006h";
constexpr std::string_view mouseOffSequence = "\x1b[?1006l\x1b[?1000l";

void switchMouse(bool on) {
  if (on == terminal.mouseOn) return;
  frame = on ? mouseOnSequence : mouseOffSequence;
  queueFrame();
  std::fflush(stdout);
  terminal.mouseOn = on;
  // A second fatal signal leaves without curses: its reset switches the mouse off too.
  if (on && emergencyResetLength + mouseOffSequence.size() < sizeof emergencyReset &&
      std::string_view(emergencyReset, emergencyResetLength).find(mouseOffSequence) ==
          std::string_view::npos) {
    std::memcpy(emergencyReset + emergencyResetLength, mouseOffSequence.data(),
                mouseOffSequence.size());
    emergencyResetLength += mouseOffSequence.size();
  }
}

// Before curses gives the terminal back (for good or while the program is stopped).
void leaveDrawing() {
  makeAttributesPlain();
  switchMouse(false);
}

// A terminal without cursor addressing gets the cells through curses.
void paintThroughCurses() {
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

// Brings the terminal to what the game last presented, sending only what changed.
void paint() {
  if (!terminal.open) return;
  if (!largeEnough()) {
    if (!terminal.showingNotice) {
      makeAttributesPlain();
      drawNotice();
      terminal.showingNotice = true;
    }
    terminal.frontValid = false;
    terminal.cursorKnown = false;
    setCursor(0);
    wnoutrefresh(stdscr);
    doupdate();
    return;
  }
  if (terminal.capabilities.cursorAddress == nullptr) {
    if (terminal.showingNotice || !terminal.frontValid) {
      werase(stdscr);
      clearok(curscr, TRUE);
      terminal.showingNotice = false;
      terminal.frontValid = false;
    }
    paintThroughCurses();
    return;
  }
  if (terminal.showingNotice || !terminal.frontValid) {
    terminal.showingNotice = false;
    terminal.frontValid = false;
    clearForGrid();
    if (terminal.capabilities.mouse && options().mouse) switchMouse(true);
  }
  FrameWriter writer;
  if (terminal.cursorKnown)
    writer.row = terminal.physicalRow, writer.column = terminal.physicalColumn;
  if (terminal.haveBack) {
    for (int row = 0; row < screenRows; ++row) {
      if (terminal.frontValid && std::memcmp(terminal.front[row].data(), terminal.back[row].data(),
                                             sizeof terminal.back[row]) == 0) {
        continue;
      }
      for (int column = 0; column < screenColumns; ++column) {
        const Cell& cell = terminal.back[row][column];
        if (terminal.frontValid && terminal.front[row][column] == cell) continue;
        const Drawn drawn = drawnOf(cell);
        if (terminal.shown[row][column] == drawn) continue;
        writer.put(row, column, drawn);
      }
    }
    terminal.front = terminal.back;
    terminal.frontValid = true;
  }
  if (!frame.empty()) {
    queueFrame();
    terminal.cursorKnown = false;
  }
  // Curses learns where the cursor is: it moves it on its own when the terminal is given back.
  // The move is absolute (the old place unknown), so curses cannot mistake where it was.
  const int row = terminal.cursorRow - 1;
  const int column = terminal.cursorColumn - 1;
  if (!terminal.cursorKnown || (terminal.cursorVisible && (row != terminal.physicalRow ||
                                                           column != terminal.physicalColumn))) {
    mvcur(-1, -1, row, column);
    terminal.cursorKnown = true;
    terminal.physicalRow = row;
    terminal.physicalColumn = column;
  }
  std::fflush(stdout);
  setCursor(terminal.cursorVisible ? 1 : 0);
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
    leaveDrawing();
    setCursor(1);
    endwin();
  }
  terminalTaken = 0;
  terminal.shownCursor = -1;
  // Away from the terminal there is nothing to give back, so a signal that ends the game
  // takes its default action: the kernel ends a stopped game on the spot. A handler would
  // only run after a continue, and the shell's continue may come before the game has
  // stopped again, leaving it stopped for good with the signal noted but never acted on.
  for (const int signal : fatalSignals) defaultHandler(signal);
  endOnPendingSignal();
  defaultHandler(SIGTSTP);
  // The whole process group stops, as the terminal's own Ctrl-Z would stop it: a make or a
  // shell script that started the game then stops with it, and its shell gets the prompt.
  kill(0, SIGTSTP);
  // Here the shell has resumed the program: with fg or bg (a kill's signal has ended it
  // already), or, with no shell to stop for, it never stopped.
  while (!inForeground()) {
    if (tcgetpgrp(STDIN_FILENO) == -1) {
      // The terminal is gone (hung up): nobody is left to play.
      defaultHandler(SIGHUP);
      raise(SIGHUP);
    }
    // In the background the game can be neither seen nor played: stopped again, as the
    // terminal stops a background job that touches its modes, until fg.
    kill(0, SIGTTOU);
    timespec pause{0, 50 * 1000 * 1000};
    nanosleep(&pause, nullptr);
  }
  for (const int signal : fatalSignals) installHandler(signal, onFatalSignal);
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
    leaveDrawing();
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
  if (terminal.keysPreparedFor != terminal.screen) {
    // The key decoder reads the mouse reports itself: curses is not to take them for a key.
    keyok(KEY_MOUSE, FALSE);
    terminal.keysPreparedFor = terminal.screen;
  }
  for (;;) {
    DecodedInput decoded = terminal.decoder.takeQueued();
    if (decoded.action == InputAction::none) {
      const int input = wgetch(stdscr);
      if (input == ERR) {
        decoded = terminal.decoder.idle();
        return decoded.action == InputAction::key && !terminal.showingNotice ? decoded.key
                                                                             : KeyCode{};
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
        if (decoded.key.isMouse() && !options().mouse) break;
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

namespace {

const TerminalOptions& options() {
  return terminalOptions;
}

}  // namespace

}  // namespace tombi::platform
