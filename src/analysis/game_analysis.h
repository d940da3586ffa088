// The analysis of a recorded game: every decision of every turn replayed with the
// strategy (rules/strategy.h), what it was worth against the best choice there, and the
// tally of a whole file by player name.
//
// A decision is a re-roll (which dice were kept) or the row written or given up. Its cost
// is the expected final total after the best choice less the expected final total after
// the choice made, in points, under the best play afterwards and with fair dice; the
// strategy's own choices cost 0. Turns whose lines contradict each other are not replayed.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "analysis/history_reader.h"
#include "rules/strategy.h"

namespace tombi {

// A decision costs something from `noticedCost` on; a small mistake costs less than
// `realMistake` points, a big one `bigMistake` points or more, a real one in between; the
// cost is taken as the report shows it, to two decimals.
inline constexpr double noticedCost = 0.01;
inline constexpr double realMistake = 1.0;
inline constexpr double bigMistake = 4.0;

enum class MistakeSize { none, small, real, big };
MistakeSize mistakeSize(double cost);

struct Decision {
  int round = 0;
  int roll = 0;        // 1 to 3: the roll whose dice were decided on
  DiceValues dice{};   // in slot order
  bool write = false;  // false: a re-roll keeping `hold`
  Array1<bool, diceCount> hold{};
  int row = 0;             // the row written or given up
  TurnChoice best;         // the strategy's choice for the same dice
  double bestTotal = 0;    // the expected final total after the best choice
  double chosenTotal = 0;  // after the choice made
  double cost = 0;         // bestTotal - chosenTotal, never below 0
  double luck = 0;         // of the roll decided on: bestTotal less the expectation before it
};

struct PlayerAnalysis {
  std::string name;  // code page 437
  int total = 0;
  int place = 0;            // 1 for the highest total; equal totals share a place
  bool loadedDice = false;  // a cheating name: the dice were not fair
  double cost = 0;          // the sum of the decisions' costs
  int mistakes = 0;         // decisions that cost `noticedCost` or more
  int small = 0, real = 0, big = 0;
  int unsoundTurns = 0;             // turns left out: a roll lost, or lines that contradict
  double luck = 0;                  // the sum of the decisions' luck
  int writtenTurns = 0;             // turns replayed to their entry
  std::vector<Decision> decisions;  // in the order they were made
};

struct GameAnalysis {
  long line = 0;
  std::string date;
  bool finished = false;
  bool interrupted = false;
  long cutAt = 0;  // the line where the game stopped being one (0: it never did)
  std::vector<PlayerAnalysis> players;
};

GameAnalysis analyseGame(const RecordedGame& recorded);

// The best play's expected total of a whole game, from an empty sheet.
double expectedGameTotal();

// The decisions of one turn, in order; empty for a turn that cannot be replayed.
std::vector<Decision> analyseTurn(const RecordedTurn& turn);

// What a file says of each player name, over all its games.
struct NameTally {
  int games = 0;
  int finished = 0;
  int wins = 0;  // first place (shared or not) in a finished game of two or more
  long finishedTotal = 0;
  int best = 0;
  double cost = 0;
  double luck = 0;
  long writtenTurns = 0;    // the turns replayed to their entry, over all games
  std::deque<int> lastTen;  // the totals of the last ten finished games, oldest first
};

class FileTally {
 public:
  void add(const GameAnalysis& analysed);
  const std::map<std::string, NameTally>& names() const { return names_; }
  int games() const { return games_; }

 private:
  std::map<std::string, NameTally> names_;
  int games_ = 0;
};

}  // namespace tombi
