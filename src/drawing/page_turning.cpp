/*
 * Prints the paging footer and works out which page a key or mouse event leads to. Neither
 * function keeps the page number, so pageAfter's answer has to be stored by its caller and passed
 * to both again.
 */
#include "drawing/page_turning.h"

#include <algorithm>
#include <string>

#include "screen/text_screen.h"
#include "text/cp437.h"

namespace tombi {

void drawPageFooter(int page, int pages) {
  setColor(Colour::cyan, Colour::black);
  moveCursor(25, 1);
  writeText(std::to_string(page));
  writeText(". oldal ("_cp);
  writeText(std::to_string(pages));
  writeText(" közül)"_cp);
  moveCursor(25, 23);
  writeText("Tovább: szóköz/Enter/PgDn/↓  Vissza: PgUp/↑  Home/End  Esc"_cp);
}

int pageAfter(int page, int pages, KeyCode key) {
  // A click turns the page on, the wheel turns it either way.
  if (key.mouse == MouseAction::Click || key.mouse == MouseAction::WheelDown) key = keyDown;
  if (key.mouse == MouseAction::WheelUp) key = keyUp;
  if (key == keyDown || key == keyPgDn || key == keyEnter || key.isCharacter(' ')) {
    // The clamp stops at the last page instead of wrapping: from page 7 of 7, min(8, 7) stays 7.
    return std::min(page + 1, pages);
  }
  if (key == keyUp || key == keyPgUp) return std::max(page - 1, 1);
  if (key == keyHome) return 1;
  if (key == keyEnd) return pages;
  return page;
}

}  // namespace tombi
