/*
 * Scales the cost of a player's decisions to a whole game, splits a total for display and picks a
 * rating phrase; a negative per-game figure means nothing to rate, and `ratingText` answers it
 * with an empty text.
 */
#include "analysis/skill_rating.h"

#include <cmath>

#include "state/game_state.h"
#include "text/cp437.h"

namespace tombi {

double givenAwayPerGame(const PlayerAnalysis& player) {
  return givenAwayPerGame(player.cost, player.writtenTurns);
}

double givenAwayPerGame(double cost, long writtenTurns) {
  if (writtenTurns <= 0) return -1;
  // A cost of 6 over 5 written turns counts as 6 * 10 / 5 = 12.
  return cost * roundCount / static_cast<double>(writtenTurns);
}

ShownSplit shownSplit(int total, double givenAway, long scale) {
  ShownSplit split;
  split.expected = std::lround(expectedGameTotal() * static_cast<double>(scale));
  split.givenAway = std::lround(givenAway * static_cast<double>(scale));
  // Luck absorbs both roundings: at scale 10, a total of 200 with 1950 expected and 115 given away
  // leaves 2000 - 1950 + 115 = 165.
  split.luck = total * scale - split.expected + split.givenAway;
  return split;
}

std::string_view ratingText(double perGame) {
  if (perGame < 0) return {};
  // The limits must rise, as each test relies on the earlier ones having failed: about 2.87, 8.60,
  // 15.89, 24.72 and 33.55.
  constexpr double middle = middleComputerGivesAway - bestComputerGivesAway;
  constexpr double beginner = beginnerComputerGivesAway - middleComputerGivesAway;
  if (perGame < bestComputerGivesAway + middle / 4) return "a legjobb gép szintjén"_cp;
  if (perGame < middleComputerGivesAway - middle / 4) return "a legjobb és a közép gép között"_cp;
  if (perGame < middleComputerGivesAway + beginner / 4) return "a közép gép szintjén"_cp;
  if (perGame < beginnerComputerGivesAway - beginner / 4) {
    return "a közép és a kezdô gép között"_cp;
  }
  if (perGame < beginnerComputerGivesAway + beginner / 4) return "a kezdô gép szintjén"_cp;
  return "a kezdô gép szintje alatt"_cp;
}

}  // namespace tombi
