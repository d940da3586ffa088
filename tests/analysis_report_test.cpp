// The analysis as the user reads it: the report's lines within 80 columns, the mistakes
// counted by the cost it shows, turns left out said, and JSON of pure ASCII.
#include "analysis/analysis_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/game_analysis.h"
#include "analysis/history_reader.h"
#include "support/history_fixture.h"
#include "text/cp437.h"
#include "text/decimal_number.h"

namespace tombi {
namespace {

using test::fileLines;

struct Read {
  HistoryReader reader;
  std::vector<GameAnalysis> games;
  FileTally tally;
};

Read analyse(const std::string& bytes) {
  Read read;
  read.reader.feed(bytes);
  read.reader.finish();
  for (RecordedGame game; read.reader.takeGame(game);) {
    read.games.push_back(analyseGame(game));
    read.tally.add(read.games.back());
  }
  return read;
}

std::vector<std::string> linesOf(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.emplace_back(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return lines;
}

std::size_t columns(std::string_view utf8) {
  std::size_t count = 0;
  for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// A turn of `name` with costly decisions: five ones written over a tombi, then the sheet
// of a player with the ones and the tombi free.
std::string costlyTurns(const std::string& name) {
  return fileLines({"2024. 03. 05. 21:40", "Játékosok: " + name + ", Mazsola", "", "Elsô kör...",
                    name + " következik (szabad: 1 2 3 4 5 6 TH KS NS TO)", "4 4 2 3 6 ",
                    "[4] [4] 2 3 [6] ", "[4] [4] 1 1 [6] ", "─ feladja a tombit (0 pont)",
                    "1. " + name + ", 1. Mazsola ", "",
                    "Mazsola következik (szabad: 1 2 3 4 5 6 TH KS NS TO)", "1 1 1 1 1 ",
                    "[1] [1] [1] [1] [1] ", "─ beír öt egyest (5 pont)"});
}

TEST(AnalysisReportTest, EveryLineFitsEightyColumns) {
  const std::string blanks = "Bodza Mazsola Tódor Zsófi Anna Béla Csaba Dóra Elek Ferenc Gizi";
  const std::string solid(255, 'W');
  const std::string leadingBlanks = std::string(100, ' ') + "Bodza";
  for (const std::string& name : {std::string("Bodza"), blanks, solid, leadingBlanks}) {
    std::string bytes = costlyTurns(name);
    for (int i = 0; i < 30; ++i) bytes += fileLines({"szemét"});  // skipped lines to list
    const Read read = analyse(bytes);
    ASSERT_EQ(read.games.size(), 1u);
    const std::string report = reportOpening("/a/very/long/path/" + std::string(100, 'p')) +
                               reportGame(read.games[0], 1) +
                               reportClosing(read.tally, read.reader);
    bool brokenDecision = false;
    for (const std::string& line : linesOf(report)) {
      EXPECT_LE(columns(line), 80u) << line;
      brokenDecision = brokenDecision || line.starts_with("      jobb lett volna ");
    }
    EXPECT_TRUE(brokenDecision) << report;
    // The words all there: the lines joined again give the whole name and decision.
    std::string joined;
    for (const std::string& line : linesOf(report)) {
      const std::size_t text = line.find_first_not_of(' ');
      if (text != std::string::npos) joined += " " + line.substr(text);
    }
    EXPECT_NE(joined.find("1. kör, 3. dobás (6 4 4 1 1): feladta a tombit; jobb lett volna "),
              std::string::npos)
        << joined;
    if (name == blanks || name == "Bodza") {
      EXPECT_NE(joined.find(name + ": 0 pont, 2. hely"), std::string::npos) << joined;
    }
  }
}

// Each decision in words: a row as the object of its verb, with its article; kept dice after
// "ezeket"; a re-roll of no die as the roll thrown away that it is.
TEST(AnalysisReportTest, WordsEachDecision) {
  const Array1<bool, diceCount> none{};
  const Array1<bool, diceCount> all{{{true, true, true, true, true}}};
  const Array1<bool, diceCount> sixes{{{true, true, false, false, false}}};
  const auto write = [](int row) { return TurnChoice{true, row, {}, 0}; };
  const auto keep = [](const Array1<bool, diceCount>& hold) {
    return TurnChoice{false, 0, hold, 0};
  };
  struct Case {
    TurnChoice done;
    TurnChoice best;
    const char* words;
  };
  const Case cases[] = {
      {write(1), write(10), "beírta az egyest; jobb lett volna feladni a tombit;"},
      {write(10), write(5), "feladta a tombit; jobb lett volna feladni az ötöst;"},
      {write(7), keep(none), "beírta a teliházat; jobb lett volna mind az öt kockát újradobni;"},
      {keep(all), write(6),
       "elvesztegetett egy dobást: egyik kockát sem dobta újra; jobb lett "
       "volna beírni a hatost;"},
      {keep(sixes), keep(none),
       "megtartotta ezeket: 6 6, a többit újradobta; jobb lett volna mind az öt kockát újradobni;"},
      {keep(none), keep(sixes),
       "mind az öt kockát újradobta; jobb lett volna megtartani ezeket: 6 6, a többit újradobni;"},
  };
  for (const Case& c : cases) {
    Decision decision;
    decision.round = 1;
    decision.roll = 1;
    decision.dice = DiceValues{{{6, 6, 1, 1, 2}}};  // a re-roll of two sixes
    if (c.done.write) decision.dice = DiceValues{{{1, 1, 6, 6, 6}}};
    decision.write = c.done.write;
    decision.row = c.done.row;
    decision.hold = c.done.hold;
    decision.best = c.best;
    decision.cost = 2;
    GameAnalysis game;
    game.players.push_back({});
    game.players[0].name = "Bodza";
    game.players[0].decisions = {decision};
    std::string joined;
    for (const std::string& line : linesOf(reportGame(game, 1))) {
      joined += " " + line.substr(std::min(line.find_first_not_of(' '), line.size()));
    }
    EXPECT_NE(joined.find(c.words), std::string::npos) << joined;
  }
}

// The kind of a mistake follows its cost as the report shows it, to two decimals.
TEST(AnalysisReportTest, CountsAMistakeByTheCostAsShown) {
  struct Case {
    double cost;
    const char* shown;
    MistakeSize size;
  };
  const Case cases[] = {
      {0.00499, "0,00", MistakeSize::none},  {0.00501, "0,01", MistakeSize::small},
      {0.99499, "0,99", MistakeSize::small}, {0.99501, "1,00", MistakeSize::real},
      {3.99499, "3,99", MistakeSize::real},  {3.99501, "4,00", MistakeSize::big},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hungarianDecimal(c.cost, 2), c.shown) << c.cost;
    EXPECT_EQ(mistakeSize(c.cost), c.size) << c.cost;
  }
}

// Every glyph beyond ASCII, and the quote and the backslash, escaped; a turn left out said.
TEST(AnalysisReportTest, WritesJsonOfPureAsciiAndSaysWhatItLeftOut) {
  constexpr std::string_view glyphs = "Zsófi \"☺\" \\"_cp;
  const std::string name(glyphs);
  const Read read = analyse(
      fileLines({"2024. 03. 05. 21:40", "Játékosok: " + cp437ToUtf8(name), "", "Elsô kör...",
                 cp437ToUtf8(name) + " következik (szabad: 1 2 3 4 5 6 TH KS NS TO)", "2 3 4 5 1 ",
                 "[2] [3] 4 5 1 1 ", "2 3 4 5 6 ", "─ nagyszériát ír be (40 pont)"}));
  ASSERT_EQ(read.games.size(), 1u);
  const std::string json =
      jsonOpening() + jsonGame(read.games[0], 1) + jsonClosing(read.tally, read.reader);
  for (const char c : json) EXPECT_LT(static_cast<unsigned char>(c), 0x80) << json;
  EXPECT_NE(json.find(R"("name":"Zs\u00F3fi \"\u263A\" \\")"), std::string::npos) << json;
  EXPECT_NE(json.find(R"("turns_left_out":1)"), std::string::npos) << json;
  EXPECT_NE(reportGame(read.games[0], 1).find("    1 köre kimaradt az elemzésből"),
            std::string::npos);
}

}  // namespace
}  // namespace tombi
