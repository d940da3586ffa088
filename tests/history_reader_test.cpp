// Reading the history file back: the worked example, a finished game, and a file with
// every kind of fault, whole or in pieces.
#include "analysis/history_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/strategy.h"
#include "support/history_fixture.h"
#include "text/cp437.h"

namespace tombi {
namespace {

using test::fileLines;

// Runs one file through a reader and collects the finished games. The reader is handed back
// through the reference so that a test can ask it for skipped lines and line counts afterwards. A
// piece of 0 feeds the bytes in one go; any other value is the chunk size.
std::vector<RecordedGame> readAll(const HistoryReader& prototype, std::string_view bytes,
                                  HistoryReader& reader, std::size_t piece = 0) {
  // Overwrites whatever the reader held, so tests may pass the same one again and again without
  // counts carrying over.
  reader = prototype;
  if (piece == 0) {
    reader.feed(bytes);
  } else {
    // The last piece may be shorter; substr stops at the end of the bytes.
    for (std::size_t at = 0; at < bytes.size(); at += piece) reader.feed(bytes.substr(at, piece));
  }
  // Must come before the games are taken: a last line without a line end, and the game it belongs
  // to, are complete once the reader knows that no more bytes follow.
  reader.finish();
  std::vector<RecordedGame> games;
  RecordedGame game;
  while (reader.takeGame(game)) games.push_back(game);
  return games;
}

std::vector<RecordedGame> readAll(std::string_view bytes, HistoryReader& reader,
                                  std::size_t piece = 0) {
  // A newly made reader as the prototype gives the default settings.
  return readAll(HistoryReader{}, bytes, reader, piece);
}

// Four turns in two rounds, 29 lines. The last turn has a roll but no entry, because the game is
// broken off there. Entry lines carry the running total, so the points of a turn have to be worked
// out from the total before it.
const std::string workedExample = fileLines({
    "2024. 03. 05. 21:40",
    "Játékosok: Bodza, Mazsola",
    "",
    "Elsô kör...",
    "Bodza következik (szabad: 1 2 3 4 5 6 TH KS NS TO)",
    "3 6 6 2 6 ",
    "1 [6] [6] 4 [6] ",
    "6 [6] [6] 2 [6] ",
    "─ beír négy hatost (24 pont)",
    "1. Bodza, 2. Mazsola ",
    "",
    "Mazsola következik (szabad: 1 2 3 4 5 6 TH KS NS TO)",
    "2 3 4 5 1 ",
    "─ kisszériát ír be (30 pont)",
    "2. Bodza, 1. Mazsola ",
    "",
    "Második kör...",
    "Bodza következik (szabad: 1 2 3 4 5 TH KS NS TO)",
    "1 1 5 2 3 ",
    "[1] [1] 4 6 2 ",
    "[1] [1] 3 6 5 ",
    "─ feladja a tombit (24 pont)",
    "2. Bodza, 1. Mazsola ",
    "",
    "Mazsola következik (szabad: 1 2 3 4 5 6 TH NS TO)",
    "4 4 2 6 1 ",
    "... a játékot félbeszakították.",
    "",
    "",
});

TEST(HistoryReaderTest, ReadsTheBrokenOffGameOfTheExample) {
  HistoryReader reader;
  const std::vector<RecordedGame> games = readAll(workedExample, reader);
  ASSERT_EQ(games.size(), 1u);
  const RecordedGame& game = games[0];
  EXPECT_EQ(game.date, "2024. 03. 05. 21:40");
  EXPECT_EQ(game.players, (std::vector<std::string>{"Bodza", "Mazsola"}));
  EXPECT_TRUE(game.interrupted);
  EXPECT_FALSE(game.finished);
  // Bodza's second entry gives a row up and leaves the total at 24; Mazsola's unfinished turn adds
  // nothing to the 30.
  EXPECT_EQ(game.totals, (std::vector<int>{24, 30}));
  EXPECT_EQ(reader.skippedCount(), 0);
  // Empty lines count as lines but are never reported as skipped.
  EXPECT_EQ(reader.lineCount(), 29);

  ASSERT_EQ(game.turns.size(), 4u);
  const RecordedTurn& first = game.turns[0];
  // The number of the line that opens the turn, counted from 1.
  EXPECT_EQ(first.line, 5);
  ASSERT_EQ(first.rolls.size(), 3u);
  EXPECT_EQ(first.rolls[1].dice, (DiceValues{{{1, 6, 6, 4, 6}}}));
  // The brackets of "1 [6] [6] 4 [6] " become flags for slots 2, 3 and 5; the faces are read
  // separately above.
  EXPECT_EQ(first.rolls[1].held, (Array1<bool, diceCount>{{{false, true, true, false, true}}}));
  EXPECT_EQ(first.row, 6);
  // Four sixes make 24, and the total before was 0, so the entry's bracketed 24 equals the points
  // here.
  EXPECT_EQ(first.points, 24);
  EXPECT_EQ(first.emptyRows, allRowsEmpty);
  EXPECT_TRUE(first.sound);

  const RecordedTurn& third = game.turns[2];
  EXPECT_EQ(third.round, 2);
  // Players are counted from 0 in a recorded turn, while rounds and rows are counted from 1.
  EXPECT_EQ(third.player, 0);
  // The rows free before the turn's own entry. Row r is bit r - 1, so the sixes written in round 1
  // clear bit 5, while row 10, given up in this very turn, is still set.
  EXPECT_EQ(third.emptyRows, allRowsEmpty & ~(1U << 5));
  EXPECT_EQ(third.row, 10);
  // The entry says 24 points, which is the total: 24 minus the 24 from before leaves 0.
  EXPECT_EQ(third.points, 0);
  EXPECT_EQ(third.totalBefore, 24);

  const RecordedTurn& last = game.turns[3];
  EXPECT_EQ(last.player, 1);
  EXPECT_EQ(last.rolls.size(), 1u);
  // A turn without an entry stays in the list, with the rolls it had.
  EXPECT_FALSE(last.written);
}

// A whole game of two, one roll a turn, ending in the final table of the example:
// {row, five dice} for each turn, Bodza first.
struct Written {
  // Row filled or given up, from 1 to 10; finishedGame uses it to take the row off the free list.
  int row;
  // The dice line as the file has it, with its closing blank.
  const char* dice;
  // The middle of the entry line; finishedGame puts the dash before it and the total after it.
  const char* phrase;
};
// One turn per round, in round order. The ten entries must use ten different rows, or the free
// lists built from them would contradict the game.
const Written bodza[] = {
    {6, "6 6 6 6 1 ", "beír négy hatost"},   {8, "1 2 3 4 5 ", "kisszériát ír be"},
    {7, "2 2 3 3 3 ", "teliházat ír be"},    {5, "5 5 5 1 2 ", "beír három ötöst"},
    {4, "4 4 4 1 2 ", "beír három négyest"}, {3, "3 3 3 1 2 ", "beír három hármast"},
    {9, "2 3 4 5 6 ", "nagyszériát ír be"},  {2, "2 2 2 1 4 ", "beír három kettest"},
    {1, "1 1 1 2 4 ", "beír három egyest"},  {10, "1 2 3 5 5 ", "feladja a tombit"},
};
// Same layout and same rule for the second player. Two rows hold a 0 or 50 that the points table
// in finishedGame must match: the big straight is given up and the tombi is written.
const Written mazsola[] = {
    {8, "2 3 4 5 1 ", "kisszériát ír be"},      {6, "6 6 6 1 2 ", "beír három hatost"},
    {7, "4 4 1 1 1 ", "teliházat ír be"},       {10, "3 3 3 3 3 ", "tombit ír be"},
    {5, "5 5 5 5 1 ", "beír négy ötöst"},       {4, "4 4 4 4 1 ", "beír négy négyest"},
    {9, "1 1 2 3 4 ", "feladja a nagyszériát"}, {3, "3 3 3 3 1 ", "beír négy hármast"},
    {2, "2 2 2 2 1 ", "beír négy kettest"},     {1, "1 1 2 3 4 ", "beír két egyest"},
};

// Writes a full game as text, computing the free rows and running totals turn by turn, so that the
// reader's own bookkeeping has something consistent to agree with.
std::string finishedGame() {
  const char* rounds[] = {"Elsô",    "Második", "Harmadik",  "Negyedik",   "Ötödik",
                          "Hatodik", "Hetedik", "Nyolcadik", "Kilencedik", "Utolsó"};
  const char* labels[] = {"1", "2", "3", "4", "5", "6", "TH", "KS", "NS", "TO"};
  std::string text = fileLines({"2024. 03. 06. 20:15", "Játékosok: Bodza, Mazsola", ""});
  std::array<unsigned, 2> free{allRowsEmpty, allRowsEmpty};
  std::array<int, 2> totals{};
  // Points per round for each player. Their running sums are the columns of the final table: 24,
  // 54, 74, 89 for Bodza's first four rounds.
  const int points[2][10] = {{24, 30, 20, 15, 12, 9, 40, 6, 3, 0},
                             {30, 18, 20, 50, 20, 16, 0, 12, 8, 2}};
  for (int round = 0; round < roundCount; ++round) {
    text += fileLines({std::string(rounds[round]) + " kör..."});
    for (int p = 0; p < 2; ++p) {
      const Written& turn = (p == 0 ? bodza : mazsola)[round];
      std::string freeList;
      // Built before the row is taken off below, since a turn line lists what is free when the
      // turn begins. Each label brings its own leading blank, which gives "(szabad: 1 2".
      for (int row = 1; row <= scoreRows; ++row) {
        if (free[p] & (1U << (row - 1))) freeList += std::string(" ") + labels[row - 1];
      }
      free[p] &= ~(1U << (turn.row - 1));
      // Added before the entry line is put together, because that line shows the total after the
      // entry.
      totals[p] += points[p][round];
      // The standings line is the same after each turn, even in round 1, where Mazsola leads by 30
      // to 24. The reader takes it without a fault, so places are not checked against the totals.
      text += fileLines(
          {std::string(p == 0 ? "Bodza" : "Mazsola") + " következik (szabad:" + freeList + ")",
           turn.dice, std::string("─ ") + turn.phrase + " (" + std::to_string(totals[p]) + " pont)",
           "1. Bodza, 2. Mazsola ", ""});
    }
  }
  // A second standings line and the table close the game. The table is fixed text; changing a turn
  // or its points means changing these numbers and the totals expected by the tests too.
  text += fileLines({"2. Bodza, 1. Mazsola ", "", "", "Ponttáblázat:", "   Bodza   Mazsola",
                     " 1.  24      30", " 2.  54      48", " 3.  74      68", " 4.  89     118",
                     " 5. 101     138", " 6. 110     154", " 7. 150     154", " 8. 156     166",
                     " 9. 159     174", "10. 159     176", "", ""});
  return text;
}

TEST(HistoryReaderTest, ReadsAFinishedGameToItsFinalTable) {
  HistoryReader reader;
  const std::string bytes = finishedGame();
  const std::vector<RecordedGame> games = readAll(bytes, reader);
  ASSERT_EQ(games.size(), 1u);
  // Having all ten rounds and the final table makes the game finished; it has no interruption
  // line.
  EXPECT_TRUE(games[0].finished);
  EXPECT_FALSE(games[0].interrupted);
  EXPECT_EQ(games[0].totals, (std::vector<int>{159, 176}));
  // Two players with ten turns each.
  EXPECT_EQ(games[0].turns.size(), 20u);
  for (const RecordedTurn& turn : games[0].turns) EXPECT_TRUE(turn.sound) << turn.line;
  // GoogleTest evaluates the streamed part only on failure. Then the count is not 0 and there is a
  // first skipped line to name.
  EXPECT_EQ(reader.skippedCount(), 0) << reader.skippedLines()[0].line;
}

// Every kind of line the reader must go past, with the line numbers it must name.
TEST(HistoryReaderTest, SkipsWhatItCannotReadAndSaysWhere) {
  // Ten characters over the reader's limit for a single line.
  const std::string overlong(HistoryReader::longestLine + 10, 'x');
  std::string bytes = fileLines({
      "szemét a fájl elején",  // 1: before any game
      "",
      "2024. 03. 05. 21:40",  // 3
      "Játékosok: Kis, Nagy, Pál",
      "",
      "Elsô kör...",
      "Kis, Nagy következik (szabad: 1 2 3 4 5 6 TH KS NS TO)",  // 7: one name with ", "
      "3 6 6 2 6 6 ",                                            // 8: six dice
      "3 6 6 2 6 ",
      "[4] [6] 6 2 6 ",  // 10: a kept die changed
      "─ beír három hatost (18 pont)",
      "Pál következik (szabad: 1 2 3 4 5 6 TH KS NS TO)",  // 12
      "2 3 4 5 1 ",
      "─ beír három hatost (18 pont)",  // 14: no six on the dice
      "Második kör...",
      "Kis, Nagy következik (szabad: 1 2 3 4 5 TH KS NS TO)",  // 16
      "1 1 1 1 1 ",
      "2 2 2 2 2 ",
      "3 3 3 3 3 ",
      "4 4 4 4 4 ",                // 20: a fourth roll
      "─ tombit ír be (62 pont)",  // 21: 3 3 3 3 3 is 50
  });
  // Added after the conversion done by fileLines, with its own line end.
  bytes += overlong + "\r\n";                      // 22
  // The length is passed because the text starts with zero bytes and would otherwise be taken as
  // empty. The bare LF has to end the line, or the date after it would be swallowed.
  bytes += std::string("\0\0\x01\xff", 4) + "\n";  // 23: binary, a bare LF
  bytes += fileLines({
      "2024. 03. 06. 10:00",  // 24: a new game cuts the last one short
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
      "",
      "2024. 03. 07. 11:00",  // 52: cut off inside its first turn, without a line end
      "Játékosok: Pál",
      "",
      "Elsô kör...",
      "Pál következik (szabad: 1 2 3 4 5 6 TH KS NS TO)",
  });
  bytes += "5 5 5";  // 57: the last line, cut short

  // Whole, byte by byte, and in sevens, which cut lines at changing places. The results must not
  // depend on where a piece ends.
  for (const std::size_t piece : {std::size_t{0}, std::size_t{1}, std::size_t{7}}) {
    HistoryReader reader;
    const std::vector<RecordedGame> games = readAll(bytes, reader, piece);
    std::vector<long> lines;
    std::vector<LineFault> faults;
    for (const SkippedLine& skipped : reader.skippedLines()) {
      lines.push_back(skipped.line);
      faults.push_back(skipped.fault);
    }
    using enum LineFault;
    EXPECT_EQ(lines, (std::vector<long>{1, 8, 10, 14, 20, 21, 22, 23, 57})) << piece;
    EXPECT_EQ(faults, (std::vector<LineFault>{unreadable, unreadable, contradictoryRoll,
                                              impossibleEntry, unreadable, impossibleEntry,
                                              unreadable, unreadable, unreadable}));
    EXPECT_EQ(reader.lineCount(), 57);
    ASSERT_EQ(games.size(), 3u);

    const RecordedGame& names = games[0];
    EXPECT_EQ(names.players, (std::vector<std::string>{"Kis, Nagy", std::string("Pál"_cp)}));
    // A new date line ends the game before it without making it finished or interrupted.
    EXPECT_FALSE(names.finished || names.interrupted);
    ASSERT_EQ(names.turns.size(), 3u);
    EXPECT_EQ(names.turns[2].player, 0);
    // The first turn has a line of six dice and a kept die that changed from 3 to 4. The second
    // writes three sixes with no six on the table. Both stay in the list, marked as not sound.
    EXPECT_FALSE(names.turns[0].sound);
    EXPECT_FALSE(names.turns[1].sound);
    EXPECT_EQ(names.totals, (std::vector<int>{62, 18}));

    // A table with round numbers alone belongs to a game without players. It is complete and must
    // not be taken for a damaged one.
    EXPECT_TRUE(games[1].players.empty());
    EXPECT_TRUE(games[1].finished);
    EXPECT_TRUE(games[1].turns.empty());

    EXPECT_EQ(games[2].players, (std::vector<std::string>{std::string("Pál"_cp)}));
    EXPECT_FALSE(games[2].finished);
    ASSERT_EQ(games[2].turns.size(), 1u);
    // The turn line was read, the cut dice line was not, so the turn exists without a roll.
    EXPECT_TRUE(games[2].turns[0].rolls.empty());
  }
}

TEST(HistoryReaderTest, ReadsTheFreeRowsOfATurnLine) {
  struct Case {
    // The text between "(szabad:" and the closing bracket, so a good list begins with a blank.
    const char* list;
    // Row r is bit r - 1; 0 stands for a list that cannot be used. " 6 TO" gives bits 5 and 9,
    // which is 32 + 512 = 544.
    unsigned mask;
  };
  const Case cases[] = {
      {" 1 2 3 4 5 6 TH KS NS TO", allRowsEmpty},
      {" 6 TO", (1U << 5) | (1U << 9)},
      {" 1 1", 0},  // twice the same row
      {" 7", 0},
      {"1", 0},  // no blank before the row
      {"", 0},
  };
  // One bad item spoils the whole list: " 1 1" gives 0, not the mask of row 1.
  for (const Case& c : cases) EXPECT_EQ(parseFreeRows(c.list), c.mask) << c.list;
}

}  // namespace
}  // namespace tombi

