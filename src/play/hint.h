// The hint on request: '?' or F3 in a person's dice phase or row choice shows on row 25,
// in the key line's colours, the best move from here and the expected final total under
// the best play, until the next key. It moves nothing and presses nothing, and the history
// does not record it.
#pragma once

#include <string>

#include "play/computer_player.h"
#include "rules/scoring.h"
#include "screen/keys.h"

namespace tombi {

// '?' or F3.
bool isHintKey(KeyCode key);

// The dice and where the turn stands, for the hint.
struct HintPosition {
  DiceValues dice{};
  // The dice held in the dice phase; none in the row choice, whose way back holds none.
  Array1<bool, diceCount> held{};
  int rollsLeft = 0;
  bool onTable = false;  // the row choice
};

// The hint's text in code page 437, without mark-up, for a player whose total is `total`,
// of the rows in `emptyRows` (not 0). The keys that carry the move out come first: "Tipp:
// engedd el: 2, tartsd meg: 6 6 6, dobj újra; várható végösszeg 152,4" (the held dice
// that should roll, then the dice to keep, each in slot order), "Tipp: Tab, majd írd be:
// teliház; ..." from the dice phase, "Tipp: írd be: teliház; ..." in the row choice, where
// a re-roll begins "vissza (Tab), ". Every hint fits row 25.
std::string hintText(const HintPosition& position, unsigned emptyRows, int total);

// Where the person's turn stands at each key it waits for: the hint is for that position
// (in the row choice, the re-rolls left when the dice were left, if the way back is open).
void noteHintPosition(const TurnPosition& position);

// Shows the current player's hint on row 25 until `takeHintDown`; the cursor and the
// colours in force stay as they were.
void showHint();

// Gives row 25 back as it was before the hint, if one is shown; the turn's next key calls it.
void takeHintDown();

// A new turn draws its own row 25: a hint left from a turn that ended without another key
// is not given back.
void forgetHint();

}  // namespace tombi
