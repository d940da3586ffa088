// A test that starts from a freshly started program: default roster, blank screen,
// scripted platform with nothing queued.
#pragma once

#include <gtest/gtest.h>

#include <array>

#include "history/history_log.h"
#include "screen/text_screen.h"
#include "shell/start_up.h"
#include "state/game_state.h"
#include "support/fake_platform.h"
#include "support/key_script.h"
#include "support/screen_assert.h"

namespace tombi::test {

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake::reset();
    // The history module outlives a test: its file is let go and its message dropped.
    game.logEnabled = false;
    logGameEnd();
    takeHistoryFailure();
    setHistoryPath(defaultHistoryFileName);
    resetScreen();
    startUp();
  }

  // The sheet as a game starts it: every cell empty, the players' totals 0.
  static void startGameSheet() {
    clearScoreSheet();
    for (int slot = 1; slot <= game.playerCount; ++slot) game.scoreSheet[totalRow][slot] = 0;
  }
  // The same for a roster of `players`.
  static void startGameSheet(int players) {
    game.playerCount = static_cast<std::int16_t>(players);
    startGameSheet();
  }
};

// The five dice on the table, slot by slot.
using Dice = std::array<int, diceCount>;
inline void setDice(const Dice& values) {
  for (int slot = 1; slot <= diceCount; ++slot) {
    game.dice.value[slot] = static_cast<std::int16_t>(values[static_cast<std::size_t>(slot - 1)]);
  }
}
inline Dice diceValues() {
  Dice values{};
  for (int slot = 1; slot <= diceCount; ++slot) {
    values[static_cast<std::size_t>(slot - 1)] = game.dice.value[slot];
  }
  return values;
}

// Runs `body` until the scripted keys run out or the program would end; returns the exit
// status, or -1 when the keys ran out.
template <typename Body>
int runUntilKeysEnd(Body body) {
  try {
    body();
  } catch (const fake::KeysExhausted&) {
    return -1;
  } catch (const fake::ProgramExit& exit) {
    return exit.status;
  }
  return -2;
}

}  // namespace tombi::test
