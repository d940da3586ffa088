// What the computers of each level give away in a game, as the analysis prices it (the
// anchors of the review's rating), and how soon the review of a ten-player game is on the
// screen after its key.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "analysis/game_analysis.h"
#include "analysis/history_reader.h"
#include "play/dice_roller.h"
#include "rules/scoring.h"
#include "rules/strategy.h"
#include "rules/weaker_play.h"
#include "screen/text_screen.h"
#include "shell/main_loop.h"
#include "shell/start_up.h"
#include "state/game_state.h"
#include "support/fake_platform.h"

namespace tombi {
namespace {

// One game of one player of `level` with fair dice, recorded turn by turn as the history
// reader would give it back.
RecordedGame playRecordedGame(std::mt19937& dice, std::mt19937& choices, ComputerLevel level) {
  std::uniform_int_distribution<int> face(1, 6);
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  RecordedGame recorded;
  recorded.players = {"Gép"};
  recorded.totals = {0};
  unsigned mask = allRowsEmpty;
  int total = 0;
  for (int round = 1; round <= roundCount; ++round) {
    RecordedTurn turn;
    turn.round = round;
    turn.emptyRows = mask;
    turn.totalBefore = total;
    RecordedRoll roll;
    for (int rollsLeft = 2;; --rollsLeft) {
      for (int slot = 1; slot <= diceCount; ++slot) {
        if (!roll.held[slot]) roll.dice[slot] = static_cast<std::int16_t>(face(dice));
      }
      turn.rolls.push_back(roll);
      const TurnChoice choice = weakerChoice(roll.dice, rollsLeft, mask, level, uniform(choices));
      if (choice.write) {
        turn.written = true;
        turn.row = choice.row;
        turn.points = rowScore(choice.row, roll.dice);
        total += turn.points;
        turn.totalAfter = total;
        mask &= ~(1U << (choice.row - 1));
        break;
      }
      roll.held = choice.hold;
    }
    recorded.turns.push_back(turn);
  }
  recorded.totals = {total};
  recorded.rounds = roundCount;
  recorded.finished = true;
  return recorded;
}

// 20 000 games of each level (0 the best, 1 the middle, 2 the beginner) on the same dice:
// the mean of the points the analysis finds given away in a game, and the half-width of its
// 95 % interval. The review's rating (analysis/skill_rating.h) is anchored on these means.
void BM_givenAwayByLevel(benchmark::State& state) {
  constexpr int games = 20000;
  const auto level = static_cast<ComputerLevel>(state.range(0));
  prepareStrategy();
  for (auto _ : state) {
    std::mt19937 dice(2026);
    std::mt19937 choices(0x5eed);
    double sum = 0;
    double squares = 0;
    for (int g = 0; g < games; ++g) {
      const GameAnalysis analysed = analyseGame(playRecordedGame(dice, choices, level));
      const double cost = analysed.players.front().cost;
      sum += cost;
      squares += cost * cost;
    }
    const double mean = sum / games;
    const double deviation = std::sqrt((squares - games * mean * mean) / (games - 1));
    state.counters["games"] = games;
    state.counters["meanCost"] = mean;
    state.counters["halfWidth95"] = 1.959964 * deviation / std::sqrt(games);
  }
}
BENCHMARK(BM_givenAwayByLevel)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("level")
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace tombi
