// The review of the game just played, opened from the closing display: its figures against
// the analysis of the same game's history file, the closing display given back as it was,
// every page within the screen for one to ten players, and the records of the file.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "analysis/analysis_report.h"
#include "analysis/game_analysis.h"
#include "analysis/history_reader.h"
#include "analysis/skill_rating.h"
#include "history/history_log.h"
#include "play/computer_player.h"
#include "play/dice_roller.h"
#include "review/review_screen.h"
#include "rules/scoring.h"
#include "shell/main_loop.h"
#include "support/history_fixture.h"
#include "support/key_script.h"
#include "support/screen_assert.h"
#include "text/cp437.h"

namespace tombi {
namespace {

using test::ch;

// What the screen showed at one of the closing display's or the review's waits.
struct Shown {
  ScreenGrid grid;
  int row, column, foreground, background;
  std::vector<std::string> rows;  // 1 to 25, as UTF-8
  std::string file;               // the history file's bytes then
};
std::vector<Shown> shown;

// Only once the rounds are over or broken off: the closing display and the review.
void keepWhatIsShown() {
  if (game.roundNumber <= roundCount && !game.gameInterrupted) return;
  Shown now{screenGrid(),        cursorRow(), cursorColumn(),     currentForeground(),
            currentBackground(), {},          fake::historyFile()};
  for (int row = 1; row <= 25; ++row) now.rows.push_back(test::rowText(row));
  shown.push_back(std::move(now));
}

GameAnalysis analysedFile(const std::string& bytes) {
  HistoryReader reader;
  reader.feed(bytes);
  reader.finish();
  RecordedGame recorded;
  EXPECT_TRUE(reader.takeGame(recorded));
  return analyseGame(recorded);
}

class ReviewTest : public test::HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    setRollPacing(false);
    setComputerPacing(false);
    fake::setCalendar({2026, 12, 30, 9, 5});
    shown.clear();
    fake::onEveryWait(keepWhatIsShown);
  }
  void TearDown() override {
    fake::onEveryWait(nullptr);
    setComputerPacing(true);
    HistoryTest::TearDown();
  }

  // Bodza, a person, against the best, the middle and the beginner computer; `players` of
  // them in all (1 to 4), or ten computers with long names.
  static void roster(int players) {
    const std::string names[] = {"Bodza", "Gép", "Közép", "Kezdô"};
    const ComputerLevel levels[] = {ComputerLevel::best, ComputerLevel::best, ComputerLevel::middle,
                                    ComputerLevel::beginner};
    game.playerCount = static_cast<std::int16_t>(players);
    for (int slot = 1; slot <= players; ++slot) {
      const bool ten = players == playerSlots;
      game.playerNames[slot] =
          ten ? std::string(30, static_cast<char>('a' + slot - 1)) : utf8ToCp437(names[slot - 1]);
      game.computerPlayer[slot] = ten || slot > 1;
      game.computerLevel[slot] = levels[(slot - 1) % 4];
    }
  }

  // From the menu (the history on when `history`) through the game, the person writing each
  // round's own row at once, then `closing` at the closing display.
  static void play(bool history, const std::vector<KeyCode>& closing) {
    game.logEnabled = history;
    std::vector<KeyCode> keys{keyEnter};
    const bool person = !game.computerPlayer[1];
    for (int round = 1; round <= roundCount && person; ++round) {
      keys.insert(keys.end(), {keyDown, test::hotkey(round), keyEnter});
    }
    keys.insert(keys.end(), closing.begin(), closing.end());
    fake::pressKeys(keys);
    EXPECT_EQ(test::runUntilKeysEnd(mainLoopPass), -2) << "the game did not run to its end";
    EXPECT_FALSE(fake::keysLeft());
  }

  // The review's pages as shown, from the first; each ends at the next closing display.
  static std::vector<Shown> reviewPages() {
    std::vector<Shown> pages;
    for (const Shown& at : shown) {
      if (at.rows[24].find(". oldal (") <= 2) pages.push_back(at);
    }
    return pages;
  }
};

// The split on page 1: "154 = 129,3 - 4,2 + 28,9", in tenths.
struct Split {
  long total, expected, givenAway, luck;
};
Split splitOf(const std::string& row) {
  static const std::regex split(R"((\d+) = (\d+),(\d) - (\d+),(\d) ([-+]) (\d+),(\d))");
  std::smatch found;
  EXPECT_TRUE(std::regex_search(row, found, split)) << row;
  if (found.empty()) return {};
  const auto tenths = [&](int whole, int fraction) {
    return std::stol(found[whole]) * 10 + std::stol(found[fraction]);
  };
  return {std::stol(found[1]) * 10, tenths(2, 3), tenths(4, 5),
          (found[6] == "-" ? -1 : 1) * tenths(7, 8)};
}

