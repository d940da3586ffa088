// The dice as the rows see them: the order of the dice does not matter to any row, so the
// strategy works on multisets of faces. Here are the 252 ways five dice can fall, the 462
// sets of dice a player can keep (0 to 5 of them, the 252 falls among them), the chance of
// each fall when all five dice roll and what each fall scores in each row.
//
// Everything is worked out once, on the first call of `diceCombinatorics`, and kept for the
// whole run; it does not depend on any score sheet.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "rules/scoring.h"
#include "state/game_state.h"

namespace tombi {

inline constexpr std::size_t faceCount = 6;
inline constexpr std::size_t fallCount = 252;  // multisets of five faces
inline constexpr std::size_t keepCount = 462;  // multisets of zero to five faces
inline constexpr double dieChance = 1.0 / faceCount;

using FaceCounts = std::array<std::uint8_t, faceCount>;  // [face - 1]: how many dice show it
using KeepIndex = std::uint16_t;

struct DiceCombinatorics {
  // The keeps, five dice first and then fewer and fewer, each size in the strategy's tie
  // order (faces from the highest down, higher first). Indexes 0 to 251 are the falls of
  // all five dice; the last index is keeping nothing.
  std::array<FaceCounts, keepCount> counts{};
  std::array<std::array<KeepIndex, faceCount>, keepCount> withFace{};  // one die more
  std::array<std::pair<std::uint16_t, KeepIndex>, keepCount> byKey{};  // sorted by key
  std::array<double, fallCount> chance{};  // of a fall when all five dice roll
  std::array<std::array<std::int16_t, scoreRows>, fallCount> score{};  // [fall][row - 1]
  // The keeps that leave at least one die of a fall to roll, in the tie order:
  // subKeeps[subStart[fall]] up to subKeeps[subStart[fall + 1]].
  std::array<std::size_t, fallCount + 1> subStart{};
  std::vector<KeepIndex> subKeeps;
};

// The tables, worked out on the first call.
const DiceCombinatorics& diceCombinatorics();

// The tables worked out afresh (for the benchmark, which times the strategy's whole work).
DiceCombinatorics makeDiceCombinatorics();

// The index of a set of dice among the keeps (a fall's index when it holds five dice).
std::size_t keepIndex(const DiceCombinatorics& dice, const FaceCounts& counts);

// The faces of five dice in slot order, counted; each value is 1 to 6.
FaceCounts countsOf(const DiceValues& dice);

// The face of a die (1 to 6) as an index into FaceCounts.
std::size_t faceIndex(std::int16_t value);

// The slots of `dice` that keep the faces counted in `kept` (a set the dice hold), the lowest
// slots first among dice of equal face.
Array1<bool, diceCount> holdSlots(const DiceValues& dice, FaceCounts kept);

}  // namespace tombi
