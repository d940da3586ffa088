// The 80 × 25 colour text screen of code page 437 cells, and the keyboard read without waiting.
//
// The screen is an in-memory grid; every drawing operation works on it, and it reaches the
// terminal only through present(), which readKey calls before it polls. Rows and columns
// count from 1.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "seam/cell.h"
#include "seam/keys.h"

namespace tombi {

// A foreground and a background colour, 0–15 each.
struct ColourPair {
  int foreground;
  int background;
};
void setColor(ColourPair colours);

// Every cell blank in the current colours; cursor to row 1, column 1.
void clearScreen();
// Rows 1–25, columns 1–80; a position outside the screen is brought to its nearest edge.
void moveCursor(int row, int column);
// Foreground and background 0–15 each; in force for every write until the next call.
void setColor(int foreground, int background);
// Writes at the cursor in the current colours. Past column 80 the text goes on at column 1
// of the next row. Writing the last cell of row 25 never scrolls: the cursor stays there
// and whatever would follow it is dropped.
void writeText(std::string_view text);
// moveCursor, then writeText.
void writeAt(int row, int column, std::string_view text);
// One character at the cursor, as writeText would write it.
void writeChar(char character);
// Cursor to column 1 of the next row (row 25 stays on row 25).
void endLine();
// Blanks from the cursor up to the column before `column`; a cursor already past it goes to
// the next row first.
void tabTo(int column);

int charAt(int row, int column);
Cell cellAt(int row, int column);
int cursorRow();
int cursorColumn();
int currentForeground();
int currentBackground();
const ScreenGrid& screenGrid();

// All cells with their colours to the spare buffer and back; cursor and colours are not saved.
void saveScreen();
void restoreScreen();
// One row's cells with their colours, to be put back as they were; the cursor and the
// current colours are neither saved nor moved.
using RowCells = std::array<Cell, screenColumns>;
RowCells saveRow(int row);
void restoreRow(int row, const RowCells& cells);

// The next waiting key, or an empty KeyCode; never waits. Presents the screen first.
KeyCode readKey();
// Reads and drops every key that is already waiting. Presents nothing: the screen drawn so far
// is shown by the next readKey, so every key typed after a player could see it is kept.
void discardKeys();
// Polls until a key arrives, sleeping between polls in the platform's wait, and calls
// afterEachPoll (when given) after every poll, the one that finds the key included.
KeyCode waitKey(void (*afterEachPoll)() = nullptr);

void ringBell();
// The switch between blinking and bright backgrounds; the terminal always shows bright ones.
void setBrightBackgrounds(int flag);
bool brightBackgrounds();
// The blinking text cursor, shown only while a line of text is typed.
void setTextCursorVisible(bool visible);

// Hands the grid to the terminal, which sends only what changed.
void present();

// Back to the state of a fresh program: blank grid, colours 7 on 0, cursor at 1, 1.
void resetScreen();

}  // namespace tombi
