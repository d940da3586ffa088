/*
 * Replays recorded turns against the strategy and sums up what the decisions cost and what the
 * dice gave. analyseGame sets up the players with totals and places, then passes each turn through
 * analyseTurn and books its decisions to the player who made them. FileTally then gathers analysed
 * games by player name. Values are expectations in points, and rounding enters only where
 * mistakeSize sorts a cost.
 */
#include "analysis/game_analysis.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "rules/dice_chances.h"
#include "rules/standings.h"

namespace tombi {

MistakeSize mistakeSize(double cost) {
  // In hundredths, as the report shows a cost: 3,996 is shown 4,00 and is big.
  const auto hundredths = [](double points) { return std::llround(points * 100); };
  const long long shown = hundredths(cost);
  // The limits are rounded as well, so whole numbers are compared: 0,996 becomes 100, is not below
  // 100 and counts as real, while 0,004 becomes 0 and counts as none.
  if (shown < hundredths(noticedCost)) return MistakeSize::none;
  if (shown < hundredths(realMistake)) return MistakeSize::small;
  if (shown < hundredths(bigMistake)) return MistakeSize::real;
  return MistakeSize::big;
}

// Values each decision as points still to come, from this turn on. Within a turn luck less cost
// adds up to the last choice's value less the expectation at its start, because each choice's
// value is the next roll's starting point.
std::vector<Decision> analyseTurn(const RecordedTurn& turn) {
  std::vector<Decision> decisions;
  if (!turn.sound || turn.emptyRows == 0) return decisions;
  const auto rolls = static_cast<int>(turn.rolls.size());
  double before = expectedRemaining(turn.emptyRows);  // the expectation before the roll
  for (int roll = 1; roll <= rolls; ++roll) {
    const bool last = roll == rolls;
    if (last && !turn.written) break;  // broken off before the row was chosen
    Decision decision;
    decision.round = turn.round;
    decision.roll = roll;
    decision.dice = turn.rolls[static_cast<std::size_t>(roll - 1)].dice;
    // After the first roll two are left, after the third none, which leaves bestChoice only the
    // rows.
    const int rollsLeft = 3 - roll;
    decision.best = bestChoice(decision.dice, rollsLeft, turn.emptyRows);
    double chosen = 0;
    if (last) {
      decision.write = true;
      decision.row = turn.row;
      chosen = writeValue(decision.dice, turn.row, turn.emptyRows);
    } else {
      // The dice kept are recorded with the roll that followed, so index `roll` is the next roll,
      // while the dice decided on are at `roll - 1`. The last roll has no successor and never gets
      // here.
      decision.hold = turn.rolls[static_cast<std::size_t>(roll)].held;
      chosen = rerollValue(decision.dice, decision.hold, rollsLeft, turn.emptyRows);
    }
    decision.bestTotal = turn.totalBefore + decision.best.value;
    decision.chosenTotal = turn.totalBefore + chosen;
    // Equal choices may differ by a rounding error, which must not become a negative cost.
    decision.cost = std::max(0.0, decision.best.value - chosen);
    decision.luck = decision.best.value - before;
    before = chosen;
    decisions.push_back(decision);
  }
  return decisions;
}

GameAnalysis analyseGame(const RecordedGame& recorded) {
  GameAnalysis analysis;
  analysis.line = recorded.line;
  analysis.date = recorded.date;
  analysis.finished = recorded.finished;
  analysis.interrupted = recorded.interrupted;
  analysis.cutAt = recorded.cutAt;
  for (std::size_t p = 0; p < recorded.players.size(); ++p) {
    PlayerAnalysis player;
    player.name = recorded.players[p];
    // A player without a recorded total counts as 0, and takes part in the placing with it.
    player.total = p < recorded.totals.size() ? recorded.totals[p] : 0;
    player.loadedDice = cheatOf(player.name) != Cheat::None;
    analysis.players.push_back(std::move(player));
  }
  std::vector<int> totals;
  for (const PlayerAnalysis& player : analysis.players) totals.push_back(player.total);
  const std::vector<int> places = placesOf(totals);
  for (std::size_t p = 0; p < places.size(); ++p) analysis.players[p].place = places[p];
  for (const RecordedTurn& turn : recorded.turns) {
    // A turn that belongs to no listed player is passed over before anything is counted.
    if (turn.player < 0 || turn.player >= static_cast<int>(analysis.players.size())) continue;
    PlayerAnalysis& player = analysis.players[static_cast<std::size_t>(turn.player)];
    // analyseTurn returns nothing for such a turn, so this count is its only trace.
    if (!turn.sound) ++player.unsoundTurns;
    for (const Decision& decision : analyseTurn(turn)) {
      player.cost += decision.cost;
      player.luck += decision.luck;
      if (decision.write) ++player.writtenTurns;
      switch (mistakeSize(decision.cost)) {
        case MistakeSize::none:
          break;
        case MistakeSize::small:
          ++player.small;
          break;
        case MistakeSize::real:
          ++player.real;
          break;
        case MistakeSize::big:
          ++player.big;
          break;
      }
      player.decisions.push_back(decision);
    }
    player.mistakes = player.small + player.real + player.big;
  }
  return analysis;
}

double expectedGameTotal() {
  return expectedRemaining(allRowsEmpty);
}

// An unfinished game counts towards games, cost, luck and written turns, but not towards totals,
// wins or the last ten.
void FileTally::add(const GameAnalysis& analysed) {
  ++games_;
  for (const PlayerAnalysis& player : analysed.players) {
    NameTally& tally = names_[player.name];
    ++tally.games;
    tally.cost += player.cost;
    tally.luck += player.luck;
    tally.writtenTurns += player.writtenTurns;
    if (!analysed.finished) continue;
    ++tally.finished;
    tally.finishedTotal += player.total;
    tally.lastTen.push_back(player.total);
    if (tally.lastTen.size() > 10) tally.lastTen.pop_front();
    tally.best = std::max(tally.best, player.total);
    if (player.place == 1 && analysed.players.size() >= 2) ++tally.wins;
  }
}

}  // namespace tombi
