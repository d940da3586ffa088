#include "history/history_lines.h"

#include <cassert>
#include <cstdio>
#include <string_view>
#include <utility>
#include <vector>

#include "history/history_words.h"
#include "rules/standings.h"
#include "text/cp437.h"
#include "text/right_aligned.h"

namespace tombi {
namespace {

// Lines being built, with the column the next byte lands in (the final table needs it).
class Lines {
 public:
  void put(std::string_view text) {
    text_ += text;
    column_ += static_cast<int>(text.size());
  }
  void putNumber(int value, int width = 0) { put(rightAligned(value, width)); }
  void endLine() {
    text_ += "\r\n";
    column_ = 1;
  }
  // Blanks up to `column`; a line already past it is ended first and the new one indented.
  void moveToColumn(int column) {
    if (column_ > column) endLine();
    while (column_ < column) put(" ");
  }
  std::string take() { return std::move(text_); }

 private:
  std::string text_;
  int column_ = 1;
};

// Rows 1 to 6 as their digit, the figure rows as their two letters.
std::string_view freeRowLabel(int row) {
  const std::string_view label = rowTable[row].shortLabel;
  return row <= 6 ? label.substr(1) : label;
}

}  // namespace

std::string gameStartLines(const platform::CalendarTime& now) {
  Lines lines;
  char date[40];
  std::snprintf(date, sizeof date, "%04d. %02d. %02d. %02d:%02d", now.year, now.month, now.day,
                now.hour, now.minute);
  lines.put(date);
  lines.endLine();
  lines.put("Játékosok: "_cp);
  for (int player = 1; player <= game.playerCount; ++player) {
    if (player > 1) lines.put(", ");
    lines.put(game.playerNames[player]);
  }
  lines.endLine();
  lines.endLine();
  return lines.take();
}

std::string roundLine(int round) {
  Lines lines;
  lines.put(roundNames[round]);
  lines.put(" kör..."_cp);
  lines.endLine();
  return lines.take();
}

std::string turnLine(int player) {
  Lines lines;
  lines.put(game.playerNames[player]);
  lines.put(" következik (szabad:"_cp);
  for (int row = 1; row <= scoreRows; ++row) {
    if (!rowEmpty(row, player)) continue;
    lines.put(" ");
    lines.put(freeRowLabel(row));
  }
  lines.put(")");
  lines.endLine();
  return lines.take();
}

std::string diceLine(const DiceSet& dice) {
  Lines lines;
  for (int die = 1; die <= diceCount; ++die) {
    const bool held = dice.state[die] == Held;
    if (held) lines.put("[");
    lines.putNumber(dice.value[die]);
    lines.put(held ? "] " : " ");
  }
  lines.endLine();
  return lines.take();
}

std::string entryLine(const WrittenRow& written) {
  const int row = written.row;
  const int points = written.points;
  const std::string_view name = rowTable[row].accusative;
  Lines lines;
  lines.put("─ "_cp);
  if (row <= 6 && points > 0) {
    // A number row's points are its face times the dice showing it: one to five of them.
    const int count = points / row;
    assert(points % row == 0 && count >= 1 && count <= diceCount);
    lines.put("beír "_cp);
    lines.put(countWords[count]);
    lines.put(" ");
    lines.put(name);
  } else if (row <= 6) {
    // The article before a vowel: az egyest, az ötöst.
    lines.put(row == 1 || row == 5 ? "feladja az " : "feladja a ");
    lines.put(name);
  } else if (points > 0) {
    lines.put(name);
    lines.put(" ír be"_cp);
  } else {
    lines.put("feladja a ");
    lines.put(name);
  }
  lines.put(" (");
  lines.putNumber(written.total);
  lines.put(" pont)");
  lines.endLine();
  return lines.take();
}

std::string standingsLines() {
  Lines lines;
  const std::vector<int> places = placesOf(columnTotals(game.scoreSheet, game.playerCount));
  for (int player = 1; player <= game.playerCount; ++player) {
    lines.putNumber(places[static_cast<std::size_t>(player - 1)]);
    lines.put(". ");
    lines.put(game.playerNames[player]);
    if (player < game.playerCount) lines.put(",");
    lines.put(" ");
  }
  lines.endLine();
  lines.endLine();
  return lines.take();
}

std::string interruptedLine() {
  Lines lines;
  lines.put("... a játékot félbeszakították."_cp);
  lines.endLine();
  return lines.take();
}

std::string gameEndLines() {
  Lines lines;
  lines.endLine();
  if (game.playerCount != 1 && !game.gameInterrupted) {
    lines.put("Ponttáblázat:"_cp);
    lines.endLine();
    for (int player = 1; player <= game.playerCount; ++player) {
      lines.moveToColumn(8 * player - 4);
      lines.put(game.playerNames[player]);
    }
    lines.endLine();
    for (int round = 1; round <= roundCount; ++round) {
      lines.putNumber(round, 2);
      lines.put(".");
      for (int player = 1; player <= game.playerCount; ++player) {
        lines.moveToColumn(8 * player - 4);
        lines.put(" ");
        lines.putNumber(game.roundTotals[round][player], 3);
      }
      lines.endLine();
    }
    lines.endLine();
  }
  lines.endLine();
  return lines.take();
}

}  // namespace tombi
