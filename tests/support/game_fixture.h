// A test that starts from a freshly started program: default roster, blank screen,
// scripted platform with nothing queued.
#pragma once

#include <gtest/gtest.h>

#include "shell/game_state.h"
#include "screen/text_screen.h"
#include "support/fake_platform.h"
#include "support/screen_assert.h"

namespace tombi::test {

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake::reset();
    resetScreen();
    startUp();
  }

  // The sheet as a game starts it: every cell empty, the players' totals 0.
  static void startGameSheet() {
    clearScoreSheet();
    for (int slot = 1; slot <= game.playerCount; ++slot) game.scoreSheet[totalRow][slot] = 0;
  }
};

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
