// How the sixteen text-mode colours are drawn on terminals of 256, 16, 8 or no colours, and
// how the glyphs of code page 437 are drawn on a terminal whose character set lacks them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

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

// How the colours look, measured as on xterm's default palette: its sixteen ANSI colours and
// its 256-colour cube, where the classic palette above lies.
struct Rgb {
  double red, green, blue;  // 0–255
};
inline constexpr std::array<Rgb, 16> ansiRgb{{{0, 0, 0},
                                              {205, 0, 0},
                                              {0, 205, 0},
                                              {205, 205, 0},
                                              {0, 0, 238},
                                              {205, 0, 205},
                                              {0, 205, 205},
                                              {229, 229, 229},
                                              {127, 127, 127},
                                              {255, 0, 0},
                                              {0, 255, 0},
                                              {255, 255, 0},
                                              {92, 92, 255},
                                              {255, 0, 255},
                                              {0, 255, 255},
                                              {255, 255, 255}}};

// A colour of the 256 (16 to 255: the cube, then the greys) as xterm shows it.
constexpr Rgb cubeRgb(int colour) {
  if (colour >= 232) {
    const double grey = 8 + 10 * (colour - 232);
    return {grey, grey, grey};
  }
  const auto level = [](int step) { return step == 0 ? 0.0 : 55.0 + 40.0 * step; };
  const int index = colour - 16;
  return {level(index / 36), level(index / 6 % 6), level(index % 6)};
}

