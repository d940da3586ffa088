// The history's words both ways: every line its writer can make, read back by the analysis'
// reader as what was written.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "analysis/history_reader.h"
#include "history/history_lines.h"
#include "rules/strategy.h"
#include "support/game_fixture.h"
#include "text/cp437.h"

namespace tombi {
namespace {

class HistoryRoundTripTest : public test::GameTest {
 protected:
  static std::vector<RecordedGame> readBack(const std::string& bytes, HistoryReader& reader) {
    reader.feed(bytes);
    reader.finish();
    std::vector<RecordedGame> games;
    for (RecordedGame game; reader.takeGame(game);) games.push_back(std::move(game));
    return games;
  }
  static void setRoster(const std::vector<std::string>& names) {
    startGameSheet(static_cast<int>(names.size()));
    for (std::size_t p = 0; p < names.size(); ++p) {
      game.playerNames[static_cast<int>(p) + 1] = names[p];
    }
  }
  static DiceSet rolled(const DiceValues& values) {
    DiceSet dice{};
    for (int slot = 1; slot <= diceCount; ++slot) {
      dice.value[slot] = values[slot];
      dice.state[slot] = ToRoll;
    }
    return dice;
  }
};

const platform::CalendarTime someDay{2026, 12, 30, 9, 5};

// Every score each row can give, each with dice that give it.
std::map<std::pair<int, int>, DiceValues> everyScore() {
  std::map<std::pair<int, int>, DiceValues> scores;
  for (int code = 0; code < 6 * 6 * 6 * 6 * 6; ++code) {
    DiceValues dice;
    for (int slot = 1, rest = code; slot <= diceCount; ++slot, rest /= 6) {
      dice[slot] = static_cast<std::int16_t>(rest % 6 + 1);
    }
    for (int row = 1; row <= scoreRows; ++row) scores.try_emplace({row, rowScore(row, dice)}, dice);
  }
  return scores;
}

// A first turn for each: the dice written into the row, the entry read as that row and score.
TEST_F(HistoryRoundTripTest, EveryEntryReadsBackAsItsRowAndScore) {
  setRoster({"Bodza"});
  for (const auto& [written, dice] : everyScore()) {
    const auto [row, points] = written;
    const std::string bytes = gameStartLines(someDay) + roundLine(1) + turnLine(1) +
                              diceLine(rolled(dice)) + entryLine({row, points, points});
    HistoryReader reader;
    const std::vector<RecordedGame> games = readBack(bytes, reader);
    const std::string what = cp437ToUtf8(bytes);
    ASSERT_EQ(games.size(), 1u) << what;
    ASSERT_EQ(games[0].turns.size(), 1u) << what;
    const RecordedTurn& turn = games[0].turns[0];
    EXPECT_TRUE(turn.written && turn.sound) << what;
    EXPECT_EQ(turn.row, row) << what;
    EXPECT_EQ(turn.points, points) << what;
    EXPECT_EQ(turn.totalAfter, points) << what;
    EXPECT_EQ(reader.skippedCount(), 0) << what;
  }
}

// Every set of free rows a turn line can list, under any name, and every round line.
TEST_F(HistoryRoundTripTest, EveryTurnAndRoundLineReadsBack) {
  setRoster({"Kis, Nagy"});
  for (unsigned free = 1; free <= allRowsEmpty; ++free) {
    for (int row = 1; row <= scoreRows; ++row) {
      game.scoreSheet[row][1] = (free & (1U << (row - 1))) != 0 ? -1 : 0;
    }
    std::string line = turnLine(1);
    ASSERT_TRUE(line.ends_with("\r\n"));
    line.resize(line.size() - 2);
    TurnLine read;
    ASSERT_TRUE(readTurnLine(line, read)) << cp437ToUtf8(line);
    EXPECT_EQ(read.name, "Kis, Nagy");
    EXPECT_EQ(read.freeRows, free) << cp437ToUtf8(line);
  }
  for (int round = 1; round <= roundCount; ++round) {
    const std::string line = roundLine(round);
    EXPECT_EQ(roundOf(std::string_view(line).substr(0, line.size() - 2)), round) << line;
  }
}

// The players line, the standings lines and the end of a game, for rosters whose names hold
// the separators themselves.
TEST_F(HistoryRoundTripTest, PlayersStandingsAndTheEndReadBack) {
  const std::vector<std::vector<std::string>> rosters = {
      {"Bodza"},
      {"Bodza", "Mazsola"},
      {"Kis, Nagy", "Pál", "1. Bodza"},
      {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"},
      {std::string(255, 'x'), std::string("Zsófi"_cp)},
  };
  for (const std::vector<std::string>& names : rosters) {
    setRoster(names);
    for (int slot = 1; slot <= game.playerCount; ++slot) {
      // Places 1 to 3, shared, as the totals give them.
      game.scoreSheet[totalRow][slot] = static_cast<std::int16_t>(100 - slot % 3 * 10);
    }
    std::string standings = standingsLines();
    EXPECT_TRUE(standings.ends_with(" \r\n\r\n"));
    standings.resize(standings.size() - 5);  // as an editor leaves it, the blank stripped too
    EXPECT_EQ(standingsNames(standings), names) << standings;

    // A game broken off in its first turn and one played to its final table.
    for (const bool interrupted : {true, false}) {
      game.gameInterrupted = interrupted;
      std::string bytes = gameStartLines(someDay) + roundLine(1) + turnLine(1) +
                          diceLine(rolled(DiceValues{{{1, 2, 3, 4, 5}}}));
      if (interrupted) {
        bytes += interruptedLine();
      } else {
        bytes += entryLine({8, 30, 30});
      }
      bytes += gameEndLines();
      HistoryReader reader;
      const std::vector<RecordedGame> games = readBack(bytes, reader);
      ASSERT_EQ(games.size(), 1u);
      EXPECT_EQ(games[0].interrupted, interrupted);
      EXPECT_EQ(games[0].date, "2026. 12. 30. 09:05");
      EXPECT_EQ(games[0].players, names);
      EXPECT_EQ(reader.skippedCount(), 0) << cp437ToUtf8(bytes);
    }
  }
}

}  // namespace
}  // namespace tombi
