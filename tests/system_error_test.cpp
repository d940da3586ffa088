#include "text/system_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "text/cp437.h"

namespace tombi {
namespace {

// The errors a game meets on its files and its output, each in its own words.
TEST(SystemError, TheErrorsAGameMeetsHaveWordsOfTheirOwn) {
  const struct {
    int error;
    const char* text;
  } cases[] = {
      {ENOSPC, "megtelt a lemez"},
      {EDQUOT, "elfogyott a lemezkvóta"},
      {EMFILE, "a játéknak túl sok fájl van nyitva"},
      {ENFILE, "a rendszerben túl sok fájl van nyitva"},
      {EACCES, "nincs hozzá jogosultság"},
      {EPERM, "nincs hozzá jogosultság"},
      {EROFS, "csak olvasható fájlrendszeren van"},
      {ENOENT, "nincs ilyen fájl vagy mappa"},
      {EISDIR, "ez egy mappa, nem fájl"},
      {EIO, "írási vagy olvasási hiba az eszközön"},
      {EFBIG, "túl nagy lett a fájl"},
      {EPIPE, "a kimenetet fogadó program már nem olvas"},
  };
  for (const auto& c : cases) EXPECT_EQ(systemErrorText(c.error), c.text) << c.error;
}

// Whatever the number: never the system's English, always text the screen's code page can
// show (its Hungarian letters folded as the game's own), and an error without words of its
// own tells its number.
TEST(SystemError, EveryNumberGivesHungarianTheScreenCanShow) {
  for (int error = 1; error < 200; ++error) {
    const std::string text = systemErrorText(error);
    EXPECT_NE(text, std::strerror(error)) << error;
    EXPECT_EQ(utf8ToCp437(text).find('?'), std::string::npos) << error << ": " << text;
    if (text.rfind("rendszerhiba", 0) == 0) {
      EXPECT_EQ(text, "rendszerhiba (a hiba száma: " + std::to_string(error) + ")");
    }
  }
  EXPECT_EQ(systemErrorText(0), "rendszerhiba (a hiba száma: 0)");
}

}  // namespace
}  // namespace tombi
