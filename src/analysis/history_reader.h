// Reading the history file back: its bytes, in any pieces, become the games recorded in
// it, each with its players and every turn's rolls and entry. A pure reader: it sees only
// the bytes it is given, so the file itself is opened and read by the caller.
//
// It reads what the game writes (code page 437, lines ending in CR LF; a bare LF is taken
// too) and goes on past anything else: a line it cannot place is skipped and its number
// kept, a turn with a line missing or contradicting the dice is kept but marked, and a game
// cut short by the end of the file or by the next game's date line is closed where it
// stands. The memory it needs does not grow with the file: one game at a time, a line of at
// most `longestLine` bytes, and the numbers of the first `keptSkippedLines` skipped lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "rules/scoring.h"
#include "state/game_state.h"

namespace tombi {

struct RecordedRoll {
  DiceValues dice{};
  Array1<bool, diceCount> held{};  // the die was kept from the roll before (in brackets)
};

struct RecordedTurn {
  long line = 0;                    // the turn line's number in the file
  int round = 0;                    // 1 to 10
  int player = 0;                   // index into RecordedGame::players
  unsigned emptyRows = 0;           // the rows the turn line lists as still free (bit row - 1)
  int totalBefore = 0;              // the player's total before the turn
  std::vector<RecordedRoll> rolls;  // one to three; none when the file ends after the turn line
  bool written = false;             // the entry line was read
  int row = 0;                      // the row written or given up, 1 to 10
  int points = 0;                   // what the row got
  int totalAfter = 0;               // the total the entry line gives
  // Every line of the turn was read and agrees with the dice: the turn can be replayed.
  bool sound = true;
};

struct RecordedGame {
  long line = 0;                     // the date line's number
  std::string date;                  // as written: "2024. 03. 05. 21:40"
  std::vector<std::string> players;  // code page 437, in player order
  std::vector<int> totals;           // each player's last total
  std::vector<RecordedTurn> turns;   // in file order
  int rounds = 0;                    // the last round line read
  bool interrupted = false;          // "... a játékot félbeszakították."
  bool finished = false;             // all ten rounds played to the last entry
};

enum class LineFault {
  unreadable,        // a line that is no line of the history, or one in the wrong place
  impossibleEntry,   // an entry line whose points the dice, or the row, cannot give
  contradictoryRoll  // a dice line whose kept dice are not the dice of the roll before
};

struct SkippedLine {
  long line = 0;
  LineFault fault = LineFault::unreadable;
};

class HistoryReader {
 public:
  static constexpr std::size_t longestLine = 64 * 1024;
  static constexpr std::size_t keptSkippedLines = 1000;

  // The next bytes of the file.
  void feed(std::string_view bytes);
  // The end of the file: the last line and the last game are closed.
  void finish();
  // Moves the oldest game that is complete (or closed by `finish`) into `taken`; false when
  // there is none yet.
  bool takeGame(RecordedGame& taken);

  // The first `keptSkippedLines` lines skipped or marked, in file order, and how many there
  // were in all.
  const std::vector<SkippedLine>& skippedLines() const { return skipped_; }
  long skippedCount() const { return skippedCount_; }
  long lineCount() const { return lineNumber_; }

 private:
  // The line gathered so far is whole: read it (an overlong one is skipped) and start anew.
  void endLine();
  void readLine(std::string_view line);
  void readGameLine(std::string_view line);
  bool readTurnLine(std::string_view line);
  bool readDiceLine(std::string_view line);
  bool readEntryLine(std::string_view line);
  void closeTurn();
  void guessRoster();
  void closeGame();
  void skip(LineFault fault);

  std::string partial_;    // the line read so far
  bool overlong_ = false;  // the line read so far is too long to be one of the history
  long lineNumber_ = 0;
  std::vector<SkippedLine> skipped_;
  long skippedCount_ = 0;

  enum class Stage { outside, players, body, table, over };
  Stage stage_ = Stage::outside;
  RecordedGame game_;
  bool turnOpen_ = false;
  int turnsInRound_ = 0;
  int tableRows_ = 0;
  std::string playersLine_;              // after "Játékosok: "
  std::vector<std::string> firstRound_;  // the names of the first round's turn lines
  std::deque<RecordedGame> ready_;
};

// The rows of a turn line's free list ("1 2 3 4 5 6 TH KS NS TO") as a mask; 0 when a word
// of it is no row label.
unsigned parseFreeRows(std::string_view list);

}  // namespace tombi
