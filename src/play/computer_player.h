// A computer at the keyboard: in a computer slot's turn the program presses the keys a
// person would, a move every 0.13 s, so the people can watch it play its best.
//
// The moves come from the strategy (rules/strategy.h), or for the weaker levels from
// rules/weaker_play.h, one choice a roll: the dice cursor walks to each die
// to hold or release and Space flips it, Enter re-rolls, Tab goes to the table, the bar
// walks row by row the shorter way round to the row to write (down when both ways are
// equally long), and Enter writes it. Meanwhile the people's Esc, F1 (or S) and view keys
// act as in their own turns; Space plays the rest of the turn without the pauses, and G
// switches the computers to playing without them for the rest of the game and the games
// after it (and back): then only the bar stops a moment on the row about to be written.
// Every other key is dropped. For a person's slot the keys are the person's own.
#pragma once

#include "screen/keys.h"

namespace tombi {

// Where the turn stands, which is all a move depends on. Named where it is made:
// nextTurnKey({.choosingRow = true, .barRow = row, .returnAllowed = returnAllowed}).
struct TurnPosition {
  bool choosingRow = false;   // the row bar is on the table
  int diceCursor = 1;         // the die the cursor stands under, in the dice phase
  int rerollsLeft = 2;        // re-rolls still allowed
  int barRow = 1;             // the row under the bar, in the row choice
  bool returnAllowed = true;  // the row choice may still go back to the dice
};

// Called when a turn begins: the last turn's plan and its hurry are forgotten.
void startTurnKeys();

// The next key for the turn at `position`: the current player's own for a person, the
// computer's next move (or a person's Esc, F1 or view key) for a computer.
KeyCode nextTurnKey(const TurnPosition& position);

// Whether a computer plays the current turn.
bool computerAtTheKeyboard();
// Whether the current computer's turn goes without pauses: hurried with Space, or the
// computers switched to playing without them with G.
bool computerHurried();
// Row 25 for the turn: a person's keys of the dice phase or of the row choice, or, in a
// computer's turn, the keys the people have then.
void showTurnKeyLine(bool choosingRow);
// The keys typed ahead where a turn, a roll or the row choice begins: a person's are dropped,
// as every key wait of the game drops them; in a computer's turn they are the people's keys
// to it and are heard as in its pauses (Space hurries, Esc asks to end the game, F1 and the
// view keys wait for the turn's next move), so none pressed during its roll is lost.
void dropKeysTypedAhead();

// The pause between a computer's moves; off in headless runs.
void setComputerPacing(bool on);

// Restarts the weaker players' own random source (a fresh one each run otherwise), so that
// a test can replay their choices. The dice never draw from it.
void seedWeakerPlayers(unsigned seed);

}  // namespace tombi
