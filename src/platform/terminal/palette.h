// How the sixteen text-mode colours are drawn on terminals of 256, 16, 8 or no colours, and
// how the glyphs of code page 437 are drawn on a terminal whose character set lacks them.
#pragma once

#include <array>
#include <cstdint>

namespace tombi::platform {

enum class ColourMode { none, eight, sixteen, cube };

// The mode for a terminal that has colours (`hasColours`: curses' has_colors) and `colours` of
// them: 256 or more the cube, 16 to 255 the sixteen, 8 to 15 the eight, fewer none.
constexpr ColourMode colourModeFor(bool hasColours, int colours) {
  if (!hasColours) return ColourMode::none;
  if (colours >= 256) return ColourMode::cube;
  if (colours >= 16) return ColourMode::sixteen;
  if (colours >= 8) return ColourMode::eight;
  return ColourMode::none;
}

// The classic CGA palette, as the nearest colours of the 256-colour cube.
inline constexpr std::array<short, 16> cubeColours{16,  19, 34, 37, 124, 127, 130, 145,
                                                   240, 63, 83, 87, 203, 207, 227, 231};
// The same colours among the 16 ANSI ones, whose order puts red before blue.
inline constexpr std::array<short, 16> ansiColours{0, 4,  2,  6,  1, 5,  3,  7,
                                                   8, 12, 10, 14, 9, 13, 11, 15};

// How one pair of game colours is sent: the terminal's colour numbers (0–255 in the cube,
// 0–15 ANSI otherwise) and the attributes that carry what colours cannot.
struct TerminalColours {
  short foreground = -1;  // -1: the terminal's own (no colours at all)
  short background = -1;
  bool bold = false;
  bool reverse = false;
  bool underline = false;
  friend constexpr bool operator==(const TerminalColours&, const TerminalColours&) = default;
};

// Eight colours have no dark grey. As a background it becomes blue, so that the table's
// strips, the name boxes and the row labels stay apart from the black between them and from
// the light grey of the bar. As a foreground it becomes blue on light grey, black on the
// other light backgrounds and light grey on the dark ones: the dice of the row choice stay
// blue with light grey pips, a held die light grey on black, the current player's name box
// dark on green.
// A game background 0–15 as one of the eight: dark grey is blue, a bright colour its plain one.
constexpr int eightBackground(int background) {
  return background == 8 ? 1 : background & 7;
}
// Whether one of the eight game backgrounds 0–7 is light (green, cyan, brown, light grey).
constexpr bool eightIsLight(int background) {
  return background == 2 || background == 3 || background == 6 || background == 7;
}

// Foreground and background 0–15; the ANSI numbers 0–7, never reverse or underline.
constexpr TerminalColours eightColours(int foreground, int background) {
  const int shownBackground = eightBackground(background);
  if (foreground == 8) {
    const int shownForeground = shownBackground == 7 ? 1 : eightIsLight(shownBackground) ? 0 : 7;
    return {ansiColours[shownForeground], ansiColours[shownBackground]};
  }
  // Yellow, white, light grey and the light greens and cyans vanish on light grey: there
  // they are black, which keeps the bar's label and numbers readable.
  if (shownBackground == 7 && (foreground == 7 || foreground == 10 || foreground == 11 ||
                               foreground == 14 || foreground == 15)) {
    return {ansiColours[0], ansiColours[7]};
  }
  // A bright foreground is the plain one in bold, which such terminals show bright.
  return {ansiColours[foreground & 7], ansiColours[shownBackground], foreground >= 8};
}

// The dice on light grey: brown (to roll) and dark grey (the row choice's). Without colours
// their pips are holes in a light body, never reversed.
constexpr bool isDieOnLight(int foreground, int background) {
  return background == 7 && (foreground == 6 || foreground == 8);
}

// Without colours the attributes carry what the colours told apart. The background decides:
//   black               nothing
//   dark grey (8)       underline: the table's strips, the name boxes, the plain row labels
//   red (4)             nothing but the bold: the labels of the rows already written
//   any other colour    reverse: the bar, the current player's box, the menu's selection
//                       (but the dice's colours on light grey: their pips are holes)
// and a bright foreground (9 to 15) is bold on any of them; dark grey (8) is not bright here.
// Foreground and background 0–15; the colours stay -1.
constexpr TerminalColours monoColours(int foreground, int background) {
  TerminalColours shown{};
  shown.bold = foreground >= 9;
  shown.underline = background == 8;
  shown.reverse = background != 0 && background != 8 && background != 4 &&
                  !isDieOnLight(foreground, background);
  return shown;
}

// The look of a game foreground and background in `mode`; only their low four bits count, so
// any int is taken as a colour 0–15.
constexpr TerminalColours terminalColours(ColourMode mode, int foreground, int background) {
  foreground &= 15;
  background &= 15;
  switch (mode) {
    case ColourMode::cube:
      return {cubeColours[foreground], cubeColours[background]};
    case ColourMode::sixteen:
      return {ansiColours[foreground], ansiColours[background]};
    // Bright backgrounds lose their brightness, never turning into blinking.
    case ColourMode::eight:
      return eightColours(foreground, background);
    case ColourMode::none:
      return monoColours(foreground, background);
  }
  return {};
}

// A solid glyph drawn as a blank: the glyph's colour as the background, so the colours change
// places (bold, which only glyphs show, goes), and without colours the reverse turns over. A
// held die (dark grey on black) is then a light body lined by the underline, apart from the
// plain light body of a die to roll.
constexpr TerminalColours solidColours(ColourMode mode, int foreground, int background) {
  TerminalColours solid = terminalColours(mode, foreground, background);
  if (mode == ColourMode::none) {
    solid.reverse = !solid.reverse;
    solid.underline = (foreground & 15) == 8 && (background & 15) == 0;
  } else {
    const short glyph = solid.foreground;
    solid.foreground = solid.background;
    solid.background = glyph;
    solid.bold = false;
  }
  return solid;
}

// How a full block (█) goes to the terminal: as a blank in its colour wherever the terminal
// can show that colour as a background, which has no seams whatever the font (on 256 and 16
// colours always, on 8 where the colour shown is one of the eight and not a bold one, such
// as the light grey a held die's dark grey becomes; without colours always), else as the
// glyph; without colours the dice of the row choice (dark grey on light grey) are a shade, the
// third look beside the dice to roll and the held ones. Half blocks are always glyphs.
enum class FullBlock : std::uint8_t { glyph, blank, shade };
constexpr FullBlock fullBlockLook(ColourMode mode, int foreground, int background) {
  foreground &= 15;
  background &= 15;
  switch (mode) {
    case ColourMode::cube:
    case ColourMode::sixteen:
      return FullBlock::blank;
    case ColourMode::eight:
      return eightColours(foreground, background).bold ? FullBlock::glyph : FullBlock::blank;
    case ColourMode::none:
      return foreground == 8 && background == 7 ? FullBlock::shade : FullBlock::blank;
  }
  return FullBlock::glyph;
}

// A glyph of code page 437 on a terminal whose character set lacks it.
struct GlyphFallback {
  enum class Kind : std::uint8_t {
    letter,  // the nearest letter the set has: `nearer` when it has that, else `ascii`
    line,    // the line of the terminal's line-drawing set (`lineLetter`), else `ascii`
    solid,   // a blank in the glyph's own colour: the full blocks of the dice
  };
  Kind kind = Kind::letter;
  char ascii = '?';
  char lineLetter = 0;  // the VT100 line-drawing letter (the terminfo acsc names)
  char32_t nearer = 0;
};

namespace detail {

// The nearest ASCII of the codes 0 to 31, 127 and 128 to 255 (the lines and blocks aside).
inline constexpr char asciiLow[33] = " oo****oooooodd*><|!PS-|^v><L-^v";
inline constexpr char asciiHigh[129] =
    "CueaaaaceeeiiiAAEaAooouuyOUcLYPfaiounNao?--//!<>"  // 128-175
    "::#|++++++|+++++++++-++++++++=+++++++++++++     "  // 176-223: shades, lines, blocks
    "asGpSsutFOOd8fen=+><()/~o..vn2# ";                 // 224-255
// The lines of 179 to 218 by the way they go, as the letters of the line-drawing set.
inline constexpr char lineLetters[41] = "xuuukkuxkjjjkmvwtqnttmlvwtqnvvwwmmllnnjl";

}  // namespace detail

// The fallback of a code page 437 code (only its low eight bits count). Every code has one;
// ASCII (32–126) is itself, the lines 179–218, the shades 176–177 and the half blocks 220 and
// 223 lines, the blocks 178 and 219–222 solid, the letters with accents the letter without (ô and û
// their Hungarian double-accented forms first).
constexpr GlyphFallback glyphFallback(int code) {
  code &= 255;
  if (code < 32) return {GlyphFallback::Kind::letter, detail::asciiLow[code]};
  if (code == 127) return {GlyphFallback::Kind::letter, '^'};
  if (code < 127) return {GlyphFallback::Kind::letter, static_cast<char>(code)};
  const char ascii = detail::asciiHigh[code - 128];
  if (code >= 179 && code <= 218) {
    return {GlyphFallback::Kind::line, ascii, detail::lineLetters[code - 179]};
  }
  if (code == 176 || code == 177) return {GlyphFallback::Kind::line, ascii, 'a'};  // ░ ▒
  // A half block stays thin: the line at the bottom (or top) of the cell, else _ (or "), so
  // the dice cursor and the rolls-left marker never touch a die, and the help's pictures keep
  // their pips and the gaps between their dice.
  if (code == 220) return {GlyphFallback::Kind::line, '_', 's'};  // ▄
  if (code == 223) return {GlyphFallback::Kind::line, '"', 'o'};  // ▀
  if (code == 178 || (code >= 219 && code <= 222)) return {GlyphFallback::Kind::solid, ' '};
  // The game writes ô for ő and û for ű: a set that has the Hungarian letter shows that.
  if (code == 147) return {GlyphFallback::Kind::letter, ascii, 0, U'ő'};
  if (code == 150) return {GlyphFallback::Kind::letter, ascii, 0, U'ű'};
  return {GlyphFallback::Kind::letter, ascii};
}

}  // namespace tombi::platform
