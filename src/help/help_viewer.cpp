#include "help/help_viewer.h"

#include <string>

#include "drawing/dice_display.h"
#include "drawing/page_turning.h"
#include "drawing/table_screen.h"
#include "help/help_markup.h"
#include "help/help_pages.h"
#include "screen/text_screen.h"
#include "state/game_state.h"
#include "text/cp437.h"

namespace tombi {
namespace {

// Face 6 of the small dice in each of the three die colours, beside the lines of page 4
// that say what each colour means.
void drawDieColours() {
  for (int s = 1; s <= 3; ++s) {
    const ColourPair colours = dieColours[static_cast<std::size_t>(s - 1)];
    for (int line = 1; line <= 4; ++line) {
      // The bottom edge stands on black, as it does under the dice of page 2.
      setColor(colours.foreground, line < 4 ? colours.background : Colour::black);
      moveCursor(4 * s + 7 + line, 1);
      writeText(helpDiceArt[static_cast<std::size_t>(line - 1)].substr(40, 7));
    }
  }
}

void drawPage(int page) {
  for (const std::string& line : helpPageLines(page)) printHelpLine(line);
  if (page == 1 || page == 2) {
    drawTableScreen(1);
  } else if (page == 4) {
    drawDieColours();
  }
}

// Waits for a key that turns the page, or Esc (0). Keys that change nothing are taken one
// by one: the page is not redrawn and the keys behind them are kept.
int nextPage(int page) {
  for (;;) {
    const KeyCode key = waitKey();
    if (key == keyEsc) return 0;
    const int next = pageAfter(page, helpPageCount, key);
    if (next != page) return next;
  }
}

void showPages() {
  printHelpLine("|@");
  int helpPage = 1;
  for (;;) {
    drawPage(helpPage);
    drawPageFooter(helpPage, helpPageCount);
    discardKeys();
    helpPage = nextPage(helpPage);
    if (helpPage == 0) return;
    printHelpLine("@");
  }
}

// The sample table on pages 1 and 2 is the real table cut to one column: the help borrows
// the first slot's name, and gives it back however it is left.
class SampleTable {
 public:
  SampleTable() : firstName_(game.playerNames[1]) {
    game.playerNames[1] = std::string("Játékos"_cp);
  }
  ~SampleTable() { game.playerNames[1] = firstName_; }
  SampleTable(const SampleTable&) = delete;
  SampleTable& operator=(const SampleTable&) = delete;

 private:
  std::string firstName_;
};

}  // namespace

bool isRulesKey(KeyCode key) {
  return key == keyF1 || key.isCharacter('s') || key.isCharacter('S');
}

void showHelp() {
  saveScreen();
  {
    const SampleTable sample;
    showPages();
  }
  setColor(Colour::lightGrey, Colour::black);
  restoreScreen();
}

}  // namespace tombi
