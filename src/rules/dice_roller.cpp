#include "rules/dice_roller.h"

#include <cassert>
#include <cmath>
#include <string_view>

#include "history/history_log.h"
#include "platform/platform.h"
#include "play/dice_display.h"
#include "screen/text_screen.h"
#include "shell/game_state.h"

namespace tombi {
namespace {

bool rollPacing = true;

constexpr std::string_view strongCheater = "VARAZS!";
constexpr std::string_view mildCheater = "VARAZS?";

std::string_view currentName() {
  if (game.currentPlayer < 1 || game.currentPlayer > playerSlots) return {};
  return game.playerNames[game.currentPlayer];
}

bool rowEmpty(int row) {
  return game.scoreSheet[row][game.currentPlayer] == -1;
}

// A strong cheater's dice aim at one empty row for the whole turn, each empty row as
// likely as the next.
void chooseCheatTarget() {
  bool anyEmpty = false;
  for (int row = 1; row <= scoreRows; ++row) anyEmpty = anyEmpty || rowEmpty(row);
  // With every row written there is nothing to aim at: the dice stay fair rather than
  // the draw going on for ever.
  if (!anyEmpty) return;
  do {
    game.cheatTarget = static_cast<std::int16_t>(randomInt(scoreRows));
  } while (!rowEmpty(game.cheatTarget));
}

// Draws until the value is a face: `centre` itself or one of its neighbours.
int faceNear(int centre) {
  int value = 0;
  do {
    value = centre + randomInt(3) - 2;
  } while (value < 1 || value > 6);
  return value;
}

int strongCheat(int slot, int value) {
  switch (game.cheatTarget) {
    case 10:
      game.cheatTarget = 6;  // five of a kind aims at sixes from now on
      [[fallthrough]];
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
      return faceNear(game.cheatTarget);
    case 7:
      return slot <= 2 ? randomInt(2) : randomInt(2) + 4;
    case 8:
    case 9:
      return faceNear(slot);
    default:
      return value;
  }
}

}  // namespace

int randomInt(int n) {
  assert(n >= 1);
  platform::reseedRandom(platform::secondsSinceMidnight());
  const double u = platform::uniformRandom();
  const int drawn = static_cast<int>(std::floor(u * n)) + 1;
  // Rounding of u·n for u just under 1 must not give n + 1.
  if (drawn > n) return n;
  if (drawn < 1) return 1;
  return drawn;
}

void rollDice() {
  const std::string_view name = currentName();
  const bool strong = name == strongCheater;
  const bool mild = name == mildCheater;

  if (strong && game.cheatTarget == 0) chooseCheatTarget();

  const int passes = randomInt(40) + 40;
  for (int pass = 1; pass <= passes; ++pass) {
    for (int slot = 1; slot <= diceCount; ++slot) {
      if (game.dice.state[slot] != ToRoll) continue;
      int value = randomInt(6);
      if (mild) value = randomInt(3) + 3;
      if (strong) value = strongCheat(slot, value);
      game.dice.value[slot] = static_cast<std::int16_t>(value);
      drawDie(slot);
    }
    present();
    if (rollPacing) platform::pauseAnimation();
  }

  if (game.logEnabled != 0) logDice();
  discardKeys();
}

void setRollPacing(bool on) {
  rollPacing = on;
}

}  // namespace tombi