// A person and the three computers: the review's figures are those of the analysis of the
// history file the same game left, the split adds up exactly as shown, and the luck worked
// out roll by roll telescopes to the same split.
TEST_F(ReviewTest, TheFiguresAreTheAnalysisOfTheGamesHistoryFile) {
  roster(4);
  play(true, {ch('?'), keyEsc, keyEsc});
  const std::string file = fake::historyFile();
  EXPECT_EQ(gameRecord(), file) << "the record in memory is the file's, byte for byte";

  const GameAnalysis analysed = analysedFile(file);
  ASSERT_EQ(analysed.players.size(), 4u);
  ASSERT_TRUE(analysed.finished);
  const std::vector<Shown> pages = reviewPages();
  ASSERT_FALSE(pages.empty());
  const Shown& results = pages.front();
  EXPECT_NE(results.rows[0].find("A játék elemzése"), std::string::npos);
  for (std::size_t p = 0; p < analysed.players.size(); ++p) {
    const PlayerAnalysis& player = analysed.players[p];
    SCOPED_TRACE(cp437ToUtf8(player.name));
    const std::string& row = results.rows[2 + 2 * p];
    EXPECT_NE(row.find(cp437ToUtf8(player.name)), std::string::npos) << row;
    EXPECT_EQ(row.substr(0, 3), " " + std::to_string(player.place) + ".");
    const Split split = splitOf(row);
    EXPECT_EQ(split.total, player.total * 10L);
    EXPECT_EQ(split.expected, std::lround(expectedGameTotal() * 10));
    EXPECT_EQ(split.givenAway, std::lround(player.cost * 10));
    EXPECT_EQ(split.expected - split.givenAway + split.luck, split.total);
    // The luck shown is the luck of the rolls, but for the rounding of the other two.
    EXPECT_NEAR(player.total - expectedGameTotal() + player.cost, player.luck, 1e-6);
    EXPECT_LE(std::abs(split.luck - player.luck * 10), 1.0 + 1e-9);
    const std::string& mistakes = results.rows[3 + 2 * p];
    EXPECT_NE(mistakes.find("hibák: " + std::to_string(player.small) + " kicsi, " +
                            std::to_string(player.real) + " valódi, " + std::to_string(player.big) +
                            " nagy"),
              std::string::npos)
        << mistakes;
    EXPECT_NE(mistakes.find(cp437ToUtf8(ratingText(givenAwayPerGame(player)))), std::string::npos)
        << mistakes;
  }
  // The report of the file gives the same split in hundredths, adding up as shown.
  const std::string report = reportGame(analysed, 1);
  const std::regex reported(
      R"(felbontás: (\d+) = (\d+),(\d\d) - (\d+),(\d\d) ([-+]) (\d+),(\d\d))");
  int splits = 0;
  for (std::sregex_iterator at(report.begin(), report.end(), reported), end; at != end; ++at) {
    const std::smatch& found = *at;
    const auto hundredths = [&](int whole, int fraction) {
      return std::stol(found[whole]) * 100 + std::stol(found[fraction]);
    };
    const long luck = (found[6] == "-" ? -1 : 1) * hundredths(7, 8);
    EXPECT_EQ(hundredths(2, 3) - hundredths(4, 5) + luck, std::stol(found[1]) * 100) << found[0];
    ++splits;
  }
  EXPECT_EQ(splits, 4) << report;
  // The best computer gives nothing away.
  EXPECT_EQ(analysed.players[1].cost, 0.0);
  EXPECT_NE(results.rows[5].find("a legjobb gép szintjén"), std::string::npos);
}

