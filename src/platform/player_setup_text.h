// The kept players as a line of ASCII text, for a store that holds text (the browser's page):
//   tombi-players/1 history=1 count=2 computer=0100000000 names=426f647a61,4d617a736f6c61,,,,,,,,
// The names are their code page 437 bytes in hexadecimal, so no byte of a name is ever a
// character of the store; a person's slot is 0, a computer's its strength, 1 to 3. Two
// fields follow only when they say something: " default=0100000000" (the slots whose names
// F2 gave) and " nopauses=1" (the computers play without pauses).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace tombi::platform {

std::string playerSetupText(const PlayerSetup& setup);
// The setup the text holds, or nothing for a text not made by playerSetupText (another
// version's, cut short, changed by hand). Only its form is checked, not its names.
std::optional<PlayerSetup> parsePlayerSetupText(std::string_view text);

}  // namespace tombi::platform
