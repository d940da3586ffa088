// The history tests: the file is the scripted platform's, kept in memory, so each test
// starts without a "tombi.hst" and leaves none behind.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "history/history_log.h"
#include "support/game_fixture.h"
#include "text/cp437.h"

namespace tombi::test {

class HistoryTest : public GameTest {
 protected:
  void TearDown() override {
    // Closes whatever a test left open, so the next one starts with no file.
    game.logEnabled = false;
    logGameEnd();
    GameTest::TearDown();
  }

  // The bytes of the history file, empty when there is none.
  static std::string historyBytes() { return fake::historyFile(); }
  static void writeHistoryBytes(std::string_view bytes) {
    fake::setHistoryFile(std::string(bytes));
  }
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