// The review leaves the closing display as it found it, cells, cursor and colours, whichever
// of its keys opens and closes it and however far its pages were turned; the history file
// is not touched; Esc, Space and Enter then leave the closing display as before.
TEST_F(ReviewTest, TheClosingDisplayComesBackAsItWas) {
  const struct {
    KeyCode open;
    std::vector<KeyCode> turns;
    KeyCode close;
    KeyCode leave;
  } cases[] = {
      {ch('?'), {}, keyEsc, keyEsc},
      {keyFunction(3), {keyPgDn, keyPgDn, keyEnd}, keyFunction(3), ch(' ')},
      {ch('?'), {keyDown, ch(' '), keyPgUp, keyHome}, ch('?'), keyEnter},
      {ch('?'),
       {KeyCode::pointer(MouseAction::Click, 5, 5), KeyCode::pointer(MouseAction::WheelDown, 5, 5),
        KeyCode::pointer(MouseAction::WheelUp, 5, 5)},
       keyEsc,
       keyEsc},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(test::keyNames({c.open, c.close, c.leave}));
    shown.clear();
    roster(2);
    std::vector<KeyCode> closing{c.open};
    closing.insert(closing.end(), c.turns.begin(), c.turns.end());
    closing.insert(closing.end(), {c.close, c.leave});
    play(true, closing);
    ASSERT_GE(shown.size(), 3u);
    const Shown& before = shown.front();
    const Shown& after = shown.back();
    EXPECT_EQ(before.rows[23].find("< > váltás   ? F3 elemzés "), 0u) << before.rows[23];
    EXPECT_EQ(reviewPages().size(), shown.size() - 2);
    EXPECT_TRUE(before.grid == after.grid) << after.rows[0];
    EXPECT_EQ(before.row, after.row);
    EXPECT_EQ(before.column, after.column);
    EXPECT_EQ(before.foreground, after.foreground);
    EXPECT_EQ(before.background, after.background);
    for (const Shown& at : shown) EXPECT_EQ(at.file, before.file);
  }
}

// With the history off the review is the same game's, read from the record the game keeps,
// and its records page says that records need the history.
TEST_F(ReviewTest, WithTheHistoryOffTheRecordIsTheGamesOwn) {
  roster(2);
  play(false, {ch('?'), keyEnd, keyEsc, keyEsc});
  EXPECT_FALSE(fake::historyFileExists());
  const std::vector<Shown> pages = reviewPages();
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_NE(pages.front().rows[2].find("Bodza"), std::string::npos);
  EXPECT_NE(pages.back().rows[0].find("Rekordok"), std::string::npos);
  EXPECT_NE(pages.back().rows[2].find("Rekordok csak akkor vannak, ha készül lista"),
            std::string::npos)
      << pages.back().rows[2];
  EXPECT_EQ(fake::historyReads(), 0);
  const GameAnalysis analysed = analysedFile(gameRecord());
  ASSERT_EQ(analysed.players.size(), 2u);
  EXPECT_EQ(analysed.players[0].total, game.scoreSheet[totalRow][1]);
  EXPECT_EQ(analysed.players[1].total, game.scoreSheet[totalRow][2]);
}

// One player and ten: every page keeps to its rows, the footer on row 25, every player on
// the results, in the chart's legend and in the records.
TEST_F(ReviewTest, OneAndTenPlayersFitTheirPages) {
  for (const int players : {1, playerSlots}) {
    SCOPED_TRACE(players);
    shown.clear();
    roster(players);
    std::vector<KeyCode> closing{ch('?')};
    for (int page = 1; page <= 12; ++page) closing.push_back(keyPgDn);
    closing.insert(closing.end(), {keyEsc, keyEsc});
    play(true, closing);
    std::vector<Shown> pages = reviewPages();
    ASSERT_GE(pages.size(), 4u);
    std::vector<std::string> seen;
    for (std::size_t p = 0; p < pages.size(); ++p) {
      const std::string& footer = pages[p].rows[24];
      if (!seen.empty() && seen.back() == footer) continue;  // the last page stays
      seen.push_back(footer);
      EXPECT_EQ(footer.find(std::to_string(seen.size()) + ". oldal ("), 0u) << footer;
      EXPECT_NE(footer.find("Esc"), std::string::npos) << footer;
    }
    const auto find = [&](const Shown& page, const std::string& name) {
      for (const std::string& row : page.rows) {
        if (row.find(name) != std::string::npos) return true;
      }
      return false;
    };
    const Shown& records = pages.back();
    for (int slot = 1; slot <= players; ++slot) {
      const std::string name = cp437ToUtf8(game.playerNames[slot]).substr(0, 5);
      const std::string letter(1, static_cast<char>('A' + slot - 1));
      EXPECT_EQ(pages[0].rows[static_cast<std::size_t>(2 * slot)].substr(4, 7), letter + " " + name)
          << slot;
      EXPECT_TRUE(find(pages[1], letter + " " + name)) << slot;
      EXPECT_TRUE(find(records, letter + " " + name)) << slot;
    }
    // A first game in the file: every player's best and mean are this game's.
    EXPECT_NE(records.rows[2].find("A lista legjobb eredményei"), std::string::npos);
    EXPECT_NE(records.rows[3].find("◄ ez a játék"), std::string::npos) << records.rows[3];
  }
}

