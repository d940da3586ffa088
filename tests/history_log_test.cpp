/*
 * Fills the global game state by hand, calls the history writers and compares the file they leave,
 * byte for byte, with expected lines. The fixture switches the history on and clears the score
 * sheet; a test then sets players, rows or round totals, because the writers read most of their
 * values from that state and not from arguments. Single lines come first, then whole records in
 * the order a game writes them: start, rounds, turns, end. The last part makes one open, append or
 * close fail and looks at which lines survive.
 */
#include "history/history_log.h"

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "history/history_lines.h"
#include "state/game_state.h"
#include "support/case_names.h"
#include "support/history_fixture.h"

namespace tombi {
namespace {

using test::fileLines;

// The game state is global, so what one test sets is still there for the next unless SetUp or the
// test itself resets it. Score sheet, names and round totals are all indexed from 1.
class HistoryLogTest : public test::HistoryTest {
 protected:
  // The base fixture goes first; the date 2024. 03. 05. 21:40 that some tests expect without
  // setting a calendar comes from there. Without logEnabled the writers would leave no file to
  // compare.
  void SetUp() override {
    HistoryTest::SetUp();
    clearScoreSheet();
    game.logEnabled = true;
  }

  // A game in progress: totals 0 and every row empty for the roster's players.
  void startPlayers(std::initializer_list<const char*> names) {
    // The count decides how many slots belong to the game. Names are stored in code page 437, as
    // the history file holds them. The ten rows are left as clearScoreSheet made them, which the
    // turn line reads as free.
    game.playerCount = static_cast<std::int16_t>(names.size());
    int slot = 1;
    for (const char* name : names) {
      game.playerNames[slot] = utf8ToCp437(name);
      game.scoreSheet[totalRow][slot] = 0;
      ++slot;
    }
  }

