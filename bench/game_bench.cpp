// What a whole game costs without the roll pacing: ten players, ten rounds, from the menu
// to the closing display, every key from a script.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "play/dice_roller.h"
#include "rules/scoring.h"
#include "screen/text_screen.h"
#include "shell/main_loop.h"
#include "shell/start_up.h"
#include "state/game_state.h"
#include "support/fake_platform.h"

namespace tombi {
namespace {

// Menu, then every turn re-rolls `rerolls` times and writes the round's own row, then the
// closing display is left with Enter.
std::vector<KeyCode> gameScript(int players, int rerolls) {
  std::vector<KeyCode> keys{keyEnter};
  for (int round = 1; round <= roundCount; ++round) {
    for (int player = 1; player <= players; ++player) {
      for (int roll = 1; roll <= rerolls; ++roll) keys.push_back(keyEnter);
      if (rerolls < 2) keys.push_back(keyDown);
      keys.push_back(KeyCode::plain(static_cast<std::uint8_t>(rowTable[round].hotkey)));
      keys.push_back(keyEnter);
    }
  }
  keys.push_back(keyEnter);
  return keys;
}

void BM_tenPlayerGame(benchmark::State& state) {
  const int rerolls = static_cast<int>(state.range(0));
  const std::vector<KeyCode> keys = gameScript(playerSlots, rerolls);
  setRollPacing(false);
  double clock = 1000.0;
  for (auto _ : state) {
    fake::reset();
    fake::setClock(clock += 1.0);
    resetScreen();
    startUp();
    game.playerCount = playerSlots;
    for (int slot = 1; slot <= playerSlots; ++slot) {
      game.playerNames[slot] = "Player" + std::to_string(slot);
    }
    fake::pressKeys(keys);
    mainLoopPass();
    if (fake::keysLeft() || game.roundNumber != roundCount + 1) {
      state.SkipWithError("the key script did not play the whole game");
      break;
    }
    benchmark::DoNotOptimize(game.scoreSheet);
  }
  setRollPacing(true);
  state.SetLabel(std::to_string(rerolls + 1) + " rolls a turn");
}
BENCHMARK(BM_tenPlayerGame)->Arg(0)->Arg(2)->ArgName("rerolls")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tombi
