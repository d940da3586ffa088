// What the rules cost on screen: the status line for a full table, and one whole roll
// without its pacing, so the roll's felt length is known to be the pacing alone.
#include <benchmark/benchmark.h>

#include "drawing/dice_display.h"
#include "drawing/status_line.h"
#include "play/dice_roller.h"
#include "screen/text_screen.h"
#include "shell/start_up.h"
#include "state/game_state.h"
#include "support/fake_platform.h"

namespace tombi {
namespace {

void freshGame(int players) {
  fake::reset();
  resetScreen();
  startUp();
  clearScoreSheet();
  game.playerCount = static_cast<std::int16_t>(players);
  for (int p = 1; p <= players; ++p) {
    // A game half played: rows 1 to 5 written, the totals spread with a few ties.
    std::int16_t total = 0;
    for (int row = 1; row <= 5; ++row) {
      game.scoreSheet[row][p] = static_cast<std::int16_t>(row * ((p % 4) + 1));
      total = static_cast<std::int16_t>(total + game.scoreSheet[row][p]);
    }
    game.scoreSheet[totalRow][p] = total;
  }
  game.currentPlayer = 1;
  const int dice[] = {6, 2, 6, 2, 6};
  for (int i = 1; i <= diceCount; ++i) game.dice.value[i] = static_cast<std::int16_t>(dice[i - 1]);
}

void BM_refreshStatusLine(benchmark::State& state) {
  freshGame(10);
  game.statusView = static_cast<std::int16_t>(state.range(0));
  for (auto _ : state) {
    refreshStatusLine(Advice::shown);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_refreshStatusLine)->DenseRange(1, 4)->ArgName("view");

void BM_rollDice(benchmark::State& state) {
  freshGame(2);
  if (state.range(0) != 0) game.playerNames[1] = "VARAZS!";
  setRollPacing(false);
  double clock = 1000.0;
  for (auto _ : state) {
    fake::setClock(clock += 0.01);
    game.cheatTarget = 0;
    for (int i = 1; i <= diceCount; ++i) game.dice.state[i] = ToRoll;
    rollDice();
    benchmark::DoNotOptimize(game.dice.value);
  }
  setRollPacing(true);
}
BENCHMARK(BM_rollDice)->Arg(0)->Arg(1)->ArgName("strongCheater");

void BM_drawDie(benchmark::State& state) {
  freshGame(2);
  int value = 0;
  for (auto _ : state) {
    game.dice.value[3] = static_cast<std::int16_t>(value = value % 6 + 1);
    drawDie(3);
  }
}
BENCHMARK(BM_drawDie);

}  // namespace
}  // namespace tombi
