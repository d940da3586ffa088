// The rating of a player's decisions: the points given away in a game against what the
// three computer levels give away, so a person reads "a közép gép szintjén" and not a figure.
#pragma once

#include <string_view>

#include "analysis/game_analysis.h"

namespace tombi {

// What the computers give away in a game, in expected points, as the analysis prices it:
// the means of 20 000 simulated one-player games of each level on fair dice, analysed
// decision by decision (`make bench`, BM_givenAwayByLevel: 0,00, 11,47 ± 0,05 and
// 29,13 ± 0,10 at 95 %). The best computer is the strategy itself and gives away nothing.
inline constexpr double bestComputerGivesAway = 0.0;
inline constexpr double middleComputerGivesAway = 11.47;
inline constexpr double beginnerComputerGivesAway = 29.13;

// The points a player gave away, as for a whole game of ten turns: a game broken off counts
// by the turns it got to the entry (none: nothing to rate, a negative value).
double givenAwayPerGame(const PlayerAnalysis& player);
// The same for `cost` given away over `writtenTurns` turns (of one game or many).
double givenAwayPerGame(double cost, long writtenTurns);

// A finished game's total as shown split, in steps of 1/`scale` point (10: tenths): the best
// play's expected total and the points given away, each rounded, and the luck that makes the
// three add up to the total exactly, within a step of the luck summed roll by roll.
struct ShownSplit {
  long expected = 0;
  long givenAway = 0;
  long luck = 0;
};
ShownSplit shownSplit(int total, double givenAway, long scale);

// The level a game's giving away `perGame` points stands at, in code page 437: within a
// quarter of the distance to the next level it is that level's ("a közép gép szintjén"),
// otherwise between the two; past the beginner by a quarter of the distance from the middle
// it is below it. Empty for a negative value.
std::string_view ratingText(double perGame);

}  // namespace tombi
