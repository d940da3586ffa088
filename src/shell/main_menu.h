// The title screen between games: the colour-cycling TOMBI banner, the credit line and the
// menu of five items.
#pragma once

namespace tombi {

// Clears the screen and shows the title screen, then waits for keys, the banner cycling its
// colours meanwhile: Up and Down (wrapping) move the selection, Enter or Space carries it
// out, and a click on an item chooses it and carries it out at once. The second item turns
// the history switch (logEnabled) over and names what a new choice would do; the player
// list and the help come back to a fresh title screen. Keys typed before the selection was
// drawn are dropped. A history failure waiting to be told stands on row 25 until the next
// key.
//
// Returns when "Játék" is chosen, with the screen cleared, light red on black in force and
// the cursor at row 1, column 1. Esc and "Vége" clear the screen and end the program.
void mainMenu();

}  // namespace tombi
