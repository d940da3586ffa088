#include "history/history_log.h"

namespace tombi {

// Placeholders until the history file lands.
void logGameStart() {}
void logRoundStart(int) {}
void logTurnStart() {}
void logDice() {}
void logEntry(int, int) {}
void logStandings() {}
void logInterrupted() {}
void logGameEnd() {}

}  // namespace tombi
