// The 80 × 25 colour text screen of code page 437 cells, and the keyboard read without waiting.
//
// The screen is an in-memory grid; every drawing operation works on it, and it reaches the
// terminal only through present(), which readKey calls before it polls. Rows and columns
// count from 1. The current colours, light grey on black in a fresh program, stay in force
// until setColor changes them; no operation here changes them otherwise.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "screen/colour.h"
#include "seam/cell.h"
#include "seam/keys.h"

namespace tombi {

// Every cell blank in the current colours; cursor to row 1, column 1.
void clearScreen();
// Rows 1–25, columns 1–80; a position outside the screen is brought to its nearest edge.
// Writing can go on again from there even after the last cell of row 25 was written.
void moveCursor(int row, int column);
// The colours of every write from now on, until the next call.
void setColor(Colour foreground, Colour background);
void setColor(ColourPair colours);
// The same by number, for colours read back from a cell or worked out: only the low four
// bits of each count.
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
// Blanks in the current colours from the cursor up to the column before `column`; a cursor
// already past it goes to the next row first. Once the last cell of row 25 has been written
// nothing more is written.
void tabTo(int column);

// The character (0–255) and the whole cell at a position. Off the screen there is no cell:
// cellAt gives a blank in light grey on black, whatever the colours around it, and charAt
// its blank, 32. Nothing is moved or written.
int charAt(int row, int column);
Cell cellAt(int row, int column);
// Where the next write lands: row 1–25, column 1–80.
int cursorRow();
int cursorColumn();
// The colours now in force, 0–15 each.
int currentForeground();
int currentBackground();
// Every cell as the screen holds it now, presented or not.
const ScreenGrid& screenGrid();

// All cells with their colours to the spare buffer and back; cursor and colours are not saved
// and not moved. One spare buffer: a second save replaces the first.
void saveScreen();
void restoreScreen();
// One row's cells with their colours, to be put back as they were; the cursor and the
// current colours are neither saved nor moved. `row` is 1–25.
using RowCells = std::array<Cell, screenColumns>;
RowCells saveRow(int row);
void restoreRow(int row, const RowCells& cells);

// The next waiting key, or an empty KeyCode; never waits. Presents the screen first.
KeyCode readKey();
// Reads and drops every key that is already waiting. Presents nothing: the screen drawn so far
// is shown by the next readKey, so every key typed after a player could see it is kept.
void discardKeys();
// Polls until a key arrives, sleeping between polls in the platform's wait, and calls
// afterEachPoll (when given) after every poll, the one that finds the key included; what
// afterEachPoll draws is presented before the wait. Never returns an empty KeyCode.
KeyCode waitKey(void (*afterEachPoll)() = nullptr);

// The terminal's bell, at once; the screen is not touched.
void ringBell();
// The switch between blinking and bright backgrounds; the terminal always shows bright ones.
// Off in a fresh program.
void setBrightBackgrounds(bool bright);
bool brightBackgrounds();
// The blinking text cursor at the cursor's cell, shown only while a line of text is typed;
// the change reaches the terminal with the next present().
void setTextCursorVisible(bool visible);

// Hands the grid, the text cursor and its position to the terminal, which sends only what
// changed; the grid itself is not changed.
void present();

// Back to the state of a fresh program: blank grid and spare buffer in light grey on black,
// colours light grey on black, cursor at 1, 1, blinking backgrounds, no text cursor.
void resetScreen();

}  // namespace tombi
