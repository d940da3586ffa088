/*
 * Plays a byte stream into a grid of cells as a terminal would, so that tests can examine the
 * picture the bytes leave. feed passes the bytes one by one to feedByte, a state machine whose
 * state outlives the call, so a sequence may be split between two feeds. Characters end in put,
 * control codes in control, and a finished CSI sequence in csi, which leaves colours and styles to
 * sgr. They share the cursor, the attributes and the pending wrap. Input outside the known subset
 * is counted in unknownSequences and does not stop the model. The grid does not scroll.
 */
#include "support/terminal_model.h"

#include <algorithm>
#include <cstdlib>

#include "text/cp437.h"

namespace tombi {

void TerminalModel::feed(std::string_view bytes) {
  for (const char raw : bytes) feedByte(static_cast<unsigned char>(raw));
}

// A line-drawing cell comes out as its letter, because the glyph keeps the byte that was sent.
std::string TerminalModel::text(int r) const {
  std::string line;
  for (const ModelCell& cell : cells[static_cast<std::size_t>(r)]) appendUtf8(line, cell.glyph);
  return line;
}

// An erased cell takes the current colours but drops bold, reverse and underline.
ModelCell TerminalModel::blank() const {
  return {U' ', {attributes.foreground, attributes.background}};
}

// Placing the cursor also cancels a pending wrap, so the next glyph lands where the cursor was
// put, not on the next row.
void TerminalModel::clampCursor() {
  row = std::clamp(row, 0, modelRows - 1);
  column = std::clamp(column, 0, modelColumns - 1);
  wrapPending = false;
}

// The wrap is delayed: the 80th glyph of a row leaves the cursor on column 79 with wrapPending
// set, and only the 81st moves to column 0 of the next row. On the last row it goes back to column
// 0 of the same row.
void TerminalModel::put(char32_t glyph) {
  if (wrapPending) {
    column = 0;
    if (row < modelRows - 1) ++row;
    wrapPending = false;
  }
  auto& line = cells[static_cast<std::size_t>(row)];
  // The shift runs from the right end so that no cell is overwritten before it is copied; the last
  // cell of the row is lost.
  if (insertMode) {
    for (int c = modelColumns - 1; c > column; --c) line[c] = line[c - 1];
  }
  // The letter stays in the cell and the flag tells a drawn line from the same letter as text, so
  // the two compare as different.
  const bool drawnAsLine = lineDrawingSet && glyph >= 0x5F && glyph <= 0x7E;
  line[static_cast<std::size_t>(column)] = {glyph, attributes, drawnAsLine};
  lastGlyph = glyph;
  if (column == modelColumns - 1) {
    wrapPending = true;
  } else {
    ++column;
  }
}

void TerminalModel::feedByte(unsigned char b) {
  switch (state) {
    case State::ground:
      // Each continuation byte adds six bits, and the glyph is drawn once none is left. For ─, E2
      // 94 80: E2 gives 2 with two bytes to come, 94 makes it 0x94, 80 makes it 0x2500.
      if (utf8Left > 0) {
        if ((b & 0xC0) == 0x80) {
          utf8 = (utf8 << 6) | (b & 0x3F);
          if (--utf8Left == 0) put(utf8);
          return;
        }
        // A character broken off midway counts as unknown, and the byte that broke it is then
        // handled as a fresh one.
        utf8Left = 0;
        ++unknownSequences;
      }
      if (b == 0x1B) {
        state = State::escape;
      } else if (b < 0x20 || b == 0x7F) {
        control(b);
      } else if (b < 0x80) {
        put(b);
      } else if (!utf8Input) {
        if (b < 0xA0) ++unknownSequences;  // a C1 control
        put(b);
      } else if ((b & 0xE0) == 0xC0) {
        utf8 = b & 0x1F, utf8Left = 1;
      } else if ((b & 0xF0) == 0xE0) {
        utf8 = b & 0x0F, utf8Left = 2;
      } else if ((b & 0xF8) == 0xF0) {
        utf8 = b & 0x07, utf8Left = 3;
      } else {
        ++unknownSequences;
      }
      return;
    case State::escape:
      if (b == '[') {
        state = State::csi;
        parameters.clear();
      } else if (b == ']') {
        state = State::osc;
      } else if (b == '(') {
        // Only the G0 designation changes how glyphs are marked; for the other intermediates the
        // byte that follows is swallowed.
        state = State::designate;
      } else if (b == ')' || b == '*' || b == '+' || b == '#') {
        state = State::escapeIntermediate;
      } else {
        state = State::ground;
        // Only the position is saved and restored here; the attributes stay as they are.
        if (b == '7') {
          savedRow = row, savedColumn = column;
        } else if (b == '8') {
          row = savedRow, column = savedColumn, wrapPending = false;
        } else if (b == 'M') {
          if (row > 0) --row;
        } else if (b != '=' && b != '>') {
          ++unknownSequences;
        }
      }
      return;
    case State::designate:
      lineDrawingSet = b == '0';
      state = State::ground;
      return;
    case State::escapeIntermediate:
      state = State::ground;
      return;
    // The text of the command is dropped. It ends at BEL, or at ESC together with the one byte
    // after it.
    case State::osc:
      if (b == 0x07) state = State::ground;
      if (b == 0x1B) state = State::oscEscape;
      return;
    case State::oscEscape:
      state = State::ground;
      return;
    case State::csi:
      // Bytes from 0x40 to 0x7E finish the sequence; everything before them is collected as
      // parameters, a leading '?' included.
      if (b >= 0x40 && b <= 0x7E) {
        state = State::ground;
        csi(static_cast<char>(b));
      } else {
        parameters += static_cast<char>(b);
      }
      return;
  }
}

void TerminalModel::control(unsigned char b) {
  switch (b) {
    case '\r':
      column = 0, wrapPending = false;
      break;
    // A line feed keeps the column; returning to column 0 takes a '\r' as well.
    case '\n':
      if (row < modelRows - 1) ++row;
      wrapPending = false;
      break;
    case '\b':
      if (column > 0) --column;
      wrapPending = false;
      break;
    case '\t':
      // Tab stops are 8 columns apart: column 3 goes to 8, while column 75 would go to 80 and is
      // held at 79.
      column = std::min(modelColumns - 1, (column / 8 + 1) * 8);
      break;
    case 0x07:
      break;
    case 0x0E:  // the G1 set, which the game never designates
    case 0x0F:
      break;
    default:
      ++unknownSequences;
  }
}

// Splits the parameters at the semicolons, without a leading private marker. A missing number
// becomes -1, so "5;" gives 5 and -1, and no parameters at all give a single -1: the list has at
// least one item.
std::vector<int> TerminalModel::numbers() const {
  std::vector<int> list;
  std::string p = parameters;
  if (!p.empty() && (p[0] == '?' || p[0] == '>' || p[0] == '<' || p[0] == '=')) p.erase(0, 1);
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = p.find(';', start);
    const std::string item =
        p.substr(start, end == std::string::npos ? std::string::npos : end - start);
    list.push_back(item.empty() ? -1 : std::atoi(item.c_str()));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return list;
}

void TerminalModel::csi(char final) {
  const std::vector<int> n = numbers();
  const bool privateMode = !parameters.empty() && parameters[0] == '?';
  // A missing number and an explicit 0 both take the fallback, so "H" and "0;0H" both go to the
  // top left corner.
  auto arg = [&](std::size_t i, int fallback) {
    return i < n.size() && n[i] > 0 ? n[i] : fallback;
  };
  auto& line = cells[static_cast<std::size_t>(row)];
  switch (final) {
    case 'H':
    case 'f':
      row = arg(0, 1) - 1, column = arg(1, 1) - 1;
      clampCursor();
      break;
    case 'A':
      row -= arg(0, 1), clampCursor();
      break;
    case 'B':
      row += arg(0, 1), clampCursor();
      break;
    case 'C':
      column += arg(0, 1), clampCursor();
      break;
    case 'D':
      column -= arg(0, 1), clampCursor();
      break;
    case 'G':
      column = arg(0, 1) - 1, clampCursor();
      break;
    case 'd':
      row = arg(0, 1) - 1, clampCursor();
      break;
    case 'J': {
      const int mode = n.empty() || n[0] < 0 ? 0 : n[0];
      for (int r = 0; r < modelRows; ++r) {
        for (int c = 0; c < modelColumns; ++c) {
          const bool after = r > row || (r == row && c >= column);
          if (mode == 2 || mode == 3 || (mode == 0 && after) || (mode == 1 && !after))
            cells[r][c] = blank();
        }
      }
      break;
    }
    case 'K': {
      const int mode = n.empty() || n[0] < 0 ? 0 : n[0];
      for (int c = 0; c < modelColumns; ++c) {
        if (mode == 2 || (mode == 0 && c >= column) || (mode == 1 && c <= column))
          line[c] = blank();
      }
      break;
    }
    // Erases in place: the cursor stays and the cells to the right do not move.
    case 'X':
      for (int c = column; c < std::min(modelColumns, column + arg(0, 1)); ++c) line[c] = blank();
      break;
    // Each pass moves the rest of the row one cell right and opens a blank under the cursor; what
    // passes the right end is lost.
    case '@':
      for (int k = 0; k < arg(0, 1); ++k) {
        for (int c = modelColumns - 1; c > column; --c) line[c] = line[c - 1];
        line[column] = blank();
      }
      break;
    // The reverse of '@': the rest of the row closes up to the left and blanks enter at the right
    // end.
    case 'P':
      for (int k = 0; k < arg(0, 1); ++k) {
        for (int c = column; c < modelColumns - 1; ++c) line[c] = line[c + 1];
        line[modelColumns - 1] = blank();
      }
      break;
    // The repeats go through put, so they take the current attributes and wrap like typed glyphs.
    case 'b':
      for (int k = 0; k < arg(0, 1); ++k) put(lastGlyph);
      break;
    case 'm':
      sgr(n);
      break;
    case 'h':
    case 'l':
      // Insert mode is the ANSI mode 4 only; private modes such as "?25" are accepted without
      // effect.
      if (!privateMode && arg(0, 0) == 4) insertMode = final == 'h';
      break;
    // The margins themselves are not kept; only the move of the cursor to the top left corner is
    // modelled.
    case 'r':
      row = 0, column = 0, wrapPending = false;
      break;
    case 's':
      savedRow = row, savedColumn = column;
      break;
    case 'u':
      row = savedRow, column = savedColumn, wrapPending = false;
      break;
    case 't':
    case 'c':
    case 'n':
      break;
    default:
      ++unknownSequences;
  }
}

// Applies the codes from left to right. An empty "m" arrives as a single -1, which counts as 0 and
// resets everything.
void TerminalModel::sgr(const std::vector<int>& n) {
  for (std::size_t i = 0; i < n.size(); ++i) {
    const int p = n[i] < 0 ? 0 : n[i];
    if (p == 0) {
      attributes = {};
    } else if (p == 1) {
      attributes.bold = true;
    } else if (p == 22) {
      attributes.bold = false;
    } else if (p == 7) {
      attributes.reverse = true;
    } else if (p == 27) {
      attributes.reverse = false;
    } else if (p == 4) {
      attributes.underline = true;
    } else if (p == 24) {
      // A 256-colour code takes three numbers. In "1;38;5;196" the 38 at index 1 reads 196 from
      // index 3, and the index then skips both operands, which would otherwise be taken for codes
      // of their own.
      attributes.underline = false;
    } else if ((p == 38 || p == 48) && i + 2 < n.size() && n[i + 1] == 5) {
      (p == 38 ? attributes.foreground : attributes.background) = n[i + 2];
      i += 2;
    } else if (p >= 30 && p <= 37) {
      attributes.foreground = p - 30;
    } else if (p >= 40 && p <= 47) {
      attributes.background = p - 40;
    } else if (p >= 90 && p <= 97) {
      // The bright colours follow the first eight: 91 gives 9.
      attributes.foreground = p - 90 + 8;
    } else if (p >= 100 && p <= 107) {
      attributes.background = p - 100 + 8;
    } else if (p == 39) {
      attributes.foreground = -1;
    } else if (p == 49) {
      // The codes listed here are accepted without a trace in the cells, so they do not count as
      // unknown.
      attributes.background = -1;
    } else if (p != 10 && p != 2 && p != 3 && p != 5 && p != 8 && p != 23 && p != 25 && p != 28) {
      ++unknownSequences;
    }
  }
}

}  // namespace tombi
