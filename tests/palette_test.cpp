#include "platform/terminal/palette.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace tombi::platform {
namespace {

TEST(TerminalColours, EachKindOfTerminalGetsItsNearestColours) {
  const struct {
    ColourMode mode;
    int foreground, background;
    TerminalColours expected;
  } cases[] = {
      // The menu's selection, light red on blue, and the banner's magentas.
      {ColourMode::cube, 12, 1, {203, 19}},
      {ColourMode::cube, 13, 5, {207, 127}},
      {ColourMode::cube, 7, 0, {145, 16}},
      {ColourMode::cube, 14, 8, {227, 240}},
      // ANSI numbers red 1 and blue 4 where the PC has blue 1 and red 4; brown is yellow 3.
      {ColourMode::sixteen, 12, 1, {9, 4}},
      {ColourMode::sixteen, 4, 6, {1, 3}},
      {ColourMode::sixteen, 3, 11, {6, 14}},
      {ColourMode::sixteen, 15, 9, {15, 12}},
      // Eight colours: bright foregrounds in bold, bright backgrounds as their plain colour,
      // dark grey as blue behind and as light grey or black in front.
      {ColourMode::eight, 12, 1, {1, 4, true}},
      {ColourMode::eight, 6, 14, {3, 3, false}},
      {ColourMode::eight, 12, 8, {1, 4, true}},
      {ColourMode::eight, 8, 0, {7, 0}},
      {ColourMode::eight, 8, 2, {0, 2}},
      {ColourMode::eight, 14, 7, {0, 7}},
      {ColourMode::eight, 12, 7, {1, 7, true}},
      // No colours: bright is bold, dark grey behind is underlined, red behind is nothing,
      // any other colour behind is reversed.
      {ColourMode::none, 12, 1, {-1, -1, true, true}},
      {ColourMode::none, 12, 0, {-1, -1, true, false}},
      {ColourMode::none, 7, 0, {-1, -1, false, false}},
      {ColourMode::none, 8, 2, {-1, -1, false, true}},
      {ColourMode::none, 2, 8, {-1, -1, false, false, true}},
      {ColourMode::none, 14, 4, {-1, -1, true, false}},
      // Bright begins at 9: dark grey is not bold, light blue is.
      {ColourMode::none, 8, 0, {-1, -1, false, false}},
      {ColourMode::none, 9, 0, {-1, -1, true, false}},
  };
  for (const auto& c : cases) {
    const TerminalColours shown = terminalColours(c.mode, c.foreground, c.background);
    EXPECT_EQ(shown, c.expected) << "mode " << static_cast<int>(c.mode) << ", " << c.foreground
                                 << " on " << c.background << ": got " << shown.foreground << " on "
                                 << shown.background << (shown.bold ? " bold" : "")
                                 << (shown.reverse ? " reverse" : "")
                                 << (shown.underline ? " underline" : "");
  }
}

// What a cell shows of its colours: a blank only its background (reversed, its foreground)
// and an underline; a glyph all of it.
struct Look {
  short colour;
  bool underline;
  friend bool operator==(const Look&, const Look&) = default;
};
Look blankLook(ColourMode mode, int foreground, int background) {
  const TerminalColours shown = terminalColours(mode, foreground, background);
  if (mode == ColourMode::none) return {static_cast<short>(shown.reverse ? 1 : 0), shown.underline};
  return {shown.reverse ? shown.foreground : shown.background, shown.underline};
}

// What a full block shows: the colours of the blank it is sent as, or of the glyph (a shade
// marked apart by its underline's place: never equal to a block's look).
TerminalColours blockLook(ColourMode mode, int foreground, int background) {
  switch (fullBlockLook(mode, foreground, background)) {
    case FullBlock::blank:
      return solidColours(mode, foreground, background);
    case FullBlock::shade:
      return {-2, -2};
    case FullBlock::glyph:
      break;
  }
  return terminalColours(mode, foreground, background);
}

// The play screen's elements that its colours tell apart from their neighbours stay apart on
// eight colours and on none, and text on the bar stays readable.
TEST(TerminalColours, FewerColoursKeepThePlayScreensDistinctions) {
  struct Colours {
    const char* name;
    int foreground, background;
  };
  const Colours gap{"the black between the strips", 7, 0};
  const Colours cell{"a score cell", 12, 8};
  const Colours bar{"the bar on an empty row", 0, 7};
  const Colours barOnWritten{"the bar on a written row", 12, 7};
  const Colours label{"a row label", 14, 8};
  const Colours selectedLabel{"the label under the bar", 14, 7};
  const Colours writtenLabel{"the label of a written row", 14, 4};
  const Colours nameBox{"a name box", 2, 8};
  const Colours currentBox{"the current player's name box", 8, 2};
  const Colours toRoll{"a die to roll", 6, 7};
  const Colours held{"a held die", 8, 0};
  const Colours menuItem{"a menu item", 12, 0};
  const Colours menuSelection{"the menu's selection", 12, 1};
  const std::pair<Colours, Colours> apart[] = {
      {cell, gap},
      {bar, cell},
      {bar, gap},
      {label, gap},
      {selectedLabel, label},
      {writtenLabel, label},
      {writtenLabel, selectedLabel},
      {nameBox, gap},
      {currentBox, nameBox},
      {held, toRoll},
      {menuSelection, menuItem},
  };
  for (const ColourMode mode : {ColourMode::eight, ColourMode::none, ColourMode::cube}) {
    for (const auto& [one, other] : apart) {
      const bool asBlanks = blankLook(mode, one.foreground, one.background) !=
                            blankLook(mode, other.foreground, other.background);
      const bool asText = terminalColours(mode, one.foreground, one.background) !=
                          terminalColours(mode, other.foreground, other.background);
      const bool asBlocks = blockLook(mode, one.foreground, one.background) !=
                            blockLook(mode, other.foreground, other.background);
      // Strips, the bar, boxes and labels are mostly blank, dice full blocks, menu items glyphs.
      EXPECT_TRUE(one.name == held.name            ? asBlocks
                  : one.name == menuSelection.name ? asText
                                                   : asBlanks)
          << "mode " << static_cast<int>(mode) << ": " << one.name << " looks like " << other.name;
    }
    if (mode == ColourMode::none) continue;
    for (const Colours& text : {barOnWritten, selectedLabel, label, writtenLabel, currentBox}) {
      const TerminalColours shown = terminalColours(mode, text.foreground, text.background);
      EXPECT_NE(shown.foreground, shown.background)
          << "mode " << static_cast<int>(mode) << ": " << text.name << " cannot be read";
    }
  }
  // The selection bar's label is no longer yellow on light grey.
  EXPECT_EQ(terminalColours(ColourMode::eight, 14, 7).foreground, 0);
}

TEST(TerminalColours, TheModeFollowsWhatTheTerminalHas) {
  EXPECT_EQ(colourModeFor(true, 256), ColourMode::cube);
  EXPECT_EQ(colourModeFor(true, 16777216), ColourMode::cube);
  EXPECT_EQ(colourModeFor(true, 88), ColourMode::sixteen);
  EXPECT_EQ(colourModeFor(true, 16), ColourMode::sixteen);
  EXPECT_EQ(colourModeFor(true, 8), ColourMode::eight);
  EXPECT_EQ(colourModeFor(true, 2), ColourMode::none);
  EXPECT_EQ(colourModeFor(false, 256), ColourMode::none);
}

// Where the terminal's character set lacks a glyph, the glyph still takes one cell: a line
// of the line-drawing set, a blank in its colour, or the nearest ASCII character.
TEST(GlyphFallback, EveryGlyphHasAFallbackOfOneCell) {
  using Kind = GlyphFallback::Kind;
  for (int code = 0; code < 256; ++code) {
    const GlyphFallback fallback = glyphFallback(code);
    EXPECT_TRUE(fallback.ascii >= 32 && fallback.ascii < 127) << "code " << code;
    if (code >= 32 && code < 127) {
      EXPECT_EQ(fallback.ascii, code);
    }
    if (fallback.kind == Kind::line) {
      EXPECT_NE(std::string("ajklmnoqstuvwx").find(fallback.lineLetter), std::string::npos)
          << "code " << code;
    }
  }
  const struct {
    int code;
    Kind kind;
    char ascii, lineLetter;
  } cases[] = {
      {196, Kind::line, '-', 'q'},  // ─ and ═, the table's separators
      {205, Kind::line, '=', 'q'}, {179, Kind::line, '|', 'x'}, {186, Kind::line, '|', 'x'},
      {218, Kind::line, '+', 'l'}, {217, Kind::line, '+', 'j'}, {201, Kind::line, '+', 'l'},
      {197, Kind::line, '+', 'n'}, {202, Kind::line, '+', 'v'}, {199, Kind::line, '+', 't'},
      {177, Kind::line, ':', 'a'}, {219, Kind::solid, ' ', 0},   // █: the dice's bodies
      {220, Kind::line, '_', 's'}, {223, Kind::line, '"', 'o'},  // ▄ and ▀ stay thin
      {24, Kind::letter, '^', 0},                                // the arrows of the key line
      {25, Kind::letter, 'v', 0},  {26, Kind::letter, '>', 0},  {27, Kind::letter, '<', 0},
      {160, Kind::letter, 'a', 0}, {130, Kind::letter, 'e', 0}, {153, Kind::letter, 'O', 0},
      {154, Kind::letter, 'U', 0}, {0, Kind::letter, ' ', 0},   {255, Kind::letter, ' ', 0},
  };
  for (const auto& c : cases) {
    const GlyphFallback fallback = glyphFallback(c.code);
    EXPECT_EQ(fallback.kind, c.kind) << "code " << c.code;
    EXPECT_EQ(fallback.ascii, c.ascii) << "code " << c.code;
    EXPECT_EQ(fallback.lineLetter, c.lineLetter) << "code " << c.code;
  }
  // The game's ô and û stand for ő and ű: a set that has those shows them.
  EXPECT_EQ(glyphFallback(147).nearer, U'ő');
  EXPECT_EQ(glyphFallback(150).nearer, U'ű');
}

}  // namespace
}  // namespace tombi::platform
