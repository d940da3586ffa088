#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "support/key_driver.h"

namespace tombi {
namespace {

namespace fs = std::filesystem;

// Every input the fuzzer once broke the game with, replayed.
TEST(KeyFuzzRegression, EverySavedInputKeepsTheInvariants) {
  const fs::path folder = fs::path(__FILE__).parent_path().parent_path() / "fuzz" / "regressions";
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(test::playKeyBytes(bytes.data(), bytes.size()), "") << entry.path();
  }
}

// Long random key storms with a fixed seed, so every build plays the same ones.
TEST(KeyFuzzRegression, RandomKeyStormsKeepTheInvariants) {
  std::mt19937 generator(20261230);
  for (int run = 0; run < 20; ++run) {
    std::vector<std::uint8_t> bytes(3000);
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(generator());
    // Start a game at once in half of the runs, so the storms reach the play screen.
    if (run % 2 == 0) bytes[0] = static_cast<std::uint8_t>(4);
    EXPECT_EQ(test::playKeyBytes(bytes.data(), bytes.size()), "") << "run " << run;
  }
}

}  // namespace
}  // namespace tombi
