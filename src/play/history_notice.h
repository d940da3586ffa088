// The history file's failure, told to the players: its message stands on row 25 until a
// person's next key, and the game goes on without the history. While the computers play, it
// goes up as soon as the file fails and stays over their key lines.
#pragma once

#include <string>

#include "screen/keys.h"

namespace tombi {

// The message as row 25 shows it, in at most 80 columns: a message that is longer gives up
// the middle of the file's path for "..." (its start and its end stay), so the reason is
// always whole. A reason too long for any path is cut at column 80.
std::string fittedNotice(const std::string& message);

// waitKey, with the history's failure message (if one is waiting) on row 25 in light grey on
// black meanwhile; the row is given back as it was once the key has come (the last key line
// drawn under the notice, when the computers' turns kept it up). When the game is over (the
// closing display), a notice already shown during it is dropped and the winners stay.
// Cursor and colours are left as they were.
KeyCode waitKeyWithNotice(void (*afterEachPoll)() = nullptr);

// During a computer's turn (its moves and the roll): a failure that has just happened goes
// up on row 25 at once, and a notice already up is drawn again over any key line drawn since.
// In a person's turn only a notice already up is kept; a new failure waits for the key wait.
// Cursor and colours are left as they were.
void keepHistoryNoticeInSight();

}  // namespace tombi
