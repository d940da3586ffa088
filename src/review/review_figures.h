// The figures of the review of a game, worked out from the game's own record (the lines the
// history file gets) by the reader and the analysis `tombi --analyse` uses, and the records
// of the history file. Pure: the bytes come from the caller.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/game_analysis.h"
#include "analysis/history_reader.h"
#include "analysis/skill_rating.h"
#include "state/game_state.h"

namespace tombi {

// What a decision of the review's list says.
struct ReviewDecision {
  int player = 0;  // index into ReviewFigures::players
  Decision decision;
};

struct ReviewPlayer {
  PlayerAnalysis analysis;
  // The split of the total as shown, in tenths of a point, adding up exactly.
  ShownSplit split;
  std::string_view rating;  // code page 437; empty when there is nothing to rate
  // The total after each round, -1 for a round the player did not get to.
  std::array<int, roundCount> roundTotals{};
  // The decisions worth learning from: the five costliest and every other big mistake,
  // of the decisions that cost anything, in the order they were made.
  std::vector<Decision> lessons;
};

struct ReviewFigures {
  bool read = false;  // the record held a game
  GameAnalysis game;
  std::vector<ReviewPlayer> players;
};

// The figures of the first game in `record`.
ReviewFigures reviewFigures(std::string_view record);

// The decisions a player is shown at least.
inline constexpr int lessonsShown = 5;

// "129,3" from 1293; "-4,2" from -42.
std::string tenthsText(long tenths);
// "4,25" from a cost of 4.2468.
std::string hundredthsText(double value);

// The records of the history file, for the players of the game just played.
struct RecordEntry {
  std::string name;  // code page 437
  int total = 0;
  std::string date;
  bool thisGame = false;
};
struct PlayerRecord {
  std::string name;
  int total = 0;                 // in this game
  int best = 0;                  // in every finished game of the file, this one included
  double mean = 0;               // over the finished games, this one included
  int finished = 0;              // finished games, this one included
  int games = 0;                 // every game of the file, this one included
  bool newPersonalBest = false;  // above every earlier finished game of the name
  bool newFileBest = false;      // above every earlier finished game of the file
};
struct Records {
  std::string reason;                 // code page 437: why there are none; empty when there are
  std::vector<RecordEntry> best;      // the highest totals of the file, highest first
  std::vector<PlayerRecord> players;  // in the game's order
};

// How many of the file's best totals the records show.
inline constexpr std::size_t bestTotalsShown = 5;

// Gathers the records from a history file read piece by piece: `feed` each piece of the file
// (as the file holds it, this game's lines in it or not), then `finish`. The game just
// played counts once whether the file holds it yet or not.
class RecordsReader {
 public:
  explicit RecordsReader(const ReviewFigures& figures);
  void feed(std::string_view bytes);
  // The records; `fileName` (code page 437) names the file in a reason.
  Records finish(std::string_view fileName);

 private:
  void take(RecordedGame& recorded);
  void count(const std::string& name, int total, bool finished, const std::string& date,
             bool thisGame);

  const ReviewFigures& figures_;
  struct Tally {
    int games = 0, finished = 0, best = 0;
    long sum = 0;
  };
  std::vector<Tally> tallies_;  // by the players of this game
  std::vector<RecordEntry> best_;
  int fileBest_ = -1;  // of the earlier games
  std::vector<int> personalBest_;
  bool anyBytes_ = false;
  int gamesRead_ = 0;  // earlier games
  bool oursInFile_ = false;
  bool pending_ = false;  // `held_` waits: it may be this game's own record
  RecordedGame held_;
  HistoryReader reader_;
};

}  // namespace tombi
