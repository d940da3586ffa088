// The game's pseudo-random generator: a 64-bit state into which every clock reading is mixed,
// so draws made within one tick of the clock still differ.
#pragma once

#include <cstdint>
#include <cstring>

namespace tombi::platform {

// The same state and the same calls give the same values (the generator is not thread-safe).
struct RandomMixer {
  std::uint64_t state = 0x9E3779B97F4A7C15ull;

  // SplitMix64's finaliser: a bijection of the 64-bit values.

  static constexpr std::uint64_t splitMix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Mixes the reading's bits into the state: any reading (NaN and infinities included) moves
  // the state on, and the same reading mixed twice moves it twice.
  void mix(double clockReading) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &clockReading, sizeof bits);
    state = splitMix(state ^ splitMix(bits));
  }
  // A uniform value u with 0 <= u < 1, a multiple of 2^-53; the state steps on.
  double next() {
    state += 0x9E3779B97F4A7C15ull;
    return static_cast<double>(splitMix(state) >> 11) * 0x1.0p-53;
  }
};

}  // namespace tombi::platform