// A finished game of one player whose last entry gives `total` (the rows given up on the
// way: the reader keeps the totals of turns it cannot replay).
std::string finishedGame(const std::string& date, const std::string& name, int total) {
  const char* rounds[] = {"Elsô",    "Második", "Harmadik",  "Negyedik",   "Ötödik",
                          "Hatodik", "Hetedik", "Nyolcadik", "Kilencedik", "Utolsó"};
  const char* rows[] = {"1", "2", "3", "4", "5", "6", "TH", "KS", "NS", "TO"};
  const char* givenUp[] = {"az egyest", "a kettest",   "a hármast",    "a négyest",     "az ötöst",
                           "a hatost",  "a teliházat", "a kisszériát", "a nagyszériát", "a tombit"};
  std::string bytes = test::fileLines({date, "Játékosok: " + name, ""});
  for (int round = 0; round < roundCount; ++round) {
    std::string turn = name + " következik (szabad:";
    for (int row = round; row < roundCount; ++row) turn += std::string(" ") + rows[row];
    bytes += test::fileLines({std::string(rounds[round]) + " kör...", turn + ")", "1 2 3 4 6 ",
                              std::string("─ feladja ") + givenUp[round] + " (" +
                                  std::to_string(round == 9 ? total : 0) + " pont)",
                              "1. " + name + " ", ""});
  }
  return bytes + test::fileLines({"", ""});
}

