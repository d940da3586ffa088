#include "play/dice_roller.h"

#include <cassert>
#include <cmath>
#include <string_view>

#include "drawing/dice_display.h"
#include "history/history_log.h"
#include "platform/platform.h"
#include "play/computer_player.h"
#include "play/history_notice.h"
#include "rules/dice_chances.h"
#include "screen/text_screen.h"
#include "state/game_state.h"

namespace tombi {
namespace {

bool rollPacing = true;

std::string_view currentName() {
  if (game.currentPlayer < 1 || game.currentPlayer > playerSlots) return {};
  return game.playerNames[game.currentPlayer];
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
  const Cheat cheat = cheatOf(currentName());
  if (cheat == Cheat::Strong && game.cheatTarget == 0) {
    chooseCheatTarget(emptyRows(game.scoreSheet, game.currentPlayer), game.cheatTarget, randomInt);
  }

  const int passes = randomInt(40) + 40;
  for (int pass = 1; pass <= passes; ++pass) {
    for (int slot = 1; slot <= diceCount; ++slot) {
      if (game.dice.state[slot] != ToRoll) continue;
      game.dice.value[slot] =
          static_cast<std::int16_t>(dieFace(cheat, slot, game.cheatTarget, randomInt));
      drawDie(slot);
    }
    keepHistoryNoticeInSight();
    present();
    // A computer's roll hears the people as its pauses do: Space hurries the rest of it. It
    // pauses after every second pass, so that it reads as a roll in half a person's time.
    const bool computer = computerAtTheKeyboard();
    if (computer) dropKeysTypedAhead();
    if (rollPacing && !computerHurried() && (!computer || pass % 2 == 0)) {
      platform::pauseAnimation();
    }
  }

  logDice();
  dropKeysTypedAhead();
}

void setRollPacing(bool on) {
  rollPacing = on;
}

}  // namespace tombi
