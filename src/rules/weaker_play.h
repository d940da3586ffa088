// How the weaker computer players choose: like people of middling skill or like beginners,
// who see roughly what each choice is worth and now and then take a worse one.
//
// Every choice a person could make for the roll is weighed: each empty row to write, and
// each set of dice to keep and re-roll the others (never all five: re-rolling nothing
// wastes the roll). A choice that costs `cost` expected points against the best is taken
// with a weight of exp(-cost / care); choices costing more than `limit` points are never
// taken, so a weaker player never gives up a tombi on the table or throws away a finished
// straight. The lower the care, the rarer the mistakes: small slips (keeping the wrong
// dice, writing the points into a neighbouring row) are common, big ones rare.
#pragma once

#include "rules/strategy.h"
#include "state/game_state.h"

namespace tombi {

struct PlayerSkill {
  double care;   // the cost, in points, at which a mistake is e^-1 as likely as the best
  double limit;  // no choice costing more is ever taken
};

// The skill of each level; the best level never errs.
PlayerSkill skillOf(ComputerLevel level);

// The choice of a player of `level` for `dice` with `rollsLeft` re-rolls left, of the rows
// in `emptyRowsMask` (not 0); `uniform` (0 <= uniform < 1) is the one random draw the choice
// takes. The best level, and any level at a uniform draw the best choice's weight covers,
// takes the strategy's own choice. With no re-roll left it is always writing.
TurnChoice weakerChoice(const DiceValues& dice, int rollsLeft, unsigned emptyRowsMask,
                        ComputerLevel level, double uniform);

}  // namespace tombi
