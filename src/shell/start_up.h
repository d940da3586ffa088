// The start of the program, before the main loop.
#pragma once

namespace tombi {

// Every game-state field at its start value, the screen cleared, the generator seeded from
// the time of day, bright backgrounds on, and the default players "Bodza" and "Mazsola"
// with the history file off, or the players and the history switch the last run kept.
void startUp();

}  // namespace tombi