namespace tombi {
namespace {

// What a game holds that the analysis uses, to compare two readings of it.
std::string gist(const std::vector<RecordedGame>& games) {
  // The line numbers of turns are left out. The worked example's first turn begins "1/0 free 1023
  // | 3 6 6 2 6 | 1 [6 [6 4 [6": round, player, mask of free rows, then the rolls with a bracket
  // before each held die.
  std::string text;
  for (const RecordedGame& game : games) {
    text += game.date + (game.finished ? " finished" : "") + (game.interrupted ? " broken" : "");
    for (const std::string& name : game.players) text += " [" + name + "]";
    for (const RecordedTurn& turn : game.turns) {
      text += "\n " + std::to_string(turn.round) + "/" + std::to_string(turn.player) + " free " +
              std::to_string(turn.emptyRows) + (turn.sound ? "" : " unsound");
      for (const RecordedRoll& roll : turn.rolls) {
        text += " |";
        for (int slot = 1; slot <= diceCount; ++slot) {
          text += (roll.held[slot] ? " [" : " ") + std::to_string(roll.dice[slot]);
        }
      }
      // Row, points and new total are added for a written turn only, so a turn broken off differs
      // visibly from one that scored 0.
      if (turn.written) {
        text += " -> " + std::to_string(turn.row) + ":" + std::to_string(turn.points) + "=" +
                std::to_string(turn.totalAfter);
      }
    }
    text += "\n";
  }
  return text;
}

// Cuts the text at CR LF and joins what the given function returns for each line. The function
// gets the line without its end and must add the one it wants. The plain function pointer takes
// lambdas that capture nothing.
std::string everyLine(std::string_view text, std::string (*change)(std::string_view line)) {
  std::string out;
  while (!text.empty()) {
    // The text must end in CR LF. Without it, find would return npos and the step below would no
    // longer match the line.
    const std::size_t end = text.find("\r\n");
    out += change(text.substr(0, end));
    text.remove_prefix(end + 2);
  }
  return out;
}

// The files people keep: the game's own file as an editor, a converter or another system
// leaves it is read as the original, in any pieces.
TEST(HistoryReaderTest, ReadsTheFileAsPeopleKeepIt) {
  // A broken-off game followed by a finished one, so both ways of ending pass through each
  // conversion.
  const std::string original = workedExample + finishedGame();
  // As iconv converts it: the letters, not the line ends, which code page 437 shows as glyphs.
  const std::string utf8 =
      everyLine(original, [](std::string_view line) { return cp437ToUtf8(line) + "\r\n"; });
  struct Case {
    const char* name;
    std::string bytes;
  };
  // A byte-order mark does not prove UTF-8: in the third case the bytes behind it are still code
  // page 437, so the mark has to be dropped and the encoding judged by the text. Stripping blanks
  // changes dice and standings lines, which normally end in one.
  const Case cases[] = {
      // iconv -f CP437 -t UTF-8, as the README says to read it
      {"UTF-8", utf8},
      {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + utf8},
      {"a byte-order mark on the game's own bytes", "\xEF\xBB\xBF" + original},
      {"LF alone",
       everyLine(original, [](std::string_view line) { return std::string(line) + "\n"; })},
      {"CR alone",
       everyLine(original, [](std::string_view line) { return std::string(line) + "\r"; })},
      {"trailing blanks stripped", everyLine(original,
                                             [](std::string_view line) {
                                               while (line.ends_with(' ')) line.remove_suffix(1);
                                               return std::string(line) + "\r\n";
                                             })},
      {"UTF-8, LF alone, blanks stripped", everyLine(utf8,
                                                     [](std::string_view line) {
                                                       while (line.ends_with(' '))
                                                         line.remove_suffix(1);
                                                       return std::string(line) + "\n";
                                                     })},
  };
  HistoryReader reader;
  // Feeding the original whole sets the standard for all the cases below.
  const std::string expected = gist(readAll(original, reader));
  // Matching gists would prove little if lines of the original itself had been skipped.
  ASSERT_EQ(reader.skippedCount(), 0);
  // Copied now, because the next readAll overwrites the reader.
  const long lines = reader.lineCount();
  for (const Case& c : cases) {
    // Single bytes split CR from LF, the byte-order mark and the longer UTF-8 characters between
    // two calls, so the reader has to carry an unfinished one over to the next piece.
    for (const std::size_t piece : {std::size_t{0}, std::size_t{1}, std::size_t{7}}) {
      EXPECT_EQ(gist(readAll(c.bytes, reader, piece)), expected) << c.name << ", pieces " << piece;
      EXPECT_EQ(reader.skippedCount(), 0) << c.name << ", pieces " << piece;
      // Catches a CR LF counted as two lines, which the gist would not show.
      EXPECT_EQ(reader.lineCount(), lines) << c.name;
    }
  }
}

// A stray line inside a turn is skipped and named, and the turn is still whole; a damaged
// dice line loses a roll, and its turn is left out.
TEST(HistoryReaderTest, GoesPastAStrayLineInsideATurn) {
  HistoryReader reader;
  const std::vector<RecordedGame> games =
      readAll(fileLines({
                  "2024. 03. 05. 21:40",
                  "Játékosok: Bodza, Mazsola",
                  "",
                  "Elsô kör...",
                  "Bodza következik (szabad: 1 2 3 4 5 6 TH KS NS TO)",
                  "3 6 6 2 6 ",
                  "Ez a sor nem a játéké.",  // 7
                  "1 [6] [6] 4 [6] ",
                  "─ beír három hatost (18 pont)",
                  "1. Bodza, 2. Mazsola ",
                  "",
                  "Mazsola következik (szabad: 1 2 3 4 5 6 TH KS NS TO)",
                  "2 3 4 5 1 ",
                  "[2] [3] [4] 5 1 1 ",  // 14
                  "2 3 4 5 6 ",
                  "─ nagyszériát ír be (40 pont)",
              }),
              reader);
  ASSERT_EQ(games.size(), 1u);
  ASSERT_EQ(games[0].turns.size(), 2u);
  EXPECT_TRUE(games[0].turns[0].sound);
  EXPECT_EQ(games[0].turns[0].rolls.size(), 2u);
  EXPECT_FALSE(games[0].turns[1].sound);
  // The turn that is not sound still moves its player's total, here to 40.
  EXPECT_EQ(games[0].totals, (std::vector<int>{18, 40}));
  ASSERT_EQ(reader.skippedLines().size(), 2u);
  EXPECT_EQ(reader.skippedLines()[0].line, 7);
  EXPECT_EQ(reader.skippedLines()[1].line, 14);
}

// The players line splits at every ", "; the turn lines, and before them the first standings
// line, tell which of its pieces are one name, and the same name in two slots is two players.
TEST(HistoryReaderTest, TellsThePlayersApartByTheirLines) {
  struct Case {
    const char* name;
    std::string bytes;
    // The names expected, in slot order and in code page 437, as the reader returns them.
    std::vector<std::string> players;
  };
  constexpr std::string_view palGlyphs = "Pál"_cp;
  const std::string pal(palGlyphs);
  // Shared beginning of the first three cases. Its players line has four pieces; whether "Kis" and
  // "Nagy" are one name or two is left to the lines each case adds. In the standings a place
  // number stands before each name, so "2. Kis, Nagy" is one player and "2. Kis, 2. Nagy" two.
  const std::string start =
      fileLines({"2024. 03. 05. 21:40", "Játékosok: Bodza, Kis, Nagy, Pál", "", "Elsô kör...",
                 "Bodza következik (szabad: 1 2 3 4 5 6 TH KS NS TO)", "3 6 6 2 6 ",
                 "─ beír három hatost (18 pont)"});
  const Case cases[] = {
      {"named by a turn line",
       start + fileLines({"1. Bodza, 2. Kis, Nagy, 2. Pál ", "",
                          "Kis, Nagy következik (szabad: 1 2 3 4 5 6 TH KS NS TO)",
                          "... a játékot félbeszakították."}),
       {"Bodza", "Kis, Nagy", pal}},
      {"never took a turn: named by the standings",
       start +
           fileLines({"1. Bodza, 2. Kis, Nagy, 2. Pál ", "", "... a játékot félbeszakították."}),
       {"Bodza", "Kis, Nagy", pal}},
      {"four players, as the standings say",
       start +
           fileLines({"1. Bodza, 2. Kis, 2. Nagy, 2. Pál ", "", "... a játékot félbeszakították."}),
       {"Bodza", "Kis", "Nagy", pal}},
      {"the same name twice",
       fileLines({"2024. 03. 05. 21:40",
                  "Játékosok: Bodza, Bodza",
                  "",
                  "Elsô kör...",
                  "Bodza következik (szabad: 1 2 3 4 5 6 TH KS NS TO)",
                  "6 6 6 2 1 ",
                  "─ beír három hatost (18 pont)",
                  "1. Bodza, 2. Bodza ",
                  "",
                  "Bodza következik (szabad: 1 2 3 4 5 6 TH KS NS TO)",
                  "5 5 1 2 3 ",
                  "─ beír két ötöst (10 pont)",
                  "1. Bodza, 2. Bodza ",
                  "",
                  "Második kör...",
                  "Bodza következik (szabad: 1 2 3 4 5 TH KS NS TO)",
                  "1 2 3 4 5 ",
                  "─ kisszériát ír be (48 pont)",
                  "1. Bodza, 2. Bodza ",
                  "",
                  "Bodza következik (szabad: 1 2 3 4 6 TH KS NS TO)",
                  "1 2 3 4 5 ",
                  "─ kisszériát ír be (40 pont)"}),
       {"Bodza", "Bodza"}},
  };
  // Nothing is skipped and no turn is unsound: a name with a comma, or one used twice, is no
  // fault.
  for (const Case& c : cases) {
    HistoryReader reader;
    const std::vector<RecordedGame> games = readAll(c.bytes, reader);
    ASSERT_EQ(games.size(), 1u) << c.name;
    EXPECT_EQ(games[0].players, c.players) << c.name;
    EXPECT_EQ(reader.skippedCount(), 0) << c.name;
    for (const RecordedTurn& turn : games[0].turns) EXPECT_TRUE(turn.sound) << c.name << turn.line;
  }
  HistoryReader reader;
  // Index 3 is the case with the same name twice, so it has to stay fourth in the list. Names
  // cannot tell these players apart; the order of the turns and their free rows do.
  const std::vector<RecordedGame> twice = readAll(cases[3].bytes, reader);
  // 18 + 30 = 48 for the first Bodza and 10 + 30 = 40 for the second. Giving both turns of a round
  // to one player would spoil these sums.
  EXPECT_EQ(twice[0].totals, (std::vector<int>{48, 40}));
  std::vector<int> players;
  for (const RecordedTurn& turn : twice[0].turns) players.push_back(turn.player);
  EXPECT_EQ(players, (std::vector<int>{0, 1, 0, 1}));
}

// A game whose lines stop making a game is cut there, its further lines skipped and named,
// never held; a round line the game has had already is skipped.
TEST(HistoryReaderTest, CutsAGameWhereItStopsBeingOne) {
  const std::string turn = fileLines({"Bodza következik (szabad: 1 2 3 4 5 6 TH KS NS TO)"});
  // The repeated round line is skipped by itself and does not cut the game, as the turns after it
  // show.
  std::string bytes = fileLines({"2024. 03. 05. 21:40", "Játékosok: Bodza, Mazsola", "",
                                 "Elsô kör...", "Elsô kör..."});  // 5: the round again
  bytes += turn + fileLines({"3 6 6 2 6 ", "─ beír három hatost (18 pont)",
                             "Mazsola következik (szabad: 1 2 3 4 5 6 TH KS NS TO)"});
  // Both players have had their turn in round 1, so the first of these lines, number 10, is one
  // turn too many. The fifty lines fill numbers 10 to 59, and the dice line after them is number
  // 60.
  for (int i = 0; i < 50; ++i) bytes += turn;  // 10 on: a round of more turns than players
  bytes += fileLines({"3 6 6 2 6 ", "", "2024. 03. 06. 10:00", "Játékosok: Pál", "", "Elsô kör...",
                      "Pál következik (szabad: 1 2 3 4 5 6 TH KS NS TO)"});
  HistoryReader reader;
  const std::vector<RecordedGame> games = readAll(bytes, reader);
  ASSERT_EQ(games.size(), 2u);
  EXPECT_EQ(games[0].players, (std::vector<std::string>{"Bodza", "Mazsola"}));
  // The surplus turns are not recorded; the game keeps the two from before the cut.
  EXPECT_EQ(games[0].turns.size(), 2u);
  // The number of the line at which the game was cut; 0, as for the second game, means that it was
  // not.
  EXPECT_EQ(games[0].cutAt, 10);
  EXPECT_FALSE(games[0].finished);
  EXPECT_EQ(games[1].turns.size(), 1u);
  EXPECT_EQ(games[1].cutAt, 0);
  EXPECT_EQ(reader.skippedCount(), 1 + 51);
  EXPECT_EQ(reader.skippedLines()[0].line, 5);
  EXPECT_EQ(reader.skippedLines()[0].fault, LineFault::unreadable);
  EXPECT_EQ(reader.skippedLines()[1].line, 10);
  EXPECT_EQ(reader.skippedLines().back().line, 60);
  // A line that could be read but comes after the cut has a fault of its own, different from that
  // of the repeated round line.
  EXPECT_EQ(reader.skippedLines().back().fault, LineFault::beyondGame);

  // No game has an eleventh player: their turn cuts it; the players line's names are all
  // listed, those without a turn as players who never took one.
  std::string crowd = fileLines({"2024. 03. 05. 21:40"});
  // Twelve names, two more than a game has places for.
  crowd += fileLines({"Játékosok: a, b, c, d, e, f, g, h, i, j, k, l", "", "Elsô kör..."});
  for (const char* name : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"}) {
    // Turn lines alone are enough here; a turn without rolls or an entry still counts as one.
    crowd += fileLines({std::string(name) + " következik (szabad: 1 2 3 4 5 6 TH KS NS TO)"});
  }
  const std::vector<RecordedGame> cut = readAll(crowd, reader);
  ASSERT_EQ(cut.size(), 1u);
  EXPECT_EQ(cut[0].turns.size(), 10u);
  EXPECT_EQ(cut[0].cutAt, 15);
  EXPECT_EQ(cut[0].players.size(), 12u);
  EXPECT_EQ(reader.skippedCount(), 2);
}

}  // namespace
}  // namespace tombi
