/*
 * Draws the score table, its name boxes and the key line from the global game state, without
 * changing that state. drawTableScreen lays down the whole table through the small drawing
 * functions, which can then repaint single labels, cells or boxes. The hints all go through
 * showKeyText, which reads their mark-up. Colours stay in force between calls, so the order of the
 * writes matters.
 */
#include "drawing/table_screen.h"

#include <string>

#include "drawing/status_line.h"
#include "rules/scoring.h"
#include "screen/text_screen.h"
#include "state/game_state.h"
#include "text/cp437.h"
#include "text/right_aligned.h"

namespace tombi {
namespace {

static_assert(tableScoreRows == scoreRows);

// By RowLabelState: yellow on dark grey, on light grey for the row bar, on red once written.
constexpr ColourPair labelColours[] = {{Colour::yellow, Colour::darkGrey},
                                       {Colour::yellow, Colour::lightGrey},
                                       {Colour::yellow, Colour::red}};

// Without its braces this text takes 79 columns, one short of the screen's width; two more
// characters would lose the last one in showKeyText.
constexpr std::string_view diceHint =
    "{<} és {>} kockaválasztás  {szóköz}/{12345} megfogás  {Enter} új dobás  {Tab} vagy {!} beírás"_cp;
constexpr std::string_view rowChoiceHint =
    "{^} és {!} választás  {Enter} vagy {szóköz} beírás  {Esc} vagy {Tab} dobás (ha még lehet)"_cp;
constexpr std::string_view computerTurnHint =
    "{G} gépek szünet nélkül  {szóköz} csak most gyorsan  {Esc} vége  {F1}/{S} szabályok"_cp;
constexpr std::string_view unpausedComputerTurnHint =
    "{G} gépek szünettel  {szóköz} csak most gyorsan  {Esc} vége  {F1}/{S} szabályok"_cp;

// The sheet holds -1 for an empty row and 0 for one given up. The total row is kept out of the
// dashes, so a total of 0 prints as "  0".
std::string cellContents(int row, int slot) {
  const int value = game.scoreSheet[row][slot];
  if (value == -1) return "   ";
  if (value == 0 && row <= scoreRows) return std::string("───"_cp);
  return rightAligned(value, 3);
}

}  // namespace

void drawTableScreen(int columns) {
  for (int slot = 1; slot <= columns; ++slot) {
    drawNameBox(slot, false);
    setColor(Colour::lightGrey, Colour::darkGrey);
    writeAt(21, cellColumn(slot), "═══"_cp);
  }
  // This line and the blanks on row 10 take the light grey on dark grey that the last pass of the
  // loop left set.
  writeAt(21, 1, "══════════"_cp);
  writeAt(10, 1, "          ");
  for (int row = 1; row <= totalRow; ++row) {
    drawRowLabel(row, Plain);
    for (int slot = 1; slot <= columns; ++slot) drawScoreCell(row, slot, false);
  }
  // The help viewer's one-column sample has no status line to switch.
  if (columns > 1) {
    refreshStatusLine(Advice::hidden);
    setColor(Colour::green, Colour::black);
    writeAt(24, 1, "< >");
    setColor(Colour::lightGrey, Colour::black);
    writeText(" váltás"_cp);
  }
}

void drawRowLabel(int row, RowLabelState state) {
  setColor(labelColours[state]);
  writeAt(tableRow(row), 1, rowTable[row].label);
}

void drawScoreCell(int row, int slot, bool highlighted) {
  setColor(Colour::lightRed, highlighted ? Colour::lightGrey : Colour::darkGrey);
  writeAt(tableRow(row), cellColumn(slot), cellContents(row, slot));
}

void drawRowBar(int row, int slot, bool shown) {
  if (!shown) {
    // The cell comes back from the score sheet, which wipes the offered points; the label is drawn
    // last because its colours are to stay.
    drawScoreCell(row, slot, false);
    drawRowLabel(row, Plain);
    return;
  }
  if (rowEmpty(row, slot)) {
    setColor(Colour::black, Colour::lightGrey);
    const int potential = rowScore(row, game.dice.value);
    // The offer is only painted and never stored, so a blank here still means an empty row, unlike
    // the dashes of one given up.
    writeAt(tableRow(row), cellColumn(slot), potential != 0 ? rightAligned(potential, 3) : "   ");
  } else {
    drawScoreCell(row, slot, true);
  }
  drawRowLabel(row, Selected);
}

void drawNameBox(int slot, bool current) {
  if (current) {
    setColor(Colour::darkGrey, Colour::green);
  } else {
    setColor(Colour::green, Colour::darkGrey);
  }
  writeAt(nameBoxRow, nameBoxColumn(slot), nameField(game.playerNames[slot]));
}

// Cuts first, then pads, so the result always fills the box: "Alexander" becomes "Alexand" and
// "Anna" gets three blanks, which wipe a longer name drawn before.
std::string nameField(const std::string& name) {
  std::string field = name.substr(0, nameBoxWidth);
  field.resize(nameBoxWidth, ' ');
  return field;
}

void clearKeyLine() {
  setColor(Colour::green, Colour::black);
  writeAt(25, 1, std::string(screenColumns, ' '));
}

void showKeyLine(std::string_view text) {
  showKeyText(25, 1, text);
}

void showKeyText(int row, int firstColumn, std::string_view text) {
  moveCursor(row, firstColumn);
  // Whatever would pass column 80 is dropped rather than wrapped, but the colour switches
  // further on still take effect.
  int column = firstColumn;
  // The braces use continue to skip the printing below and take no column, so "{Tab}" fills three;
  // the arrow signs use break and are printed as one character each.
  for (const char c : text) {
    char shown = c;
    switch (c) {
      case '{':
        setColor(Colour::green, Colour::black);
        continue;
      case '}':
        setColor(Colour::lightGrey, Colour::black);
        continue;
      case '<':
        shown = '\x1B';
        break;
      case '>':
        shown = '\x1A';
        break;
      case '^':
        shown = '\x18';
        break;
      case '!':
        shown = '\x19';
        break;
      default:
        break;
    }
    // Tested after the switch, and with continue rather than a break out of the loop, so that
    // braces past the edge are still read.
    if (column > screenColumns) continue;
    writeChar(shown);
    ++column;
  }
}

void showDiceHint() {
  clearKeyLine();
  showKeyLine(diceHint);
}

void showRowChoiceHint() {
  clearKeyLine();
  showKeyLine(rowChoiceHint);
}

// The flag is the pace now in force and the text offers the opposite: with true, G is shown as
// bringing the pauses back.
void showComputerTurnHint(bool withoutPauses) {
  clearKeyLine();
  showKeyLine(withoutPauses ? unpausedComputerTurnHint : computerTurnHint);
}

}  // namespace tombi
