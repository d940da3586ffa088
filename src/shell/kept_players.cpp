/*
 * Copies the player slots, the player count and the switches between the shared game state and the
 * record the platform keeps. Slots count from 1 in the game and from 0 in the record, hence the
 * shift by one in both directions. A record coming back is checked whole before the game is
 * touched, so a refused one changes nothing.
 */
#include "shell/kept_players.h"

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/platform.h"
#include "screen/read_line.h"
#include "state/game_state.h"

namespace tombi {
namespace {

static_assert(platform::PlayerSetup::slots == playerSlots);

// A computer byte is 0 for a person, else the level plus one; above 3 it would cast to no
// ComputerLevel. One bad slot refuses the whole record.
bool madeByEditor(const platform::PlayerSetup& setup) {
  if (setup.playerCount < 0 || setup.playerCount > playerSlots) return false;
  for (std::size_t slot = 0; slot < setup.names.size(); ++slot) {
    const std::string& name = setup.names[slot];
    const std::uint8_t computer = setup.computer[slot];
    if (computer > 3 || name.size() > readLineLimit || (computer != 0 && name.empty())) {
      return false;
    }
    for (const char c : name) {
      if (!typableInLine(static_cast<std::uint8_t>(c))) return false;
    }
  }
  return true;
}

}  // namespace

void keepPlayersForNextStart(bool listOpen) {
  platform::PlayerSetup setup;
  for (int slot = 1; slot <= playerSlots; ++slot) {
    setup.names[static_cast<std::size_t>(slot - 1)] = game.playerNames[slot];
    // Shifted up by one to leave 0 for a person: best is kept as 1, middle as 2, beginner as 3.
    setup.computer[static_cast<std::size_t>(slot - 1)] =
        game.computerPlayer[slot]
            ? static_cast<std::uint8_t>(1 + static_cast<int>(game.computerLevel[slot]))
            : 0;
    setup.defaultName[static_cast<std::size_t>(slot - 1)] =
        game.computerPlayer[slot] && game.defaultName[slot];
  }
  setup.playerCount = game.playerCount;
  // The list open counts the slots up to the last name, as closing it will.
  if (listOpen) {
    // Gaps count too: names in slots 1 and 4 alone give 4, and no names at all give 0.
    setup.playerCount = 0;
    for (int slot = 1; slot <= playerSlots; ++slot) {
      if (!game.playerNames[slot].empty()) setup.playerCount = slot;
    }
  }
  setup.history = game.logEnabled;
  setup.computersWithoutPauses = game.computersWithoutPauses;
  platform::keepPlayerSetup(setup);
}

void takeKeptPlayers() {
  const std::optional<platform::PlayerSetup> kept = platform::keptPlayerSetup();
  if (!kept || !madeByEditor(*kept)) return;
  for (int slot = 1; slot <= playerSlots; ++slot) {
    game.playerNames[slot] = kept->names[static_cast<std::size_t>(slot - 1)];
    const std::uint8_t computer = kept->computer[static_cast<std::size_t>(slot - 1)];
    game.computerPlayer[slot] = computer != 0;
    game.computerLevel[slot] =
        computer != 0 ? static_cast<ComputerLevel>(computer - 1) : ComputerLevel::best;
    game.defaultName[slot] = computer != 0 && kept->defaultName[static_cast<std::size_t>(slot - 1)];
  }
  game.playerCount = static_cast<std::int16_t>(kept->playerCount);
  game.logEnabled = kept->history;
  game.computersWithoutPauses = kept->computersWithoutPauses;
}

}  // namespace tombi
