// The title screen between games: the colour-cycling TOMBI banner, the credit line and the
// menu of five items.
#pragma once

namespace tombi {

// Returns when "Játék" is chosen; Esc and "Vége" end the program.
void mainMenu();

}  // namespace tombi
