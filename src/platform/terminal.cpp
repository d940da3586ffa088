// Placeholder terminal until the ncurses backend lands.
#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"

namespace tombi::platform {

void openTerminal() {}
void closeTerminal() {}
void presentScreen(const ScreenGrid&, bool, int, int) {}
KeyCode pollKey() { return {}; }
void waitForInput(int) {}
void bell() {}
void pauseAnimation() {}
void exitProgram(int status) { std::exit(status); }
void failWithMessage(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  std::exit(1);
}

}  // namespace tombi::platform
