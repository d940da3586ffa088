// The start of the program, before the main loop.
#pragma once

namespace tombi {

// Every game-state field at its start value, the screen cleared in the colours in force
// (light grey on black in a fresh program) with the cursor at row 1, column 1, the
// generator seeded from the time of day, bright backgrounds on, and the default players
// "Bodza" and "Mazsola" (people, not computers) with the history file off, or the players
// and the history switch the last run kept (the browser keeps them; a terminal never does).
// Called again it starts everything over the same way.
void startUp();

}  // namespace tombi
