#include "players/player_list.h"

namespace tombi {

// Placeholder until the editor lands.
void editPlayerList() {}

}  // namespace tombi
