// The terminal as the game holds it, and bringing it to what the game last presented: the
// cells through the frame encoder, the clear and the small window's notice through curses,
// the cursor and the mouse. Shared by terminal.cpp (the seam's terminal functions) alone.
#pragma once

#include <termios.h>

#include <cstdint>
#include <deque>
#include <string>

#include "platform/platform.h"
#include "platform/terminal/frame_encoder.h"
#include "platform/terminal/key_decoder.h"

// A screen of curses (curses.h names it SCREEN).
struct screen;

namespace tombi::platform {

struct Terminal {
  bool open = false;
  ::screen* screen = nullptr;
  termios original{};
  bool haveOriginal = false;
  termios playing{};  // the modes the game plays in, made from the original
  bool utf8 = true;
  TerminalLook look;
  ::screen* keysPreparedFor = nullptr;
  bool reportsMouse = false;  // kmous: the terminal reports the mouse the xterm way
  bool hidesCursor = false;   // civis: the terminal can hide its cursor
  bool mouseOn = false;

  // What the game last presented and where it wants the cursor.
  ScreenGrid wanted{};
  bool haveWanted = false;
  // The terminal may show other cells than `wanted`: a present changed them, or the screen
  // was cleared, since the last frame was made whole. Idle polls make no frame without it.
  bool frameDue = false;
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

// A resize read ahead: no key of the game's has this value.
inline constexpr DecodedInput resizeReadAhead{InputAction::none, {true, 0xFF, 0xFF}};

extern Terminal terminal;
extern TerminalOptions terminalOptions;

std::int64_t steadyMilliseconds();

// Reads what the terminal has sent so far, while an answer is due: the answers tell the line's
// pace, the rest waits in `readAhead` for pollKey.
void readAnswers();

// Curses shown or hiding the cursor (its curs_set), sent only when it changes.
void setCursor(int visibility);
// Before curses gives the terminal back (for good or while the program is stopped): the mouse
// off and the terminal's attributes plain, as curses believes them.
void leaveDrawing();
// Brings the terminal to what the game last presented, sending only what changed; left out
// while the line still carries earlier frames (`paintPending`).
void paint();
// The same after the terminal's screen is no longer known: cleared and sent whole.
void repaintWhole();

}  // namespace tombi::platform
