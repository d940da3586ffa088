// The history file's failure, told to the players: its message stands on row 25 until the
// next key, and the game goes on without the history.
#pragma once

#include "screen/keys.h"

namespace tombi {

// waitKey, with the history's failure message (if one is waiting) on row 25 in the key
// line's colours meanwhile; the row is given back as it was once the key has come.
KeyCode waitKeyWithNotice(void (*afterEachPoll)() = nullptr);

}  // namespace tombi
