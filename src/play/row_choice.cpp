#include "play/row_choice.h"

#include "drawing/dice_display.h"
#include "drawing/pointer.h"
#include "drawing/status_line.h"
#include "drawing/table_screen.h"
#include "help/help_viewer.h"
#include "history/history_log.h"
#include "play/computer_player.h"
#include "play/hint.h"
#include "rules/scoring.h"
#include "state/game_state.h"

namespace tombi {
namespace {

void setAllDice(DieState state) {
  for (int die = 1; die <= diceCount; ++die) {
    game.dice.state[die] = state;
    drawDie(die);
  }
}

// The row a hotkey jumps to, letters in either case; 0 for any other key.
int hotkeyRow(KeyCode key) {
  if (!key.present || key.character == 0) return 0;
  char c = static_cast<char>(key.character);
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  for (int row = 1; row <= scoreRows; ++row) {
    if (rowTable[row].hotkey == c) return row;
  }
  return 0;
}

// The key a mouse event stands for: a click on the row under the bar writes it as Enter
// does, a click on another row moves the bar there as its hotkey does, the wheel moves it.
KeyCode pointerAsKey(KeyCode key, int row, int player) {
  const int clicked = clickedTableRow(key, player);
  if (clicked == row) return keyEnter;
  if (clicked != 0) return KeyCode::plain(static_cast<std::uint8_t>(rowTable[clicked].hotkey));
  if (key.mouse == MouseAction::WheelUp) return keyUp;
  if (key.mouse == MouseAction::WheelDown) return keyDown;
  return key;
}

}  // namespace

bool chooseRow(bool returnAllowed, int startRow) {
  const int player = game.currentPlayer;
  showTurnKeyLine(true);
  setAllDice(Entry);
  refreshStatusLine(Advice::shown);
  int row = startRow;
  dropKeysTypedAhead();
  for (;;) {
    drawRowBar(row, player, true);
    KeyCode key = nextTurnKey(
        {.choosingRow = true, .rerollsLeft = 0, .barRow = row, .returnAllowed = returnAllowed});
    drawRowBar(row, player, false);
    if (key.isMouse()) key = pointerAsKey(key, row, player);
    if (const int hotRow = hotkeyRow(key)) {
      row = hotRow;
      continue;
    }
    if (key == keyUp) {
      row = wrapStep(row, -1, scoreRows);
    } else if (key == keyDown) {
      row = wrapStep(row, +1, scoreRows);
    } else if (key == keyEnter || key.isCharacter(' ')) {
      // A written row cannot be written again; the key is simply ignored there.
      if (!rowEmpty(row, player)) continue;
      const WrittenRow written = writeRow(game.scoreSheet, row, player, game.dice.value);
      drawScoreCell(row, player, false);
      drawScoreCell(totalRow, player, false);
      logEntry(written);
      return false;
    } else if (key == keyTab || key == keyEsc) {
      if (!returnAllowed) continue;
      setAllDice(ToRoll);
      return true;
    } else if (isRulesKey(key)) {
      showHelp();
    } else if (isHintKey(key)) {
      showHint();
    } else {
      switchStatusView(key);
    }
  }
}

}  // namespace tombi
