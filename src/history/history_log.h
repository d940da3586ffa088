// The history file "tombi.hst": the append-only record of every game played with the
// history switch on.
//
// Every operation writes only while game.logEnabled is on. The file is opened for
// appending (created when missing, never truncated) by logGameStart and closed by
// logGameEnd; an operation that finds it closed opens it again, so no line is dropped.
// Each operation builds its lines in memory and hands them to the system in one write,
// so a program ended by a signal leaves only whole lines behind. When the file cannot be
// opened or written the program stops through platform::failWithMessage, naming the file
// and the system's reason.
#pragma once

namespace tombi {

// The name of the file, in the current directory.
inline constexpr const char* historyFileName = "tombi.hst";

// Opens the file for appending and writes the date line, the players line and an empty line.
void logGameStart();
// The line of round `round` (1 to 10): its name and " kör...".
void logRoundStart(int round);
// The current player's name and the rows still free in that player's column.
void logTurnStart();
// The five dice in slot order, held ones in brackets.
void logDice();
// What `player` wrote into `row`, worded from rowPotential, with the new total.
void logEntry(int row, int player);
// Every player's place and name in slot order, then an empty line.
void logStandings();
void logInterrupted();
// Writes the end of the game's record (the final table when it calls for one) and closes the file.
void logGameEnd();

}  // namespace tombi
