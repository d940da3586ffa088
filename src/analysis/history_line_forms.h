// The lines of the history file one at a time: what kind of line a text is and what it says,
// in the words the writer uses (history/history_words.h). Pure: no state between lines.
//
// A line is taken as the game writes it (code page 437) and as the files people keep it:
// converted to UTF-8, with a byte-order mark, or with its trailing blanks stripped by an
// editor; `plainLine` turns each of those back into the game's own form, without the
// trailing blanks, which none of the forms below needs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rules/scoring.h"
#include "state/game_state.h"

namespace tombi {

// The line as code page 437 without its trailing blanks: a UTF-8 byte-order mark at its start
// dropped, a line that is UTF-8 with a character beyond ASCII turned back into code page 437
// (in `scratch`, which the answer may point into).
std::string_view plainLine(std::string_view line, std::string& scratch);

// "2024. 03. 05. 21:40"
bool isDateLine(std::string_view line);
// The round 1 to 10 a round line begins ("Második kör..."); 0 for any other line.
int roundOf(std::string_view line);
// The names of a players line ("Játékosok: Bodza, Mazsola") split at every ", ", which is
// a guess when a name holds ", "; false for a line of another kind.
bool readPlayersLine(std::string_view line, std::vector<std::string>& pieces);

// "Bodza következik (szabad: 1 2 TO)": the name and the free rows as a mask.
struct TurnLine {
  std::string_view name;
  unsigned freeRows = 0;
};
bool readTurnLine(std::string_view line, TurnLine& read);

// The rows of a turn line's free list (" 1 2 3 4 5 6 TH KS NS TO") as a mask; 0 when a word
// of it is no row label.
unsigned parseFreeRows(std::string_view list);

// A dice line: five values, those kept from the roll before in brackets ("1 [6] [6] 4 [6]").
struct RecordedRoll {
  DiceValues dice{};
  Array1<bool, diceCount> held{};  // the die was kept from the roll before (in brackets)
};
bool readDiceLine(std::string_view line, RecordedRoll& roll);
// A line of nothing but dice, blanks and brackets that is no dice line: a roll whose line
// was damaged.
bool isDamagedDiceLine(std::string_view line);

// "─ beír négy hatost (24 pont)": the row, its points (-1 for a figure row written, whose
// points the line gives only through the total) and the new total.
struct EntryLine {
  int row = 0;
  int points = 0;
  int total = 0;
};
bool readEntryLine(std::string_view line, EntryLine& read);

// "1. Bodza, 2. Mazsola": a place first.
bool isStandingsLine(std::string_view line);
// The names of a standings line in player order, each after its place, so that a name
// holding ", " stays whole; empty when the line is no standings line.
std::vector<std::string> standingsNames(std::string_view line);

// " 1.  24      30": the row of round `round` in the final table.
bool isTableRow(std::string_view line, int round);

}  // namespace tombi
