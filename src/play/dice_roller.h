// The dice roller: one roll of every die not held, with its animation, and the two
// cheating player names.
#pragma once

namespace tombi {

// 1 to n, each equally likely; every draw first mixes the time of day into the generator.
int randomInt(int n);

// Rolls the current player's dice whose state is ToRoll, animated over 41 to 80 passes;
// bends them for "VARAZS?" and "VARAZS!", writes the dice line to the history file when
// it is on, and drops the keys typed meanwhile.
void rollDice();

// Turns the pause between animation passes off (headless runs) or back on.
void setRollPacing(bool on);

}  // namespace tombi
