// The play screen: name boxes, the score table with its labels and cells, the view hint on
// row 24 and the key line on row 25.
//
// Every function draws over what is there, moves the cursor to the end of what it wrote and
// leaves the colours of its last write in force, as each says. Rows are 1 to 11 (11 the
// total), slots 1 to 10.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "seam/screen_places.h"
#include "state/game_state.h"

namespace tombi {

enum RowLabelState { Plain = 0, Selected = 1, Closed = 2 };

// Score row r on screen row r + 10, the total (row 11) on row 22, a slot's cell and name box
// at cellColumn and nameBoxColumn: seam/screen_places.h.

// Rows 10 to 22 for the first `columns` slots (no box shown as current, every label Plain)
// and, when there are more than one, the status line without advice and "< > váltás" on row
// 24. Rows 1 to 9 and row 25 are left as they are. Leaves light grey on black with more than
// one column, light red on dark grey (the last cell's) with one.
void drawTableScreen(int columns = playerSlots);
// The row's ten-character label, yellow on dark grey (Plain), on light grey (Selected) or on
// red (Closed); those colours stay.
void drawRowLabel(int row, RowLabelState state);
// The slot's cell of the row: blank while empty, "───" for a row given up (rows 1 to 10),
// else the number right-aligned in three columns. Light red on light grey when highlighted,
// on dark grey when not; those colours stay.
void drawScoreCell(int row, int slot, bool highlighted);
// The row choice's bar over `row` of `slot`'s column, shown or taken away. On an empty row
// it offers what the dice on the table would give there, black on light grey, blank when
// writing it would give the row up; on a written row it shows the score highlighted. The
// row's label is Selected while the bar is on it and Plain again when it leaves; the label's
// colours stay.
void drawRowBar(int row, int slot, bool shown);
// The slot's name box on row 10: dark grey on green for the player on turn, green on dark
// grey otherwise; those colours stay.
void drawNameBox(int slot, bool current);
// A name is stored whole; its box and its line in the player list show its first seven
// characters, blank-padded.
std::string nameField(const std::string& name);
// Row 25 blanked in green on black, which stays set.
void clearKeyLine();
// Prints a text with the key-line mark-up from row 25, column 1, starting in the current
// colours: "{" switches to green, "}" to light grey (both on black), "<" ">" "^" "!" are
// the arrows ← → ↑ ↓. The last switch stays in force.
void showKeyLine(std::string_view text);
// The same from `row`, `column`; whatever would pass column 80 is dropped, but the colour
// switches further on still take effect.
void showKeyText(int row, int column, std::string_view text);
// Row 25 cleared and the dice phase's or the row choice's keys shown on it; both leave light
// grey on black.
void showDiceHint();
void showRowChoiceHint();
// Row 25 cleared and the keys the people have during a computer's turn shown on it: G names
// the pace it switches to. Leaves light grey on black.
void showComputerTurnHint(bool withoutPauses);

}  // namespace tombi
