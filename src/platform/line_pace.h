// The pace of the line to the terminal: whether it can take a frame now. A terminal that
// reads slower than the game draws (a serial line, a slow link) would otherwise queue frames,
// and a key's answer would wait behind all of them; the frames that come while the line is
// busy are left out, and the newest whole screen goes when it is free again. A terminal that
// keeps up sees every frame.
#pragma once

#include <cstddef>

#include "platform/frame_encoder.h"

namespace tombi::platform {

// Takes the line's speed from the terminal's modes on `descriptor`. A speed under 38400 baud
// (which every pseudo-terminal reports) is taken as the line's: a tenth of it in bytes a
// second. Without one, only the terminal's own queue tells.
void startLinePace(int descriptor);

// Whether the line is free: the bytes sent so far have left it at the speed it has (within
// 20 ms), its queue (TIOCOUTQ, where the system reports it) holds no more than 50 ms of them
// (2 kB at an unknown speed), and a write would not block. At a known speed the line also
// rests after each frame for twice the frame's time on it, so the animation takes at most a
// third of the line, unless the frame is the `answer` to a key, which goes as soon as the
// line has carried what came before.
bool lineIsFree(bool answer);

// What a frame may take of the line: at a known speed a quarter of a second of it, the rows
// with the fewest changes first; no limit otherwise.
FrameLimits lineLimits();

// The bytes just written to the line.
void sentOnLine(std::size_t bytes);

// How long until the bytes sent have left the line at its speed, in milliseconds; 0 when they
// have or the speed is not known.
int millisecondsUntilLineFree();

}  // namespace tombi::platform
