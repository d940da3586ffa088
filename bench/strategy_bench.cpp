// What the computer players' strategy costs and what it scores: working out its table,
// one decision, and many whole one-player games played by it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "rules/scoring.h"
#include "rules/strategy.h"
#include "state/game_state.h"
#include "support/strategy_games.h"

namespace tombi {
namespace {

void BM_strategyTable(benchmark::State& state) {
  for (auto _ : state) {
    ExpectedTable table = workOutExpectedTable();
    benchmark::DoNotOptimize(table);
  }
  state.counters["expectedTotal"] = expectedRemaining(allRowsEmpty);
}
BENCHMARK(BM_strategyTable)->Unit(benchmark::kMillisecond);

// One decision in the middle of a game, the dice changing every time. With a new set of
// empty rows each time it looks the turn's values up among those kept (each set is worked
// out once, on its first turn, and kept); otherwise it uses the same turn's.
void BM_strategyDecision(benchmark::State& state) {
  const bool newTurn = state.range(0) != 0;
  prepareStrategy();
  std::mt19937 random(7);
  std::uniform_int_distribution<int> face(1, 6);
  std::vector<DiceValues> rolls(4096);
  for (DiceValues& dice : rolls) {
    for (int slot = 1; slot <= diceCount; ++slot)
      dice[slot] = static_cast<std::int16_t>(face(random));
  }
  unsigned mask = 0b1011001110;
  std::size_t next = 0;
  for (auto _ : state) {
    if (newTurn) mask = mask % allRowsEmpty + 1;
    TurnChoice choice = bestChoice(rolls[next++ % rolls.size()], 2, mask);
    benchmark::DoNotOptimize(choice);
  }
}
BENCHMARK(BM_strategyDecision)->Arg(0)->Arg(1)->ArgName("newTurn")->Unit(benchmark::kMicrosecond);

// 100 000 one-player games of each level (0 the best, 1 middle, 2 beginner), on the same
// dice; the counters are their mean total and the half-width of its 95 % interval.
void BM_strategyGames(benchmark::State& state) {
  constexpr int games = 100000;
  const auto level = static_cast<ComputerLevel>(state.range(0));
  prepareStrategy();
  for (auto _ : state) {
    std::mt19937 random(12345);
    const test::GamesSummary played = test::playStrategyGames(games, random, level);
    state.counters["games"] = games;
    state.counters["meanTotal"] = played.mean;
    state.counters["halfWidth95"] = 1.959964 * played.deviation / std::sqrt(games);
    state.counters["deviation"] = played.deviation;
  }
}
BENCHMARK(BM_strategyGames)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("level")
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace tombi