namespace detail {

// The root `n` of y in [0, 1], by halving: constexpr where std::pow is not.
constexpr double rootOf(double y, int n) {
  double low = 0;
  double high = 1;
  for (int step = 0; step < 60; ++step) {
    const double middle = (low + high) / 2;
    double power = 1;
    for (int k = 0; k < n; ++k) power *= middle;
    (power < y ? low : high) = middle;
  }
  return (low + high) / 2;
}

// A channel of sRGB, 0–255, as light.
constexpr double linear(double channel) {
  const double c = channel / 255;
  if (c <= 0.04045) return c / 12.92;
  const double x = (c + 0.055) / 1.055;  // x to the power 2.4: the fifth root of x to the 12th
  double twelfth = 1;
  for (int k = 0; k < 12; ++k) twelfth *= x;
  return rootOf(twelfth, 5);
}

struct Lab {
  double lightness, a, b;
};
constexpr Lab labOf(const Rgb& rgb) {
  const double r = linear(rgb.red), g = linear(rgb.green), b = linear(rgb.blue);
  const auto f = [](double t) { return t > 0.008856 ? rootOf(t, 3) : 7.787 * t + 16.0 / 116; };
  const double x = f((0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047);
  const double y = f(0.2126 * r + 0.7152 * g + 0.0722 * b);
  const double z = f((0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883);
  return {116 * y - 16, 500 * (x - y), 200 * (y - z)};
}

}  // namespace detail

// The relative luminance of a colour, and the contrast of two (1 to 21), as WCAG has them.
constexpr double luminance(const Rgb& rgb) {
  return 0.2126 * detail::linear(rgb.red) + 0.7152 * detail::linear(rgb.green) +
         0.0722 * detail::linear(rgb.blue);
}
constexpr double contrast(const Rgb& one, const Rgb& other) {
  const double a = luminance(one) + 0.05;
  const double b = luminance(other) + 0.05;
  return a > b ? a / b : b / a;
}

// How far apart two colours look (the square of their distance in CIELAB).
constexpr double colourDistance(const Rgb& one, const Rgb& other) {
  const detail::Lab a = detail::labOf(one);
  const detail::Lab b = detail::labOf(other);
  const double dl = a.lightness - b.lightness, da = a.a - b.a, db = a.b - b.b;
  return dl * dl + da * da + db * db;
}

// The banner's letters, each row two shades of one colour ("▄" in one, the row's back in the
// other), are a picture, not text: its six pairs keep their nearest colours whatever their
// contrast.
inline constexpr std::array<std::array<int, 2>, 6> bannerPairs{
    {{13, 5}, {4, 6}, {14, 12}, {2, 10}, {3, 11}, {1, 9}}};
constexpr bool isBannerPair(int foreground, int background) {
  for (const auto& [bannerForeground, bannerBackground] : bannerPairs) {
    if (foreground == bannerForeground && background == bannerBackground) return true;
  }
  return false;
}

// The contrast a pair of game colours 0–15 must keep on fewer colours: its own in the classic
// palette, but never more than 3 : 1 (text stays readable from there on); none for the banner.
constexpr double contrastToKeep(int foreground, int background) {
  if (isBannerPair(foreground & 15, background & 15)) return 1;
  const double classic = contrast(cubeRgb(cubeColours[static_cast<std::size_t>(foreground & 15)]),
                                  cubeRgb(cubeColours[static_cast<std::size_t>(background & 15)]));
  return classic < 3 ? classic : 3;
}

// What a foreground of ANSI colour 0–15 (on eight colours 0–7, bright through `bold`) keeps
// against an ANSI background: the bold one as bright or as plain, as the terminal shows it.
constexpr double shownContrast(int foreground, bool bold, int background) {
  const Rgb& behind = ansiRgb[static_cast<std::size_t>(background)];
  const double plain = contrast(ansiRgb[static_cast<std::size_t>(foreground)], behind);
  if (!bold) return plain;
  const double bright = contrast(ansiRgb[static_cast<std::size_t>(foreground + 8)], behind);
  return plain < bright ? plain : bright;
}

// The ANSI colour nearest to the classic colour of game colour `foreground` among those that
// keep `keep` against the ANSI `background`: any of the sixteen, or on eight colours one of
// the eight, plain or bold (kept whether bold shows bright or not). Black or white always do.
constexpr TerminalColours nearestKeeping(int foreground, short background, double keep,
                                         bool eight) {
  const Rgb wanted = cubeRgb(cubeColours[static_cast<std::size_t>(foreground & 15)]);
  TerminalColours nearest{0, background};
  double distance = -1;
  for (int candidate = 0; candidate < 16; ++candidate) {
    const auto colour = static_cast<short>(eight ? candidate & 7 : candidate);
    const bool bold = eight && candidate >= 8;
    if (shownContrast(colour, bold, background) < keep) continue;
    const double d = colourDistance(ansiRgb[static_cast<std::size_t>(candidate)], wanted);
    if (distance < 0 || d < distance) {
      distance = d;
      nearest.foreground = colour;
      nearest.bold = bold;
    }
  }
  return nearest;
}

// Sixteen colours: each game colour is its ANSI colour, but a foreground that would lose the
// contrast its pair keeps in the classic palette is the nearest that keeps it (the backgrounds
// never change, so every strip, box and bar keeps its one colour). On xterm's palette light
// red on dark grey (the table's scores) is light grey, green on dark grey (the name boxes)
// light green, brown on light grey (a die to roll) red.
constexpr TerminalColours sixteenPair(int foreground, int background) {
  const TerminalColours nearest{ansiColours[static_cast<std::size_t>(foreground)],
                                ansiColours[static_cast<std::size_t>(background)]};
  const double keep = contrastToKeep(foreground, background);
  if (shownContrast(nearest.foreground, false, nearest.background) >= keep) return nearest;
  return nearestKeeping(foreground, nearest.background, keep, false);
}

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

// The eight colours' first choice for a pair, before its contrast is measured.
constexpr TerminalColours eightNearest(int foreground, int background) {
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

// Foreground and background 0–15; the ANSI numbers 0–7, never reverse or underline. Where the
// first choice loses the contrast the pair keeps in the classic palette, the foreground is the
// nearest of the eight, plain or bold, that keeps it whether bold shows bright or not: light
// red on the blue of dark grey (the table's scores) and on blue (the menu's selection) is
// light grey, brown on light grey (a die to roll) red.
constexpr TerminalColours eightPair(int foreground, int background) {
  const TerminalColours nearest = eightNearest(foreground, background);
  const double keep = contrastToKeep(foreground, background);
  if (shownContrast(nearest.foreground, nearest.bold, nearest.background) >= keep) return nearest;
  return nearestKeeping(foreground, nearest.background, keep, true);
}

// A die to roll is one colour wherever it is drawn: where its brown changes behind the light
// grey of its pips (red on xterm's colours), the help's small dice and the rolls-left marker
// take that colour too on any background where it keeps their contrast.
constexpr TerminalColours asDieToRoll(TerminalColours shown, const TerminalColours& onPips,
                                      int foreground, int background) {
  if (foreground != 6 || background == 7 ||
      shownContrast(onPips.foreground, onPips.bold, shown.background) <
          contrastToKeep(foreground, background)) {
    return shown;
  }
  shown.foreground = onPips.foreground;
  shown.bold = onPips.bold;
  return shown;
}
constexpr TerminalColours sixteenColours(int foreground, int background) {
  return asDieToRoll(sixteenPair(foreground, background), sixteenPair(6, 7), foreground,
                     background);
}
constexpr TerminalColours eightColours(int foreground, int background) {
  return asDieToRoll(eightPair(foreground, background), eightPair(6, 7), foreground, background);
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
      return sixteenColours(foreground, background);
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

// Whether the upper half block (▀, the help's small dice: their pips and their lower edge) goes
// to the terminal as the lower one (▄) with its colours changed over, the same picture:
//   * outside UTF-8, where a half block is a thin line: the ▀'s own line at the top of a cell
//     of its background made each pip a notch as tall as the cell, a "castle"; the ▄'s line at
//     the bottom of a cell of the ▀'s colour keeps the pip a small mark inside its die;
//   * in mlterm (its TERM, or the MLTERM it sets, which tmux passes on), whose ▀ stops a pixel
//     short of the cell's top and so stripes every small die with a line of the background;
//     its ▄ reaches the cell's bottom, and its background fills the top.
// Elsewhere ▀ stays itself: VTE, kitty and the like draw both halves whole, and xterm draws
// the font's own glyph (which with some fonts leaves that hairline too).
constexpr bool upperHalfAsLower(bool utf8, std::string_view term, bool mltermVariable) {
  return !utf8 || mltermVariable || term.substr(0, 6) == "mlterm";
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
// also their Hungarian double-accented forms, which a set may have instead).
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
