#include "play/row_choice.h"

namespace tombi {

// Placeholder until the row choice lands.
bool chooseRow(bool) { return false; }

}  // namespace tombi
