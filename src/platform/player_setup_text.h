// The kept players as a line of ASCII text, for a store that holds text (the browser's page):
//   tombi-players/1 history=1 count=2 computer=0100000000 names=426f647a61,4d617a736f6c61,,,,,,,,
// The names are their code page 437 bytes in hexadecimal, so no byte of a name is ever a
// character of the store; a computer slot is 1, a person's 0.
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
