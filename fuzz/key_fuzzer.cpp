// Arbitrary key sequences from the title screen through the editor, the help and whole
// games, with the game's invariants checked at every key wait.
#include <cstdio>
#include <cstdlib>

#include "support/key_driver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string broken = tombi::test::playKeyBytes(data, size);
  if (!broken.empty()) {
    std::fprintf(stderr, "broken invariant: %s\n", broken.c_str());
    std::abort();
  }
  return 0;
}
