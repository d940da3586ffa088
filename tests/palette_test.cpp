#include "platform/palette.h"

#include <gtest/gtest.h>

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
      // Eight colours: bright foregrounds in bold, bright backgrounds as their plain colour.
      {ColourMode::eight, 12, 1, {1, 4, true}},
      {ColourMode::eight, 6, 14, {3, 3, false}},
      {ColourMode::eight, 8, 0, {0, 0, true}},
      // No colours: only a coloured background shows, reversed.
      {ColourMode::none, 12, 1, {-1, -1, false, true}},
      {ColourMode::none, 12, 0, {-1, -1, false, false}},
  };
  for (const auto& c : cases) {
    const TerminalColours shown = terminalColours(c.mode, c.foreground, c.background);
    EXPECT_EQ(shown, c.expected) << "mode " << static_cast<int>(c.mode) << ", " << c.foreground
                                 << " on " << c.background << ": got " << shown.foreground << " on "
                                 << shown.background;
  }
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

}  // namespace
}  // namespace tombi::platform
