// The analysis of recorded turns: values worked out by hand, the report's lines for them,
// and a game of two computers, whose every decision is the strategy's own.
#include "analysis/game_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analysis/analysis_report.h"
#include "analysis/history_reader.h"
#include "play/computer_player.h"
#include "play/dice_roller.h"
#include "shell/main_loop.h"
#include "support/history_fixture.h"
#include "text/cp437.h"

namespace tombi {
namespace {

using test::fileLines;

RecordedGame onlyGame(const std::string& bytes) {
  HistoryReader reader;
  reader.feed(bytes);
  reader.finish();
  RecordedGame game;
  EXPECT_TRUE(reader.takeGame(game));
  EXPECT_EQ(reader.skippedCount(), 0);
  return game;
}

// One turn of a player who has only the rows of `free` left.
std::string oneTurn(const std::string& free, std::initializer_list<std::string_view> lines) {
  std::string bytes = fileLines({"2024. 03. 05. 21:40", "Játékosok: Bodza", "", "Elsô kör...",
                                 "Bodza következik (szabad: " + free + ")"});
  return bytes + fileLines(lines);
}

constexpr double sixth = 1.0 / 6;
constexpr double tombiInThreeRolls = 0.0460286;  // five of a kind, keeping the most of a face

TEST(GameAnalysisTest, PricesHandWorkedTurns) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<double> costs;  // of the turn's decisions in order; NAN: not worked by hand
  };
  const Case cases[] = {
      // Five sixes at once with only the tombi left: writing them is the only best.
      {"TombiAtOnce", oneTurn("TO", {"6 6 6 6 6 ", "─ tombit ír be (50 pont)"}), {0}},
      // Four sixes kept for the last roll are worth 50/6, three only 50/36.
      {"ThreeSixesKeptOfFour",
       oneTurn("TO",
               {"1 2 3 4 5 ", "6 6 6 6 2 ", "[6] [6] [6] 1 4 ", "─ feladja a tombit (0 pont)"}),
       {NAN, 50 * sixth - 50 * sixth * sixth, 0}},
      // Five ones with the ones and the tombi left: 50 now and the ones still to come
      // (each die a one within three rolls: 91/216), or 5 now and a tombi still to come.
      {"OnesWrittenOverATombi",
       oneTurn("1 TO",
               {"4 4 2 3 6 ", "1 1 1 1 1 ", "[1] [1] [1] [1] [1] ", "─ beír öt egyest (5 pont)"}),
       {NAN, NAN, (50 + 5 * 91.0 / 216) - (5 + 50 * tombiInThreeRolls)}},
  };
  for (const Case& c : cases) {
    const std::vector<Decision> decisions = analyseTurn(onlyGame(c.bytes).turns.at(0));
    ASSERT_EQ(decisions.size(), c.costs.size()) << c.name;
    for (std::size_t i = 0; i < decisions.size(); ++i) {
      if (!std::isnan(c.costs[i])) {
        EXPECT_NEAR(decisions[i].cost, c.costs[i], 1e-4) << c.name << i;
      }
    }
  }
}

TEST(GameAnalysisTest, ReportsTheCostliestDecisions) {
  const RecordedGame game = onlyGame(oneTurn(
      "1 TO", {"4 4 2 3 6 ", "1 1 1 1 1 ", "[1] [1] [1] [1] [1] ", "─ beír öt egyest (5 pont)"}));
  const GameAnalysis analysis = analyseGame(game);
  ASSERT_EQ(analysis.players.size(), 1u);
  EXPECT_EQ(analysis.players[0].big, 1);
  const std::string report = reportGame(analysis, 1);
  EXPECT_NE(report.find("    1. kör, 3. dobás (1 1 1 1 1): beírta az egyest;\n"
                        "      jobb lett volna beírni a tombit; ára 44,8"),
            std::string::npos)
      << report;
  const std::string json = jsonGame(analysis, 1);
  EXPECT_NE(json.find(R"("chosen":{"action":"write","row":1},"best":{"action":"write","row":10})"),
            std::string::npos)
      << json;
}

// The report lists a player's three costliest decisions, the costliest first, and leaves
// the cheaper ones out.
TEST(GameAnalysisTest, ListsTheThreeCostliestDecisionsCostliestFirst) {
  GameAnalysis analysis;
  PlayerAnalysis player;
  player.name = "Bodza";
  for (const double cost : {1.5, 6.25, 0.5, 3.75, 2.5}) {
    Decision decision;
    decision.round = static_cast<int>(player.decisions.size()) + 1;
    decision.roll = 3;
    decision.dice = {{{1, 1, 1, 1, 1}}};
    decision.write = true;
    decision.row = 1;
    decision.best.write = true;
    decision.best.row = 10;
    decision.cost = cost;
    player.decisions.push_back(decision);
  }
  analysis.players.push_back(player);
  const std::string report = reportGame(analysis, 1);
  const std::string price = "ára ";
  std::vector<std::string> listed;
  for (std::size_t at = report.find(price); at != std::string::npos;
       at = report.find(price, at + 1)) {
    const std::size_t number = at + price.size();
    listed.push_back(report.substr(number, report.find(' ', number) - number));
  }
  EXPECT_EQ(listed, (std::vector<std::string>{"6,25", "3,75", "2,50"})) << report;
}

