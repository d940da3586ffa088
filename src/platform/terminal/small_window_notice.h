// The window: its size as curses is to know it, and the notice shown instead of the game
// while it is smaller than 80 × 25.
#pragma once

#include "platform/terminal/frame_encoder.h"

namespace tombi::platform {

// Clears curses' screen whole and writes the notice on it, word-wrapped to the window's width
// and centred, in the terminal's plain colours; what still does not fit is cut off. The
// letters go out as `look` draws them (UTF-8, or the locale's set). Curses sends it at its
// next update.
void drawSmallWindowNotice(const TerminalLook& look, bool utf8);

// Curses takes the window's size from LINES and COLUMNS where they are set, else from the
// terminal it writes to, which is the game's pipe: called before curses starts, this tells
// it the window's size in those two variables, a window over 256 × 256 as that large:
// curses' screens take memory for every cell, while the game draws 80 × 25 at the top left.
void boundCursesSize();
// Before the game reads keys, and after a stop: the same, and curses resized where its idea
// of the window (bounded as above) differs, its next key then KEY_RESIZE. Curses looks at
// LINES and COLUMNS only when a SIGWINCH has come (in its next read or update): one that
// comes after they were set and before curses looks would leave curses at the old size, and
// a window that changed size while the program was stopped sends none.
void followWindowSize();

}  // namespace tombi::platform
