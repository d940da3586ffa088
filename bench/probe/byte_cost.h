// The byte-cost model: what a plain but careful xterm encoder needs to send to bring the
// screen from one state to another, and the frames of a program's output counted against it.
#pragma once

#include <cstddef>
#include <string_view>

#include "support/terminal_model.h"

namespace probe {

// The bytes a careful encoder needs to bring the screen from `before` to `after`: every
// changed cell is written (colour change in one SGR sequence of only what differs, then the
// glyph in UTF-8), and between two of them the cursor gets there the cheaper way: an absolute
// move, a move along the row, or writing the unchanged cells in between again.
std::size_t minimalBytes(const tombi::TerminalModel& before, const tombi::TerminalModel& after);

// The output played into `model`: updates that arrive together (no pause of `frameGap`
// between reads) are one frame; while counting (begin to end), each frame's bytes and the
// bytes its changed cells need are added up.
struct FrameCounter {
  tombi::TerminalModel model;
  bool counting = false;
  double frameGap = 0.004;
  double lastChunk = -1;
  tombi::TerminalModel frameStart{};
  std::size_t frames = 0, bytes = 0, needed = 0, changedCells = 0;

  void begin();
  void chunk(std::string_view bytesIn, double at);
  FrameCounter end();
  double ratio() const;  // bytes sent per byte needed
  double perFrame(std::size_t total) const;

 private:
  void closeFrame();
};

}  // namespace probe
