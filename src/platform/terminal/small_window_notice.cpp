#include "platform/terminal/small_window_notice.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <string_view>
#include <vector>

#include "text/cp437.h"

namespace tombi::platform {
namespace {

// The largest window curses is told of: its screens take memory for every cell, while the
// game draws 80 × 25 at the top left, so a larger window (however large it reports itself)
// is that large to curses. 256 × 256 keeps curses' screens under 6 MiB.
constexpr int largestRows = 256;
constexpr int largestColumns = 256;

// A letter of the notice as curses is to draw it, in the locale's own set.
wchar_t noticeCharacter(const TerminalLook& look, bool utf8, char code) {
  const auto c = static_cast<unsigned char>(code);
  if (utf8) return static_cast<wchar_t>(cp437Unicode[c]);
  const GlyphPlan& plan = look.glyphs[c];
  if (plan.lineDrawing || plan.solid) return L' ';
  const wint_t character = btowc(static_cast<unsigned char>(plan.bytes[0]));
  return character == WEOF ? L'?' : static_cast<wchar_t>(character);
}

// The window's size, no larger than curses is to know it, and whether the window is larger;
// false when the terminal tells none.
bool boundedWindowSize(int& rows, int& columns, bool& larger) {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) {
    return false;
  }
  rows = std::min<int>(size.ws_row, largestRows);
  columns = std::min<int>(size.ws_col, largestColumns);
  larger = rows != size.ws_row || columns != size.ws_col;
  return true;
}

// LINES and COLUMNS set to the window's size, where they do not say it yet.
void tellCursesSize(int rows, int columns) {
  static int toldRows = 0, toldColumns = 0;
  if (rows == toldRows && columns == toldColumns) return;
  setenv("LINES", std::to_string(rows).c_str(), 1);
  setenv("COLUMNS", std::to_string(columns).c_str(), 1);
  toldRows = rows;
  toldColumns = columns;
}

}  // namespace

void boundCursesSize() {
  int rows = 0, columns = 0;
  bool larger = false;
  if (boundedWindowSize(rows, columns, larger)) tellCursesSize(rows, columns);
}

void followWindowSize() {
  int rows = 0, columns = 0;
  bool larger = false;
  if (!boundedWindowSize(rows, columns, larger)) return;
  tellCursesSize(rows, columns);
  if (rows != LINES || columns != COLS) resizeterm(rows, columns);
}

void drawSmallWindowNotice(const TerminalLook& look, bool utf8) {
  constexpr std::array<std::string_view, 2> words{
      "Kicsi az ablak."_cp, "Kérem, nagyítsa legalább 80 oszlop és 25 sor méretûre!"_cp};
  // Curses does not know what the game's cells left on the screen: it clears it whole.
  cchar_t background{};
  setcchar(&background, L" ", A_NORMAL, 0, nullptr);
  wbkgrndset(stdscr, &background);
  werase(stdscr);
  clearok(curscr, TRUE);
  wattr_set(stdscr, A_NORMAL, static_cast<short>(look.styles[7][0].pair), nullptr);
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
      for (std::size_t i = start; i < end; ++i) word += noticeCharacter(look, utf8, text[i]);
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

}  // namespace tombi::platform
