// The history file as one page to look at: `tombi --analyse --html` writes it. For each
// player name the totals game by game with their running mean, the expected points given
// away in each game beside its luck, where the points go (each row's mean against the best
// play's), and for the whole file the best totals. One self-contained HTML page in Hungarian:
// inline SVG and CSS, no script, nothing fetched; every name is escaped, so no byte of one becomes
// markup.
//
// The page is gathered game by game and written whole at the end. What it keeps does not
// grow with the number of games: a player's series keep at most `HtmlReport::chartPoints`
// points, each the mean of as many games in a row as it takes.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/game_analysis.h"
#include "analysis/history_reader.h"
#include "rules/best_play_rows.h"

namespace tombi {

// A series of per-game values, thinned as it grows: each point is the mean of `width`
// games in a row, and when the points reach twice `chartPoints` neighbours are merged.
class ThinnedSeries {
 public:
  struct Point {
    double value = 0;        // the mean of the games the point stands for
    double runningMean = 0;  // of all games up to its last one
    long lastGame = 0;       // counted from 1 within the series
  };

  explicit ThinnedSeries(std::size_t most) : most_(most) {}
  void add(double value);
  const std::vector<Point>& points() const { return points_; }
  long count() const { return count_; }

 private:
  std::size_t most_;
  std::vector<Point> points_;
  long width_ = 1;  // games a whole point stands for
  long inPartial_ = 0;
  double partialSum_ = 0;
  double sum_ = 0;
  long count_ = 0;
};

class HtmlReport {
 public:
  static constexpr std::size_t chartPoints = 200;
  static constexpr std::size_t recordCount = 10;

  void add(const RecordedGame& recorded, const GameAnalysis& analysed);
  std::string page(std::string_view fileName, const FileTally& tally,
                   const HistoryReader& reader) const;

 private:
  struct NameSeries {
    ThinnedSeries totals{chartPoints};  // finished games
    ThinnedSeries costs{chartPoints};   // every game: the points given away
    ThinnedSeries lucks{chartPoints};   // every game: what the dice gave above the expectation
    RowMeans rowSums{};                 // the points of each row, over the finished games
  };
  struct Record {
    int total = 0;
    std::string name;  // code page 437
    std::string date;
    long line = 0;
  };

  std::map<std::string, NameSeries> names_;
  std::vector<Record> records_;  // the best totals of finished games, best first
};

// The page of a whole history file held in memory (the browser keeps its own so), named
// `fileName`; empty when the bytes hold no game.
std::string historyPage(std::string_view bytes, std::string_view fileName);

}  // namespace tombi
