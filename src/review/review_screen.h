// The review of the game just played: a few 80 × 25 pages turned as the help's are, drawn
// over the whole screen.
//
//   1. every player's total and place, the total split into the best play's expectation
//      less the points given away by decisions plus the luck of the dice, the mistakes by
//      size and the rating against the three computers;
//   2. the totals round by round as a chart, one letter and one colour per player;
//   3. the decisions worth learning from (as many pages as they fill);
//   4. the records of the history file (read only when this page is first shown).
//
// Turned with Space, Enter, PgDn or ↓ (or a click, or the wheel down) and back with PgUp or
// ↑ (the wheel up), Home and End to the first and the last page. Esc, ? or F3 end it.
#pragma once

#include <string>
#include <string_view>

#include "review/review_figures.h"

namespace tombi {

// Where the records come from: the history file at `path` when `on`, else nothing.
struct RecordsSource {
  bool on = false;
  std::string path;
};

// Shows the review of the game in `record` (the lines the history file gets for it) until a
// key ends it. Draws over the whole screen and leaves it as drawn; the caller restores it.
void showReview(std::string_view record, const RecordsSource& source);

// The pages of the review, for the figures of a game; drawing page `page` (1 to
// pageCount()) of them. The records page reads the history file the first time it is
// drawn.
class ReviewPages {
 public:
  ReviewPages(ReviewFigures figures, RecordsSource source);
  // The lines point into the figures: never copied.
  ReviewPages(const ReviewPages&) = delete;
  ReviewPages& operator=(const ReviewPages&) = delete;
  int pageCount() const;
  void draw(int page);
  const ReviewFigures& figures() const { return figures_; }

 private:
  struct Line {
    int player = -1;                     // the player whose lines follow, or -1
    const Decision* decision = nullptr;  // a decision, or the player's heading when null
  };
  void drawResults() const;
  void drawChart() const;
  void drawDecisions(int first) const;
  void drawRecords();
  void readRecords();

  ReviewFigures figures_;
  RecordsSource source_;
  std::vector<Line> lessonLines_;
  bool recordsRead_ = false;
  Records records_;
};

}  // namespace tombi
