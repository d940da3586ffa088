// The play screen: name boxes, the score table with its labels and cells, the view hint on
// row 24 and the key line on row 25.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tombi {

enum RowLabelState { Plain = 0, Selected = 1, Closed = 2 };

// Score row r on screen row r + 10; the total (row 11) on screen row 22.
constexpr int tableRow(int row) {
  return row <= 10 ? row + 10 : 22;
}
// The first columns of a slot's three-column cell and of its seven-column name box.
constexpr int cellColumn(int slot) {
  return 7 * slot + 6;
}
constexpr int nameBoxColumn(int slot) {
  return 7 * slot + 4;
}

// Rows 10 to 22 and 24 for maxPlayers columns, and the status line when there are more than one.
void drawTableScreen();
void drawRowLabel(int row, RowLabelState state);
void drawScoreCell(int row, int slot, bool highlighted);
// The row choice's bar over `row` of `slot`'s column, shown or taken away. On an empty row
// it offers what the dice would give there (rowPotential), black on light grey, blank when
// writing it would give the row up; on a written row it shows the score highlighted. The
// row's label is Selected while the bar is on it and Plain again when it leaves.
void drawRowBar(int row, int slot, bool shown);
void drawNameBox(int slot, bool current);
// A name is stored whole; its box and its line in the player list show its first seven
// characters, blank-padded.
std::string nameField(const std::string& name);
// Row 25 blanked in green on black, which stays set.
void clearKeyLine();
// Prints a text with the key-line mark-up from row 25, column 1: "{" green, "}" light grey,
// "<" ">" "^" "!" the arrows ← → ↑ ↓.
void showKeyLine(std::string_view text);
// The same from `row`, `column`; whatever would pass column 80 is dropped, but the colour
// switches further on still take effect.
void showKeyText(int row, int column, std::string_view text);
void showDiceHint();
void showRowChoiceHint();

}  // namespace tombi
