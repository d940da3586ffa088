// What the computers of each level give away in a game, as the analysis prices it (the
// anchors of the review's rating), and how soon the review of a ten-player game is on the
// screen after its key.
#include <benchmark/benchmark.h>

#include <algorithm>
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

// The moments the closing display and the review waited for their keys.
std::vector<std::chrono::steady_clock::time_point> waits;
void noteWait() {
  if (game.roundNumber > roundCount) waits.push_back(std::chrono::steady_clock::now());
}

// A ten-player game, every turn rolled three times and the round's row written, with the
// history on, then ? on the
// closing display: the time from that key to the review's first page on the screen (drawn
// and handed to the terminal), which includes reading the game's record and analysing all
// its decisions. Then End: the time to the records page, which reads the history file.
void BM_reviewOpens(benchmark::State& state) {
  std::vector<KeyCode> keys{keyEnter};
  for (int round = 1; round <= roundCount; ++round) {
    for (int player = 1; player <= playerSlots; ++player) {
      keys.insert(keys.end(),
                  {keyEnter, keyEnter,
                   KeyCode::plain(static_cast<std::uint8_t>(rowTable[round].hotkey)), keyEnter});
    }
  }
  keys.insert(keys.end(), {KeyCode::plain('?'), keyEnd, keyEsc, keyEnter});
  setRollPacing(false);
  prepareStrategy();
  double toFirst = 0;
  double toRecords = 0;
  int runs = 0;
  for (auto _ : state) {
    fake::reset();
    resetScreen();
    startUp();
    game.playerCount = playerSlots;
    game.logEnabled = true;
    for (int slot = 1; slot <= playerSlots; ++slot) {
      game.playerNames[slot] = "Player" + std::to_string(slot);
    }
    fake::pressKeys(keys);
    waits.clear();
    fake::onEveryWait(noteWait);
    mainLoopPass();
    fake::onEveryWait(nullptr);
    if (waits.size() < 3) {
      state.SkipWithError("the review did not open");
      break;
    }
    toFirst += std::chrono::duration<double, std::milli>(waits[1] - waits[0]).count();
    toRecords += std::chrono::duration<double, std::milli>(waits[2] - waits[1]).count();
    ++runs;
  }
  setRollPacing(true);
  game.logEnabled = false;
  state.counters["firstPageMs"] = toFirst / std::max(1, runs);
  state.counters["recordsPageMs"] = toRecords / std::max(1, runs);
}
BENCHMARK(BM_reviewOpens)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tombi
