// The program under measurement, started in a pseudo-terminal, and the probe's side of it:
// reading what it writes (at most so fast, to play a slow line), sending it keys, waiting for
// its end.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "probe/byte_cost.h"

namespace probe {

double now();

struct ChildOptions {
  int rows = 25;
  int columns = 80;
  int baud = 38400;  // the line speed the terminal's modes report
  std::vector<std::pair<std::string, std::string>> environment;
  // Another command to run in the pseudo-terminal (ssh to the game, say): its argv.
  std::vector<std::string> command;
};

struct Child {
  pid_t pid = -1;
  int master = -1;
  double started = 0;
  FrameCounter* counter = nullptr;  // when set, the output is played into its model
  double drainRate = 0;             // bytes a second read from the line; 0: all at once
  double drainedUntil = 0;          // the time the bytes read so far have taken on that line
  // As every terminal of the game's kind, the probe answers the question of its attributes
  // (Esc [ c) once it has read it, as xterm does.
  bool answers = true;
  std::string tail;  // the last bytes read, for a question cut in two
  int questions = 0;
};

// Starts TOMBI in a fresh pseudo-terminal, in `directory`, with TERM=xterm-256color and a
// UTF-8 locale unless the options' environment says otherwise.
Child start(const char* tombi, const char* directory, const ChildOptions& options = {});

// Reads whatever the program writes until `seconds` have passed or `onChunk` returns true.
// Returns false when the program closed its end.
using OnChunk = std::function<bool(std::string_view chunk, double at)>;
bool readFor(Child& child, double seconds, const OnChunk& onChunk = {});
// Reads until the program has been silent for a while: a roll, a redraw or a key is done.
void settle(Child& child);
// Writes without ever blocking: while the program's input is full, its output is read, so
// that neither side waits for the other for ever.
void send(Child& child, std::string_view bytes);

struct Ending {
  int status = -1;
  rusage usage{};
  bool ended = false;
};
Ending waitEnd(Child& child, double seconds);
std::string describe(const Ending& ending);

// The processor time the process has had, from the scheduler's statistics.
std::uint64_t cpuNanoseconds(pid_t pid);

}  // namespace probe
