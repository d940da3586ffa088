/*
 * Turns recorded games into the figures shown after a game. reviewFigures reads one game from its
 * record, analyses it and gives each player a split, a rating, round totals and lessons.
 * RecordsReader then sets that game against a history file: feed takes the file piece by piece,
 * take and count add up its games, and finish, called once at the end, adds the played game and
 * builds the records. Tallies and personal bests share the index of the analysed game's players.
 */
#include "review/review_figures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "analysis/skill_rating.h"
#include "text/cp437.h"
#include "text/decimal_number.h"

namespace tombi {
namespace {

// Picks the decisions worth showing: the lessonsShown costliest mistakes and, beyond that number,
// every big one. With a limit of 3 and five big mistakes, all five are kept.
void fillLessons(ReviewPlayer& player) {
  std::vector<std::size_t> costly;
  const std::vector<Decision>& decisions = player.analysis.decisions;
  for (std::size_t d = 0; d < decisions.size(); ++d) {
    if (mistakeSize(decisions[d].cost) != MistakeSize::none) costly.push_back(d);
  }
  // Indexes went in by order of play, and the stable sort keeps that order among equal costs, so
  // the earlier of two equal mistakes takes the last place.
  std::stable_sort(costly.begin(), costly.end(), [&](std::size_t a, std::size_t b) {
    return decisions[a].cost > decisions[b].cost;
  });
  std::vector<std::size_t> shown;
  for (std::size_t c = 0; c < costly.size(); ++c) {
    if (c < lessonsShown || mistakeSize(decisions[costly[c]].cost) == MistakeSize::big) {
      shown.push_back(costly[c]);
    }
  }
  // Sorting the indexes puts the lessons back in order of play.
  std::sort(shown.begin(), shown.end());
  for (const std::size_t d : shown) player.lessons.push_back(decisions[d]);
}

std::string decimalText(long scaled, long scale) {
  int decimals = 0;
  // One decimal for each factor of ten: a scale of 100 passes 100 and 10 and gives 2.
  for (long rest = scale; rest > 1; rest /= 10) ++decimals;
  return hungarianDecimal(static_cast<double>(scaled) / static_cast<double>(scale), decimals);
}

}  // namespace

std::string tenthsText(long tenths) {
  return decimalText(tenths, 10);
}

std::string hundredthsText(double value) {
  // Rounded to a whole number of hundredths first, so 1.236 becomes 124 and then 1,24.
  return decimalText(std::lround(value * 100), 100);
}

ReviewFigures reviewFigures(std::string_view record) {
  ReviewFigures figures;
  HistoryReader reader;
  reader.feed(record);
  reader.finish();
  RecordedGame recorded;
  // Only the first game of the record is used; with none, the figures go back without read being
  // set.
  if (!reader.takeGame(recorded)) return figures;
  figures.read = true;
  figures.game = analyseGame(recorded);
  for (const PlayerAnalysis& analysed : figures.game.players) {
    ReviewPlayer player;
    player.analysis = analysed;
    player.split = shownSplit(analysed.total, analysed.cost, 10);
    player.rating = ratingText(givenAwayPerGame(analysed));
    // -1 marks a round in which the player wrote no row, since 0 can be a real total.
    player.roundTotals.fill(-1);
    figures.players.push_back(std::move(player));
  }
  for (const RecordedTurn& turn : recorded.turns) {
    // Rounds count from 1 and players from 0, so round 10 lands at index 9. A turn outside either
    // range is skipped, as it would index past the arrays.
    if (!turn.written || turn.round < 1 || turn.round > roundCount || turn.player < 0 ||
        turn.player >= static_cast<int>(figures.players.size())) {
      continue;
    }
    figures.players[static_cast<std::size_t>(turn.player)]
        .roundTotals[static_cast<std::size_t>(turn.round - 1)] = turn.totalAfter;
  }
  for (ReviewPlayer& player : figures.players) fillLessons(player);
  return figures;
}

RecordsReader::RecordsReader(const ReviewFigures& figures)
    : figures_(figures),
      tallies_(figures.players.size()),
      personalBest_(figures.players.size(), -1) {}

// The newest game is always held back in held_ and counted only when another follows, because
// finish must first compare the file's last game with the one just played.
void RecordsReader::feed(std::string_view bytes) {
  if (!bytes.empty()) anyBytes_ = true;
  reader_.feed(bytes);
  RecordedGame recorded;
  while (reader_.takeGame(recorded)) {
    if (pending_) take(held_);
    held_ = std::move(recorded);
    pending_ = true;
  }
}

void RecordsReader::take(RecordedGame& recorded) {
  ++gamesRead_;
  for (std::size_t p = 0; p < recorded.players.size(); ++p) {
    // A player without a recorded total counts as 0.
    const int total = p < recorded.totals.size() ? recorded.totals[p] : 0;
    count(recorded.players[p], total, recorded.finished, recorded.date, false);
    if (!recorded.finished) continue;
    // These two bests come from the file's games alone; finish never adds the played game to them,
    // which is what lets it tell a new best.
    fileBest_ = std::max(fileBest_, total);
    for (std::size_t mine = 0; mine < figures_.players.size(); ++mine) {
      if (figures_.players[mine].analysis.name == recorded.players[p]) {
        personalBest_[mine] = std::max(personalBest_[mine], total);
      }
    }
  }
}

void RecordsReader::count(const std::string& name, int total, bool finished,
                          const std::string& date, bool thisGame) {
  for (std::size_t mine = 0; mine < figures_.players.size(); ++mine) {
    if (figures_.players[mine].analysis.name != name) continue;
    Tally& tally = tallies_[mine];
    ++tally.games;
    // A broken-off game raises the number of games but leaves the sum, the mean and the best
    // alone.
    if (!finished) continue;
    ++tally.finished;
    tally.sum += total;
    tally.best = std::max(tally.best, total);
  }
  if (!finished) return;
  // After the equal totals already in: the earlier game keeps the higher place.
  const auto at = std::find_if(best_.begin(), best_.end(),
                               [total](const RecordEntry& entry) { return entry.total < total; });
  if (at - best_.begin() >= static_cast<long>(bestTotalsShown)) return;
  best_.insert(at, RecordEntry{name, total, date, thisGame});
  if (best_.size() > bestTotalsShown) best_.pop_back();
}

Records RecordsReader::finish(std::string_view fileName) {
  reader_.finish();
  // An empty feed collects a game that only the reader's finish completed, and leaves anyBytes_ as
  // it was.
  feed({});
  const GameAnalysis& played = figures_.game;
  if (pending_) {
    std::vector<int> totals;
    for (const PlayerAnalysis& player : played.players) totals.push_back(player.total);
    // The file holds the game's lines once its history is on: it counts once.
    const bool ours = held_.date == played.date && held_.players.size() == played.players.size() &&
                      held_.totals == totals &&
                      std::equal(held_.players.begin(), held_.players.end(), played.players.begin(),
                                 [](const std::string& name, const PlayerAnalysis& player) {
                                   return name == player.name;
                                 });
    if (ours) {
      // Not taken here, since the played game is counted below whether or not the file holds it.
      oursInFile_ = true;
    } else {
      take(held_);
    }
    pending_ = false;
  }
  Records records;
  const std::string file = "A " + std::string(fileName) + std::string(" fájl"_cp);
  if (!anyBytes_) {
    records.reason = file + std::string(" üres, nincs benne rekord."_cp);
    return records;
  }
  // A file whose sole game is the one just played still gives records.
  if (gamesRead_ == 0 && !oursInFile_) {
    // No blank before "ban": it is joined to the word before it.
    records.reason = file + std::string("ban nincs olvasható játék."_cp);
    return records;
  }
  for (const PlayerAnalysis& player : played.players) {
    count(player.name, player.total, played.finished, played.date, true);
  }
  records.best = best_;
  for (std::size_t mine = 0; mine < figures_.players.size(); ++mine) {
    const PlayerAnalysis& player = figures_.players[mine].analysis;
    const Tally& tally = tallies_[mine];
    PlayerRecord record;
    record.name = player.name;
    record.total = player.total;
    record.best = tally.best;
    record.finished = tally.finished;
    record.games = tally.games;
    // With no finished game the mean is 0 instead of a division by zero; totals 200 and 251 give
    // 225.5.
    record.mean = tally.finished > 0 ? static_cast<double>(tally.sum) / tally.finished : 0;
    // A first finished game is no new best, as personalBest_ is still -1, and neither is a tie:
    // after 250, only 251 or more counts.
    record.newPersonalBest =
        played.finished && personalBest_[mine] >= 0 && player.total > personalBest_[mine];
    // Measured against the file, not the other players, so two players of one game can both have
    // it.
    record.newFileBest = played.finished && fileBest_ >= 0 && player.total > fileBest_;
    records.players.push_back(std::move(record));
  }
  return records;
}

}  // namespace tombi
