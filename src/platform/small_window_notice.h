// The notice shown instead of the game while the window is smaller than 80 × 25.
#pragma once

#include "platform/frame_encoder.h"

namespace tombi::platform {

// Clears curses' screen whole and writes the notice on it, word-wrapped to the window's width
// and centred, in the terminal's plain colours; what still does not fit is cut off. The
// letters go out as `look` draws them (UTF-8, or the locale's set). Curses sends it at its
// next update.
void drawSmallWindowNotice(const TerminalLook& look, bool utf8);

}  // namespace tombi::platform
