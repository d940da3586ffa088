// The program's spine: start-up, then menu, game, winners and closing display for ever.
#pragma once

namespace tombi {

// Start-up and the main loop; the program ends inside the main menu.
[[noreturn]] void runProgram();

// One pass of the main loop: menu, one game, its winners, the closing display and the
// end of the history record.
void mainLoopPass();

// After a game: the status line with its view keys until Esc, Space or Enter.
void closingDisplay();

}  // namespace tombi
