// One-player games played by the computer players with fair dice, for the tests that check
// the strategy's table and the weaker levels against them and for the benchmark that
// measures their strength. A weaker level draws its choices from `choices`, apart from the
// dice.
#pragma once

#include <cmath>
#include <cstdint>
#include <random>

#include "rules/scoring.h"
#include "rules/strategy.h"
#include "rules/weaker_play.h"
#include "state/game_state.h"

namespace tombi::test {

struct SimulatedGame {
  int total = 0;
  bool keptTheRules = true;  // every row written once, never a re-roll past the second
};

inline SimulatedGame playStrategyGame(std::mt19937& random,
                                      ComputerLevel level = ComputerLevel::best,
                                      std::mt19937* choices = nullptr) {
  std::uniform_int_distribution<int> face(1, 6);
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  SimulatedGame game;
  unsigned mask = allRowsEmpty;
  for (int round = 1; round <= roundCount; ++round) {
    DiceValues dice;
    for (int slot = 1; slot <= diceCount; ++slot)
      dice[slot] = static_cast<std::int16_t>(face(random));
    for (int rollsLeft = 2;; --rollsLeft) {
      const TurnChoice choice = level == ComputerLevel::best
                                    ? bestChoice(dice, rollsLeft, mask)
                                    : weakerChoice(dice, rollsLeft, mask, level, uniform(*choices));
      if (choice.write) {
        const unsigned bit = 1U << (choice.row - 1);
        game.keptTheRules = game.keptTheRules && (mask & bit) != 0;
        game.total += rowScore(choice.row, dice);
        mask &= ~bit;
        break;
      }
      game.keptTheRules = game.keptTheRules && rollsLeft > 0;
      for (int slot = 1; slot <= diceCount; ++slot) {
        if (!choice.hold[slot]) dice[slot] = static_cast<std::int16_t>(face(random));
      }
    }
  }
  game.keptTheRules = game.keptTheRules && mask == 0;
  return game;
}

// The mean total of `games` games and its standard deviation.
struct GamesSummary {
  double mean = 0;
  double deviation = 0;
  bool keptTheRules = true;
};

inline GamesSummary playStrategyGames(int games, std::mt19937& random,
                                      ComputerLevel level = ComputerLevel::best) {
  std::mt19937 choices(0x5eed);  // apart from the dice, which stay those of `random`
  double sum = 0;
  double squares = 0;
  GamesSummary summary;
  for (int g = 0; g < games; ++g) {
    const SimulatedGame played = playStrategyGame(random, level, &choices);
    sum += played.total;
    squares += static_cast<double>(played.total) * played.total;
    summary.keptTheRules = summary.keptTheRules && played.keptTheRules;
  }
  summary.mean = sum / games;
  summary.deviation = std::sqrt((squares - games * summary.mean * summary.mean) / (games - 1));
  return summary;
}

}  // namespace tombi::test
