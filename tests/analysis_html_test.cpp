#include "analysis/analysis_html.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "analysis/game_analysis.h"
#include "analysis/history_reader.h"

namespace tombi {
namespace {

// Thinning keeps a long series within its points, each the mean of its games, and the
// running mean of all games at each point's last one.
TEST(ThinnedSeriesTest, KeepsItsPointsAndTheirMeans) {
  struct Case {
    long games;
    std::size_t points;  // kept once the games are in
    long width;          // games a point stands for
  };
  for (const Case c :
       {Case{3, 3, 1}, Case{7, 7, 1}, Case{8, 4, 2}, Case{9, 4, 2}, Case{40, 5, 8}}) {
    SCOPED_TRACE(c.games);
    ThinnedSeries series(4);  // at most 2 x 4 points before they are merged
    for (long game = 1; game <= c.games; ++game) series.add(static_cast<double>(game));
    ASSERT_EQ(series.points().size(), c.points);
    EXPECT_EQ(series.count(), c.games);
    for (std::size_t i = 0; i < c.points; ++i) {
      const ThinnedSeries::Point& point = series.points()[i];
      const long last = static_cast<long>(i + 1) * c.width;
      EXPECT_EQ(point.lastGame, last);
      EXPECT_DOUBLE_EQ(point.value, static_cast<double>(last) - (c.width - 1) / 2.0);
      EXPECT_DOUBLE_EQ(point.runningMean, (1 + static_cast<double>(last)) / 2);
    }
  }
}

std::string fixture(const char* name) {
  std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "fixtures" / name,
                   std::ios::binary);
  EXPECT_TRUE(in.good()) << name;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::size_t occurrences(const std::string& text, std::string_view part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// Four games of three players: one section a name, each with its charts; the best totals
// of the file best first; a name's every byte shown as text, never as markup.
TEST(HtmlReportTest, ShowsEachNameAndTheBestTotals) {
  std::string bytes = fixture("four_games.hst");
  for (std::size_t at = bytes.find("Bodza"); at != std::string::npos;
       at = bytes.find("Bodza", at)) {
    bytes.replace(at, 5, "<i>B&\"o'</i>");
  }
  HistoryReader reader;
  reader.feed(bytes);
  reader.finish();
  FileTally tally;
  HtmlReport report;
  RecordedGame recorded;
  std::vector<int> totals;
  while (reader.takeGame(recorded)) {
    const GameAnalysis analysed = analyseGame(recorded);
    tally.add(analysed);
    report.add(recorded, analysed);
    for (const PlayerAnalysis& player : analysed.players) totals.push_back(player.total);
  }
  ASSERT_EQ(tally.games(), 4);
  const std::string page = report.page("a <b>.hst", tally, reader);
  EXPECT_EQ(historyPage(bytes, "a <b>.hst"), page);  // the browser's way to the same page
  EXPECT_EQ(historyPage("no history\r\n", "x.hst"), "");

  EXPECT_EQ(page.rfind("<!DOCTYPE html>\n<html lang=\"hu\">", 0), 0U);
  EXPECT_EQ(page.substr(page.size() - 15), "</body></html>\n");
  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_EQ(page.find("<i>"), std::string::npos);
  EXPECT_EQ(page.find("<b>"), std::string::npos);
  EXPECT_NE(page.find("<h2>&lt;i&gt;B&amp;&quot;o&#39;&lt;/i&gt;</h2>"), std::string::npos);
  EXPECT_EQ(occurrences(page, "<section>"), 3U);
  EXPECT_EQ(occurrences(page, "<polyline class=\"total\""), 3U);
  EXPECT_EQ(occurrences(page, "<polyline class=\"mean\""), 3U);
  EXPECT_EQ(occurrences(page, "<polyline class=\"cost\""), 3U);
  EXPECT_EQ(occurrences(page, "<polyline class=\"luck\""), 3U);
  EXPECT_EQ(occurrences(page, "<rect class=\"best\""), 3U * scoreRows);

  // The ten best of the twelve totals, in order.
  std::sort(totals.rbegin(), totals.rend());
  std::size_t at = page.find("<h2>A legjobb eredmények</h2>");
  for (std::size_t i = 0; i < HtmlReport::recordCount; ++i) {
    at = page.find("<td class=\"n\">" + std::to_string(totals[i]) + "</td>", at);
    ASSERT_NE(at, std::string::npos) << i;
  }
  EXPECT_EQ(page.find("<td class=\"n\">" + std::to_string(totals[10]) + "</td>", at),
            std::string::npos);
}

}  // namespace
}  // namespace tombi
