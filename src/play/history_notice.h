// The history file's failure, told to the players: its message stands on row 25 until the
// next key, and the game goes on without the history.
#pragma once

#include <string>

#include "screen/keys.h"

namespace tombi {

// The message as row 25 shows it, in at most 80 columns: a message that is longer gives up
// the middle of the file's path for "..." (its start and its end stay), so the reason is
// always whole. A reason too long for any path is cut at column 80.
std::string fittedNotice(const std::string& message);

// waitKey, with the history's failure message (if one is waiting) on row 25 in the key
// line's colours meanwhile; the row is given back as it was once the key has come.
KeyCode waitKeyWithNotice(void (*afterEachPoll)() = nullptr);

}  // namespace tombi
