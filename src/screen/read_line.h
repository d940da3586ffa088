// The name entry line: one line of text typed at the cursor.
#pragma once

#include <string>

namespace tombi {

// Starts empty, echoes at the cursor in the current colours and returns the text (code
// page 437, at most 255 characters) when Enter is pressed.
std::string readLine();

}  // namespace tombi
