// The seven-page help viewer; closing it gives the screen back exactly as it was.
#pragma once

namespace tombi {

void showHelp();

}  // namespace tombi
