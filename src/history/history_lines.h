// The lines of the history file, built without the file: each function returns the code
// page 437 bytes that one operation of history_log.h appends, every line ended by CR LF.
// They read the game state and change nothing. Names are written whole, however long.
#pragma once

#include <string>

#include "platform/platform.h"
#include "rules/scoring.h"
#include "state/game_state.h"

namespace tombi {

// "2026. 12. 30. 09:05", the names of slots 1 to playerCount joined by ", " after
// "Játékosok: ", an empty line.
std::string gameStartLines(const platform::CalendarTime& now);
// The name of round `round` ("Elsô" to "Utolsó") and " kör..."; `round` is 1 to 10,
// anything else is the caller's fault (an assert in a test build).
std::string roundLine(int round);
// `player`'s (1 to 10) name, " következik (szabad:" and the rows still free in that
// player's column, each after a blank, digits for rows 1 to 6 and two letters for the
// others, then ")"; "(szabad:)" for a full column.
std::string turnLine(int player);
// The five values in slot order, each followed by a blank, held ones in brackets ("[4] ");
// a die of state Entry counts as not held.
std::string diceLine(const DiceSet& dice);
// What was written, in words: how many dice of a number row, or the figure, or the row
// given up, with the column's new total: "─ beír két hatost (32 pont)". `written` is what
// writeRow returned: row 1 to 10, and a number row's points its face times 1 to 5.
std::string entryLine(const WrittenRow& written);
// Every player's place and name in slot order ("1. Bodza, 2. Mazsola "), then an empty line;
// the places are those of the totals.
std::string standingsLines();
// "... a játékot félbeszakították." on a line of its own.
std::string interruptedLine();
// An empty line; then, unless exactly one player played or the game was broken off, the
// table of every round's totals (with no players, its round numbers alone), a player's
// column starting at column 8 × slot − 4; an empty line.
// A name of 8 characters touches the next one; after one of 9 or more the next name starts a
// new line, at its own column.
std::string gameEndLines();

}  // namespace tombi
