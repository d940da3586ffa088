// Reading the history file back: its bytes, in any pieces, become the games recorded in
// it, each with its players and every turn's rolls and entry. A pure reader: it sees only
// the bytes it is given, so the file itself is opened and read by the caller.
//
// It reads what the game writes (code page 437, lines ending in CR LF) and the same file as
// people keep it: lines ending in LF or CR alone, a UTF-8 byte-order mark, lines converted to
// UTF-8, trailing blanks stripped (history_line_forms.h). It goes on past anything else: a
// line it cannot place is skipped and its number kept; a turn whose lines contradict the
// dice, or lose one of its rolls, is kept but marked; a game cut short by the end of the file
// or by the next game's date line is closed where it stands, and one whose lines stop making a
// game (a second turn of a player in a round, a turn of an eleventh player) is cut there, its
// further lines skipped. Time is linear in the bytes, and the memory does not grow with the
// file: one game at a time (at most ten rounds of ten players' turns), a line of at most
// `longestLine` bytes, and the numbers of the first `keptSkippedLines` skipped lines.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "analysis/history_line_forms.h"
#include "state/game_state.h"

namespace tombi {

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
  // No roll of the turn is lost and its lines agree with the dice: the turn can be replayed.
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
  long cutAt = 0;                    // the line where the game stopped being one (0: it never did)
};

enum class LineFault {
  unreadable,         // a line that is no line of the history, or one in the wrong place
  impossibleEntry,    // an entry line whose points the dice, or the row, cannot give
  contradictoryRoll,  // a dice line whose kept dice are not the dice of the roll before
  beyondGame          // a line after the point where the game stopped being one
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
  void readRoundLine(int round);
  bool readTurn(const TurnLine& line);
  // The player a turn line's name stands for, or one of these.
  static constexpr int unknownName = -1;
  static constexpr int cutHere = -2;  // a turn more than the round can have
  int firstRoundSlot(std::string_view name);
  int laterRoundSlot(std::string_view name);
  void completeRoster();
  void addPlayer(std::string_view name);
  bool readRoll(const RecordedRoll& roll);
  bool readEntry(const EntryLine& entry);
  void readStandings(std::string_view line);
  void cutGame();
  void closeGame();
  void skip(LineFault fault);
  RecordedTurn* openTurn();

  std::string partial_;    // the line read so far
  std::string scratch_;    // the line turned into code page 437
  bool overlong_ = false;  // the line read so far is too long to be one of the history
  bool afterCr_ = false;   // the last line ended in a CR, which an LF may follow
  long lineNumber_ = 0;
  std::vector<SkippedLine> skipped_;
  long skippedCount_ = 0;

  enum class Stage { outside, players, body, table, over, cut };
  Stage stage_ = Stage::outside;
  RecordedGame game_;
  bool turnOpen_ = false;
  int turnsInRound_ = 0;
  int tableRows_ = 0;
  bool rosterOpen_ = false;  // the roster grows by the turn lines of the first round
  std::unordered_map<std::string, std::vector<int>> slotsByName_;  // each name's slots

  // The roster grows by the first round's turn lines, each of which must bring the next name
  // of the players line (one piece or several joined by ", ") or, once read, of the first
  // standings line, which tells such names apart. A game that ends before every player's
  // first turn takes the others' names from the standings, or else from the pieces.
  std::vector<std::string> linePieces_;  // the players line split at every ", "
  std::size_t nextPiece_ = 0;            // the first piece the turn lines have not taken
  bool playersLineRead_ = false;
  std::vector<std::string> standings_;  // the names of the game's first standings line
  bool standingsRead_ = false;
  std::deque<RecordedGame> ready_;
};

}  // namespace tombi
