// The bytes that bring the terminal from the cells it shows to the cells the game wants.
//
// Pure: no terminal, no curses, no global state. What the terminal can do comes in as a
// TerminalLook (its sequences, already parameterised, the glyphs in its character set, the
// attributes of each pair of game colours), built once when the terminal opens
// (terminal_look.h); what it shows is kept in a ShownScreen that each frame brings up to date.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/terminal/palette.h"
#include "seam/cell.h"

namespace tombi::platform {

// The attributes of a cell as the terminal has them: a set of AttributeFlag and the colours,
// -1 for the terminal's own (always so without colours).
enum AttributeFlag : std::uint8_t { bold = 1, reverse = 2, underline = 4, lineDrawing = 8 };
struct Attributes {
  std::uint8_t flags = 0;
  short foreground = -1;
  short background = -1;
  friend constexpr bool operator==(const Attributes&, const Attributes&) = default;
};

// What the terminal takes for plain after its reset (sgr0): no attributes, and with colours
// light grey on black, which the sixteen- and eight-colour terminals show in their own
// colours (the colour pair 0 of curses).
constexpr Attributes plainAttributes(ColourMode mode) {
  return mode == ColourMode::none ? Attributes{} : Attributes{0, 7, 0};
}

// One cell as it is sent: its attributes, the curses colour pair of its colours (for the
// screen's clear), and the glyph's bytes. Cells that are sent alike look alike, so a cell whose
// game colours changed but whose look did not (the banner on fewer colours) is not sent again.
struct ShownCell {
  Attributes attributes;
  int pair = 0;
  std::array<char, 4> bytes{' '};
  std::uint8_t length = 1;
  friend constexpr bool operator==(const ShownCell&, const ShownCell&) = default;
};

// How one code page 437 glyph reaches the terminal: its bytes in the terminal's character set
// (or a letter of the line-drawing set), or, when `solid`, a blank in the glyph's own colour.
struct GlyphPlan {
  std::array<char, 4> bytes{' '};
  std::uint8_t length = 1;
  bool lineDrawing = false;
  bool solid = false;
};

// The attributes and the curses colour pair of one pair of game colours.
struct CellStyle {
  Attributes attributes;
  int pair = 0;
};

// The terminal's own sequences, free of padding marks; an empty one is a sequence the terminal
// does not have. The moves and colours are parameterised in advance.
struct TerminalSequences {
  std::array<std::array<std::string, screenColumns>, screenRows> toCell;  // cup
  std::array<std::string, screenColumns> toColumn;                        // hpa
  std::array<std::string, screenColumns> rightBy;  // cuf: [n] moves n columns right
  bool autoMargin = false;            // am: writing the last column moves to the next row ...
  bool eatsNewline = false;           // xenl: ... only once the next glyph comes
  bool moveInStandout = false;        // msgr
  std::string marginsOff, marginsOn;  // rmam, smam
  std::string plain, bold, reverse, underline;
  std::string lineDrawingOn, lineDrawingOff;                // smacs, rmacs
  std::array<std::string, 256> foregroundTo, backgroundTo;  // setaf/setab (or setf/setb)
};

struct TerminalLook {
  ColourMode colourMode = ColourMode::none;
  TerminalSequences sequences;
  std::array<GlyphPlan, 256> glyphs{};
  std::array<std::array<CellStyle, 16>, 16> styles{};       // [foreground][background]
  std::array<std::array<CellStyle, 16>, 16> solidStyles{};  // the same for solid glyphs
  std::array<std::array<FullBlock, 16>, 16> fullBlocks{};   // how a █ of those colours goes
  bool upperHalfSwapped = false;  // ▀ goes as ▄ with its colours changed over (palette.h)
};

// What the terminal shows: each cell as it was sent, where its cursor is (-1: not known) and
// the attributes in force.
struct ShownScreen {
  std::array<std::array<ShownCell, screenColumns>, screenRows> cells{};
  int row = -1;
  int column = -1;
  Attributes attributes;
  bool behind = false;  // the last frame was cut at its budget
  // The game's row each row of `cells` was made from by a frame that sent it whole (with the
  // same look): a wanted row equal to it needs nothing and is not looked at cell by cell, so
  // the banner's step costs its five rows. Whatever else changes `cells` clears `madeWhole`.
  ScreenGrid madeFrom{};
  std::array<bool, screenRows> madeWhole{};
};

// The attributes and the colour pair of each pair of game colours in look.colourMode, for
// glyphs and for the solid glyphs drawn as blanks (their colour as the background). One pair
// per pair of terminal colours, numbered from 1 in the order first needed, below `colourPairs`
// (beyond that a style keeps pair 0) and given to `definePair` when that is not null; light
// grey on black in the sixteen- and eight-colour modes is pair 0, the terminal's own colours.
void chooseStyles(TerminalLook& look, int colourPairs,
                  void (*definePair)(int pair, short foreground, short background));

// A glyph of code page 437 as its UTF-8 bytes.
GlyphPlan utf8Glyph(int code);

// How the terminal shows a game cell: only its colours' low four bits count. A solid glyph,
// and a full block where fullBlocks says so, is a blank in the solid style; with
// upperHalfSwapped a ▀ is the ▄ in the solid style (its colours changed over).
ShownCell shownCellOf(const TerminalLook& look, const Cell& cell);

// Appends what changes the terminal's attributes from shown.attributes to `wanted`: a reset
// only when one of them must go off, then each one that must come on, and the colours that
// differ. A colour or attribute the terminal has no sequence for is left as it is.
void encodeAttributes(std::string& out, ShownScreen& shown, const Attributes& wanted,
                      const TerminalSequences& sequences);

// The bytes that make every cell of the terminal show `wanted` as shownCellOf has it, sent row
// by row: each changed cell with a move to it (the shortest the terminal has) and the
// attributes it needs; the unchanged cells between two changed ones are written again where
// that is shorter than a move. Where the last cell of the screen would scroll it, the margin is
// switched off around it; a terminal that cannot do that keeps its old last cell. `shown`
// becomes what the terminal shows afterwards (its cursor unknown after the right edge). The
// cursor must be addressable (every toCell sequence given) wherever a cell changes.
//
// The limits, for a slow line: with `fewestFirst` the rows that are not `animated` (a key's
// answer) go ahead of those that are, and among each the rows with the fewest changed cells
// first; otherwise the rows go from the top. Once `budget` bytes are reached no further cell
// is begun, and shown.behind tells that cells are left for the next frame (shown stays
// exactly what the terminal shows).
struct FrameLimits {
  bool fewestFirst = false;
  std::size_t budget = static_cast<std::size_t>(-1);
  std::array<bool, screenRows> animated{};
};
std::string encodeFrame(ShownScreen& shown, const ScreenGrid& wanted, const TerminalLook& look,
                        const FrameLimits& limits = {});

// Which rows of the screens the game presents are an animation's: those that changed at least
// four times within the last second (keys come slower than that).
class AnimatedRows {
 public:
  // The game presents `after` where it presented `before`, at a steady clock's milliseconds.
  void presented(const ScreenGrid& before, const ScreenGrid& after, std::int64_t milliseconds);
  std::array<bool, screenRows> at(std::int64_t milliseconds) const;

 private:
  std::array<std::array<std::int64_t, 4>, screenRows> changes_{};  // each row's latest
  std::array<std::size_t, screenRows> count_{};
};

}  // namespace tombi::platform
