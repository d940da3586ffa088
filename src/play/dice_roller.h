// The dice roller: one roll of every die not held, with its animation, and the two
// cheating player names.
#pragma once

namespace tombi {

// 1 to n, each equally likely; every draw first mixes the time of day into the generator.
// `n` is 1 or more (an assert in a test build); randomInt(1) is always 1.
int randomInt(int n);

// Rolls the current player's dice whose state is ToRoll, animated over 41 to 80 passes: each
// pass gives every such die a new face, redraws it and shows the screen, then pauses for the
// platform's animation step. Held and Entry dice keep their values. The faces are bent for
// "VARAZS?" and "VARAZS!" (a strong cheater's target is chosen on the turn's first roll);
// any other name, or no player on turn, rolls fair dice. Afterwards the dice line goes to
// the history file when it is on, and the keys typed meanwhile are dropped, so none typed
// while the dice still moved counts. A history failure during a computer's roll goes up on
// row 25 at once. Leaves light grey on black, the cursor on the dice, when a die was rolled;
// otherwise the colours and the cursor are untouched. Never waits for a key.
void rollDice();

// Turns the pause between animation passes off (headless runs) or back on; on at start. The
// passes and their draws are the same either way, only the time between them differs.
void setRollPacing(bool on);

}  // namespace tombi
