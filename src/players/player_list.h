// The player list editor: the ten name slots under the title banner.
#pragma once

namespace tombi {

// Lets the users name, add and remove players; leaves playerCount as the players of the
// next game.
void editPlayerList();

}  // namespace tombi
