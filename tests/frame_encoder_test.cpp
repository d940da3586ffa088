// The frame encoder's bytes replayed into a model of the terminal: whatever the frames, the
// terminal ends up showing each cell of the grid in its glyph and its colours.
#include "platform/terminal/frame_encoder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <utility>

#include "support/terminal_model.h"
#include "text/cp437.h"

namespace tombi::platform {

// A colour depth as the test's name and its failures show it: "cube", not its bytes.
inline void PrintTo(ColourMode mode, std::ostream* out) {
  constexpr const char* names[] = {"none", "eight", "sixteen", "cube"};
  *out << names[static_cast<int>(mode)];
}

namespace {

std::string number(int n) {
  return std::to_string(n);
}

// The sequences of an xterm-like terminal, as terminfo would parameterise them.
TerminalLook xtermLook(ColourMode mode) {
  TerminalLook look;
  look.colourMode = mode;
  TerminalSequences& s = look.sequences;
  for (int row = 0; row < screenRows; ++row) {
    for (int column = 0; column < screenColumns; ++column) {
      s.toCell[row][column] = "\x1b[" + number(row + 1) + ";" + number(column + 1) + "H";
    }
  }
  for (int column = 0; column < screenColumns; ++column) {
    s.toColumn[column] = "\x1b[" + number(column + 1) + "G";
    if (column > 0) s.rightBy[column] = "\x1b[" + number(column) + "C";
  }
  s.autoMargin = s.eatsNewline = s.moveInStandout = true;
  s.plain = "\x1b(B\x1b[m";
  s.bold = "\x1b[1m";
  s.reverse = "\x1b[7m";
  s.underline = "\x1b[4m";
  s.lineDrawingOn = "\x1b(0";
  s.lineDrawingOff = "\x1b(B";
  if (mode != ColourMode::none) {
    for (int colour = 0; colour < 256; ++colour) {
      const std::string tail = colour < 8    ? number(colour)
                               : colour < 16 ? number(colour - 8)
                                             : "8;5;" + number(colour);
      s.foregroundTo[colour] =
          "\x1b[" + std::string(colour >= 8 && colour < 16 ? "9" : "3") + tail + "m";
      s.backgroundTo[colour] =
          "\x1b[" + std::string(colour >= 8 && colour < 16 ? "10" : "4") + tail + "m";
    }
  }
  chooseStyles(look, 256, nullptr);
  for (int code = 0; code < 256; ++code) look.glyphs[code] = utf8Glyph(code);
  return look;
}

// The terminal cleared in the game's light grey on black, as the terminal opens.
ShownScreen clearedScreen(const TerminalLook& look, TerminalModel& terminal) {
  ShownScreen shown;
  const ShownCell blank = shownCellOf(look, Cell{' ', 7, 0});
  std::string clear;
  encodeAttributes(clear, shown, blank.attributes, look.sequences);
  terminal.feed(clear + "\x1b[H\x1b[2J");
  for (auto& line : shown.cells) line.fill(blank);
  shown.row = shown.column = 0;
  return shown;
}

// What a cell must look like on the terminal, from the palette alone: a glyph in its colours,
// a solid glyph (and a full block where the palette sends it as one) a blank in the solid
// colours, a full block of the row choice's dice without colours a shade. The terminal's own
// colours are light grey on black.
ModelCell expectedCell(const TerminalLook& look, Cell cell) {
  const FullBlock block = cell.character == 219
                              ? fullBlockLook(look.colourMode, cell.foreground, cell.background)
                              : FullBlock::glyph;
  if (block == FullBlock::shade) cell.character = 177;
  const bool blank = look.glyphs[cell.character].solid || block == FullBlock::blank;
  const TerminalColours colours =
      blank ? solidColours(look.colourMode, cell.foreground, cell.background)
            : terminalColours(look.colourMode, cell.foreground, cell.background);
  ModelCell expected;
  expected.glyph = blank ? U' ' : cp437Unicode[cell.character];
  expected.attributes = {colours.foreground, colours.background, colours.bold, colours.reverse,
                         colours.underline};
  return expected;
}

ModelCell seen(const TerminalLook& look, ModelCell cell) {
  if (look.colourMode != ColourMode::none) {
    if (cell.attributes.foreground < 0) cell.attributes.foreground = 7;
    if (cell.attributes.background < 0) cell.attributes.background = 0;
  }
  return cell;
}

void expectShows(const TerminalModel& terminal, const ScreenGrid& grid, const TerminalLook& look,
                 const std::string& what) {
  int wrong = 0;
  for (int row = 0; row < screenRows; ++row) {
    for (int column = 0; column < screenColumns; ++column) {
      const ModelCell want = expectedCell(look, grid[row][column]);
      const ModelCell got = seen(look, terminal.cells[row][column]);
      if (got == want || ++wrong > 5) continue;
      ADD_FAILURE() << what << ", row " << row + 1 << " column " << column + 1 << ": shows U+"
                    << std::hex << static_cast<int>(got.glyph) << std::dec << " "
                    << got.attributes.foreground << " on " << got.attributes.background
                    << (got.attributes.bold ? " bold" : "")
                    << (got.attributes.reverse ? " reverse" : "") << ", wanted U+" << std::hex
                    << static_cast<int>(want.glyph) << std::dec << " " << want.attributes.foreground
                    << " on " << want.attributes.background << (want.attributes.bold ? " bold" : "")
                    << (want.attributes.reverse ? " reverse" : "");
    }
  }
  EXPECT_EQ(terminal.unknownSequences, 0u) << what;
}

// A grid of the screen's kinds of cells: runs of text and blanks in a few colour pairs, the
// dice's blocks and half blocks, lines, scattered at random so every move and every change of
// attributes comes up.
ScreenGrid randomGrid(std::mt19937& random, const ScreenGrid& from, int changes) {
  static constexpr std::uint8_t glyphs[] = {' ', 'a', 'Z', '7', 130, 147, 196, 205,
                                            219, 220, 223, 254, 7,   176, 178, 179};
  ScreenGrid grid = from;
  for (int change = 0; change < changes; ++change) {
    const int row = static_cast<int>(random() % screenRows);
    const int column = static_cast<int>(random() % screenColumns);
    const int length = 1 + static_cast<int>(random() % 6);
    const Cell cell{glyphs[random() % std::size(glyphs)], static_cast<std::uint8_t>(random() % 16),
                    static_cast<std::uint8_t>(random() % 16)};
    for (int k = 0; k < length && column + k < screenColumns; ++k) grid[row][column + k] = cell;
  }
  return grid;
}

class FrameEncoder : public testing::TestWithParam<ColourMode> {};

std::string modeName(const testing::TestParamInfo<ColourMode>& mode) {
  return testing::PrintToString(mode.param);
}

TEST_P(FrameEncoder, TheTerminalShowsEveryCellOfEachFrame) {
  const TerminalLook look = xtermLook(GetParam());
  std::mt19937 random(1987);
  TerminalModel terminal;
  ShownScreen shown = clearedScreen(look, terminal);
  ScreenGrid grid{};
  // A whole screen from a cleared one, then frames of a few changes and of many.
  for (const int changes : {400, 3, 1, 40, 12, 200, 2}) {
    grid = randomGrid(random, grid, changes);
    terminal.feed(encodeFrame(shown, grid, look));
    expectShows(terminal, grid, look, std::to_string(changes) + " changes");
  }
  // The last cell of the screen too, and nothing at all when nothing changed.
  grid[screenRows - 1][screenColumns - 1] = Cell{'X', 14, 1};
  terminal.feed(encodeFrame(shown, grid, look));
  expectShows(terminal, grid, look, "the last cell");
  EXPECT_EQ(encodeFrame(shown, grid, look), "");
}

// On a slow line a frame stops at its budget and the next ones go on from there: the terminal
// still ends up with every cell. A key's answer goes first: the row of fewest changes beside
// an animation's full rows, and a row the animation does not touch ahead of one it does,
// however few the changes there (the menu's bar moved by a key beside the banner).
TEST_P(FrameEncoder, FramesCutAtTheirBudgetAddUpToTheScreenTheAnswerFirst) {
  const TerminalLook look = xtermLook(GetParam());
  std::mt19937 random(2026);
  ScreenGrid fullRows{};
  for (int row = 0; row < 5; ++row) {  // an animation's rows, changed all along
    for (int column = 0; column < screenColumns; ++column) {
      fullRows[row][column] = Cell{220, static_cast<std::uint8_t>(random() % 16), 0};
    }
  }
  fullRows[20][5] = Cell{'!', 12, 1};  // the answer to a key
  ScreenGrid banner{};
  banner[2][40] = banner[2][41] = Cell{220, 13, 0};  // the banner moves on
  for (int column = 25; column < 55; ++column) banner[11][column] = Cell{'x', 12, 1};  // the bar
  const struct {
    const char* what;
    const ScreenGrid& grid;
    int animatedRow;  // -1: none marked
    int row, column;  // the answer's first cell
    bool cut;         // the first frame stops at the budget
  } cases[] = {
      {"a key's answer beside an animation's full rows", fullRows, -1, 20, 5, true},
      {"the bar beside the banner's row of two changes", banner, 2, 11, 25, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TerminalModel terminal;
    ShownScreen shown = clearedScreen(look, terminal);
    FrameLimits limits{true, 240};
    if (c.animatedRow >= 0) limits.animated[c.animatedRow] = true;
    const std::string first = encodeFrame(shown, c.grid, look, limits);
    EXPECT_EQ(shown.behind, c.cut);
    EXPECT_EQ(first.rfind(look.sequences.toCell[c.row][c.column], 0), 0u)
        << "the answer did not go first";
    terminal.feed(first);
    while (shown.behind) terminal.feed(encodeFrame(shown, c.grid, look, limits));
    expectShows(terminal, c.grid, look, "frames of 240 bytes");
  }
}

// The banner's rows change twenty times a second, a menu's bar once a key: only the banner is
// an animation, and it is none once it has stood still for a second.
TEST(AnimatedRowsTest, RowsThatKeepChangingAreTheAnimation) {
  AnimatedRows rows;
  ScreenGrid before{};
  for (std::int64_t at = 0; at <= 1000; at += 50) {
    ScreenGrid after = before;
    after[1][static_cast<std::size_t>(at / 50)] = Cell{220, 13, 0};  // the banner moves on
    if (at == 300 || at == 700) after[11][30] = Cell{'x', static_cast<std::uint8_t>(at / 100), 1};
    rows.presented(before, after, at);
    before = after;
  }
  EXPECT_TRUE(rows.at(1000)[1]);
  EXPECT_FALSE(rows.at(1000)[11]) << "two keys within a second";
  EXPECT_FALSE(rows.at(1000)[5]) << "a row that never changed";
  EXPECT_FALSE(rows.at(2001)[1]) << "the banner a second after it stopped";
}

INSTANTIATE_TEST_SUITE_P(EveryColourDepth, FrameEncoder,
                         testing::Values(ColourMode::cube, ColourMode::sixteen, ColourMode::eight,
                                         ColourMode::none),
                         modeName);

// A full block goes as a blank in its colour wherever the terminal can show that colour as a
// background, a half block always as itself; without colours the three kinds of dice keep
// three looks, each a light body with dark holes for its pips.
TEST(FrameEncoderBlocks, FullBlocksAreBlanksInTheirColourWhereTheTerminalCanShowIt) {
  const struct {
    const char* what;
    ColourMode mode;
    Cell cell;
    ModelCell shown;  // the terminal's own colours as -1
  } cases[] = {
      {"a die to roll, 256 colours", ColourMode::cube, {219, 6, 7}, {U' ', {145, 130}}},
      {"the banner's half block, 256 colours", ColourMode::cube, {220, 13, 0}, {U'▄', {207, 16}}},
      {"a held die, 16 colours", ColourMode::sixteen, {219, 8, 0}, {U' ', {0, 8}}},
      {"a light red block, 16 colours", ColourMode::sixteen, {219, 12, 0}, {U' ', {0, 9}}},
      {"a die to roll, 16 colours: red, which keeps its pips' contrast",
       ColourMode::sixteen,
       {219, 6, 7},
       {U' ', {7, 1}}},
      {"a die to roll, 8 colours: red", ColourMode::eight, {219, 6, 7}, {U' ', {7, 1}}},
      {"a held die, 8 colours: its light grey body",
       ColourMode::eight,
       {219, 8, 0},
       {U' ', {0, 7}}},
      {"a die of the row choice, 8 colours: blue", ColourMode::eight, {219, 8, 7}, {U' ', {7, 4}}},
      {"a light red block, 8 colours: bold, so a glyph",
       ColourMode::eight,
       {219, 12, 0},
       {U'█', {1, 0, true}}},
      {"a die to roll without colours: a light body",
       ColourMode::none,
       {219, 6, 7},
       {U' ', {-1, -1, false, true}}},
      {"... and its pip a hole", ColourMode::none, {' ', 6, 7}, {U' ', {-1, -1}}},
      {"a held die without colours: a lined light body",
       ColourMode::none,
       {219, 8, 0},
       {U' ', {-1, -1, false, true, true}}},
      {"... and its pip a hole", ColourMode::none, {' ', 8, 0}, {U' ', {-1, -1}}},
      {"a die of the row choice without colours: a shade",
       ColourMode::none,
       {219, 8, 7},
       {U'▒', {-1, -1}}},
      {"... and its pip a hole", ColourMode::none, {' ', 8, 7}, {U' ', {-1, -1}}},
  };
  for (const auto& c : cases) {
    const TerminalLook look = xtermLook(c.mode);
    TerminalModel terminal;
    ShownScreen shown = clearedScreen(look, terminal);
    terminal.feed("\x1b[m");  // the model in the terminal's own colours, as the case counts
    shown.attributes = {};
    ScreenGrid grid{};
    grid[2][5] = c.cell;
    terminal.feed(encodeFrame(shown, grid, look));
    const ModelCell& cell = terminal.cells[2][5];
    EXPECT_EQ(cell.glyph, c.shown.glyph) << c.what;
    EXPECT_EQ(cell.attributes, c.shown.attributes)
        << c.what << ": " << cell.attributes.foreground << " on " << cell.attributes.background
        << (cell.attributes.bold ? " bold" : "") << (cell.attributes.reverse ? " reverse" : "")
        << (cell.attributes.underline ? " underline" : "");
  }
}

// The two halves of a cell as the terminal paints them, top first: a half block's glyph
// colour in its half, the background in the other; reverse turns the colours over (without
// colours: 1 for the terminal's foreground, 0 for its background).
std::pair<int, int> halvesOf(const ModelCell& cell) {
  int ink = cell.attributes.foreground < 0 ? 1 : cell.attributes.foreground;
  int back = cell.attributes.background < 0 ? 0 : cell.attributes.background;
  if (cell.attributes.reverse) std::swap(ink, back);
  if (cell.glyph == U'▀') return {ink, back};
  if (cell.glyph == U'▄') return {back, ink};
  return {-1, -1};
}

// Where the look says so (outside UTF-8, in mlterm) ▀ goes as ▄ with its colours changed over:
// the same two halves on the screen, in every colour mode; elsewhere it is itself.
TEST(FrameEncoderBlocks, TheUpperHalfBlockCanGoAsTheLowerOneWithTheSamePicture) {
  const Cell pips[] = {{223, 6, 0}, {223, 8, 7}, {223, 8, 0}, {223, 1, 0}, {223, 12, 0}};
  for (const ColourMode mode :
       {ColourMode::cube, ColourMode::sixteen, ColourMode::eight, ColourMode::none}) {
    for (const Cell& pip : pips) {
      std::pair<int, int> picture[2];
      for (const bool swapped : {false, true}) {
        TerminalLook look = xtermLook(mode);
        look.upperHalfSwapped = swapped;
        TerminalModel terminal;
        ShownScreen shown = clearedScreen(look, terminal);
        ScreenGrid grid{};
        grid[11][1] = pip;
        terminal.feed(encodeFrame(shown, grid, look));
        const ModelCell cell = seen(look, terminal.cells[11][1]);
        EXPECT_EQ(cell.glyph, swapped ? U'▄' : U'▀');
        picture[swapped] = halvesOf(cell);
      }
      // Eight colours show a bright ▀ in bold, which the swapped one, its colour behind, cannot.
      if (mode == ColourMode::eight && pip.foreground >= 8 && pip.foreground != 8) continue;
      EXPECT_EQ(picture[1], picture[0])
          << "mode " << static_cast<int>(mode) << ", " << static_cast<int>(pip.foreground) << " on "
          << static_cast<int>(pip.background);
    }
  }
  // The ▀ alone changes: the ▄ of the banner and the dice cursor stays as it is.
  TerminalLook look = xtermLook(ColourMode::cube);
  look.upperHalfSwapped = true;
  EXPECT_EQ(shownCellOf(look, {220, 7, 0}), shownCellOf(xtermLook(ColourMode::cube), {220, 7, 0}));
}

// Outside UTF-8: a line of the line-drawing set goes out as its letter in that set, the
// letters beside it in the plain set; a block as a blank of its colour.
TEST(FrameEncoderCharsets, LinesInTheLineDrawingSetAndBlocksAsBlanks) {
  TerminalLook look = xtermLook(ColourMode::sixteen);
  for (int code = 128; code < 256; ++code) look.glyphs[code] = GlyphPlan{{'?'}};
  look.glyphs[196] = GlyphPlan{{'q'}, 1, true};
  look.glyphs[219] = GlyphPlan{{' '}, 1, false, true};
  TerminalModel terminal;
  ShownScreen shown = clearedScreen(look, terminal);
  ScreenGrid grid{};
  const Cell row[] = {{196, 7, 0}, {'q', 7, 0}, {196, 14, 1}, {219, 12, 0}, {'x', 7, 0}};
  for (int column = 0; column < 5; ++column) grid[3][column] = row[column];
  terminal.feed(encodeFrame(shown, grid, look));
  const struct {
    char32_t glyph;
    bool lineDrawing;
    int background;
  } expected[] = {
      {U'q', true, 0}, {U'q', false, 0}, {U'q', true, 4}, {U' ', false, 9}, {U'x', false, 0}};
  for (int column = 0; column < 5; ++column) {
    const ModelCell cell = seen(look, terminal.cells[3][column]);
    EXPECT_EQ(cell.glyph, expected[column].glyph) << "column " << column + 1;
    EXPECT_EQ(cell.lineDrawing, expected[column].lineDrawing) << "column " << column + 1;
    EXPECT_EQ(cell.attributes.background, expected[column].background) << "column " << column + 1;
  }
}

}  // namespace
}  // namespace tombi::platform
