#include "rules/strategy.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <utility>
#include <vector>

namespace tombi {
namespace {

// The order of the dice does not matter to the rows, so the maths works on multisets of
// faces: the 252 ways five dice can fall, and the 462 sets of dice a player can keep (0 to
// 5 of them, the 252 falls among them).
constexpr std::size_t faceCount = 6;
constexpr std::size_t outcomeCount = 252;
constexpr std::size_t keepCount = 462;
constexpr double dieChance = 1.0 / faceCount;

using FaceCounts = std::array<std::uint8_t, faceCount>;  // [face - 1]
using KeepIndex = std::uint16_t;

// A set of dice by one number: the count of face f in base-6 digit f - 1.
std::uint16_t keyOf(const FaceCounts& counts) {
  std::size_t key = 0;
  for (std::size_t f = faceCount; f >= 1; --f) key = key * faceCount + counts[f - 1];
  return static_cast<std::uint16_t>(key);
}

// Everything about the dice that does not depend on the score sheet.
struct DiceMaths {
  // The keeps, five dice first and then fewer and fewer, each size in the tie order of
  // the header (faces from the highest down, higher first). Indexes 0 to 251 are the
  // falls of all five dice; the last index is keeping nothing.
  std::array<FaceCounts, keepCount> counts{};
  std::array<std::array<KeepIndex, faceCount>, keepCount> withFace{};  // one die more
  std::array<std::pair<std::uint16_t, KeepIndex>, keepCount> byKey{};  // sorted by key
  std::array<double, outcomeCount> chance{};  // of a fall when all five dice roll
  std::array<std::array<std::int16_t, scoreRows>, outcomeCount> score{};  // [fall][row - 1]
  // The keeps that leave at least one die of a fall to roll, in the tie order:
  // subKeeps[subStart[o]] up to subKeeps[subStart[o + 1]].
  std::array<std::size_t, outcomeCount + 1> subStart{};
  std::vector<KeepIndex> subKeeps;
};

std::size_t keepIndex(const DiceMaths& m, const FaceCounts& counts) {
  const std::uint16_t key = keyOf(counts);
  const auto* it =
      std::lower_bound(m.byKey.begin(), m.byKey.end(), key,
                       [](const auto& entry, std::uint16_t k) { return entry.first < k; });
  assert(it != m.byKey.end() && it->first == key);
  return it->second;
}

// Appends, in the tie order, every set of `size` dice with no face above `top` after the
// faces already in `counts`.
void listKeeps(DiceMaths& m, std::size_t& next, int size, std::size_t top, FaceCounts& counts) {
  if (size == 0) {
    m.counts[next++] = counts;
    return;
  }
  for (std::size_t f = top; f >= 1; --f) {
    ++counts[f - 1];
    listKeeps(m, next, size - 1, f, counts);
    --counts[f - 1];
  }
}

DiceValues valuesOf(const FaceCounts& counts) {
  DiceValues values;
  int slot = 1;
  for (std::size_t f = 1; f <= faceCount; ++f) {
    for (int n = 0; n < counts[f - 1]; ++n) values[slot++] = static_cast<std::int16_t>(f);
  }
  return values;
}

DiceMaths makeDiceMaths() {
  DiceMaths m;
  std::size_t next = 0;
  for (int size = diceCount; size >= 0; --size) {
    FaceCounts none{};
    listKeeps(m, next, size, faceCount, none);
  }
  assert(next == keepCount);
  for (std::size_t k = 0; k < keepCount; ++k) {
    m.byKey[k] = {keyOf(m.counts[k]), static_cast<KeepIndex>(k)};
  }
  std::sort(m.byKey.begin(), m.byKey.end());

  for (std::size_t k = outcomeCount; k < keepCount; ++k) {
    for (std::size_t f = 1; f <= faceCount; ++f) {
      FaceCounts more = m.counts[k];
      ++more[f - 1];
      m.withFace[k][f - 1] = static_cast<KeepIndex>(keepIndex(m, more));
    }
  }

  double orderings = 1;  // 5!
  for (int n = 2; n <= diceCount; ++n) orderings *= n;
  double allRolls = 1;  // 6^5
  for (int n = 1; n <= diceCount; ++n) allRolls *= faceCount;
  for (std::size_t o = 0; o < outcomeCount; ++o) {
    const FaceCounts& c = m.counts[o];
    double ways = orderings;
    for (const std::uint8_t n : c) {
      for (int i = 2; i <= n; ++i) ways /= i;
    }
    m.chance[o] = ways / allRolls;

    const DiceValues values = valuesOf(c);
    for (int row = 1; row <= scoreRows; ++row) {
      m.score[o][static_cast<std::size_t>(row - 1)] = rowScore(row, values);
    }

    // Every smaller set of the same dice: each face kept 0 up to its count times.
    m.subStart[o] = m.subKeeps.size();
    FaceCounts sub{};
    while (true) {
      if (sub != c) m.subKeeps.push_back(static_cast<KeepIndex>(keepIndex(m, sub)));
      std::size_t f = 0;
      while (f < sub.size() && sub[f] == c[f]) sub[f++] = 0;
      if (f == sub.size()) break;
      ++sub[f];
    }
    std::sort(m.subKeeps.begin() + static_cast<std::ptrdiff_t>(m.subStart[o]), m.subKeeps.end());
  }
  m.subStart[outcomeCount] = m.subKeeps.size();
  return m;
}

// The values inside one turn for one set of empty rows. afterRoll[a][k]: the expected
// points still to come when the dice `k` are kept and the rest rolled with `a` re-rolls
// left after that roll; for the five-dice keeps it is the value of that fall itself.
struct TurnValues {
  unsigned mask = 0;                         // 0: nothing worked out yet
  std::array<double, outcomeCount> write{};  // the best row to write now, [fall]
  std::array<std::array<double, keepCount>, 2> afterRoll{};
};

// The expectation over the dice still to roll, one die at a time: keeping k and rolling
// the rest is worth the mean, over the six faces of one more die, of keeping k and it.
void averageOverRolls(const DiceMaths& m, std::array<double, keepCount>& values) {
  for (std::size_t k = outcomeCount; k < keepCount; ++k) {
    double sum = 0;
    for (const KeepIndex more : m.withFace[k]) sum += values[more];
    values[k] = sum * dieChance;
  }
}

// The value of fall o when the player may still re-roll: the best of writing now and of
// every keep that leaves dice to roll.
double bestOfFall(const DiceMaths& m, const TurnValues& t,
                  const std::array<double, keepCount>& after, std::size_t o) {
  double best = t.write[o];
  for (std::size_t i = m.subStart[o]; i < m.subStart[o + 1]; ++i) {
    best = std::max(best, after[m.subKeeps[i]]);
  }
  return best;
}

// Fills `t` for `mask` (not 0) from the expected values of the smaller sets in `expected`.
void workOutTurn(const DiceMaths& m, const ExpectedTable& expected, unsigned mask, TurnValues& t) {
  // The empty rows, and what is still to come once each is written.
  std::array<std::size_t, scoreRows> rows{};
  std::array<double, scoreRows> rest{};
  std::size_t rowCount = 0;
  for (std::size_t r = 0; r < scoreRows; ++r) {
    const unsigned bit = 1U << r;
    if ((mask & bit) == 0) continue;
    rows[rowCount] = r;
    rest[rowCount++] = expected[mask & ~bit];
  }
  for (std::size_t o = 0; o < outcomeCount; ++o) {
    double best = 0;
    for (std::size_t i = 0; i < rowCount; ++i) best = std::max(best, m.score[o][rows[i]] + rest[i]);
    t.write[o] = best;
  }

  auto& last = t.afterRoll[0];
  std::copy(t.write.begin(), t.write.end(), last.begin());
  averageOverRolls(m, last);
  auto& middle = t.afterRoll[1];
  for (std::size_t o = 0; o < outcomeCount; ++o) middle[o] = bestOfFall(m, t, last, o);
  averageOverRolls(m, middle);
  t.mask = mask;
}

ExpectedTable makeExpectedTable(const DiceMaths& m) {
  ExpectedTable expected{};
  TurnValues t;
  // A set's value needs only the sets with one row fewer, which are smaller numbers.
  for (unsigned mask = 1; mask <= allRowsEmpty; ++mask) {
    workOutTurn(m, expected, mask, t);
    double sum = 0;
    for (std::size_t o = 0; o < outcomeCount; ++o) {
      sum += m.chance[o] * bestOfFall(m, t, t.afterRoll[1], o);
    }
    expected[mask] = sum;
  }
  return expected;
}

struct Strategy {
  DiceMaths maths = makeDiceMaths();
  ExpectedTable expected = makeExpectedTable(maths);
};

const Strategy& strategy() {
  static const Strategy worked = Strategy{};
  return worked;
}

// The values of the current turn: a player's turn asks many times for one set of rows.
const TurnValues& turnFor(unsigned mask) {
  assert(mask != 0 && mask <= allRowsEmpty);
  static TurnValues cached;
  if (cached.mask != mask) workOutTurn(strategy().maths, strategy().expected, mask, cached);
  return cached;
}

// The face of a die, as an index into FaceCounts.
std::size_t faceIndex(std::int16_t value) {
  assert(value >= 1 && value <= 6);
  return static_cast<std::size_t>(value - 1);
}

FaceCounts countsOf(const DiceValues& dice) {
  FaceCounts counts{};
  for (const std::int16_t v : dice) ++counts[faceIndex(v)];
  return counts;
}

unsigned rowBit(int row) {
  return 1U << (row - 1);
}

double writeValueOf(const Strategy& s, std::size_t o, int row, unsigned mask) {
  return s.maths.score[o][static_cast<std::size_t>(row - 1)] + s.expected[mask & ~rowBit(row)];
}

// The first empty row, in row order, within the tolerance of `best`; 0 when none is.
int firstRowWithin(const Strategy& s, std::size_t o, unsigned mask, double best) {
  for (int row = 1; row <= scoreRows; ++row) {
    if ((mask & rowBit(row)) != 0 && writeValueOf(s, o, row, mask) >= best - strategyTieTolerance) {
      return row;
    }
  }
  return 0;
}

// The values after the next roll for `rollsLeft` (1 or 2) re-rolls left now.
const std::array<double, keepCount>& afterNextRoll(const TurnValues& t, int rollsLeft) {
  assert(rollsLeft == 1 || rollsLeft == 2);
  return t.afterRoll[static_cast<std::size_t>(rollsLeft - 1)];
}

}  // namespace

unsigned emptyRows(const ScoreSheet& sheet, int slot) {
  unsigned mask = 0;
  for (int row = 1; row <= scoreRows; ++row) {
    if (sheet[row][slot] == -1) mask |= rowBit(row);
  }
  return mask;
}

void prepareStrategy() {
  strategy();
}

double expectedRemaining(unsigned emptyRowsMask) {
  assert(emptyRowsMask <= allRowsEmpty);
  return strategy().expected[emptyRowsMask];
}

TurnChoice bestChoice(const DiceValues& dice, int rollsLeft, unsigned emptyRowsMask) {
  assert(rollsLeft >= 0 && rollsLeft <= 2);
  const Strategy& s = strategy();
  const TurnValues& t = turnFor(emptyRowsMask);
  const std::size_t o = keepIndex(s.maths, countsOf(dice));
  const double best =
      rollsLeft == 0 ? t.write[o] : bestOfFall(s.maths, t, afterNextRoll(t, rollsLeft), o);

  TurnChoice choice;
  if (const int row = firstRowWithin(s, o, emptyRowsMask, best); row != 0) {
    choice.write = true;
    choice.row = row;
    choice.value = writeValueOf(s, o, row, emptyRowsMask);
    return choice;
  }
  const auto& after = afterNextRoll(t, rollsLeft);
  for (std::size_t i = s.maths.subStart[o]; i < s.maths.subStart[o + 1]; ++i) {
    const KeepIndex keep = s.maths.subKeeps[i];
    if (after[keep] < best - strategyTieTolerance) continue;
    choice.value = after[keep];
    FaceCounts toHold = s.maths.counts[keep];
    for (int slot = 1; slot <= diceCount; ++slot) {
      std::uint8_t& left = toHold[faceIndex(dice[slot])];
      choice.hold[slot] = left > 0;
      if (left > 0) --left;
    }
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
  const Strategy& s = strategy();
  return writeValueOf(s, keepIndex(s.maths, countsOf(dice)), row, emptyRowsMask);
}

double rerollValue(const DiceValues& dice, const Array1<bool, diceCount>& hold, int rollsLeft,
                   unsigned emptyRowsMask) {
  FaceCounts kept{};
  for (int slot = 1; slot <= diceCount; ++slot) {
    const std::size_t face = faceIndex(dice[slot]);
    if (hold[slot]) ++kept[face];
  }
  return afterNextRoll(turnFor(emptyRowsMask), rollsLeft)[keepIndex(strategy().maths, kept)];
}

ExpectedTable workOutExpectedTable() {
  return makeExpectedTable(makeDiceMaths());
}

}  // namespace tombi
