/*
 * Runs one player's turn as a loop over keys: an opening roll, then holds and re-rolls on the
 * shared game.dice, until chooseRow has written a row or the game is broken off. The count of
 * re-rolls used lives in playTurn alone, so a trip to the row choice and back costs none. Nothing
 * is returned: playRounds learns of a broken-off game from game.gameInterrupted.
 */
#include "play/turn.h"

#include "drawing/dice_display.h"
#include "drawing/pointer.h"
#include "drawing/status_line.h"
#include "drawing/table_screen.h"
#include "help/help_viewer.h"
#include "history/history_log.h"
#include "play/computer_player.h"
#include "play/dice_roller.h"
#include "play/hint.h"
#include "play/history_notice.h"
#include "play/row_choice.h"
#include "screen/text_screen.h"
#include "state/game_state.h"
#include "text/cp437.h"

namespace tombi {
namespace {

constexpr int rerollsAllowed = 2;
constexpr int markerRow = 9;

// Red labels remind the player of the rows already written or given up.
void drawTurnLabels(int player) {
  for (int row = 1; row <= scoreRows; ++row) {
    drawRowLabel(row, rowEmpty(row, player) ? Plain : Closed);
  }
}

void drawPlainLabels() {
  for (int row = 1; row <= scoreRows; ++row) drawRowLabel(row, Plain);
}

void flipHold(int die) {
  // Any state other than Held turns into Held, so a second flip always ends at ToRoll.
  game.dice.state[die] = game.dice.state[die] == Held ? ToRoll : Held;
  drawDie(die);
}

// The die a digit key or a click on the die chooses, 0 for any other key.
int dieKey(KeyCode key) {
  if (key.isMouse()) return clickedDie(key);
  if (!key.present || key.character < '1' || key.character > '5') return 0;
  return key.character - '0';
}

bool isLetterI(KeyCode key) {
  return key.isCharacter('I') || key.isCharacter('i');
}

}  // namespace

void playTurn() {
  const int player = game.currentPlayer;
  startTurnKeys();
  logTurnStart();
  showTurnKeyLine(false);
  setColor(Colour::brown, Colour::black);
  writeAt(markerRow, cellColumn(player), "▄ ▄"_cp);
  drawTurnLabels(player);
  drawNameBox(player, true);
  for (int die = 1; die <= diceCount; ++die) game.dice.state[die] = ToRoll;
  rollDice();
  refreshStatusLine(Advice::shown);
  int selected = 1;
  int rerollsUsed = 0;
  dropKeysTypedAhead();

  for (;;) {
    drawDiceCursor(selected, true);
    const KeyCode key = nextTurnKey({.choosingRow = false,
                                     .diceCursor = selected,
                                     .rerollsLeft = rerollsAllowed - rerollsUsed});
    drawDiceCursor(selected, false);

    const int clickedRow = clickedTableRow(key, player);
    // A digit or a click moves the cursor to its die as well as flipping it, so a space pressed
    // next flips that same die back.
    if (const int die = dieKey(key)) {
      selected = die;
      flipHold(die);
    } else if (key == keyLeft) {
      selected = wrapStep(selected, -1, diceCount);
    } else if (key == keyRight) {
      selected = wrapStep(selected, +1, diceCount);
    } else if (key.isCharacter(' ')) {
      flipHold(selected);
    } else if (key == keyEnter) {
      ++rerollsUsed;
      // The right small die of the marker goes first, then the left one.
      setColor(Colour::lightGrey, Colour::black);
      // The offset is 2 for the first re-roll and 0 for the second, the two places where "▄ ▄" has
      // a block.
      writeAt(markerRow, cellColumn(player) + 4 - 2 * rerollsUsed, " ");
      rollDice();
      refreshStatusLine(Advice::shown);
    } else if (key == keyDown || key == keyTab || clickedRow != 0) {
      drawPlainLabels();
      // Going back sets every die to ToRoll, so earlier holds are lost while rerollsUsed stands. A
      // clicked row is where the bar starts.
      const bool wentBack = chooseRow(true, clickedRow != 0 ? clickedRow : 1);
      showTurnKeyLine(false);
      if (!wentBack) {
        drawNameBox(player, false);
        setColor(Colour::black, Colour::black);
        writeAt(markerRow, cellColumn(player), "   ");
        return;
      }
      drawTurnLabels(player);
    } else if (key == keyEsc) {
      setColor(Colour::red, Colour::yellow);
      writeAt(8, 38, "Vége?"_cp);
      if (isLetterI(waitKeyWithNotice())) {
        logInterrupted();
        clearKeyLine();
        game.gameInterrupted = true;
        return;
      }
      setColor(Colour::lightGrey, Colour::black);
      writeAt(8, 38, "     ");
    } else if (isRulesKey(key)) {
      showHelp();
    } else if (isHintKey(key)) {
      showHint();
    } else {
      switchStatusView(key);
    }

    // Only Enter can make this true. With false chooseRow ignores Tab and Esc, so it returns only
    // once a row is written and its result needs no test. Both marker blocks are already blank by
    // now.
    if (rerollsUsed == rerollsAllowed) {
      // The third roll leaves nothing to decide but the row.
      drawPlainLabels();
      chooseRow(false);
      drawNameBox(player, false);
      return;
    }
  }
}

}  // namespace tombi
