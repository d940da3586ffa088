/*
 * Maps the cell of a mouse click to a die, a score row or a step of the status view. Each function
 * first drops whatever is not a click, then compares row and column with the same layout helpers
 * the drawing code uses, so a moved column stays clickable.
 */
#include "drawing/pointer.h"

#include "drawing/dice_display.h"
#include "drawing/table_screen.h"
#include "state/game_state.h"

namespace tombi {
namespace {

// The dice's and the table's places: seam/screen_places.h.
constexpr int labelWidth = rowLabelWidth;
constexpr int cellWidth = 3;
constexpr int viewSwitchRow = 24;

bool isClick(KeyCode key) {
  return key.isMouse() && key.mouse == MouseAction::Click;
}

}  // namespace

int clickedDie(KeyCode key) {
  if (!isClick(key) || key.mouseRow < 1 || key.mouseRow > dieHeight) return 0;
  for (int die = 1; die <= diceCount; ++die) {
    const int first = dieColumn(die);
    // The range is half open: a die 14 wide starting at column 1 takes columns 1 to 14, not 15.
    if (key.mouseColumn >= first && key.mouseColumn < first + dieWidth) return die;
  }
  return 0;
}

int clickedTableRow(KeyCode key, int player) {
  if (!isClick(key)) return 0;
  for (int row = 1; row <= scoreRows; ++row) {
    if (key.mouseRow != tableRow(row)) continue;
    const int column = key.mouseColumn;
    const bool onLabel = column >= 1 && column <= labelWidth;
    const bool onCell = column >= cellColumn(player) && column < cellColumn(player) + cellWidth;
    // Only one score row can match the click's screen row, so the column settles the answer here.
    return onLabel || onCell ? row : 0;
  }
  return 0;
}

int clickedViewStep(KeyCode key) {
  if (!isClick(key) || key.mouseRow != viewSwitchRow) return 0;
  if (key.mouseColumn == 1) return -1;
  if (key.mouseColumn == 3) return +1;
  return 0;
}

}  // namespace tombi
