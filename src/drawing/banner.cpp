/*
 * Puts the banner on the screen unseen, then colours it in steps. `drawBanner` must come first,
 * because `animateBanner` finds the blocks by reading the screen back and keeps no list of them;
 * between calls only `game.bannerPhase` carries the state.
 */
#include "drawing/banner.h"

#include <array>
#include <string_view>

#include "screen/text_screen.h"
#include "text/cp437.h"

namespace tombi {
namespace {

constexpr int bannerColumn = 23;
constexpr int bannerLastColumn = 57;
constexpr char halfBlock = '\xDC';  // ▄

// TOMBI in lower half blocks, 34 columns from column 23.
constexpr std::array<std::string_view, 5> bannerRows{
    "▄▄▄▄▄▄▄ ▄▄▄▄▄▄▄ ▄▄   ▄▄ ▄▄▄▄▄▄  ▄▄"_cp, "  ▄▄▄   ▄▄   ▄▄ ▄▄▄ ▄▄▄ ▄▄   ▄▄ ▄▄"_cp,
    "  ▄▄▄   ▄▄   ▄▄ ▄▄ ▄ ▄▄ ▄▄▄▄▄▄  ▄▄"_cp, "  ▄▄▄   ▄▄   ▄▄ ▄▄   ▄▄ ▄▄   ▄▄ ▄▄"_cp,
    "  ▄▄▄   ▄▄▄▄▄▄▄ ▄▄   ▄▄ ▄▄▄▄▄▄  ▄▄"_cp,
};

void advancePhase() {
  // Position 12 is followed by 1, as `colourCycle` counts from 1.
  if (++game.bannerPhase > colourCycle.size()) game.bannerPhase = 1;
}

}  // namespace

void drawBanner() {
  setColor(Colour::black, Colour::black);
  moveCursor(1, 1);
  for (const std::string_view row : bannerRows) {
    tabTo(bannerColumn);
    writeText(row);
    endLine();
  }
}

void animateBanner() {
  for (int row = 1; row <= 5; ++row) {
    // Five rows use ten of the twelve positions, so each colour pair moves one row down per call:
    // after 1 and 2 on row 1, the next call gives row 1 positions 11 and 12 and row 2 gets 1 and
    // 2.
    advancePhase();
    const Colour background = colourCycle[game.bannerPhase];
    advancePhase();
    const Colour foreground = colourCycle[game.bannerPhase];
    for (int column = bannerColumn; column <= bannerLastColumn; ++column) {
      // The cast makes the block 220 even where char is signed.
      if (charAt(row, column) != static_cast<unsigned char>(halfBlock)) continue;
      setColor(foreground, background);
      moveCursor(row, column);
      writeChar(halfBlock);
    }
  }
}

}  // namespace tombi
