#include "rules/strategy.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <memory>

#include "rules/dice_combinatorics.h"

namespace tombi {
namespace {

// The values inside one turn for one set of empty rows. afterRoll[a][k]: the expected
// points still to come when the dice `k` are kept and the rest rolled with `a` re-rolls
// left after that roll; for the five-dice keeps it is the value of that fall itself.
struct TurnValues {
  std::array<double, fallCount> write{};  // the best row to write now, [fall]
  std::array<std::array<double, keepCount>, 2> afterRoll{};
};

// The expectation over the dice still to roll, one die at a time: keeping k and rolling
// the rest is worth the mean, over the six faces of one more die, of keeping k and it.
void averageOverRolls(const DiceCombinatorics& dice, std::array<double, keepCount>& values) {
  for (std::size_t keep = fallCount; keep < keepCount; ++keep) {
    double sum = 0;
    for (const KeepIndex more : dice.withFace[keep]) sum += values[more];
    values[keep] = sum * dieChance;
  }
}

// The value of `fall` when the player may still re-roll: the best of writing now and of
// every keep that leaves dice to roll.
double bestOfFall(const DiceCombinatorics& dice, const TurnValues& turn,
                  const std::array<double, keepCount>& after, std::size_t fall) {
  double best = turn.write[fall];
  for (std::size_t i = dice.subStart[fall]; i < dice.subStart[fall + 1]; ++i) {
    best = std::max(best, after[dice.subKeeps[i]]);
  }
  return best;
}

// Fills `turn` for `mask` (not 0) from the expected values of the smaller sets in `expected`.
void workOutTurn(const DiceCombinatorics& dice, const ExpectedTable& expected, unsigned mask,
                 TurnValues& turn) {
  // The empty rows, and what is still to come once each is written.
  std::array<std::size_t, scoreRows> rows{};
  std::array<double, scoreRows> rest{};
  std::size_t rowCount = 0;
  for (std::size_t row = 0; row < scoreRows; ++row) {
    const unsigned bit = 1U << row;
    if ((mask & bit) == 0) continue;
    rows[rowCount] = row;
    rest[rowCount++] = expected[mask & ~bit];
  }
  for (std::size_t fall = 0; fall < fallCount; ++fall) {
    double best = 0;
    for (std::size_t i = 0; i < rowCount; ++i) {
      best = std::max(best, dice.score[fall][rows[i]] + rest[i]);
    }
    turn.write[fall] = best;
  }

  auto& last = turn.afterRoll[0];
  std::copy(turn.write.begin(), turn.write.end(), last.begin());
  averageOverRolls(dice, last);
  auto& middle = turn.afterRoll[1];
  for (std::size_t fall = 0; fall < fallCount; ++fall) {
    middle[fall] = bestOfFall(dice, turn, last, fall);
  }
  averageOverRolls(dice, middle);
}

ExpectedTable makeExpectedTable(const DiceCombinatorics& dice) {
  ExpectedTable expected{};
  TurnValues turn;
  // A set's value needs only the sets with one row fewer, which are smaller numbers.
  for (unsigned mask = 1; mask <= allRowsEmpty; ++mask) {
    workOutTurn(dice, expected, mask, turn);
    double sum = 0;
    for (std::size_t fall = 0; fall < fallCount; ++fall) {
      sum += dice.chance[fall] * bestOfFall(dice, turn, turn.afterRoll[1], fall);
    }
    expected[mask] = sum;
  }
  return expected;
}

struct Strategy {
  const DiceCombinatorics& dice = diceCombinatorics();
  ExpectedTable expected = makeExpectedTable(dice);
  // The values inside a turn, worked out on the first turn with that set of empty rows and
  // kept: a game meets at most a hundred sets, the analysis of a long file all 1023 (9 MB).
  std::array<std::unique_ptr<TurnValues>, allRowsEmpty + 1> turns{};
};

Strategy& strategy() {
  static Strategy worked;
  return worked;
}

const TurnValues& turnFor(unsigned mask) {
  assert(mask != 0 && mask <= allRowsEmpty);
  Strategy& worked = strategy();
  std::unique_ptr<TurnValues>& turn = worked.turns[mask];
  if (!turn) {
    turn = std::make_unique<TurnValues>();
    workOutTurn(worked.dice, worked.expected, mask, *turn);
  }
  return *turn;
}

double writeValueOf(const Strategy& worked, std::size_t fall, int row, unsigned mask) {
  return worked.dice.score[fall][static_cast<std::size_t>(row - 1)] +
         worked.expected[mask & ~rowBit(row)];
}

// The first empty row, in row order, within the tolerance of `best`; 0 when none is.
int firstRowWithin(const Strategy& worked, std::size_t fall, unsigned mask, double best) {
  for (int row = 1; row <= scoreRows; ++row) {
    if ((mask & rowBit(row)) != 0 &&
        writeValueOf(worked, fall, row, mask) >= best - strategyTieTolerance) {
      return row;
    }
  }
  return 0;
}

// The values after the next roll for `rollsLeft` (1 or 2) re-rolls left now.
const std::array<double, keepCount>& afterNextRoll(const TurnValues& turn, int rollsLeft) {
  assert(rollsLeft == 1 || rollsLeft == 2);
  return turn.afterRoll[static_cast<std::size_t>(rollsLeft - 1)];
}

}  // namespace

void prepareStrategy() {
  strategy();
}

double expectedRemaining(unsigned emptyRowsMask) {
  assert(emptyRowsMask <= allRowsEmpty);
  return strategy().expected[emptyRowsMask];
}

TurnChoice bestChoice(const DiceValues& dice, int rollsLeft, unsigned emptyRowsMask) {
  assert(rollsLeft >= 0 && rollsLeft <= 2);
  const Strategy& worked = strategy();
  const TurnValues& turn = turnFor(emptyRowsMask);
  const std::size_t fall = keepIndex(worked.dice, countsOf(dice));
  const double best = rollsLeft == 0
                          ? turn.write[fall]
                          : bestOfFall(worked.dice, turn, afterNextRoll(turn, rollsLeft), fall);

  TurnChoice choice;
  if (const int row = firstRowWithin(worked, fall, emptyRowsMask, best); row != 0) {
    choice.write = true;
    choice.row = row;
    choice.value = writeValueOf(worked, fall, row, emptyRowsMask);
    return choice;
  }
  const auto& after = afterNextRoll(turn, rollsLeft);
  for (std::size_t i = worked.dice.subStart[fall]; i < worked.dice.subStart[fall + 1]; ++i) {
    const KeepIndex keep = worked.dice.subKeeps[i];
    if (after[keep] < best - strategyTieTolerance) continue;
    choice.value = after[keep];
    choice.hold = holdSlots(dice, worked.dice.counts[keep]);
    return choice;
  }
  assert(false && "the best value is one of the choices");
  return choice;
}

int bestRow(const DiceValues& dice, unsigned emptyRowsMask) {
  return bestChoice(dice, 0, emptyRowsMask).row;
}

double writeValue(const DiceValues& dice, int row, unsigned emptyRowsMask) {
  assert(row >= 1 && row <= scoreRows && (emptyRowsMask & rowBit(row)) != 0);
  const Strategy& worked = strategy();
  return writeValueOf(worked, keepIndex(worked.dice, countsOf(dice)), row, emptyRowsMask);
}

double rerollValue(const DiceValues& dice, const Array1<bool, diceCount>& hold, int rollsLeft,
                   unsigned emptyRowsMask) {
  FaceCounts kept{};
  for (int slot = 1; slot <= diceCount; ++slot) {
    if (hold[slot]) ++kept[faceIndex(dice[slot])];
  }
  return afterNextRoll(turnFor(emptyRowsMask), rollsLeft)[keepIndex(strategy().dice, kept)];
}

ExpectedTable workOutExpectedTable() {
  return makeExpectedTable(makeDiceCombinatorics());
}

}  // namespace tombi
