// The history file "tombi.hst": the append-only record of every game played with the
// history switch on.
#pragma once

namespace tombi {

// Opens the file for appending and writes the date line, the players line and an empty line.
void logGameStart();
void logRoundStart(int round);
void logTurnStart();
void logDice();
void logEntry(int row, int player);
void logStandings();
void logInterrupted();
// Writes the end of the game's record (the final table when it calls for one) and closes the file.
void logGameEnd();

}  // namespace tombi
