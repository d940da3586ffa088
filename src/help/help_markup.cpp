#include "help/help_markup.h"

namespace tombi {

std::int16_t helpRow = 0;

// Placeholder until the help lands.
void printHelpLine(std::string_view) {}

}  // namespace tombi
