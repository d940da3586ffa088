// The entry point of tombi: takes the terminal over and runs the game.
#include <exception>
#include <string>

#include "platform/platform.h"
#include "shell/main_loop.h"

int main() {
  try {
    tombi::platform::openTerminal();
    tombi::runProgram();
  } catch (const std::exception& e) {
    tombi::platform::failWithMessage(std::string("tombi: ") + e.what());
  }
}
