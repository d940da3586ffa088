// The history file's failure, told to the players: its message stands on row 25 until a
// person's next key, and the game goes on without the history. While the computers play, it
// goes up as soon as the file fails and stays over their key lines.
#pragma once

#include "screen/keys.h"

namespace tombi {

// waitKey, with the history's failure message (if one is waiting) on row 25 in light grey on
// black meanwhile, a path too long for the row shortened in its middle so that the reason is
// whole; the row is given back as it was once the key has come (the last key line drawn
// under the notice, when the computers' turns kept it up). When the game is over (the
// closing display), a notice already shown during it is dropped and the winners stay.
// Cursor and colours are left as they were. Returns the key waitKey gave, never an empty one.
KeyCode waitKeyWithNotice(void (*afterEachPoll)() = nullptr);

// During a computer's turn (its moves and the roll): a failure that has just happened goes
// up on row 25 at once, and a notice already up is drawn again over any key line drawn since.
// In a person's turn only a notice already up is kept; a new failure waits for the key wait.
// Cursor and colours are left as they were.
void keepHistoryNoticeInSight();

}  // namespace tombi
