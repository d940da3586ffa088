// The history tests run in a fresh directory of their own, so each starts without a
// "tombi.hst" and leaves none behind.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>

#include "history/history_log.h"
#include "screen/cp437.h"
#include "support/game_fixture.h"

namespace tombi::test {

class HistoryTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    home_ = std::filesystem::current_path();
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tombi-history-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    std::filesystem::current_path(dir_);
  }

  void TearDown() override {
    // Closes whatever a test left open, so the next one starts with no file.
    game.logEnabled = 0;
    logGameEnd();
    std::filesystem::current_path(home_);
    std::error_code ignored;
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(dir_, ignored);
    GameTest::TearDown();
  }

  const std::filesystem::path& dir() const { return dir_; }

  // The bytes of the history file, empty when there is none.
  static std::string historyBytes() {
    std::ifstream in(historyFileName, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  static void writeHistoryBytes(std::string_view bytes) {
    std::ofstream out(historyFileName, std::ios::binary);
    out << bytes;
  }

 private:
  std::filesystem::path home_;
  std::filesystem::path dir_;
};

// Lines given in readable UTF-8, as the code page 437 bytes of the file with CR LF ends.
inline std::string fileLines(std::initializer_list<std::string_view> utf8Lines) {
  std::string bytes;
  for (const std::string_view line : utf8Lines) {
    bytes += utf8ToCp437(line);
    bytes += "\r\n";
  }
  return bytes;
}

}  // namespace tombi::test
