#include "screen/read_line.h"

namespace tombi {

// Placeholder until the name entry lands.
std::string readLine() { return {}; }

}  // namespace tombi
