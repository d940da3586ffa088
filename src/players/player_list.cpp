#include "players/player_list.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "drawing/banner.h"
#include "drawing/table_screen.h"
#include "screen/read_line.h"
#include "screen/text_screen.h"
#include "seam/screen_places.h"
#include "state/game_state.h"
#include "text/cp437.h"
#include "text/right_aligned.h"

namespace tombi {
namespace {

constexpr int firstAreaRow = 8;
constexpr int lastAreaRow = 20;
// The slots' places (slotRow and the columns): seam/screen_places.h.
constexpr int lineColumn = slotLineColumn;
constexpr int nameColumn = slotNameColumn;
constexpr int markColumn = slotMarkColumn;  // " gép" after the seven columns of the name
// The computer's mark by its level; a person's slot has none. The best computer's mark is
// the plain "gép"; the weaker ones say how they play.
constexpr std::string_view computerMarks[] = {" gép"_cp, " közép"_cp, " kezdô"_cp};
constexpr std::size_t longestMark = 6;
constexpr int hintRow = playerKeysRow;

// F2's cycle as each press goes on: a person's slot becomes the best computer, and so on.
constexpr std::string_view editorKeys = "{Enter} név  {F2} gép>közép>kezdô>ember  {Esc} vissza"_cp;
// The name F2 gives a computer names its strength, by level.
constexpr std::string_view computerNames[] = {"Gép"_cp, "Közép"_cp, "Kezdô"_cp};
inline constexpr KeyCode keyF2 = keyFunction(2);

void blankArea() {
  setColor(Colour::lightRed, Colour::black);
  const std::string blanks(screenColumns, ' ');
  for (int row = firstAreaRow; row <= lastAreaRow; ++row) {
    moveCursor(row, 1);
    writeText(blanks);
  }
}

void drawSlotLine(int slot, bool highlighted) {
  setColor(Colour::lightRed, highlighted ? Colour::blue : Colour::black);
  writeAt(slotRow(slot), lineColumn, rightAligned(slot, 2));
  writeText(". játékos: "_cp);
  writeText(nameField(game.playerNames[slot]));
  const std::string_view mark =
      game.computerPlayer[slot] ? computerMarks[static_cast<int>(game.computerLevel[slot])] : "";
  writeText(mark);
  setColor(Colour::lightRed, Colour::black);
  writeText(std::string(longestMark - mark.size(), ' '));
}

// The selectable slot whose line a click landed on, 0 for anything else.
int clickedSlot(KeyCode key) {
  if (!key.isMouse() || key.mouse != MouseAction::Click) return 0;
  const int slot = key.mouseRow - slotRow(0);
  const bool onLine = key.mouseColumn >= lineColumn && key.mouseColumn <= markColumn + 3;
  return slot >= 1 && slot <= game.playerCount && onLine ? slot : 0;
}

// Whether another slot's name box would show the same seven columns as `name`.
bool nameTaken(const std::string& name, int slot) {
  for (int other = 1; other <= playerSlots; ++other) {
    if (other != slot && !game.playerNames[other].empty() &&
        nameField(game.playerNames[other]) == nameField(name)) {
      return true;
    }
  }
  return false;
}

// The name of the level's strength, or "Gép 2", "Közép 3", … when the plainer names are
// taken; a number that would not fit the seven columns with its blank goes without it.
std::string freeComputerName(ComputerLevel level, int slot) {
  const std::string word(computerNames[static_cast<int>(level)]);
  std::string name = word;
  for (int number = 2; nameTaken(name, slot); ++number) {
    const std::string digits = std::to_string(number);
    const std::string spaced = word + " " + digits;
    name = spaced.size() <= nameField(spaced).size() ? spaced : word + digits;
  }
  return name;
}

// Draws the list and makes the slot after the last name the free slot.
void redrawList() {
  blankArea();
  for (int slot = 1; slot <= playerSlots; ++slot) {
    drawSlotLine(slot, false);
    if (!game.playerNames[slot].empty()) game.playerCount = static_cast<std::int16_t>(slot + 1);
  }
  if (game.playerCount > playerSlots) game.playerCount = playerSlots;
  // A roster left with no player by an earlier visit still offers slot 1 to type into.
  if (game.playerCount < 1) game.playerCount = 1;
  showKeyText(hintRow, lineColumn, editorKeys);
}

void enterName(int slot) {
  setColor(Colour::lightRed, Colour::black);
  moveCursor(slotRow(slot), nameColumn);
  writeText(nameField(""));
  moveCursor(slotRow(slot), nameColumn);
  // The old name is not offered for editing; an empty line empties the slot.
  game.playerNames[slot] = readLine();
  game.defaultName[slot] = false;  // whatever was typed, "Gép 2" too, stays as typed
  if (game.playerNames[slot].empty()) game.computerPlayer[slot] = false;
}

// Person, best computer, middle, beginner, person.
void nextPlayerKind(int slot) {
  ComputerLevel& level = game.computerLevel[slot];
  if (!game.computerPlayer[slot]) {
    game.computerPlayer[slot] = true;
    level = ComputerLevel::best;
  } else if (level == ComputerLevel::best) {
    level = ComputerLevel::middle;
  } else if (level == ComputerLevel::middle) {
    level = ComputerLevel::beginner;
  } else {
    game.computerPlayer[slot] = false;
    level = ComputerLevel::best;
  }
  // A name F2 gave follows the strength; back to a person, the slot is empty again.
  if (game.defaultName[slot]) {
    game.playerNames[slot] = game.computerPlayer[slot] ? freeComputerName(level, slot) : "";
    game.defaultName[slot] = game.computerPlayer[slot];
  }
}

// After a name is given, the next slot opens and the highlight moves on to it.
void moveOnFrom(std::int16_t& listCursor) {
  if (!game.playerNames[listCursor].empty() && listCursor < playerSlots) ++listCursor;
}

}  // namespace

void editPlayerListNotifying(void (*changed)()) {
  std::int16_t listCursor = 1;
  for (;;) {
    redrawList();
    // Keys typed ahead during a name entry do not count.
    discardKeys();
    for (bool redraw = false; !redraw;) {
      drawSlotLine(listCursor, true);
      const KeyCode key = waitKey(animateBanner);
      drawSlotLine(listCursor, false);

      const int clicked = clickedSlot(key);
      if (clicked != 0) listCursor = static_cast<std::int16_t>(clicked);
      if (key == keyUp) {
        listCursor = static_cast<std::int16_t>(wrapStep(listCursor, -1, game.playerCount));
      } else if (key == keyDown) {
        listCursor = static_cast<std::int16_t>(wrapStep(listCursor, +1, game.playerCount));
      } else if (key == keyEnter || key.isCharacter(' ') || clicked != 0) {
        enterName(listCursor);
        moveOnFrom(listCursor);
        if (changed) changed();
        redraw = true;
      } else if (key == keyF2) {
        // A named slot only changes hands, person, best computer, middle, beginner and
        // round again; an empty one is given the best computer's default name.
        if (game.playerNames[listCursor].empty()) {
          game.playerNames[listCursor] = freeComputerName(ComputerLevel::best, listCursor);
          game.defaultName[listCursor] = true;
          game.computerPlayer[listCursor] = true;
          game.computerLevel[listCursor] = ComputerLevel::best;
          moveOnFrom(listCursor);
          redraw = true;
        } else {
          nextPlayerKind(listCursor);
          // A default name that went with its computer leaves the slot free.
          redraw = game.playerNames[listCursor].empty();
        }
        if (changed) changed();
      } else if (key == keyEsc) {
        blankArea();
        if (game.playerNames[game.playerCount].empty()) --game.playerCount;
        return;
      }
    }
  }
}

void editPlayerList() {
  editPlayerListNotifying(nullptr);
}

}  // namespace tombi