  // Ten rounds of totals: player p ends round k with k * step[p] points.
  void setRoundTotals(std::initializer_list<int> steps) {
    // Round and player both count from 1. With steps {1, 10, 24} the third player has 24 points
    // after round 1 and 10 * 24 = 240 after round 10.
    for (int round = 1; round <= roundCount; ++round) {
      int player = 1;
      for (const int step : steps) {
        game.roundTotals[round][player] = static_cast<std::int16_t>(round * step);
        ++player;
      }
    }
  }
};

// --- single lines -----------------------------------------------------------------------

struct EntryCase {
  // Rows 1 to 6 are the number rows, 7 to 10 the full house, the two straights and the tombi.
  int row;
  // Points of this entry alone; 0 selects the wording for a row given up.
  int score;
  // The player's total after the entry. This is the number in brackets, so {2, 4, 14} prints 14
  // and not 4.
  int total;
  const char* line;
};

TEST_F(HistoryLogTest, EntryLinesWordWhatWasWritten) {
  // In rows 1 to 6 the line names how many dice counted, which is score divided by row: 25 in row
  // 5 gives five, 16 in row 4 gives four. Rows 7 to 10 have no count. A score of 0 gives the row
  // up, with the article "az" before the ones and the fives and "a" before the others.
  const EntryCase cases[] = {
      {1, 1, 1, "─ beír egy egyest (1 pont)"},
      {1, 3, 3, "─ beír három egyest (3 pont)"},
      {2, 4, 14, "─ beír két kettest (14 pont)"},
      {3, 9, 9, "─ beír három hármast (9 pont)"},
      {4, 16, 40, "─ beír négy négyest (40 pont)"},
      {5, 25, 125, "─ beír öt ötöst (125 pont)"},
      {6, 18, 18, "─ beír három hatost (18 pont)"},
      {1, 0, 0, "─ feladja az egyest (0 pont)"},
      {2, 0, 7, "─ feladja a kettest (7 pont)"},
      {3, 0, 7, "─ feladja a hármast (7 pont)"},
      {4, 0, 7, "─ feladja a négyest (7 pont)"},
      {5, 0, 7, "─ feladja az ötöst (7 pont)"},
      {6, 0, 7, "─ feladja a hatost (7 pont)"},
      {7, 20, 20, "─ teliházat ír be (20 pont)"},
      {8, 30, 54, "─ kisszériát ír be (54 pont)"},
      {9, 40, 245, "─ nagyszériát ír be (245 pont)"},
      {10, 50, 50, "─ tombit ír be (50 pont)"},
      {7, 0, 24, "─ feladja a teliházat (24 pont)"},
      {8, 0, 24, "─ feladja a kisszériát (24 pont)"},
      {9, 0, 24, "─ feladja a nagyszériát (24 pont)"},
      {10, 0, 24, "─ feladja a tombit (24 pont)"},
  };
  for (const EntryCase& entry : cases) {
    // Scores and totals differ in many cases, so a line that printed the wrong one of the two
    // would not match. The built line already carries its line end.
    EXPECT_EQ(entryLine({entry.row, entry.score, entry.total}), fileLines({entry.line}));
  }
  // The writer appends the line as it is built.
  logEntry({8, 30, 54});
  // The file holds this one line, so the calls of entryLine in the loop above wrote nothing to it.
  EXPECT_EQ(historyBytes(), fileLines({"─ kisszériát ír be (54 pont)"}));
}

// The turn line is built from the current player's column of the score sheet: a row is listed
// while its cell holds -1, and any score, 0 included, takes it off the list.
TEST_F(HistoryLogTest, TurnLineListsTheRowsStillFree) {
  startPlayers({"Bodza", "Mazsola"});
  // Player 2 is used so that reading column 1 by mistake would show. Row 7 is filled for player 1
  // below, and TH must still be listed.
  game.currentPlayer = 2;
  logTurnStart();
  game.scoreSheet[6][2] = 24;
  game.scoreSheet[8][2] = 30;
  game.scoreSheet[1][2] = 0;   // given up: no longer free either
  game.scoreSheet[7][1] = 20;  // the other player's rows do not count
  logTurnStart();
  // Fills all ten rows with 0 and then empties the last one again, which leaves TO alone in the
  // list.
  for (int row = 1; row <= scoreRows; ++row) game.scoreSheet[row][2] = 0;
  game.scoreSheet[10][2] = -1;
  logTurnStart();
  EXPECT_EQ(historyBytes(), fileLines({
                                "Mazsola következik (szabad: 1 2 3 4 5 6 TH KS NS TO)",
                                "Mazsola következik (szabad: 2 3 4 5 TH NS TO)",
                                "Mazsola következik (szabad: TO)",
                            }));
}

TEST_F(HistoryLogTest, DiceLinesBracketTheHeldDice) {
  struct Roll {
    // These arrays count from 0, while DiceSet counts its dice from 1; the copy below shifts by
    // one.
    std::array<int, diceCount> values;
    std::array<DieState, diceCount> states;
    const char* line;
  };
  // A blank follows each die, the last one too, so the expected lines end in a blank. The states
  // decide the brackets, not the values: the same five faces would print bare if they were still
  // to roll.
  const Roll rolls[] = {
      {{3, 6, 6, 2, 6}, {ToRoll, ToRoll, ToRoll, ToRoll, ToRoll}, "3 6 6 2 6 "},
      {{1, 6, 6, 4, 6}, {ToRoll, Held, Held, ToRoll, Held}, "1 [6] [6] 4 [6] "},
      {{5, 5, 5, 5, 5}, {Held, Held, Held, Held, Held}, "[5] [5] [5] [5] [5] "},
  };
  for (const Roll& roll : rolls) {
    DiceSet dice;
    for (int die = 1; die <= diceCount; ++die) {
      dice.value[die] = static_cast<std::int16_t>(roll.values[die - 1]);
      dice.state[die] = roll.states[die - 1];
    }
    EXPECT_EQ(diceLine(dice), fileLines({roll.line}));
  }
  EXPECT_FALSE(fake::historyFileExists());  // the lines are built without the file
}

TEST_F(HistoryLogTest, RoundLinesNameTheTenRounds) {
  // Starts one before the first round and ends one after the last. Rounds 0 and 11 must write
  // nothing, so twelve calls leave ten lines, and the tenth round is called the last instead of
  // being numbered.
  for (int round = 0; round <= roundCount + 1; ++round) logRoundStart(round);
  EXPECT_EQ(historyBytes(),
            fileLines({"Elsô kör...", "Második kör...", "Harmadik kör...", "Negyedik kör...",
                       "Ötödik kör...", "Hatodik kör...", "Hetedik kör...", "Nyolcadik kör...",
                       "Kilencedik kör...", "Utolsó kör..."}));
}

TEST_F(HistoryLogTest, StandingsLineKeepsSlotOrderAndSharedPlaces) {
  // Four totals with a tie at the top. Places are shared and no place is left out after a tie: 120
  // and 120 are both first, 95 is second and 40 third. The names stay in slot order whatever their
  // place, and an empty line closes the standings.
  startPlayers({"Bodza", "Mazsola", "Süsü", "Frakk"});
  const std::int16_t totals[] = {95, 120, 120, 40};
  for (int player = 1; player <= 4; ++player)
    game.scoreSheet[totalRow][player] = totals[player - 1];
  logStandings();
  EXPECT_EQ(historyBytes(), fileLines({"2. Bodza, 1. Mazsola, 1. Süsü, 3. Frakk ", ""}));
}

TEST_F(HistoryLogTest, InterruptionLine) {
  // No player or round is set up, because the line's wording depends on neither.
  logInterrupted();
  EXPECT_EQ(historyBytes(), fileLines({"... a játékot félbeszakították."}));
}

// Goes through eight writers with the switch off. The file must not even be created; an empty one
// would fail the test.
TEST_F(HistoryLogTest, NothingIsWrittenWithTheSwitchOff) {
  game.logEnabled = false;
  startPlayers({"Bodza"});
  game.currentPlayer = 1;
  logGameStart();
  logRoundStart(1);
  logTurnStart();
  logDice();
  logEntry({1, 3, 3});
  logStandings();
  logInterrupted();
  logGameEnd();
  EXPECT_FALSE(fake::historyFileExists());
}

// --- the record of a game ---------------------------------------------------------------

TEST_F(HistoryLogTest, HeaderHasTheDateAndThePlayers) {
  // The third name has a letter that code page 437 lacks: ő is stored as ô, and the expected line
  // shows it so. Month, day, hour and minute are below ten here to show the leading zeros.
  startPlayers({"Bodza", "Mazsola", "Dörmögő Dömötör"});
  fake::setCalendar({2025, 1, 2, 3, 4});
  logGameStart();
  EXPECT_EQ(historyBytes(),
            fileLines({"2025. 01. 02. 03:04", "Játékosok: Bodza, Mazsola, Dörmögô Dömötör", ""}));
}

TEST_F(HistoryLogTest, FinalTableOfTwoPlayers) {
  startPlayers({"Bodza", "Mazsola"});
  // Running totals after each round, one pair per round, as {Bodza, Mazsola}.
  const int totals[][2] = {{24, 30},   {54, 48},   {74, 68},   {89, 118},  {101, 138},
                           {110, 154}, {150, 154}, {156, 166}, {159, 174}, {159, 176}};
  for (int round = 1; round <= roundCount; ++round) {
    game.roundTotals[round][1] = static_cast<std::int16_t>(totals[round - 1][0]);
    game.roundTotals[round][2] = static_cast<std::int16_t>(totals[round - 1][1]);
  }
  // The numbers in the table come from roundTotals. The totals row of the score sheet, set to 0 by
  // startPlayers, does not show up in it.
  logGameEnd();
  EXPECT_EQ(historyBytes(),
            fileLines({"", "Ponttáblázat:", "   Bodza   Mazsola", " 1.  24      30",
                       " 2.  54      48", " 3.  74      68", " 4.  89     118", " 5. 101     138",
                       " 6. 110     154", " 7. 150     154", " 8. 156     166", " 9. 159     174",
                       "10. 159     176", "", ""}));
}

struct NamesCase {
  // Names in slot order, in UTF-8; startPlayers converts them.
  std::initializer_list<const char*> names;
  // The line or lines the names take up at the top of the table, without line ends.
  std::initializer_list<const char*> namesLines;
};

TEST_F(HistoryLogTest, FinalTableNamesMoveToTheirColumns) {
  // Name columns start after 3, 11, 19 characters and so on, eight apart. "Kilencbet" ends after 3
  // + 9 = 12 characters, past the second column's start at 11, so the next name goes to a new
  // line. "Nyolcbet" ends exactly at 11 and the next name still fits beside it.
  const NamesCase cases[] = {
      // Up to seven characters leave a gap, eight touch the next name.
      {{"Ab", "Cd", "Ef"}, {"   Ab      Cd      Ef"}},
      {{"Nyolcbet", "Mazsola"}, {"   NyolcbetMazsola"}},
      {{"Mazsola", "Nyolcbet", "Bodza"}, {"   Mazsola NyolcbetBodza"}},
      // Nine and more push the next name onto a new line, at its own column.
      {{"Kilencbet", "Bodza"}, {"   Kilencbet", "           Bodza"}},
      {{"Bodza", "Tizenegy betű", "Frakk", "Süsü"},
       {"   Bodza   Tizenegy betû", "                   Frakk   Süsü"}},
      {{"Kilencbet", "Kilencbet", "Bodza"},
       {"   Kilencbet", "           Kilencbet", "                   Bodza"}},
  };
  for (const NamesCase& names : cases) {
    // logGameEnd appends, so each case needs an empty file for its comparison to start at the
    // first byte.
    fake::setHistoryFile("");
    game.logEnabled = true;
    clearScoreSheet();
    startPlayers(names.names);
    setRoundTotals({1, 2, 3, 4});
    logGameEnd();
    const std::string bytes = historyBytes();
    std::string expected = fileLines({"", "Ponttáblázat:"});
    for (const char* line : names.namesLines) expected += fileLines({line});
    ASSERT_GE(bytes.size(), expected.size());
    // Just the beginning of the file is compared, up to the last line of names. The rows of totals
    // below are the next test's concern.
    EXPECT_EQ(bytes.substr(0, expected.size()), expected) << test::joined(names.names, ", ");
  }
}

TEST_F(HistoryLogTest, FinalTableAfterLongNamesKeepsTheTotalsInTheirColumns) {
  // The nine-letter first name breaks the line of names in two. The rows of numbers must not
  // follow it: each total stays right-aligned in its own column.
  startPlayers({"Kilencbet", "Bodza", "Mazsola"});
  setRoundTotals({1, 10, 24});
  logGameEnd();
  const std::string bytes = historyBytes();
  const std::string round1 = fileLines({" 1.   1      10      24"});
  const std::string round10 = fileLines({"10.  10     100     240"});
  EXPECT_NE(bytes.find(round1), std::string::npos) << cp437ToUtf8(bytes);
  EXPECT_NE(bytes.find(round10), std::string::npos) << cp437ToUtf8(bytes);
}

TEST_F(HistoryLogTest, EmptyRosterHasATableOfRoundNumbersOnly) {
  // With no players the header keeps its label and blank, and the table is still written: an empty
  // line for the names, then bare round numbers. One player, by contrast, gets no table at all.
  startPlayers({});
  logGameStart();
  for (int round = 1; round <= roundCount; ++round) logRoundStart(round);
  logGameEnd();
  EXPECT_EQ(historyBytes(), fileLines({"2024. 03. 05. 21:40",
                                       "Játékosok: ",
                                       "",
                                       "Elsô kör...",
                                       "Második kör...",
                                       "Harmadik kör...",
                                       "Negyedik kör...",
                                       "Ötödik kör...",
                                       "Hatodik kör...",
                                       "Hetedik kör...",
                                       "Nyolcadik kör...",
                                       "Kilencedik kör...",
                                       "Utolsó kör...",
                                       "",
                                       "Ponttáblázat:",
                                       "",
                                       " 1.",
                                       " 2.",
                                       " 3.",
                                       " 4.",
                                       " 5.",
                                       " 6.",
                                       " 7.",
                                       " 8.",
                                       " 9.",
                                       "10.",
                                       "",
                                       ""}));
}

TEST_F(HistoryLogTest, NoTableForOnePlayerOrABrokenOffGame) {
  // One player has nobody to be compared with, so the end of the game leaves two empty lines, even
  // though round totals are there to print.
  startPlayers({"Bodza"});
  setRoundTotals({5});
  logGameEnd();
  EXPECT_EQ(historyBytes(), fileLines({"", ""}));

  fake::setHistoryFile("");
  game.logEnabled = true;
  startPlayers({"Bodza", "Mazsola"});
  game.roundNumber = 10;
  // The round number stands at the last round, so the interruption alone has to keep the table
  // away. The record still ends with its two empty lines.
  game.gameInterrupted = true;
  logInterrupted();
  logGameEnd();
  EXPECT_EQ(historyBytes(), fileLines({"... a játékot félbeszakították.", "", ""}));
}

TEST_F(HistoryLogTest, GamesAreAppendedAfterWhatTheFileHolds) {
  writeHistoryBytes("an earlier record\r\n");
  startPlayers({"Bodza"});
  // Two games in a row from the same fixture, told apart by the minute. Neither start may truncate
  // the file, and the two empty lines at the end of a game separate it from the next header.
  for (const int minute : {40, 55}) {
    fake::setCalendar({2024, 3, 5, 21, minute});
    logGameStart();
    logRoundStart(1);
    logGameEnd();
  }
  EXPECT_EQ(historyBytes(),
            "an earlier record\r\n" +
                fileLines({"2024. 03. 05. 21:40", "Játékosok: Bodza", "", "Elsô kör...", "", "",
                           "2024. 03. 05. 21:55", "Játékosok: Bodza", "", "Elsô kör...", "", ""}));
}

TEST_F(HistoryLogTest, LineWithoutAGameStartIsNotLost) {
  // No logGameStart comes first, so this one call has to get its line into the file by itself.
  logInterrupted();
  EXPECT_EQ(historyBytes(), fileLines({"... a játékot félbeszakították."}));
}

// --- failures ---------------------------------------------------------------------------

struct FailureCase {
  // Shown in failure messages and turned into the test's name, so it must differ from case to
  // case.
  const char* what;
  // The kind of file operation that fails; nth counts calls of this kind alone.
  fake::HistoryCall call;
  int nth;  // which call of that kind fails
  // The reason given by the file layer, which must turn up inside the message for the player.
  const char* message;
  // What the file must hold afterwards, without line ends. The views point at string literals,
  // which outlive the test.
  std::vector<std::string_view> linesKept;
};

// GoogleTest finds this overload through the type's namespace and uses it to print the parameter
// in place of a dump of its bytes.
void PrintTo(const FailureCase& failure, std::ostream* out) {
  // Indexed by the numeric value of HistoryCall, so the words must stand in the order of its
  // enumerators.
  static constexpr const char* calls[] = {"open", "append", "close"};
  *out << failure.what << ": " << calls[static_cast<int>(failure.call)] << " number " << failure.nth
       << " fails with \"" << failure.message << "\", " << failure.linesKept.size()
       << " line(s) kept";
}

// Adds a parameter to the fixture above and keeps its SetUp, so each failure starts with the
// history on and an empty score sheet.
class HistoryFailureTest : public HistoryLogTest,
                           public ::testing::WithParamInterface<FailureCase> {};

// A failure anywhere in a game switches the history off with one message, keeps the
// whole lines written before it, and lets every later operation pass quietly.
TEST_P(HistoryFailureTest, SwitchesTheHistoryOffAndKeepsWholeLines) {
  const FailureCase& failure = GetParam();
  startPlayers({"Bodza"});
  game.currentPlayer = 1;
  // Set before the first writer runs, so that opening the file is counted too. Header, round line
  // and turn line are one append each: failing the second append keeps the header's three lines
  // and loses the round line.
  fake::failHistory(failure.call, failure.nth, failure.message);
  logGameStart();
  logRoundStart(1);
  logTurnStart();
  logGameEnd();
  EXPECT_FALSE(game.logEnabled);
  EXPECT_FALSE(fake::historyOpen());
  // The message is in code page 437 like the file and is converted for comparison. Taking it also
  // clears it, which the second call below relies on.
  const std::string message = cp437ToUtf8(takeHistoryFailure());
  EXPECT_EQ(message.find("A tombi.hst fájl "), 0u) << message;
  EXPECT_NE(message.find(failure.message), std::string::npos) << message;
  EXPECT_EQ(takeHistoryFailure(), "") << "the message is given once";
  std::string kept;
  for (const std::string_view line : failure.linesKept) kept += fileLines({line});
  EXPECT_EQ(historyBytes(), kept);

  // The next game with the history switched on again writes to the file once more.
  game.logEnabled = true;
  // The failure struck one numbered call, so this write goes through. The line is searched for,
  // not compared with the whole file, because the lines kept earlier stand before it.
  logInterrupted();
  EXPECT_NE(historyBytes().find(fileLines({"... a játékot félbeszakították."})), std::string::npos);
}

// Together the cases fail the open, the first append, a later append and the close. When the close
// fails, all lines have been appended already, so the two empty lines of the game's end are kept
// as well.
INSTANTIATE_TEST_SUITE_P(
    EveryCall, HistoryFailureTest,
    ::testing::Values(
        FailureCase{"cannot open", fake::HistoryCall::Open, 1, "nincs hozzá jogosultság", {}},
        FailureCase{
            "locked by another game", fake::HistoryCall::Open, 1, "egy másik játék írja", {}},
        FailureCase{"disk full at the header", fake::HistoryCall::Append, 1, "megtelt a lemez", {}},
        FailureCase{"short write of the round line",
                    fake::HistoryCall::Append,
                    2,
                    "megtelt a lemez",
                    {"2024. 03. 05. 21:40", "Játékosok: Bodza", ""}},
        FailureCase{"closed in the middle: the close fails",
                    fake::HistoryCall::Close,
                    1,
                    "írási vagy olvasási hiba az eszközön",
                    {"2024. 03. 05. 21:40", "Játékosok: Bodza", "", "Elsô kör...",
                     "Bodza következik (szabad: 1 2 3 4 5 6 TH KS NS TO)", "", ""}}),
    [](const ::testing::TestParamInfo<FailureCase>& param) {
      // GoogleTest allows just letters, digits and underscores in a parameter's name, so the
      // description cannot be used as it stands.
      return test::nameFromWords(param.param.what);
    });

}  // namespace
}  // namespace tombi
