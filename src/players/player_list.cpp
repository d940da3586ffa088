#include "players/player_list.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "drawing/banner.h"
#include "drawing/table_screen.h"
#include "screen/read_line.h"
#include "screen/text_screen.h"
#include "state/game_state.h"
#include "text/cp437.h"
#include "text/right_aligned.h"

namespace tombi {
namespace {

constexpr int firstAreaRow = 8;
constexpr int lastAreaRow = 20;
constexpr int lineColumn = 30;
constexpr int nameColumn = 43;

constexpr int slotRow(int slot) {
  return slot + 8;
}

void blankArea() {
  setColor(12, 0);
  const std::string blanks(screenColumns, ' ');
  for (int row = firstAreaRow; row <= lastAreaRow; ++row) {
    moveCursor(row, 1);
    writeText(blanks);
  }
}

void drawSlotLine(int slot, bool highlighted) {
  setColor(12, highlighted ? 1 : 0);
  writeAt(slotRow(slot), lineColumn, rightAligned(slot, 2));
  writeText(". játékos: "_cp);
  writeText(nameField(game.playerNames[slot]));
}

// Draws the list and makes the slot after the last name the free slot.
void redrawList() {
  blankArea();
  for (int slot = 1; slot <= game.maxPlayers; ++slot) {
    drawSlotLine(slot, false);
    if (!game.playerNames[slot].empty()) game.playerCount = static_cast<std::int16_t>(slot + 1);
  }
  if (game.playerCount > game.maxPlayers) game.playerCount = game.maxPlayers;
  // A roster left with no player by an earlier visit still offers slot 1 to type into.
  if (game.playerCount < 1) game.playerCount = 1;
}

void enterName(int slot) {
  setColor(12, 0);
  moveCursor(slotRow(slot), nameColumn);
  writeText(nameField(""));
  moveCursor(slotRow(slot), nameColumn);
  // The old name is not offered for editing; an empty line empties the slot.
  game.playerNames[slot] = readLine();
}

}  // namespace

void editPlayerList() {
  std::int16_t listCursor = 1;
  for (;;) {
    redrawList();
    // Keys typed ahead during a name entry do not count.
    discardKeys();
    for (bool redraw = false; !redraw;) {
      drawSlotLine(listCursor, true);
      const KeyCode key = waitKey(animateBanner);
      drawSlotLine(listCursor, false);

      if (key == keyUp) {
        listCursor = static_cast<std::int16_t>(wrapStep(listCursor, -1, game.playerCount));
      } else if (key == keyDown) {
        listCursor = static_cast<std::int16_t>(wrapStep(listCursor, +1, game.playerCount));
      } else if (key == keyEnter || key.isCharacter(' ')) {
        enterName(listCursor);
        if (!game.playerNames[listCursor].empty() && listCursor < game.maxPlayers) ++listCursor;
        redraw = true;
      } else if (key == keyEsc) {
        blankArea();
        if (game.playerNames[game.playerCount].empty()) --game.playerCount;
        return;
      }
    }
  }
}

}  // namespace tombi
