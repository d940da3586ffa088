#include "analysis/history_reader.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "history/history_words.h"
#include "text/cp437.h"

namespace tombi {
namespace {

constexpr std::string_view playersPrefix = "Játékosok: "_cp;
constexpr std::string_view roundSuffix = " kör..."_cp;
constexpr std::string_view turnMiddle = " következik (szabad:"_cp;
constexpr std::string_view entryPrefix = "─ "_cp;
constexpr std::string_view interruptedLine = "... a játékot félbeszakították."_cp;
constexpr std::string_view tableLine = "Ponttáblázat:"_cp;

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// "2024. 03. 05. 21:40"
bool isDateLine(std::string_view line) {
  constexpr std::string_view form = "dddd. dd. dd. dd:dd";
  if (line.size() != form.size()) return false;
  for (std::size_t i = 0; i < form.size(); ++i) {
    if (form[i] == 'd' ? !isDigit(line[i]) : line[i] != form[i]) return false;
  }
  return true;
}

// A whole number of at most four digits; -1 otherwise.
int numberOf(std::string_view text) {
  if (text.empty() || text.size() > 4) return -1;
  int value = 0;
  for (const char c : text) {
    if (!isDigit(c)) return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

int roundOf(std::string_view line) {
  if (!line.ends_with(roundSuffix)) return 0;
  const std::string_view name = line.substr(0, line.size() - roundSuffix.size());
  for (int round = 1; round <= roundCount; ++round) {
    if (roundNames[round] == name) return round;
  }
  return 0;
}

// "1. Bodza, 2. Mazsola ": a place first, a blank at the end.
bool isStandingsLine(std::string_view line) {
  std::size_t digits = 0;
  while (digits < line.size() && isDigit(line[digits])) ++digits;
  return digits > 0 && line.substr(digits).starts_with(". ") && line.ends_with(' ');
}

// " 1.  24      30": a round of the final table.
bool isTableRow(std::string_view line, int round) {
  if (line.size() < 3) return false;
  const int shown = numberOf(line[0] == ' ' ? line.substr(1, 1) : line.substr(0, 2));
  return shown == round && line[2] == '.';
}

struct Phrase {
  std::string phrase;
  int row;
  int points;  // -1: a figure row's points, which the phrase does not give
};

std::vector<Phrase> makePhrases() {
  std::vector<Phrase> phrases;
  for (int row = 1; row <= scoreRows; ++row) {
    const std::string accusative(rowTable[row].accusative);
    if (row <= 6) {
      for (int count = 1; count <= diceCount; ++count) {
        phrases.push_back(
            {std::string("beír "_cp) + std::string(countWords[count]) + " " + accusative, row,
             count * row});
      }
      phrases.push_back(
          {(row == 1 || row == 5 ? "feladja az " : "feladja a ") + accusative, row, 0});
    } else {
      phrases.push_back({accusative + std::string(" ír be"_cp), row, -1});
      phrases.push_back({"feladja a " + accusative, row, 0});
    }
  }
  return phrases;
}

const Phrase* phraseOf(std::string_view text) {
  static const std::vector<Phrase> phrases = makePhrases();
  for (const Phrase& phrase : phrases) {
    if (phrase.phrase == text) return &phrase;
  }
  return nullptr;
}

std::vector<std::string> splitNames(std::string_view list) {
  std::vector<std::string> names;
  if (list.empty()) return names;
  for (;;) {
    const std::size_t comma = list.find(", ");
    names.emplace_back(list.substr(0, comma));
    if (comma == std::string_view::npos) return names;
    list.remove_prefix(comma + 2);
  }
}

}  // namespace

unsigned parseFreeRows(std::string_view list) {
  unsigned mask = 0;
  while (!list.empty()) {
    if (list[0] != ' ') return 0;
    list.remove_prefix(1);
    const std::string_view word = list.substr(0, list.find(' '));
    list.remove_prefix(word.size());
    int found = 0;
    for (int row = 1; row <= scoreRows && found == 0; ++row) {
      const std::string_view label = rowTable[row].shortLabel;
      if (word == (row <= 6 ? label.substr(1) : label)) found = row;
    }
    if (found == 0 || (mask & (1U << (found - 1))) != 0) return 0;
    mask |= 1U << (found - 1);
  }
  return mask;
}

void HistoryReader::feed(std::string_view bytes) {
  while (!bytes.empty()) {
    const void* found = std::memchr(bytes.data(), '\n', bytes.size());
    const std::size_t end =
        found == nullptr ? bytes.size()
                         : static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data());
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
    if (found == nullptr) return;
    bytes.remove_prefix(end + 1);
    endLine();
  }
}

void HistoryReader::finish() {
  if (overlong_ || !partial_.empty()) endLine();  // a last line without its line end
  if (stage_ != Stage::outside) closeGame();
}

void HistoryReader::endLine() {
  ++lineNumber_;
  if (overlong_) {
    skip(LineFault::unreadable);
  } else {
    std::string_view line = partial_;
    if (line.ends_with('\r')) line.remove_suffix(1);
    readLine(line);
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
    if (stage_ != Stage::outside) closeGame();
    game_ = RecordedGame{};
    game_.line = lineNumber_;
    game_.date = line;
    stage_ = Stage::players;
    return;
  }
  if (stage_ == Stage::outside) {
    if (!line.empty()) skip(LineFault::unreadable);
    return;
  }
  readGameLine(line);
}

void HistoryReader::readGameLine(std::string_view line) {
  if (stage_ == Stage::players) {
    stage_ = Stage::body;
    if (line.starts_with(playersPrefix)) {
      playersLine_ = line.substr(playersPrefix.size());
      firstRound_.clear();
      guessRoster();
      return;
    }
    playersLine_.clear();
    firstRound_.clear();
  }
  if (line.empty()) return;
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
    closeTurn();
    if (round == 2 && !firstRound_.empty()) {
      game_.players = firstRound_;  // every player plays the first round
      game_.totals.resize(game_.players.size());
    }
    game_.rounds = round;
    turnsInRound_ = 0;
    return;
  }
  bool read = false;
  if (line.starts_with(entryPrefix)) {
    read = readEntryLine(line);
  } else if (line == interruptedLine) {
    closeTurn();
    game_.interrupted = true;
    stage_ = Stage::over;
    read = true;
  } else if (line == tableLine) {
    closeTurn();
    stage_ = Stage::table;
    tableRows_ = 0;
    read = true;
  } else if (line.find(turnMiddle) != std::string_view::npos && line.ends_with(')')) {
    read = readTurnLine(line);
  } else if (isStandingsLine(line)) {
    read = !turnOpen_ || game_.turns.back().written;
    if (read) closeTurn();
  } else {
    read = readDiceLine(line);
  }
  if (read) return;
  skip(LineFault::unreadable);
  // A turn with a line it cannot read cannot be replayed: a roll may be missing.
  if (turnOpen_) game_.turns.back().sound = false;
}

void HistoryReader::guessRoster() {
  // The players line is one guess when a name holds ", ": the names the turn lines gave
  // are sure, the rest of the line is split where it can be.
  std::string known;
  for (const std::string& name : firstRound_) known += (known.empty() ? "" : ", ") + name;
  std::vector<std::string> players = firstRound_;
  std::string_view rest = playersLine_;
  if (known.empty() || (rest.starts_with(known) && (rest.size() == known.size() ||
                                                    rest.substr(known.size()).starts_with(", ")))) {
    rest.remove_prefix(std::min(rest.size(), known.size() + (known.empty() ? 0 : 2)));
    for (std::string& name : splitNames(rest)) players.push_back(std::move(name));
  }
  game_.players = std::move(players);
  game_.totals.resize(game_.players.size());
}

bool HistoryReader::readTurnLine(std::string_view line) {
  const std::size_t middle = line.rfind(turnMiddle);
  const std::string_view name = line.substr(0, middle);
  const unsigned free = parseFreeRows(
      line.substr(middle + turnMiddle.size(), line.size() - 1 - middle - turnMiddle.size()));
  if (free == 0 || game_.rounds == 0) return false;
  closeTurn();

  int player = -1;
  const auto slot = static_cast<std::size_t>(turnsInRound_);
  if (game_.rounds == 1 && slot == firstRound_.size()) {
    if (slot >= game_.players.size() || game_.players[slot] != name) {
      firstRound_.emplace_back(name);
      guessRoster();
    } else {
      firstRound_.emplace_back(name);
    }
    player = static_cast<int>(slot);
  } else if (slot < game_.players.size() && game_.players[slot] == name) {
    player = static_cast<int>(slot);
  } else {
    const auto it = std::find(game_.players.begin(), game_.players.end(), name);
    if (it == game_.players.end()) return false;
    player = static_cast<int>(it - game_.players.begin());
  }
  ++turnsInRound_;

  RecordedTurn turn;
  turn.line = lineNumber_;
  turn.round = game_.rounds;
  turn.player = player;
  turn.emptyRows = free;
  turn.totalBefore = game_.totals[static_cast<std::size_t>(player)];
  game_.turns.push_back(std::move(turn));
  turnOpen_ = true;
  return true;
}

bool HistoryReader::readDiceLine(std::string_view line) {
  RecordedRoll roll;
  std::size_t at = 0;
  for (int slot = 1; slot <= diceCount; ++slot) {
    const bool held = at < line.size() && line[at] == '[';
    if (held) ++at;
    if (at >= line.size() || line[at] < '1' || line[at] > '6') return false;
    roll.dice[slot] = static_cast<std::int16_t>(line[at++] - '0');
    if (held && (at >= line.size() || line[at++] != ']')) return false;
    if (at >= line.size() || line[at++] != ' ') return false;
    roll.held[slot] = held;
  }
  if (at != line.size() || !turnOpen_) return false;
  RecordedTurn& turn = game_.turns.back();
  if (turn.written || turn.rolls.size() >= 3) return false;
  bool agrees = true;
  for (int slot = 1; slot <= diceCount; ++slot) {
    if (!roll.held[slot]) continue;
    agrees = agrees && !turn.rolls.empty() && turn.rolls.back().dice[slot] == roll.dice[slot];
  }
  if (!agrees) {
    turn.sound = false;
    skip(LineFault::contradictoryRoll);
  }
  turn.rolls.push_back(roll);
  return true;
}

bool HistoryReader::readEntryLine(std::string_view line) {
  std::string_view text = line.substr(entryPrefix.size());
  constexpr std::string_view pointsSuffix = " pont)";
  const std::size_t open = text.rfind(" (");
  if (!text.ends_with(pointsSuffix) || open == std::string_view::npos) return false;
  const int total = numberOf(text.substr(open + 2, text.size() - pointsSuffix.size() - open - 2));
  const Phrase* phrase = phraseOf(text.substr(0, open));
  if (phrase == nullptr || total < 0 || !turnOpen_) return false;
  RecordedTurn& turn = game_.turns.back();
  if (turn.written || turn.rolls.empty()) return false;

  turn.written = true;
  turn.row = phrase->row;
  turn.points = phrase->points >= 0 ? phrase->points : total - turn.totalBefore;
  turn.totalAfter = total;
  game_.totals[static_cast<std::size_t>(turn.player)] = total;
  const bool possible = (turn.emptyRows & (1U << (turn.row - 1))) != 0 &&
                        rowScore(turn.row, turn.rolls.back().dice) == turn.points &&
                        total - turn.totalBefore == turn.points;
  if (!possible) {
    turn.sound = false;
    skip(LineFault::impossibleEntry);
  }
  if (game_.rounds == roundCount && turn.player + 1 == static_cast<int>(game_.players.size())) {
    game_.finished = !game_.interrupted;
  }
  return true;
}

void HistoryReader::closeTurn() {
  turnOpen_ = false;
}

void HistoryReader::closeGame() {
  closeTurn();
  if (game_.players.empty() && game_.rounds == roundCount && !game_.interrupted) {
    game_.finished = true;  // an empty roster plays its ten rounds without a turn
  }
  ready_.push_back(std::move(game_));
  game_ = RecordedGame{};
  stage_ = Stage::outside;
  playersLine_.clear();
  firstRound_.clear();
}

}  // namespace tombi
