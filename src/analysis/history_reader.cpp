#include "analysis/history_reader.h"

#include <algorithm>
#include <utility>

#include "history/history_words.h"

namespace tombi {

void HistoryReader::feed(std::string_view bytes) {
  while (!bytes.empty()) {
    // A CR that ended the last line, and the LF of its CR LF.
    if (afterCr_ && bytes[0] == '\n') bytes.remove_prefix(1);
    afterCr_ = false;
    const auto end = static_cast<std::size_t>(
        std::find_if(bytes.begin(), bytes.end(), [](char c) { return c == '\n' || c == '\r'; }) -
        bytes.begin());
    const std::string_view piece = bytes.substr(0, end);
    if (!overlong_) {
      if (partial_.size() + piece.size() > longestLine) {
        overlong_ = true;
        partial_.clear();
        partial_.shrink_to_fit();
      } else {
        partial_.append(piece);
      }
    }
    if (end == bytes.size()) return;
    afterCr_ = bytes[end] == '\r';
    bytes.remove_prefix(end + 1);
    endLine();
  }
}

void HistoryReader::finish() {
  if (overlong_ || !partial_.empty()) endLine();  // a last line without its line end
  if (stage_ != Stage::outside && stage_ != Stage::cut) closeGame();
  stage_ = Stage::outside;
}

void HistoryReader::endLine() {
  ++lineNumber_;
  if (overlong_) {
    skip(stage_ == Stage::cut ? LineFault::beyondGame : LineFault::unreadable);
  } else {
    readLine(plainLine(partial_, scratch_));
  }
  partial_.clear();
  overlong_ = false;
}

bool HistoryReader::takeGame(RecordedGame& taken) {
  if (ready_.empty()) return false;
  taken = std::move(ready_.front());
  ready_.pop_front();
  return true;
}

void HistoryReader::skip(LineFault fault) {
  ++skippedCount_;
  if (skipped_.size() < keptSkippedLines) skipped_.push_back({lineNumber_, fault});
}

void HistoryReader::readLine(std::string_view line) {
  if (isDateLine(line)) {
    if (stage_ != Stage::outside && stage_ != Stage::cut) closeGame();
    game_ = RecordedGame{};
    game_.line = lineNumber_;
    game_.date = line;
    stage_ = Stage::players;
    return;
  }
  if (line.empty()) return;
  if (stage_ == Stage::outside) {
    skip(LineFault::unreadable);
  } else if (stage_ == Stage::cut) {
    skip(LineFault::beyondGame);
  } else {
    readGameLine(line);
  }
}

RecordedTurn* HistoryReader::openTurn() {
  return turnOpen_ ? &game_.turns.back() : nullptr;
}

void HistoryReader::readGameLine(std::string_view line) {
  if (stage_ == Stage::players) {
    stage_ = Stage::body;
    rosterOpen_ = true;
    nextPiece_ = 0;
    standings_.clear();
    standingsRead_ = false;
    slotsByName_.clear();
    playersLineRead_ = readPlayersLine(line, linePieces_);
    if (playersLineRead_) return;
  }
  if (stage_ == Stage::table) {
    if (tableRows_ < roundCount && isTableRow(line, tableRows_ + 1)) {
      ++tableRows_;
      if (tableRows_ == roundCount) stage_ = Stage::over;
    } else if (tableRows_ > 0) {
      skip(LineFault::unreadable);
    }
    return;  // before the first round's row: the names, on one line or more
  }
  if (stage_ == Stage::over) {
    skip(LineFault::unreadable);
    return;
  }
  if (const int round = roundOf(line); round != 0) {
    if (round <= game_.rounds) {
      skip(LineFault::unreadable);  // a round the game has had already
    } else {
      readRoundLine(round);
    }
    return;
  }
  TurnLine turnLine;
  RecordedRoll roll;
  EntryLine entry;
  bool read = false;
  if (readEntryLine(line, entry)) {
    read = readEntry(entry);
  } else if (line == interruptionLine) {
    turnOpen_ = false;
    game_.interrupted = true;
    stage_ = Stage::over;
    read = true;
  } else if (line == tableHeading) {
    turnOpen_ = false;
    stage_ = Stage::table;
    tableRows_ = 0;
    read = true;
  } else if (readTurnLine(line, turnLine)) {
    read = readTurn(turnLine);
  } else if (isStandingsLine(line)) {
    read = turnOpen_ ? game_.turns.back().written : true;
    if (read) readStandings(line);
  } else if (readDiceLine(line, roll)) {
    read = readRoll(roll);
  }
  if (read) return;
  skip(LineFault::unreadable);
  // A damaged dice line loses a roll, and the turn cannot be replayed without it; any other
  // stray line leaves the turn whole.
  if (RecordedTurn* turn = openTurn(); turn != nullptr && isDamagedDiceLine(line)) {
    turn->sound = false;
  }
}

void HistoryReader::readRoundLine(int round) {
  turnOpen_ = false;
  if (rosterOpen_ && game_.rounds != 0) {
    // Every player plays the first round: its turn lines are the roster.
    if (game_.players.empty()) completeRoster();
    rosterOpen_ = false;
  }
  game_.rounds = round;
  turnsInRound_ = 0;
}

void HistoryReader::completeRoster() {
  const std::vector<std::string>& rest = standings_.empty() ? linePieces_ : standings_;
  const std::size_t from = standings_.empty() ? nextPiece_ : game_.players.size();
  for (std::size_t piece = from; piece < rest.size(); ++piece) addPlayer(rest[piece]);
}

void HistoryReader::addPlayer(std::string_view name) {
  slotsByName_[std::string(name)].push_back(static_cast<int>(game_.players.size()));
  game_.players.emplace_back(name);
  game_.totals.push_back(0);
}

namespace {

// A name as a players or standings line gives it, which an editor may have stripped of its
// trailing blanks when it ends the line.
bool sameName(std::string_view given, std::string_view name, bool endsLine) {
  if (!name.starts_with(given)) return false;
  name.remove_prefix(given.size());
  return name.empty() || (endsLine && name.find_first_not_of(' ') == std::string_view::npos);
}

}  // namespace

int HistoryReader::firstRoundSlot(std::string_view name) {
  const std::size_t slot = game_.players.size();
  if (slot >= static_cast<std::size_t>(playerSlots)) return cutHere;  // no game has more players
  bool next = false;  // the name is the next one the roster's lines give
  if (!standings_.empty()) {
    next =
        slot < standings_.size() && sameName(standings_[slot], name, slot + 1 == standings_.size());
  } else if (playersLineRead_) {
    // The next piece of the players line, or several when the name holds ", ".
    std::string_view rest = name;
    for (std::size_t piece = nextPiece_; piece < linePieces_.size(); ++piece) {
      const bool last = piece + 1 == linePieces_.size();
      if (sameName(linePieces_[piece], rest, last)) {
        nextPiece_ = piece + 1;
        next = true;
        break;
      }
      if (!rest.starts_with(linePieces_[piece])) break;
      rest.remove_prefix(linePieces_[piece].size());
      if (!rest.starts_with(nameSeparator)) break;
      rest.remove_prefix(nameSeparator.size());
    }
  } else {
    next = true;  // no line to say
  }
  if (!next) return slotsByName_.contains(std::string(name)) ? cutHere : unknownName;
  addPlayer(name);
  return static_cast<int>(slot);
}

int HistoryReader::laterRoundSlot(std::string_view name) {
  const auto named = slotsByName_.find(std::string(name));
  if (named == slotsByName_.end()) return unknownName;
  // The next slot of that name in this round; none left means a second turn in the round.
  const auto slot = std::lower_bound(named->second.begin(), named->second.end(), turnsInRound_);
  return slot == named->second.end() ? cutHere : *slot;
}

bool HistoryReader::readTurn(const TurnLine& line) {
  if (game_.rounds == 0) return false;
  turnOpen_ = false;
  int player = rosterOpen_ ? firstRoundSlot(line.name) : laterRoundSlot(line.name);
  if (player >= playerSlots) player = cutHere;  // a slot of the players line's guess
  if (player == cutHere) {
    cutGame();
    return true;
  }
  if (player == unknownName) return false;
  turnsInRound_ = player + 1;

  RecordedTurn turn;
  turn.line = lineNumber_;
  turn.round = game_.rounds;
  turn.player = player;
  turn.emptyRows = line.freeRows;
  turn.totalBefore = game_.totals[static_cast<std::size_t>(player)];
  game_.turns.push_back(std::move(turn));
  turnOpen_ = true;
  return true;
}

bool HistoryReader::readRoll(const RecordedRoll& roll) {
  RecordedTurn* turn = openTurn();
  if (turn == nullptr || turn->written || turn->rolls.size() >= 3) return false;
  bool agrees = true;
  for (int slot = 1; slot <= diceCount; ++slot) {
    if (!roll.held[slot]) continue;
    agrees = agrees && !turn->rolls.empty() && turn->rolls.back().dice[slot] == roll.dice[slot];
  }
  if (!agrees) {
    turn->sound = false;
    skip(LineFault::contradictoryRoll);
  }
  turn->rolls.push_back(roll);
  return true;
}

bool HistoryReader::readEntry(const EntryLine& entry) {
  RecordedTurn* turn = openTurn();
  if (turn == nullptr || turn->written || turn->rolls.empty()) return false;
  turn->written = true;
  turn->row = entry.row;
  turn->points = entry.points >= 0 ? entry.points : entry.total - turn->totalBefore;
  turn->totalAfter = entry.total;
  const auto player = static_cast<std::size_t>(turn->player);
  game_.totals[player] = entry.total;
  const bool possible = (turn->emptyRows & (1U << (turn->row - 1))) != 0 &&
                        rowScore(turn->row, turn->rolls.back().dice) == turn->points &&
                        entry.total - turn->totalBefore == turn->points;
  if (!possible) {
    turn->sound = false;
    skip(LineFault::impossibleEntry);
  }
  if (game_.rounds == roundCount && player + 1 == game_.players.size()) {
    game_.finished = !game_.interrupted;
  }
  return true;
}

void HistoryReader::readStandings(std::string_view line) {
  turnOpen_ = false;
  if (!rosterOpen_ || standingsRead_) return;
  // The first standings line names every player, each after a place: it tells apart the
  // names the players line leaves in doubt.
  standingsRead_ = true;
  standings_ = standingsNames(line);
  const std::vector<std::string>& sure = game_.players;
  if (standings_.size() < sure.size() ||
      !std::equal(sure.begin(), sure.end(), standings_.begin())) {
    standings_.clear();
  }
}

void HistoryReader::cutGame() {
  skip(LineFault::beyondGame);
  game_.cutAt = lineNumber_;
  closeGame();
  stage_ = Stage::cut;
}

void HistoryReader::closeGame() {
  turnOpen_ = false;
  if (rosterOpen_) completeRoster();
  if (game_.players.empty() && game_.rounds == roundCount && !game_.interrupted) {
    game_.finished = true;  // an empty roster plays its ten rounds without a turn
  }
  ready_.push_back(std::move(game_));
  game_ = RecordedGame{};
  stage_ = Stage::outside;
  rosterOpen_ = false;
  linePieces_.clear();
  standings_.clear();
  slotsByName_.clear();
}

}  // namespace tombi
