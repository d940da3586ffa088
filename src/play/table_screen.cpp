#include "play/table_screen.h"

namespace tombi {

// Placeholder until the play screen lands.
void drawTableScreen() {}
void drawRowLabel(int, RowLabelState) {}
void drawScoreCell(int, int, bool) {}
void drawNameBox(int, bool) {}
void clearKeyLine() {}
void showKeyLine(std::string_view) {}
void showDiceHint() {}
void showRowChoiceHint() {}

}  // namespace tombi
