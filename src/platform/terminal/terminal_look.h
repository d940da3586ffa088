// What the terminal in use can do, read from its terminfo description once curses has set
// it up: its sequences (the one reader of its capabilities), its colours, and how each glyph
// of code page 437 reaches it.
#pragma once

#include <cstdio>
#include <string>

#include "platform/terminal/frame_encoder.h"

// A screen of curses (curses.h names it SCREEN).
struct screen;

namespace tombi::platform {

// A capability's bytes, empty when the terminal has none, always free of padding marks
// ("$<5>"): only curses' own output routine understands those, and written straight to the
// terminal they show as text.
std::string capabilityBytes(const char* name);

// Starts curses on the terminal TERM names, reading the standard input and writing to
// `output` (the terminal's modes and size are the game's to set and tell). A type this
// system has no description of is taken for xterm (xterm-256color, xterm, vt100: the first
// described); a terminal that cannot place the cursor or clear the screen is refused (the game
// would run blind: keys acting on a screen nobody sees). Throws std::runtime_error with the
// reason, in Hungarian, when no terminal can be started. What curses has to say of a faulty
// description itself (in English) never reaches the terminal: the reason says it.
::screen* startCurses(std::FILE* output);

// The look of the terminal curses has set up: with `colour` (and a terminal that has colours)
// its colours are started and one colour pair is allocated per pair of terminal colours; the
// glyphs go out as themselves in UTF-8, elsewhere as the nearest the locale's set has.
TerminalLook readTerminalLook(bool colour, bool utf8);

}  // namespace tombi::platform
