/*
 * Reads the screen back cell by cell, rows and columns counted from 1, and turns the bytes into
 * UTF-8 so that expectations can be plain text. Rows and the dump are built on screenText,
 * stretches of colour on coloursAt.
 */
#include "support/screen_assert.h"

#include "text/cp437.h"

namespace tombi::test {

std::string screenText(int row, int column, int length) {
  std::string cp437;
  for (int c = column; c < column + length; ++c) cp437 += static_cast<char>(charAt(row, c));
  return cp437ToUtf8(cp437);
}

std::string rowText(int row) {
  return screenText(row, 1, screenColumns);
}

std::string paddedRow(std::string_view utf8) {
  // Cells are counted in code page 437, one byte each: "összesen" is 9 bytes of UTF-8 but 8 cells.
  // The text must fit in the row, as a negative count would become a huge size.
  const auto cells = static_cast<int>(utf8ToCp437(utf8).size());
  return std::string(utf8) + std::string(static_cast<std::size_t>(screenColumns - cells), ' ');
}

std::string screenDump() {
  std::string dump;
  for (int row = 1; row <= screenRows; ++row) dump += rowText(row) + "|\n";
  return dump;
}

void PrintTo(const Colours& colours, std::ostream* out) {
  *out << colours.foreground << " on " << colours.background;
}

Colours coloursAt(int row, int column) {
  const Cell cell = cellAt(row, column);
  return {cell.foreground, cell.background};
}

bool stretchHasColours(int row, int column, int length, Colours colours) {
  for (int c = column; c < column + length; ++c) {
    if (coloursAt(row, c) != colours) return false;
  }
  return true;
}

}  // namespace tombi::test
