// The player list editor: the ten name slots under the title banner.
#pragma once

namespace tombi {

// Lets the users name, add and remove players; leaves playerCount as the players of the
// next game.
//
// While it is open, playerCount is the number of selectable slots: the slot after the last
// name, at most ten. When every name is empty the count is left as it was, except
// that slot 1 always stays selectable, so an emptied roster can be filled again and the
// cursor keys and Esc always have a slot to work on. Esc closes it and drops the free slot;
// closing an empty roster this way can leave a count of 0.
void editPlayerList();
// The same, calling `changed` after each change of a name or of a slot's player (for the
// players kept as they change).
void editPlayerListNotifying(void (*changed)());

}  // namespace tombi
