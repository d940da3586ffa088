/*
 * Turns a grid of game cells into the bytes that update a terminal, sending little more than what
 * differs. chooseStyles fills the style tables that shownCellOf reads to give each game cell its
 * attributes and glyph bytes. encodeFrame compares those cells with ShownScreen and hands the
 * differences to put, which moves, sets attributes and writes. ShownScreen must match what the
 * output leaves on the terminal, since every later saving rests on it. AnimatedRows separately
 * times row changes, in the form FrameLimits takes.
 */
#include "platform/terminal/frame_encoder.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "text/cp437.h"

namespace tombi::platform {
namespace {

constexpr int fullBlock = 219;  // █
constexpr int shade = 177;      // ▒
constexpr int lowerHalf = 220;  // ▄
constexpr int upperHalf = 223;  // ▀

}  // namespace

void chooseStyles(TerminalLook& look, int colourPairs,
                  void (*definePair)(int pair, short foreground, short background)) {
  // One pair per pair of terminal colours, numbered from 1 in the order first needed.
  // Pair 0 is the terminal's white on black and cannot be redefined, so in the ANSI modes
  // light grey on black uses it as it is.
  struct Allocated {
    short foreground, background;
    int pair;
  };
  std::vector<Allocated> allocated;
  int nextPair = 1;
  const auto styleOf = [&](const TerminalColours& shown) {
    CellStyle style;
    if (shown.bold) style.attributes.flags |= bold;
    if (shown.reverse) style.attributes.flags |= reverse;
    if (shown.underline) style.attributes.flags |= underline;
    if (look.colourMode == ColourMode::none) return style;
    style.attributes.foreground = shown.foreground;
    style.attributes.background = shown.background;
    if (look.colourMode != ColourMode::cube && shown.foreground == 7 && shown.background == 0) {
      return style;
    }
    int pair = 0;
    for (const Allocated& a : allocated) {
      if (a.foreground == shown.foreground && a.background == shown.background) pair = a.pair;
    }
    // With colourPairs 8 the numbers 1 to 7 are given out. Once they run out the pair stays 0, but
    // the attributes still carry the right colours, and it is these that encodeAttributes sends.
    if (pair == 0 && nextPair < colourPairs) {
      pair = nextPair++;
      if (definePair != nullptr) definePair(pair, shown.foreground, shown.background);
      allocated.push_back({shown.foreground, shown.background, pair});
    }
    style.pair = pair;
    return style;
  };
  for (int foreground = 0; foreground < 16; ++foreground) {
    for (int background = 0; background < 16; ++background) {
      look.styles[foreground][background] =
          styleOf(terminalColours(look.colourMode, foreground, background));
    }
  }
  // Both passes share one allocation list, so a solid style whose colours a glyph style already
  // uses gets the same pair, and new ones take the numbers that are left.
  for (int foreground = 0; foreground < 16; ++foreground) {
    for (int background = 0; background < 16; ++background) {
      look.solidStyles[foreground][background] =
          styleOf(solidColours(look.colourMode, foreground, background));
      look.fullBlocks[foreground][background] =
          fullBlockLook(look.colourMode, foreground, background);
    }
  }
}

GlyphPlan utf8Glyph(int code) {
  std::string bytes;
  appendUtf8(bytes, cp437Unicode[static_cast<std::size_t>(code & 255)]);
  GlyphPlan plan;
  bytes.copy(plan.bytes.data(), plan.bytes.size());
  plan.length = static_cast<std::uint8_t>(bytes.size());
  return plan;
}

ShownCell shownCellOf(const TerminalLook& look, const Cell& cell) {
  const int foreground = cell.foreground & 15;
  const int background = cell.background & 15;
  int character = cell.character;
  bool asBlank = false;
  bool swapped = false;
  if (character == fullBlock) {
    const FullBlock block = look.fullBlocks[foreground][background];
    asBlank = block == FullBlock::blank;
    if (block == FullBlock::shade) character = shade;
  } else if (character == upperHalf && look.upperHalfSwapped) {
    character = lowerHalf;
    swapped = true;
  }
  const GlyphPlan& glyph = look.glyphs[character];
  asBlank = asBlank || glyph.solid;
  // A ▀ in blue on red has blue above and red below. A ▄ with red as its foreground and blue as
  // its background looks the same, and the solid style has the glyph's colour as its background.
  const CellStyle& style =
      (asBlank || swapped ? look.solidStyles : look.styles)[foreground][background];
  ShownCell shown;
  shown.attributes = style.attributes;
  if (glyph.lineDrawing && !asBlank) shown.attributes.flags |= lineDrawing;
  shown.pair = style.pair;
  if (!asBlank) {
    shown.bytes = glyph.bytes;
    shown.length = glyph.length;
  }
  return shown;
}

void encodeAttributes(std::string& out, ShownScreen& shown, const Attributes& wanted,
                      const TerminalSequences& s) {
  Attributes& now = shown.attributes;
  if (wanted == now) return;
  constexpr std::uint8_t resettable = bold | reverse | underline;
  bool reset = false;
  if ((now.flags & ~wanted.flags & resettable) != 0 && !s.plain.empty()) {
    out += s.plain;
    reset = true;
  }
  const bool lineDrawingWanted = (wanted.flags & lineDrawing) != 0;
  // A reset may drop the line-drawing set too, so it is switched on again even if it was on
  // before: going from bold and line drawing to line drawing alone sends plain, then
  // lineDrawingOn.
  if (lineDrawingWanted != ((now.flags & lineDrawing) != 0) || (reset && lineDrawingWanted)) {
    out += lineDrawingWanted ? s.lineDrawingOn : s.lineDrawingOff;
  }
  const auto turnOn = [&](std::uint8_t flag, const std::string& sequence) {
    if ((wanted.flags & flag) != 0 && (reset || (now.flags & flag) == 0)) out += sequence;
  };
  turnOn(bold, s.bold);
  turnOn(reverse, s.reverse);
  turnOn(underline, s.underline);
  // After a reset the colours are sent even if unchanged, because the terminal may have gone back
  // to its own. A negative colour asks for nothing.
  if (wanted.foreground >= 0 && (reset || wanted.foreground != now.foreground)) {
    out += s.foregroundTo[static_cast<std::size_t>(wanted.foreground & 255)];
  }
  if (wanted.background >= 0 && (reset || wanted.background != now.background)) {
    out += s.backgroundTo[static_cast<std::size_t>(wanted.background & 255)];
  }
  now = wanted;
}

namespace {

void moveTo(std::string& out, ShownScreen& shown, const TerminalSequences& s, int row, int column) {
  if (row == shown.row && column == shown.column) return;
  const std::string* move = &s.toCell[row][column];
  if (row == shown.row && shown.column >= 0 && column > shown.column) {
    for (const std::string* shorter : {&s.rightBy[column - shown.column], &s.toColumn[column]}) {
      if (!shorter->empty() && shorter->size() < move->size()) move = shorter;
    }
    // The cells in between are unchanged: written again as they are, they may cost less.
    std::size_t rewrite = 0;
    bool same = true;
    // The cells can be rewritten only if all have the attributes in force, as their bytes go out
    // with no attribute changes. Going from column 10 to 12 over two one-byte cells costs 2 bytes,
    // which beats a move of 4.
    for (int k = shown.column; same && k < column; ++k) {
      const ShownCell& between = shown.cells[row][k];
      same = between.attributes == shown.attributes;
      rewrite += between.length;
    }
    if (same && rewrite < move->size()) {
      for (int k = shown.column; k < column; ++k) {
        const ShownCell& between = shown.cells[row][k];
        out.append(between.bytes.data(), between.length);
      }
      shown.column = column;
      return;
    }
  }
  // Such a terminal may not move correctly with attributes on, so the flags go off first while the
  // colours stay. put sets the wanted attributes after the move, so its order matters.
  if (!s.moveInStandout && shown.attributes.flags != 0) {
    encodeAttributes(out, shown, {0, shown.attributes.foreground, shown.attributes.background}, s);
  }
  out += *move;
  shown.row = row;
  shown.column = column;
}

void put(std::string& out, ShownScreen& shown, const TerminalSequences& s, int row, int column,
         const ShownCell& cell) {
  const bool lastCell = row == screenRows - 1 && column == screenColumns - 1;
  const bool marginOff = lastCell && s.autoMargin && !s.eatsNewline;
  // Writing here would scroll the screen. Leaving shown.cells untouched keeps it true to the
  // terminal.
  if (marginOff && (s.marginsOff.empty() || s.marginsOn.empty())) return;
  moveTo(out, shown, s, row, column);
  encodeAttributes(out, shown, cell.attributes, s);
  if (marginOff) out += s.marginsOff;
  out.append(cell.bytes.data(), cell.length);
  if (marginOff) out += s.marginsOn;
  shown.cells[row][column] = cell;
  ++shown.column;
  // At the right edge the terminal waits to wrap: only a move says where it is.
  if (shown.column >= screenColumns) shown.row = shown.column = -1;
}

}  // namespace

std::string encodeFrame(ShownScreen& shown, const ScreenGrid& wanted, const TerminalLook& look,
                        const FrameLimits& limits) {
  std::array<ShownCell, screenColumns> line;
  std::array<std::array<ShownCell, screenColumns>, screenRows> cells;
  std::array<int, screenRows> changes{};
  for (int row = 0; row < screenRows; ++row) {
    // changes[row] stays 0 for a row skipped here, which keeps the second pass from using its
    // unfilled cells.
    if (shown.madeWhole[row] && shown.madeFrom[row] == wanted[row]) continue;
    for (int column = 0; column < screenColumns; ++column) {
      line[column] = shownCellOf(look, wanted[row][column]);
      changes[row] += shown.cells[row][column] == line[column] ? 0 : 1;
    }
    cells[row] = line;
    // Sent whole below, or cut at the budget and made again by the next frame.
    shown.madeFrom[row] = wanted[row];
    // A row with differences counts as unfinished until the second pass reaches its end, so a
    // frame cut short leaves it to be compared again.
    shown.madeWhole[row] = changes[row] == 0;
  }
  std::array<int, screenRows> order{};
  for (int row = 0; row < screenRows; ++row) order[row] = row;
  if (limits.fewestFirst) {
    std::stable_sort(order.begin(), order.end(), [&](int one, int other) {
      // True puts `one` first, which is right exactly when `other` is the animated row. Full ties
      // keep their screen order through the stable sort.
      if (limits.animated[one] != limits.animated[other]) return limits.animated[other];
      return changes[one] < changes[other];
    });
  }
  std::string out;
  shown.behind = false;
  for (const int row : order) {
    if (changes[row] == 0) continue;
    for (int column = 0; column < screenColumns; ++column) {
      if (shown.cells[row][column] == cells[row][column]) continue;
      // Checked between cells, so a cell goes out with all its sequences and the output may pass
      // the budget: with 100 allowed and 99 used, one more cell is still sent.
      if (out.size() >= limits.budget) {
        shown.behind = true;
        return out;
      }
      put(out, shown, look.sequences, row, column, cells[row][column]);
    }
    shown.madeWhole[row] = true;
  }
  return out;
}

void AnimatedRows::presented(const ScreenGrid& before, const ScreenGrid& after,
                             std::int64_t milliseconds) {
  for (int row = 0; row < screenRows; ++row) {
    // count_ keeps growing and its remainder picks the slot, so a fifth change overwrites the
    // first.
    if (before[row] != after[row])
      changes_[row][count_[row]++ % changes_[row].size()] = milliseconds;
  }
}

std::array<bool, screenRows> AnimatedRows::at(std::int64_t milliseconds) const {
  std::array<bool, screenRows> animated{};
  for (int row = 0; row < screenRows; ++row) {
    // the oldest of the latest changes is the ring's next place
    const std::int64_t oldest = changes_[row][count_[row] % changes_[row].size()];
    // Until four changes are stored some slots still hold zero, which a clock near its start would
    // take for a recent change. With changes at 0, 300, 600 and 900 the row is animated at 950 but
    // not at 1000.
    animated[row] = count_[row] >= changes_[row].size() && milliseconds - oldest < 1000;
  }
  return animated;
}

}  // namespace tombi::platform
