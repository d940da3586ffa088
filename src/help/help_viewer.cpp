#include "help/help_viewer.h"

namespace tombi {

// Placeholder until the help lands.
void showHelp() {}

}  // namespace tombi
