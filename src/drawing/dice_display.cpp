/*
 * Paints a die as a solid body with its pips cut out of it, and a bar on row 8 as the cursor
 * below. Both drawing functions leave light grey on black set.
 */
#include "drawing/dice_display.h"

#include <string>

#include "screen/text_screen.h"
#include "text/cp437.h"

namespace tombi {
namespace {

void punchPip(int column, PipPlace pip) {
  // Blanks show only the background colour, so a pip is a hole in the full blocks and has to be
  // written after the body.
  moveCursor(pip.row, column + pip.offset);
  writeText("  ");
}

std::string repeated(std::string_view glyph, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += glyph;
  return out;
}

}  // namespace

void drawDie(int die) {
  assert(die >= 1 && die <= diceCount);
  const int c = dieColumn(die);
  const int s = game.dice.state[die];
  const int v = game.dice.value[die];
  const ColourPair colours = dieColours[static_cast<std::size_t>(s)];
  setColor(colours);
  static const std::string body = repeated("█"_cp, dieWidth);
  for (int row = 1; row <= dieHeight; ++row) {
    moveCursor(row, c);
    writeText(body);
  }
  // An odd value has the middle pip and the pairs add two each: 5 is the middle plus the pairs for
  // 2 and 4, while 0 leaves the die bare.
  if (v % 2 == 1) punchPip(c, middlePip);
  // The pairs of 2, 4 and 6, one after the other.
  for (int pair = 0; pair < 3 && v >= 2 * (pair + 1); ++pair) {
    for (const PipPlace& pip : pipPairs[pair]) punchPip(c, pip);
  }
  setColor(Colour::lightGrey, Colour::black);
}

void drawDiceCursor(int die, bool visible) {
  assert(die >= 1 && die <= diceCount);
  setColor(Colour::lightGrey, Colour::black);
  moveCursor(8, dieColumn(die));
  static const std::string bar = repeated("▄"_cp, dieWidth);
  static const std::string blanks(dieWidth, ' ');
  // The blanks are as wide as the bar, so hiding the cursor erases it completely.
  writeText(visible ? bar : blanks);
}

}  // namespace tombi
