/*
 * Builds a one-line tip for the person on turn from the strategy's best choice and shows it on row
 * 25 over what stood there. The turn's key loop in computer_player.cpp notes the position before
 * it waits for a key and takes the tip down once the key has come. That order matters, because
 * showHint reads the noted position rather than being given one. The row's former cells, the noted
 * position and the re-rolls left are kept here between calls.
 */
#include "play/hint.h"

#include "drawing/table_screen.h"
#include "rules/strategy.h"
#include "screen/text_screen.h"
#include "state/game_state.h"
#include "text/cp437.h"
#include "text/decimal_number.h"

namespace tombi {
namespace {

constexpr int hintRow = 25;
constexpr KeyCode keyF3 = keyFunction(3);

// Row 25 as it stood before the hint, while the hint is shown.
struct ShownHint {
  bool shown = false;
  RowCells cells;
};
ShownHint shownHint;
TurnPosition hintPosition;
int rerollsWhenLeavingTheDice = 0;

// The cursor and the colours in force, put back after drawing on row 25.
class KeepCursor {
 public:
  KeepCursor()
      : row_(cursorRow()),
        column_(cursorColumn()),
        foreground_(currentForeground()),
        background_(currentBackground()) {}
  ~KeepCursor() {
    setColor(foreground_, background_);
    moveCursor(row_, column_);
  }
  KeepCursor(const KeepCursor&) = delete;
  KeepCursor& operator=(const KeepCursor&) = delete;

 private:
  int row_, column_, foreground_, background_;
};

std::string rowLabel(int row) {
  const std::string_view label = rowTable[row].label;
  const std::size_t first = label.find_first_not_of(' ');
  return std::string(label.substr(first, label.find_last_not_of(' ') - first + 1));
}

void appendFace(std::string& faces, int face) {
  if (!faces.empty()) faces += ' ';
  faces += static_cast<char>('0' + face);
}

}  // namespace

bool isHintKey(KeyCode key) {
  return key.isCharacter('?') || key == keyF3;
}

std::string hintText(const HintPosition& position, unsigned emptyRows, int total) {
  const DiceValues& dice = position.dice;
  const TurnChoice choice = bestChoice(dice, position.rollsLeft, emptyRows);
  std::string text = "Tipp: ";
  if (position.onTable && !choice.write) text += "vissza (Tab), ";
  if (!position.onTable && choice.write) text += "Tab, majd ";
  if (choice.write) {
    text += rowScore(choice.row, dice) > 0 ? "írd be: "_cp : "add fel: ";
    text += rowLabel(choice.row);
  } else {
    // The held dice beyond those of each face the move keeps are the ones to let go.
    int keptOfFace[7] = {};
    // Counting by face, not by slot, keeps equal dice interchangeable. With 3 3 5 5 6, slots 1 and
    // 3 held and a choice that holds only slot 2, the held 3 uses up the one 3 to keep, so only
    // the 5 is named for release.
    for (int slot = 1; slot <= diceCount; ++slot) keptOfFace[dice[slot]] += choice.hold[slot];
    std::string released, kept;
    for (int slot = 1; slot <= diceCount; ++slot) {
      if (choice.hold[slot]) appendFace(kept, dice[slot]);
      if (!position.held[slot]) continue;
      if (keptOfFace[dice[slot]] > 0) {
        --keptOfFace[dice[slot]];
      } else {
        appendFace(released, dice[slot]);
      }
    }
    if (!released.empty()) text += "engedd el: " + released + ", ";
    text += kept.empty() ? std::string("dobd újra mind az ötöt"_cp)
                         : "tartsd meg: " + kept + std::string(", dobj újra"_cp);
  }
  return text + std::string("; várható végösszeg "_cp) + hungarianDecimal(total + choice.value, 1);
}

void noteHintPosition(const TurnPosition& position) {
  // The row choice leaves this count alone, so a tip asked for at the table still knows how many
  // re-rolls going back would give.
  if (!position.choosingRow) rerollsWhenLeavingTheDice = position.rerollsLeft;
  hintPosition = position;
}

void showHint() {
  const int player = game.currentPlayer;
  const bool onTable = hintPosition.choosingRow;
  const int rollsLeft = !onTable                     ? hintPosition.rerollsLeft
                        : hintPosition.returnAllowed ? rerollsWhenLeavingTheDice
                                                     : 0;
  const KeepCursor kept;
  // Saved only when no hint is up; otherwise a second hint would save the first one's text and the
  // key line would be lost.
  if (!shownHint.shown) shownHint = {true, saveRow(hintRow)};
  HintPosition position{.dice = game.dice.value, .rollsLeft = rollsLeft, .onTable = onTable};
  for (int slot = 1; slot <= diceCount && !onTable; ++slot) {
    position.held[slot] = game.dice.state[slot] == Held;
  }
  const std::string text =
      hintText(position, emptyRows(game.scoreSheet, player), game.scoreSheet[totalRow][player]);
  clearKeyLine();
  setColor(Colour::green, Colour::black);
  // The first five characters are "Tipp:", which alone are green.
  writeAt(hintRow, 1, text.substr(0, 5));
  setColor(Colour::lightGrey, Colour::black);
  writeText(text.substr(5));
}

void forgetHint() {
  // Unlike takeHintDown, this puts nothing back: the saved cells belong to the turn before and
  // must not overwrite the new turn's row.
  shownHint.shown = false;
}

void takeHintDown() {
  if (!shownHint.shown) return;
  const KeepCursor kept;
  restoreRow(hintRow, shownHint.cells);
  shownHint.shown = false;
}

}  // namespace tombi
