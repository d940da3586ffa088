// Three computers playing each other in the real game: how long a computer's turn takes on the
// screen, at the computers' own pace and after G has switched them to playing without pauses.
#pragma once

namespace probe {

struct TurnTimes {
  int turns = 0;       // turns measured
  double median = -1;  // seconds
  double slowest = -1;
};

struct ComputerTurns {
  TurnTimes paced;
  TurnTimes withoutPauses;
};

// Starts TOMBI in `directory` (where its history file goes), makes its three players the
// best, the middle and the beginner computer, and times `turns` turns at each pace by the
// history's turn lines: at most 13 each, for the game's 30 turns.
ComputerTurns measureComputerTurns(const char* tombi, const char* directory, int turns);

}  // namespace probe
