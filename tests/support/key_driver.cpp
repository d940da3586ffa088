/*
 * Plays a run of arbitrary bytes as key presses through the whole program and reports the first
 * rule of the game state or screen that breaks. `playKeyBytes` turns the bytes into keys, queues
 * them on the scripted platform and runs the program until the keys or the program end. At every
 * wait for a key the platform calls `watch`, which stores the first answer of `brokenInvariant`
 * that is not empty. An empty result means that no check failed.
 */
#include "support/key_driver.h"

#include <algorithm>
#include <array>
#include <vector>

#include "drawing/dice_display.h"
#include "drawing/table_screen.h"
#include "history/history_log.h"
#include "play/computer_player.h"
#include "play/dice_roller.h"
#include "rules/scoring.h"
#include "screen/text_screen.h"
#include "shell/main_loop.h"
#include "state/game_state.h"
#include "support/fake_platform.h"

namespace tombi::test {
namespace {

// A byte picks its key by position, so moving an entry changes what a stored byte sequence plays.
// Enter stands here twice and so comes up twice as often as the others.
constexpr std::array<KeyCode, 48> gameKeys{
    keyUp,
    keyDown,
    keyLeft,
    keyRight,
    keyEnter,
    KeyCode::plain(' '),
    keyTab,
    keyEsc,
    keyF1,
    keyPgUp,
    keyPgDn,
    keyHome,
    keyEnd,
    keyBackspace,
    keyDel,
    keyIns,
    keyUnmapped,
    keyFunction(2),
    keyFunction(12),
    KeyCode::plain('1'),
    KeyCode::plain('2'),
    KeyCode::plain('3'),
    KeyCode::plain('4'),
    KeyCode::plain('5'),
    KeyCode::plain('6'),
    KeyCode::plain('T'),
    KeyCode::plain('k'),
    KeyCode::plain('N'),
    KeyCode::plain('o'),
    KeyCode::plain('i'),
    KeyCode::plain('I'),
    KeyCode::plain('<'),
    KeyCode::plain('>'),
    KeyCode::plain(','),
    KeyCode::plain('.'),
    KeyCode::plain('V'),
    KeyCode::plain('A'),
    KeyCode::plain('R'),
    KeyCode::plain('Z'),
    KeyCode::plain('S'),
    KeyCode::plain('!'),
    KeyCode::plain('?'),
    KeyCode::plain('{'),
    KeyCode::plain('^'),
    KeyCode::plain(0xA2),
    KeyCode::plain(1),
    KeyCode::plain(127),
    keyEnter,
};

// The wait hook is a plain function pointer and can carry no data, so the finding passes through
// this variable.
std::string brokenSoFar;

void watch() {
  // Keeps the earliest finding; later ones may be mere consequences of it.
  if (brokenSoFar.empty()) brokenSoFar = brokenInvariant();
}

bool within(int value, int low, int high) {
  return value >= low && value <= high;
}

bool validScore(int row, int value) {
  // -1 is a cell not yet written, 0 a row given up or scored as nothing; both fit any row.
  if (value == -1 || value == 0) return true;
  // The first six rows take multiples of their own number, for five dice at most: row 4 accepts 20
  // but neither 18 nor 24.
  if (row <= 6) return value % row == 0 && value <= 5 * row;
  // The remaining rows are all or nothing.
  return value == rowTable[row].maximum;
}

// The highest total a player can reach: every row at its maximum.
int highestTotal() {
  int total = 0;
  for (int row = 1; row <= scoreRows; ++row) total += rowTable[row].maximum;
  return total;
}

bool hasColours(int row, int column, int foreground, int background) {
  const Cell cell = cellAt(row, column);
  return cell.foreground == foreground && cell.background == background;
}

// The marks that single out one thing on the screen: the menu item, the name on turn, the
// row under the bar, the die under the cursor. Whatever screen is up, none shows twice.
std::string brokenSelection() {
  int menuItems = 0;
  // Each match adds 1; the five items are tested on rows 10, 12, 14, 16 and 18.
  for (int item = 0; item < 5; ++item) menuItems += hasColours(10 + 2 * item, 30, 12, 1);
  if (menuItems > 1) return "more than one menu item selected";
  // Two cells six columns apart must both match, so a single cell in these colours is not taken
  // for a box.
  int nameBoxes = 0;
  for (int slot = 1; slot <= playerSlots; ++slot) {
    nameBoxes +=
        hasColours(10, nameBoxColumn(slot), 8, 2) && hasColours(10, nameBoxColumn(slot) + 6, 8, 2);
  }
  if (nameBoxes > 1) return "more than one player on turn";
  int rowBars = 0;
  for (int row = 1; row <= totalRow; ++row) {
    rowBars += hasColours(tableRow(row), 1, 14, 7) && hasColours(tableRow(row), 10, 14, 7);
  }
  if (rowBars > 1) return "more than one row under the bar";
  int diceCursors = 0;
  for (int die = 1; die <= diceCount; ++die) {
    // All 14 cells over the die must carry the mark; one that differs rules the die out.
    bool bar = true;
    for (int column = dieColumn(die); column < dieColumn(die) + 14; ++column) {
      bar = bar && charAt(8, column) == 220 && hasColours(8, column, 7, 0);
    }
    diceCursors += bar;
  }
  if (diceCursors > 1) return "more than one die under the cursor";
  return {};
}

}  // namespace

KeyCode keyForByte(std::uint8_t byte) {
  // With 48 keys, bytes 0 to 191 go round the table four times: 5, 53, 101 and 149 all give the
  // space. Bytes from 192 up become plain characters of that code. A table of 64 entries would
  // leave no byte for those.
  if (byte < 4 * gameKeys.size()) return gameKeys[byte % gameKeys.size()];
  return KeyCode::plain(byte);
}

// Gives the first broken rule as text, or an empty string when all hold. It runs at every wait, so
// each rule must hold on any screen and between games, not just during a turn.
std::string brokenInvariant() {
  if (!within(game.playerCount, 0, 10)) return "playerCount out of range";
  if (!within(game.statusView, 1, statusViewCount)) return "statusView out of range";
  if (!within(game.bannerPhase, 0, 12)) return "bannerPhase out of range";
  if (!within(game.roundNumber, 0, 11)) return "roundNumber out of range";
  if (!within(game.currentPlayer, 0, 11)) return "currentPlayer out of range";
  if (!within(game.cheatTarget, 0, 10)) return "cheatTarget out of range";
  // Stricter than the range above while a round is being played. With no players the upper bound
  // is still 1, so player 1 passes.
  if (within(game.roundNumber, 1, roundCount) &&
      !within(game.currentPlayer, 1, std::max<int>(game.playerCount, 1)))
    return "the player on turn is not in the game";
  for (int die = 1; die <= diceCount; ++die) {
    if (!within(game.dice.value[die], 0, 6)) return "die value out of range";
    if (!within(game.dice.savedValues[die], 0, 6)) return "saved die value out of range";
    // Compares against the first and last state, so a new state has to lie between these two in
    // the enum.
    if (!within(game.dice.state[die], ToRoll, Entry)) return "die state out of range";
  }
  for (int slot = 1; slot <= playerSlots; ++slot) {
    if (game.playerNames[slot].size() > 255) return "a name longer than 255 characters";
    for (int round = 1; round <= roundCount; ++round) {
      if (!within(game.roundTotals[round][slot], 0, highestTotal()))
        return "round total out of range";
    }
  }
  for (int slot = 1; slot <= playerSlots; ++slot) {
    int sum = 0;
    // Kept apart from the sum, because a written 0 leaves the sum unchanged but still means the
    // sheet is in use.
    bool written = false;
    for (int row = 1; row <= scoreRows; ++row) {
      const int value = game.scoreSheet[row][slot];
      if (!validScore(row, value)) return "impossible score in the sheet";
      if (value >= 0) {
        sum += value;
        written = true;
      }
    }
    const int total = game.scoreSheet[totalRow][slot];
    // A total of -1 demands that no row is written; any other total must equal the sum. Rows of 3
    // and 0 need a total of 3, and an untouched sheet may show either -1 or 0.
    if (total == -1 ? written : total != sum) return "total is not the sum of its rows";
    if (slot > game.playerCount && game.roundNumber > 0 && total != -1)
      return "a slot without a player has a total";
  }
  if (!within(cursorRow(), 1, screenRows) || !within(cursorColumn(), 1, screenColumns))
    return "cursor off the screen";
  if (!within(currentForeground(), 0, 15) || !within(currentBackground(), 0, 15))
    return "current colour out of range";
  for (const auto& line : screenGrid()) {
    for (const Cell& cell : line) {
      if (cell.foreground > 15 || cell.background > 15) return "colour out of range";
    }
  }
  // Comes last, so a state out of range is reported before its effects on the screen.
  return brokenSelection();
}

std::string playKeyBytes(const std::uint8_t* data, std::size_t size) {
  // First, because it also clears the key queue and the wait hook that are set further down.
  fake::reset();
  game.logEnabled = false;
  logGameEnd();  // the history module outlives a run: its file let go, its message dropped
  takeHistoryFailure();
  resetScreen();
  std::vector<KeyCode> keys;
  keys.reserve(size);
  for (std::size_t i = 0; i < size; ++i) keys.push_back(keyForByte(data[i]));
  fake::pressKeys(keys);
  brokenSoFar.clear();
  // Installed after the old finding is cleared, so nothing from an earlier run can be returned.
  fake::onEveryWait(watch);
  setRollPacing(false);
  setComputerPacing(false);
  // Running out of keys and ending the program are both normal ends; any other exception passes on
  // to the caller.
  try {
    runProgram();
  } catch (const fake::KeysExhausted&) {
  } catch (const fake::ProgramExit&) {
  }
  fake::onEveryWait(nullptr);
  // One more check for what happened after the last wait; it does not replace an earlier finding.
  watch();
  // A run can end in the middle of a game: close its history file, as the next run starts
  // a program of its own.
  game.logEnabled = false;
  logGameEnd();
  return brokenSoFar;
}

}  // namespace tombi::test
