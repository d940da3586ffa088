// The history's failure on row 25: the whole reason in 80 columns, whatever the path.
#include "play/history_notice.h"

#include <gtest/gtest.h>

#include <string>

#include "support/game_fixture.h"

namespace tombi {
namespace {

class HistoryNoticeTest : public test::GameTest {
 protected:
  void TearDown() override { fake::onEveryWait(nullptr); }

  // Row 25 while the game waits for the key after the file failed to open.
  static std::string noticeFor(const std::string& path, const std::string& reason) {
    static std::string row25;
    game.logEnabled = 1;
    setHistoryPath(path);
    fake::failHistory(fake::HistoryCall::Open, 1, reason);
    logGameStart();
    fake::onEveryWait([] { row25 = test::rowText(25); });
    fake::pressKeys({keyEnter});
    EXPECT_EQ(waitKeyWithNotice(), keyEnter);
    return row25;
  }
};

TEST_F(HistoryNoticeTest, ALongPathGivesUpItsMiddleAndTheReasonStaysWhole) {
  struct Case {
    const char* path;
    const char* reason;
    const char* row25;
  };
  const Case cases[] = {
      {"tombi.hst", "megtelt a lemez", "A tombi.hst fájl nem nyitható meg: megtelt a lemez"},
      // The path's own words cannot pass for the end of the path.
      {"/home/jatekos/régi fájl nem kell/mentések/2026/december/harmincadika/tombi.hst",
       "túl nagy lett a fájl",
       "A /home/jatekos/r...cadika/tombi.hst fájl nem nyitható meg: túl nagy lett a fájl"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(noticeFor(c.path, c.reason), test::paddedRow(c.row25)) << c.path;
  }
}

// The longest path a system takes: 4,096 bytes.
TEST_F(HistoryNoticeTest, APathOfTheSystemsGreatestLengthStillLeavesTheReason) {
  std::string path = "/";
  while (path.size() < 4096 - 9) path += "mappa/";
  path += "tombi.hst";
  ASSERT_EQ(path.size(), 4096u);
  EXPECT_EQ(noticeFor(path, "nincs ilyen könyvtár"),
            "A /mappa/mappa/ma.../mappa/tombi.hst fájl nem nyitható meg: nincs ilyen könyvtár");
}

}  // namespace
}  // namespace tombi
