// The lines of the history file, built without the file: each function returns the code
// page 437 bytes that one operation of history_log.h appends, every line ended by CR LF.
// They read the game state and change nothing.
#pragma once

#include <string>

#include "platform/platform.h"
#include "rules/scoring.h"
#include "state/game_state.h"

namespace tombi {

// "2026. 12. 30. 09:05", the players' names joined by ", " after "Játékosok: ", an empty line.
std::string gameStartLines(const platform::CalendarTime& now);
// The name of round `round` and " kör..."; `round` is 1 to 10.
std::string roundLine(int round);
// `player`'s name and the rows still free in that player's column: digits for rows 1 to 6,
// two letters for the others.
std::string turnLine(int player);
// The five values in slot order, each followed by a blank, held ones in brackets.
std::string diceLine(const DiceSet& dice);
// What was written, in words: how many dice of a number row, or the figure, or the row
// given up, with the column's new total.
std::string entryLine(const WrittenRow& written);
// Every player's place and name in slot order, then an empty line.
std::string standingsLines();
std::string interruptedLine();
// An empty line; for two or more players and a game played to its end, then the table of
// every round's totals, a player's column starting at column 8 × slot − 4; an empty line.
std::string gameEndLines();

}  // namespace tombi
