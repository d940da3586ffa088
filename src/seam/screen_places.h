// Where the game's screens put what a player reads: the menu's items, the player list's
// slots, the dice and their pips, the table's rows, name boxes and cells. The drawing, the
// menu and the player list draw by them, and the browser's page reads its screen by them
// (web_platform.cpp hands them over as the game opens), so the two never drift apart.
#pragma once

namespace tombi {

// The menu: item `item` (1 to 5) on row 2 item + 8, in the 20 columns from column 30.
inline constexpr int menuItems = 5;
inline constexpr int menuItemColumn = 30;
inline constexpr int menuItemWidth = 20;
constexpr int menuItemRow(int item) {
  return 2 * item + 8;
}

// The player list: slot `slot` (1 to 10) on row slot + 8 from column 30, its name in the seven
// columns from 43, a computer's mark from column 50; the list's keys on row 20.
inline constexpr int slotLineColumn = 30;
inline constexpr int slotNameColumn = 43;
inline constexpr int slotMarkColumn = 50;
inline constexpr int playerKeysRow = 20;
constexpr int slotRow(int slot) {
  return slot + 8;
}

// The five dice: die `die`'s 14 × 7 block on rows 1 to 7 from column 16 die − 15.
inline constexpr int diceShown = 5;
inline constexpr int dieWidth = 14;
inline constexpr int dieHeight = 7;
constexpr int dieColumn(int die) {
  return 16 * die - 15;
}
// A pip is two blank cells: its row in the block and its column from the block's first.
struct PipPlace {
  int row;
  int offset;
};
// The middle pip of an odd value, and the pairs that 2, 4 and 6 add.
inline constexpr PipPlace middlePip{4, 6};
inline constexpr PipPlace pipPairs[3][2] = {{{6, 2}, {2, 10}}, {{2, 2}, {6, 10}}, {{2, 6}, {6, 6}}};

// The table: the name boxes (seven columns) on row 10; score row `row` (1 to 10) on screen row
// row + 10, the total (row 11) on row 22, the places on row 23; the row labels in columns 1 to
// 10.
inline constexpr int tableScoreRows = 10;
inline constexpr int nameBoxRow = 10;
inline constexpr int nameBoxWidth = 7;
inline constexpr int placeRow = 23;
inline constexpr int rowLabelWidth = 10;
constexpr int tableRow(int row) {
  return row <= 10 ? row + 10 : 22;
}
// The first columns of a slot's three-column cell and of its name box: slot 1 at columns 13
// and 11, slot 10 at 76 and 74.
constexpr int cellColumn(int slot) {
  return 7 * slot + 6;
}
constexpr int nameBoxColumn(int slot) {
  return 7 * slot + 4;
}

}  // namespace tombi
