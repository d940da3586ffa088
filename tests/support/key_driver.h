// Plays the whole program from arbitrary bytes, one key per byte, and watches the game's
// invariants at every key wait. Shared by the fuzzer and its regression tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "screen/keys.h"

namespace tombi::test {

// The key a byte stands for: most bytes pick one of the keys the game reacts to, the rest
// arrive as raw characters.
KeyCode keyForByte(std::uint8_t byte);

// The first broken invariant of the game state and the screen, or an empty text.
std::string brokenInvariant();

// Starts the program and feeds it the keys; returns the first broken invariant seen at a
// key wait or at the end, or an empty text.
std::string playKeyBytes(const std::uint8_t* data, std::size_t size);

}  // namespace tombi::test
