// The bytes to the terminal. They go out through a descriptor of the game's own that never
// blocks: what the line cannot take at once waits in the game and follows as the line frees,
// so a terminal that reads slowly, or not at all for a while (a frozen window, a suspended
// link), never stops the game, its computer players or its history. The game leaves out the
// frames that come while the line is busy (line_pace.h), so what waits is never more than
// one frame and a few moves. Curses' own bytes take the same way: curses writes into a pipe
// of the game's, never to the terminal itself.
#pragma once

#include <cstdio>
#include <string_view>

#include "platform/terminal/frame_encoder.h"

namespace tombi::platform {

// Opens the game's own descriptor of the terminal on the standard output (the standard output
// itself, with writes that wait, where no other can be had), takes the line's speed from its
// modes, and opens the pipe curses writes into.
void openTerminalOutput();
// Closes the game's own descriptor and curses' pipe. With `sendWaiting` what waits is sent
// first as `flushOutput` sends it (else it is dropped: the terminal is no longer the game's).
void closeTerminalOutput(bool sendWaiting, int limitMilliseconds = -1);

// The stream curses is to write to (newterm), on a descriptor of its own that leads to the
// terminal while curses starts (curses reads the terminal's modes, speed and size from it
// then, and writes nothing yet) and into a pipe of the game's once `cursesStarted` is
// called: what curses writes then joins what goes out, in its place, before anything the
// game queues, sends or asks after it. Curses writes with write(2) to the stream's
// descriptor and takes the terminal's modes from it, so no stream without one (fopencookie)
// would do. The pipe never fills: the bytes are taken out after each thing curses does, and
// it holds 1 MiB where the system allows (curses' largest update, a window of 256 × 256
// cleared cell by cell, is under 70 kB). The standard output where no pipe can be had.
std::FILE* cursesOutput();
void cursesStarted();
// Curses has written, or may have (an update, curs_set, beep, endwin, a move): the pipe is
// read at the next look. Between such calls the game does not look at the pipe, which would
// cost a read at every poll; a flush always looks.
void cursesWrote();
// The pipe's descriptor, for what writes to the standard output's stream (curses' mvcur):
// -1 where curses writes to the terminal itself.
int cursesOutputDescriptor();

// Appends bytes to what goes out, in order: they go with the next push or flush.
void queueOutput(std::string_view bytes);
// Sends what waits as far as the line takes it now.
void pushOutput();
// Sends everything that waits, waiting for the line while it carries it: it gives up once the
// line has taken nothing for two seconds (a terminal that does not read), or once
// `limitMilliseconds` have passed (-1: no such limit). What is left is dropped.
void flushOutput(int limitMilliseconds = -1);
// Whether bytes wait for the line.
bool outputWaiting();
// The descriptor to poll for the line's room.
int outputDescriptor();

// Whether the line is free for a frame: nothing waits, the pace allows it (see LinePace, the
// `answer` to a key goes as soon as the line has carried what came before), the terminal's
// own queue (TIOCOUTQ, where the system reports it) is within the pace's allowance, and a
// write would not block.
bool lineIsFree(bool answer);
// The question whose answer tells when the terminal has drawn what came before, when the
// line's pace wants one (LinePace::wantsQuestion): as the terminal opens, and after a frame.
void askTerminal();
// The terminal's answer to the oldest question came (the key decoder found it).
void terminalAnswered();
// Whether an answer is due from the terminal.
bool terminalAnswerDue();
// The terminal is of a type that does not answer: it is never asked.
void neverAskTerminal();
// What a frame may take of the line (LinePace::limits).
FrameLimits lineLimits();
// How long until the line may be free for a frame, in milliseconds: the bytes sent have left
// the line at its paced speed, or the answers held for have come or been given up on; 0
// when nothing holds it.
int millisecondsUntilLineFree();

}  // namespace tombi::platform
