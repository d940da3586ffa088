/*
 * Prices the change between two terminal screens in bytes and sets a program's real output against
 * that price. Chunks fed between begin and end are grouped into frames by the pauses between them.
 * When a frame closes, the screen saved at its start is compared with the current model, and the
 * cost is added to the running totals that the ratios read.
 */
#include "probe/byte_cost.h"

#include <algorithm>
#include <string>
#include <utility>

#include "text/cp437.h"

namespace probe {
namespace {

using tombi::ModelAttributes;
using tombi::ModelCell;
using tombi::modelColumns;
using tombi::modelRows;

std::size_t digits(int n) {
  return std::to_string(n).size();
}

// What writing one cell costs when `sent` are the colours in force (as curses spells them
// for xterm-256color). `sent` becomes the cell's colours.
std::size_t cellBytes(const ModelCell& cell, ModelAttributes& sent) {
  // From default colours to bold with foreground 1, the parameters take 1, then a separator and 2,
  // so 4; with the 3 fixed bytes that makes 7, as in ESC [ 1 ; 3 1 m.
  std::size_t bytes = 0;
  const ModelAttributes& wanted = cell.attributes;
  if (wanted != sent) {
    std::size_t parameters = 0;
    auto add = [&](std::size_t length) { parameters += (parameters ? 1 : 0) + length; };
    if ((sent.bold && !wanted.bold) || (sent.reverse && !wanted.reverse) ||
        (sent.underline && !wanted.underline)) {
      add(1);  // attributes go off only with a reset, after which the colours are sent again
      sent = {};
    }
    if (wanted.bold && !sent.bold) add(1);
    if (wanted.reverse && !sent.reverse) add(1);
    if (wanted.underline && !sent.underline) add(1);
    for (const auto& [want, have] : {std::pair{wanted.foreground, sent.foreground},
                                     std::pair{wanted.background, sent.background}}) {
      if (want != have) add(want < 16 ? 2 : 5 + digits(want));  // 39, 3n, 9n or 38;5;n
    }
    bytes += 3 + parameters;  // ESC [ ... m
    sent = wanted;
  }
  std::string glyph;
  tombi::appendUtf8(glyph, cell.glyph);
  return bytes + glyph.size();
}

}  // namespace

std::size_t minimalBytes(const tombi::TerminalModel& before, const tombi::TerminalModel& after) {
  std::size_t bytes = 0;
  int cursorRow = before.row, cursorColumn = before.column;
  ModelAttributes sent = before.attributes;
  for (int r = 0; r < modelRows; ++r) {
    for (int c = 0; c < modelColumns; ++c) {
      const ModelCell& cell = after.cells[r][c];
      if (cell == before.cells[r][c]) continue;
      if (r != cursorRow || c != cursorColumn) {
        std::size_t move = 4 + digits(r + 1) + digits(c + 1);  // ESC [ r ; c H
        if (r == cursorRow && c > cursorColumn) {
          move = std::min(move, 3 + digits(c - cursorColumn));  // ESC [ n C
          // The rewrite is priced on a copy, so the colours in force change only if it wins. Three
          // unchanged ASCII cells already in the right colours cost 3 bytes, less than the 4 of
          // ESC [ 3 C.
          ModelAttributes through = sent;
          std::size_t rewrite = 0;
          for (int k = cursorColumn; k < c; ++k) rewrite += cellBytes(after.cells[r][k], through);
          if (rewrite < move) {
            move = rewrite;
            sent = through;
          }
        }
        bytes += move;
      }
      bytes += cellBytes(cell, sent);
      cursorRow = r;
      // After the last column this matches no cell, so the next changed cell, on a lower row, pays
      // for an absolute move.
      cursorColumn = c + 1;
    }
  }
  return bytes;
}

void FrameCounter::begin() {
  counting = true;
  // Negative means no frame is open, so chunk times must not be negative.
  lastChunk = -1;
  frames = bytes = needed = changedCells = 0;
}

void FrameCounter::closeFrame() {
  if (!counting || lastChunk < 0) return;
  needed += minimalBytes(frameStart, model);
  for (int r = 0; r < modelRows; ++r) {
    for (int c = 0; c < modelColumns; ++c)
      changedCells += !(model.cells[r][c] == frameStart.cells[r][c]);
  }
  ++frames;
  lastChunk = -1;
}

void FrameCounter::chunk(std::string_view bytesIn, double at) {
  if (counting) {
    // The old frame is closed before the new bytes reach the model, which still shows that frame's
    // final screen; closing also resets lastChunk, so the next line takes a fresh start screen.
    if (lastChunk >= 0 && at - lastChunk > frameGap) closeFrame();
    if (lastChunk < 0) frameStart = model;
    lastChunk = at;
    bytes += bytesIn.size();
  }
  model.feed(bytesIn);
}

FrameCounter FrameCounter::end() {
  // Must come before counting is cleared, or the last frame would be dropped.
  closeFrame();
  counting = false;
  return *this;
}

double FrameCounter::ratio() const {
  return needed ? static_cast<double>(bytes) / static_cast<double>(needed) : 0.0;
}

double FrameCounter::perFrame(std::size_t total) const {
  return frames ? static_cast<double>(total) / static_cast<double>(frames) : 0.0;
}

}  // namespace probe
