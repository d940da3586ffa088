/*
 * Draws the title screen and runs its menu until a game is chosen or the program ends. The outer
 * loop repaints the whole screen after the player list or the help has covered it; the inner loop
 * takes one key at a time, painting the selected item on blue before the wait and on black after
 * it. Keys and clicks both end in one selection number, which a single switch carries out.
 */
#include "shell/main_menu.h"

#include <array>
#include <string_view>
#include <utility>

#include "drawing/banner.h"
#include "drawing/table_screen.h"
#include "help/help_viewer.h"
#include "platform/platform.h"
#include "play/history_notice.h"
#include "players/player_list.h"
#include "screen/text_screen.h"
#include "seam/screen_places.h"
#include "shell/command_line.h"
#include "shell/kept_players.h"
#include "state/game_state.h"
#include "text/cp437.h"

namespace tombi {
namespace {

constexpr std::string_view dateLine = "2026. 12. 30.";

constexpr std::string_view menuKeys =
    "{^} és {!} választás  {Enter} vagy {szóköz} kiválasztás  {Esc} kilépés"_cp;

// The items' places: seam/screen_places.h.
constexpr auto itemRow = menuItemRow;
constexpr int itemColumn = menuItemColumn;

// The item (1 to 5) a click landed on, 0 for anything else.
int clickedItem(KeyCode key) {
  // Items count from 1, so 0 is free to mean that no item was hit.
  if (!key.isMouse() || key.mouse != MouseAction::Click) return 0;
  for (int item = 1; item <= menuItems; ++item) {
    const bool onItem =
        key.mouseColumn >= itemColumn && key.mouseColumn < itemColumn + menuItemWidth;
    if (key.mouseRow == itemRow(item) && onItem) return item;
  }
  return 0;
}

// The players are handed over first, because exitProgram does not come back.
[[noreturn]] void endProgram() {
  keepPlayersForNextStart();
  clearScreen();
  platform::exitProgram(0);
}

void drawTitleScreen(const std::array<std::string_view, 5>& items) {
  drawBanner();
  setColor(Colour::lightGrey, Colour::black);
  moveCursor(14, 1);
  writeText(programVersion);
  tabTo(66);
  writeText(dateLine);
  setColor(Colour::lightRed, Colour::black);
  for (int item = 1; item <= menuItems; ++item) {
    moveCursor(itemRow(item), itemColumn);
    writeText(items[item - 1]);
  }
  clearKeyLine();
  showKeyLine(menuKeys);
}

}  // namespace

void mainMenu() {
  std::array<std::string_view, 5> items{"       Játék        "_cp, "   Készüljön lista  "_cp,
                                        "A játékosok megadása"_cp, "    Játékszabály    "_cp,
                                        "       Vége         "_cp};
  std::string_view otherItem2 = " Ne készüljön lista "_cp;
  if (!game.logEnabled) std::swap(items[1], otherItem2);
  int selection = 1;
  // Clearing comes before row 25 is saved, so the saved cells are blank and not the last screen's
  // text.
  clearScreen();
  // The editor has no key line of the menu's: it gets row 25 back as the menu found it.
  const RowCells blankKeyLine = saveRow(25);
  for (;;) {
    drawTitleScreen(items);
    bool redrawTitle = false;
    while (!redrawTitle) {
      setColor(Colour::lightRed, Colour::blue);
      moveCursor(itemRow(selection), itemColumn);
      writeText(items[selection - 1]);
      discardKeys();
      const KeyCode key = waitKeyWithNotice(animateBanner);
      // The highlight is taken off before the key is acted on, while selection still names the
      // item that wears it.
      setColor(Colour::lightRed, Colour::black);
      moveCursor(itemRow(selection), itemColumn);
      writeText(items[selection - 1]);

      const int clicked = clickedItem(key);
      // Moving the selection first lets the switch below carry out the clicked item in this same
      // pass.
      if (clicked != 0) selection = clicked;
      if (key == keyUp) {
        // Up from item 1 gives 5, and Down from item 5 gives 1.
        selection = wrapStep(selection, -1, 5);
      } else if (key == keyDown) {
        selection = wrapStep(selection, +1, 5);
      } else if (key == keyEsc) {
        endProgram();
      } else if (key == keyEnter || key.isCharacter(' ') || clicked != 0) {
        switch (selection) {
          case 1:
            clearScreen();
            return;
          case 2:
            // No full redraw is needed: the selection stays on 2, so the next pass writes the
            // swapped wording over the old one, both being 20 characters wide.
            game.logEnabled = !game.logEnabled;
            std::swap(items[1], otherItem2);
            keepPlayersForNextStart();
            break;
          case 3:
            restoreRow(25, blankKeyLine);
            // While the list is open the count kept follows the last name; the plain call after it
            // keeps the playerCount the closed list left.
            editPlayerListNotifying([] { keepPlayersForNextStart(true); });
            keepPlayersForNextStart();
            redrawTitle = true;
            break;
          case 4:
            showHelp();
            redrawTitle = true;
            break;
          default:
            endProgram();
        }
      }
    }
  }
}

}  // namespace tombi
