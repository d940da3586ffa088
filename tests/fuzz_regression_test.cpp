#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "support/key_driver.h"

namespace tombi {
namespace {

namespace fs = std::filesystem;

// Games with the history switch on write tombi.hst: they get a directory of their own.
class KeyFuzzRegression : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "tombi-keys-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    fs::current_path(dir_);
  }
  void TearDown() override {
    fs::current_path(home_);
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  static void replayFolder(const char* name) {
    const fs::path folder = fs::path(__FILE__).parent_path().parent_path() / "fuzz" / name;
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
      EXPECT_EQ(test::playKeyBytes(bytes.data(), bytes.size()), "") << entry.path();
    }
  }

 private:
  fs::path home_;
  fs::path dir_;
};

// Every input the fuzzer once broke the game with, and its corpus: the smallest set of the
// inputs it grew that still reaches every branch any of them reached.
TEST_F(KeyFuzzRegression, EverySavedInputKeepsTheInvariants) {
  replayFolder("regressions");
  replayFolder("corpus");
}

// The fuzzer's seeds play whole games, the editor and the help: under this build's
// sanitizers too.
TEST_F(KeyFuzzRegression, TheSeedsKeepTheInvariants) {
  replayFolder("seeds");
}

// Long random key storms with a fixed seed, so every build plays the same ones.
TEST_F(KeyFuzzRegression, RandomKeyStormsKeepTheInvariants) {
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