// The records from the file as it may stand: this game's lines in it or not yet, earlier
// games above or below it, or nothing of a history in it at all.
TEST(RecordsTest, TheRecordsCountThisGameOnceAndCallOutItsBests) {
  const std::string thisGame = finishedGame("2026. 12. 30. 09:05", "Bodza", 150);
  const ReviewFigures figures = reviewFigures(thisGame);
  ASSERT_TRUE(figures.read);
  ASSERT_EQ(figures.players.at(0).analysis.total, 150);
  const std::string earlierLow = finishedGame("2026. 12. 29. 20:00", "Bodza", 120);
  const std::string earlierHigh = finishedGame("2026. 12. 28. 20:00", "Mazsola", 200);

  const struct {
    const char* what;
    std::string file;
    std::string reason;
    int games, best;
    bool personalBest, fileBest;
    std::string first;  // the name at the top of the file's best totals
  } cases[] = {
      {"empty", "", "A tombi.hst fájl üres, nincs benne rekord.", 0, 0, false, false, ""},
      {"foreign", "nem a játék listája\r\n", "A tombi.hst fájlban nincs olvasható játék.", 0, 0,
       false, false, ""},
      {"this game alone", thisGame, "", 1, 150, false, false, "Bodza"},
      {"a better game of the name before", earlierLow + thisGame, "", 2, 150, true, true, "Bodza"},
      {"not yet in the file", earlierLow, "", 2, 150, true, true, "Bodza"},
      {"another name higher", earlierHigh + earlierLow + thisGame, "", 2, 150, true, false,
       "Mazsola"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RecordsReader reader(figures);
    const std::string& file = c.file;
    for (std::size_t at = 0; at < file.size(); at += 100) {
      reader.feed(std::string_view(file).substr(at, 100));
    }
    const Records records = reader.finish("tombi.hst");
    EXPECT_EQ(cp437ToUtf8(records.reason), c.reason);
    if (!c.reason.empty()) {
      EXPECT_TRUE(records.players.empty());
      continue;
    }
    ASSERT_EQ(records.players.size(), 1u);
    const PlayerRecord& bodza = records.players[0];
    EXPECT_EQ(bodza.games, c.games);
    EXPECT_EQ(bodza.finished, c.games);
    EXPECT_EQ(bodza.best, c.best);
    EXPECT_EQ(bodza.newPersonalBest, c.personalBest);
    EXPECT_EQ(bodza.newFileBest, c.fileBest);
    ASSERT_FALSE(records.best.empty());
    EXPECT_EQ(cp437ToUtf8(records.best[0].name), c.first);
    int thisGameEntries = 0;
    for (const RecordEntry& entry : records.best) thisGameEntries += entry.thisGame ? 1 : 0;
    EXPECT_EQ(thisGameEntries, 1);
  }
}

// Over a file the report gives each name's luck a game, the mean of its last ten finished
// games beside that of all, and its rating; the JSON document the same.
TEST(AnalysisTrendTest, TheReportOfAFileShowsTheTrendOfEachName) {
  std::string file;
  for (int game = 1; game <= 12; ++game) {
    file += finishedGame("2026. 12. " + std::to_string(game + 10) + ". 20:00", "Bodza", 10 * game);
  }
  HistoryReader reader;
  reader.feed(file);
  reader.finish();
  FileTally tally;
  RecordedGame recorded;
  std::string json = jsonOpening();
  for (int number = 1; reader.takeGame(recorded); ++number) {
    const GameAnalysis analysed = analyseGame(recorded);
    tally.add(analysed);
    json += jsonGame(analysed, number);
  }
  json += jsonClosing(tally, reader);
  const std::string report = reportClosing(tally, reader);
  // The last ten: 30 to 120 points, a mean of 75; all twelve: 65.
  EXPECT_NE(report.find("65,0"), std::string::npos) << report;
  EXPECT_NE(report.find("  Bodza  "), std::string::npos) << report;
  EXPECT_NE(report.find(" 75,0  "), std::string::npos) << report;
  EXPECT_NE(json.find("\"mean_last_ten\":75.000"), std::string::npos);
  EXPECT_NE(json.find("\"luck_per_game\":"), std::string::npos);
  EXPECT_NE(json.find("\"rating\":\""), std::string::npos);
  EXPECT_NE(json.find("\"luck\":"), std::string::npos);
}

// A game broken off is reviewed as far as it went: no split of a total that is not final,
// the luck and the points given away so far, the chart up to the last round played.
TEST_F(ReviewTest, AGameBrokenOffIsReviewedAsFarAsItWent) {
  roster(2);
  game.logEnabled = false;
  fake::pressKeys(
      {keyEnter, keyDown, test::hotkey(1), keyEnter, keyEsc, ch('i'), ch('?'), keyEsc, keyEsc});
  EXPECT_EQ(test::runUntilKeysEnd(mainLoopPass), -2);
  EXPECT_EQ(game.roundNumber, 2);
  const std::vector<Shown> pages = reviewPages();
  ASSERT_EQ(pages.size(), 1u);
  const Shown& results = pages.front();
  EXPECT_NE(results.rows[2].find(" pont; veszteség: "), std::string::npos) << results.rows[2];
  EXPECT_NE(results.rows[2].find(", szerencse: "), std::string::npos) << results.rows[2];
  EXPECT_EQ(results.rows[2].find(" = "), std::string::npos) << results.rows[2];
  EXPECT_NE(results.rows[23].find("Félbeszakított játék"), std::string::npos) << results.rows[23];
}

// The records page of a file with earlier games: the file's best totals above, this game's
// players below, and a new personal best called out.
TEST_F(ReviewTest, TheRecordsPageCallsOutANewPersonalBest) {
  roster(2);
  writeHistoryBytes(finishedGame("2026. 12. 01. 20:00", "Bodza", 0) +
                    finishedGame("2026. 12. 02. 20:00", "Zsófi", 400));
  play(true, {ch('?'), keyEnd, keyEsc, keyEsc});
  const std::vector<Shown> pages = reviewPages();
  ASSERT_EQ(pages.size(), 2u);
  const Shown& records = pages.back();
  EXPECT_NE(records.rows[3].find(" 1. Zsófi"), std::string::npos) << records.rows[3];
  EXPECT_NE(records.rows[3].find("400  2026. 12. 02. 20:00"), std::string::npos);
  std::string bodza;
  for (const std::string& row : records.rows) {
    if (row.find("A Bodza") == 0) bodza = row;
  }
  EXPECT_NE(bodza.find("új egyéni csúcs!"), std::string::npos) << bodza;
  EXPECT_NE(bodza.find("      2"), std::string::npos) << bodza;  // two games of the name
}

// A history that cannot be read gives the review without records and the reason.
TEST_F(ReviewTest, AnUnreadableHistoryGivesTheReviewWithoutRecords) {
  roster(2);
  fake::failHistory(fake::HistoryCall::Read, 1, "nincs hozzá jogosultság");
  play(true, {ch('?'), keyEnd, keyEsc, keyEsc});
  const std::vector<Shown> pages = reviewPages();
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages.back().rows[2],
            test::paddedRow("A tombi.hst fájl nem olvasható: nincs hozzá jogosultság"));
}

}  // namespace
}  // namespace tombi
