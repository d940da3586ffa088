#include "platform/terminal/palette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <utility>

#include "drawing/banner.h"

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
      {ColourMode::sixteen, 12, 0, {9, 0}},
      {ColourMode::sixteen, 1, 0, {4, 0}},
      {ColourMode::sixteen, 4, 6, {1, 3}},
      {ColourMode::sixteen, 3, 11, {6, 14}},
      {ColourMode::sixteen, 15, 9, {15, 12}},
      // A foreground that would lose its pair's contrast is the nearest that keeps it: the
      // table's scores light grey on grey, the name boxes light green on grey, the current
      // box black on green, the menu's selection light grey on blue, a die to roll red.
      {ColourMode::sixteen, 12, 8, {7, 8}},
      {ColourMode::sixteen, 2, 8, {10, 8}},
      {ColourMode::sixteen, 8, 2, {0, 2}},
      {ColourMode::sixteen, 12, 1, {7, 4}},
      {ColourMode::sixteen, 6, 7, {1, 7}},
      // ... and so is brown everywhere else it keeps its contrast: a die to roll is one colour.
      {ColourMode::sixteen, 6, 0, {1, 0}},
      {ColourMode::sixteen, 6, 1, {3, 4}},
      // Eight colours: bright foregrounds in bold, bright backgrounds as their plain colour,
      // dark grey as blue behind and as light grey or black in front.
      {ColourMode::eight, 12, 0, {1, 0, true}},
      {ColourMode::eight, 6, 14, {1, 3, false}},
      {ColourMode::eight, 14, 8, {3, 4, true}},
      {ColourMode::eight, 8, 0, {7, 0}},
      {ColourMode::eight, 8, 2, {0, 2}},
      {ColourMode::eight, 14, 7, {0, 7}},
      {ColourMode::eight, 12, 7, {1, 7, true}},
      // ... and the pairs that would lose their contrast: the table's scores and the menu's
      // selection light grey on blue, a die to roll red.
      {ColourMode::eight, 12, 8, {7, 4}},
      {ColourMode::eight, 12, 1, {7, 4}},
      {ColourMode::eight, 6, 7, {1, 7}},
      {ColourMode::eight, 6, 0, {1, 0}},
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
  for (const ColourMode mode :
       {ColourMode::sixteen, ColourMode::eight, ColourMode::none, ColourMode::cube}) {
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

// WCAG's contrast of two colours given as xterm's "#rrggbb", measured here apart from the
// palette's own arithmetic.
double measuredContrast(const std::string& one, const std::string& other) {
  const auto luminance = [](const std::string& hex) {
    double sum = 0;
    const double weights[] = {0.2126, 0.7152, 0.0722};
    for (int channel = 0; channel < 3; ++channel) {
      const double c = std::stoi(hex.substr(1 + 2 * channel, 2), nullptr, 16) / 255.0;
      sum += weights[channel] * (c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return sum;
  };
  const double a = luminance(one) + 0.05;
  const double b = luminance(other) + 0.05;
  return std::max(a, b) / std::min(a, b);
}

// xterm's default colours: the sixteen, and any of the 256 (the cube and the greys).
std::string xtermColour(int colour) {
  static const char* const sixteen[] = {
      "#000000", "#cd0000", "#00cd00", "#cdcd00", "#0000ee", "#cd00cd", "#00cdcd", "#e5e5e5",
      "#7f7f7f", "#ff0000", "#00ff00", "#ffff00", "#5c5cff", "#ff00ff", "#00ffff", "#ffffff"};
  if (colour < 16) return sixteen[colour];
  const auto hex = [](int level) {
    char text[3];
    std::snprintf(text, sizeof text, "%02x", level);
    return std::string(text);
  };
  if (colour >= 232) {
    const std::string grey = hex(8 + 10 * (colour - 232));
    return "#" + grey + grey + grey;
  }
  const int levels[] = {0, 95, 135, 175, 215, 255};
  const int index = colour - 16;
  return "#" + hex(levels[index / 36]) + hex(levels[index / 6 % 6]) + hex(levels[index % 6]);
}

// Every pair of colours the game can draw keeps, on sixteen and on eight colours, the contrast
// it has in the classic palette on 256 colours, or 3 : 1 where that is lower; on eight colours
// a bold foreground keeps it whether the terminal shows bold bright or not. The banner's
// letters alone, two shades of one colour, keep their nearest colours.
TEST(TerminalColours, EveryPairKeepsItsClassicContrastOnSixteenAndEightColours) {
  for (int foreground = 0; foreground < 16; ++foreground) {
    for (int background = 0; background < 16; ++background) {
      if (isBannerPair(foreground, background)) continue;
      const TerminalColours classic = terminalColours(ColourMode::cube, foreground, background);
      const double keep = std::min(
          3.0, measuredContrast(xtermColour(classic.foreground), xtermColour(classic.background)));
      for (const ColourMode mode : {ColourMode::sixteen, ColourMode::eight}) {
        const TerminalColours shown = terminalColours(mode, foreground, background);
        const std::string behind = xtermColour(shown.background);
        double measured = measuredContrast(xtermColour(shown.foreground), behind);
        if (shown.bold) {
          measured =
              std::min(measured, measuredContrast(xtermColour(shown.foreground + 8), behind));
        }
        EXPECT_GE(measured, keep - 1e-9)
            << "mode " << static_cast<int>(mode) << ", " << foreground << " on " << background
            << ": " << shown.foreground << (shown.bold ? " bold" : "") << " on "
            << shown.background;
      }
    }
  }
}

// The banner's pairs, which keep their nearest colours, are the ones its colour cycle makes
// (two at a time, the background first), and only those.
TEST(TerminalColours, TheBannersPairsAreTheColourCycles) {
  std::set<std::pair<int, int>> cycle;
  for (int k = 1; k + 1 <= static_cast<int>(colourCycle.size()); k += 2) {
    cycle.insert({numberOf(colourCycle[k + 1]), numberOf(colourCycle[k])});
  }
  std::set<std::pair<int, int>> exempt;
  for (const auto& [foreground, background] : bannerPairs) exempt.insert({foreground, background});
  EXPECT_EQ(exempt, cycle);
  // On sixteen colours they are the banner's ANSI colours as ever.
  EXPECT_EQ(terminalColours(ColourMode::sixteen, 2, 10), (TerminalColours{2, 10}));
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

// ▀ goes as ▄ with its colours changed over outside UTF-8 and in mlterm, however it is reached;
// in UTF-8 on any other terminal it is itself.
TEST(GlyphFallback, TheUpperHalfBlockIsTheLowerOneSwappedWhereItsOwnLooksWrong) {
  const struct {
    bool utf8;
    const char* term;
    bool mltermVariable;
    bool swapped;
  } cases[] = {
      {true, "xterm-256color", false, false},
      {true, "xterm", false, false},
      {true, "tmux-256color", false, false},
      {true, "", false, false},
      {true, "mlterm", false, true},
      {true, "mlterm-256color", false, true},
      {true, "xterm", true, true},
      {true, "tmux-256color", true, true},
      {false, "xterm-256color", false, true},
      {false, "linux", false, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(upperHalfAsLower(c.utf8, c.term, c.mltermVariable), c.swapped)
        << (c.utf8 ? "UTF-8, " : "one byte, ") << "TERM=" << c.term
        << (c.mltermVariable ? ", MLTERM set" : "");
  }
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
