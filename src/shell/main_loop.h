// The program's spine: start-up, then menu, game, winners and closing display for ever.
#pragma once

namespace tombi {

// Start-up and the main loop; the program ends inside the main menu (Esc or "Vége"), or
// in the platform (Ctrl+C, a signal, the terminal gone), the terminal restored either way.
[[noreturn]] void runProgram();

// One pass of the main loop: the score sheet cleared and roundNumber 0, the menu, the
// history's start, the players' totals at 0, one game, its winners, the closing display and
// the end of the history record. A game broken off ends the pass the same way, with its
// leaders; the pass then clears gameInterrupted for the next game. Names, the history
// switch, the status view and the banner's phase carry over to the next pass.
void mainLoopPass();

// After a game: the status line drawn with the advice (which names a row only after a game
// broken off, for the player then on turn) and its view keys, and "? F3 elemzés" on row 24,
// until Esc, Space or Enter. ? or F3 shows the review of the game (review/review_screen.h)
// and then the closing display again exactly as it was. Keys typed ahead in the last turn
// count here: nothing is dropped first. Every other key redraws the status line and is
// otherwise ignored. Leaves light grey on black.
void closingDisplay();

}  // namespace tombi