// A win is first place, shared or not, in a finished game of two or more players.
TEST(GameAnalysisTest, CountsTheWinsOfFinishedGamesOfTwoOrMore) {
  const struct {
    const char* what;
    bool finished;
    std::vector<std::string> players;
    std::vector<int> totals;
    int bodzaWins;
  } cases[] = {
      {"alone", true, {"Bodza"}, {200}, 0},
      {"first of two", true, {"Bodza", "Mazsola"}, {200, 150}, 1},
      {"second of two", true, {"Bodza", "Mazsola"}, {150, 200}, 0},
      {"first place shared", true, {"Mazsola", "Bodza", "Gép"}, {200, 200, 90}, 1},
      {"ahead in a broken-off game", false, {"Bodza", "Mazsola"}, {200, 150}, 0},
  };
  for (const auto& c : cases) {
    RecordedGame recorded;
    recorded.finished = c.finished;
    recorded.players = c.players;
    recorded.totals = c.totals;
    FileTally tally;
    tally.add(analyseGame(recorded));
    EXPECT_EQ(tally.names().at("Bodza").wins, c.bodzaWins) << c.what;
  }
}

// The cheating names play with loaded dice: the report says its figures assume fair ones.
TEST(GameAnalysisTest, SaysWhoPlayedWithLoadedDice) {
  const std::string bytes =
      fileLines({"2024. 03. 05. 21:40", "Játékosok: VARAZS!, varazs!", "", "Elsô kör...",
                 "VARAZS! következik (szabad: 1 2 3 4 5 6 TH KS NS TO)", "6 6 6 6 6 ",
                 "─ tombit ír be (50 pont)"});
  const GameAnalysis analysis = analyseGame(onlyGame(bytes));
  ASSERT_EQ(analysis.players.size(), 2u);
  EXPECT_TRUE(analysis.players[0].loadedDice);
  EXPECT_FALSE(analysis.players[1].loadedDice);  // the names are compared exactly
  const std::string report = reportGame(analysis, 1);
  EXPECT_NE(
      report.find("  VARAZS!: 50 pont, 1. hely\n    várható pontveszteség: 0,00; hibás döntés: 0 "
                  "(kicsi 0, valódi 0, nagy 0)\n    cinkelt kockákkal játszott"),
      std::string::npos)
      << report;
  EXPECT_EQ(report.find("cinkelt"), report.rfind("cinkelt"));
}

class ComputerGameAnalysisTest : public test::HistoryTest {
 protected:
  // Two computers of `level` play a whole game with the history on; its analysis.
  GameAnalysis playAndAnalyse(ComputerLevel level) {
    setRollPacing(false);
    setComputerPacing(false);
    seedWeakerPlayers(7);
    game.playerCount = 2;
    for (int slot = 1; slot <= 2; ++slot) {
      game.playerNames[slot] = "Gép " + std::to_string(slot);
      game.computerPlayer[slot] = true;
      game.computerLevel[slot] = level;
    }
    fake::pressKeys({keyDown, keyEnter, keyUp, keyEnter, keyEsc});  // history on, play, leave
    EXPECT_EQ(test::runUntilKeysEnd(mainLoopPass), -2);
    setComputerPacing(true);
    const RecordedGame recorded = onlyGame(historyBytes());
    EXPECT_TRUE(recorded.finished);
    GameAnalysis analysis = analyseGame(recorded);
    EXPECT_EQ(analysis.players.size(), 2u);
    for (std::size_t p = 0; p < analysis.players.size(); ++p) {
      EXPECT_GE(analysis.players[p].decisions.size(), 10u);
      EXPECT_EQ(analysis.players[p].total, game.scoreSheet[totalRow][static_cast<int>(p) + 1]);
    }
    return analysis;
  }
};

// The best computers' every decision is the strategy's own: the analysis finds no cost.
TEST_F(ComputerGameAnalysisTest, TheBestComputersGiveNothingAway) {
  for (const PlayerAnalysis& player : playAndAnalyse(ComputerLevel::best).players) {
    EXPECT_LT(player.cost, 1e-6) << player.name;
    EXPECT_EQ(player.mistakes, 0);
  }
}

// Beginners' games show their mistakes, each within what a beginner may give away.
TEST_F(ComputerGameAnalysisTest, TheBeginnersMistakesShow) {
  for (const PlayerAnalysis& player : playAndAnalyse(ComputerLevel::beginner).players) {
    EXPECT_GT(player.mistakes, 0) << player.name;
    for (const Decision& decision : player.decisions) {
      EXPECT_LE(decision.cost, 12 + 1e-9);  // a beginner's limit
    }
  }
}

}  // namespace
}  // namespace tombi
