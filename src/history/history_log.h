// The history file: the append-only record of every game played with the history switch on.
//
// Every operation writes only while game.logEnabled is on. The file is opened for
// appending (created when missing, never truncated) by logGameStart and closed by
// logGameEnd; an operation that finds it closed opens it again, so no line is dropped.
// Each operation builds its lines in memory (history_lines.h) and hands them to the platform in one
// append, which is whole or nothing, so the file only ever holds whole lines. When the file cannot
// be opened or written the history switches itself off (game.logEnabled false) and keeps the
// message, naming the file and the reason, for the game to show; the game goes on.
#pragma once

#include <string>

#include "rules/scoring.h"

namespace tombi {

// The file the history goes to unless the command line names another, in the current directory.
inline constexpr const char* defaultHistoryFileName = "tombi.hst";

// The path of the history file, as given (bytes of the command line); the file in use, if
// one is open, stays in use until it is closed. The path is never checked here: a path that
// cannot be opened fails at the next write, like any other.
void setHistoryPath(const std::string& path);

// The message of the last failure in code page 437 ("A tombi.hst fájl nem írható: …"), or
// empty; taking it clears it.
std::string takeHistoryFailure();

// Opens the file for appending (closing one left open first) and writes the date line, the
// players line and an empty line.
void logGameStart();
// The line of round `round`: its name and " kör...". Any `round` outside 1 to 10 writes
// nothing (the round loop counts on to 11 to end).
void logRoundStart(int round);
// The current player's name and the rows still free in that player's column.
void logTurnStart();
// The five dice in slot order, held ones in brackets.
void logDice();
// What a player wrote into a row (`written`, as writeRow gave it), in words, with the total.
void logEntry(const WrittenRow& written);
// Every player's place and name in slot order, then an empty line; the places those of the
// totals.
void logStandings();
// The line that says the game was broken off.
void logInterrupted();
// Writes the end of the game's record (the final table when it calls for one) and closes the file.
// With the history off it only closes a file still open, so a switch turned off during the
// game never leaves the file open.
void logGameEnd();

// The game's record as the history file gets it, the file on or off: every line since the
// last logGameStart, and the end of the record (the final table when it calls for one) even
// before logGameEnd has written it. The same bytes whether the file is written or not.
std::string gameRecord();

// The path the history goes to (setHistoryPath's, or the default).
const std::string& historyPathInUse();

}  // namespace tombi
