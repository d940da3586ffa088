/*
 * Turns the current game state into the text of the history, one string per logged event. Each
 * function fills a local Lines buffer and hands its text out at the end, so nothing carries over
 * between calls. history_log.cpp adds the result to the game's record and, with the history on, to
 * the file. gameRecord also calls gameEndLines before the game has ended, possibly many times, so
 * these builders must go on changing no state.
 */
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
    // One byte is one column, which holds for code page 437 but would not for UTF-8; line ends
    // must go through endLine, or the column goes wrong.
    column_ += static_cast<int>(text.size());
  }
  void putNumber(int value, int width = 0) { put(rightAligned(value, width)); }
  void endLine() {
    text_ += "\r\n";
    column_ = 1;
  }
  // Blanks up to `column`; a line already past it is ended first and the new one indented.
  void moveToColumn(int column) {
    // Standing exactly at the column is not past it: the text then follows on with no blank
    // between.
    if (column_ > column) endLine();
    while (column_ < column) put(" ");
  }
  // Moves the text out and leaves the column as it was, so it is the last call on a Lines.
  std::string take() { return std::move(text_); }

 private:
  std::string text_;
  int column_ = 1;
};

}  // namespace

namespace {

// A number in at least `width` digits, zeros before it: the date line's "2024. 03. 05. 21:40".
// (No printf: the browser's program is lighter without it.)
std::string withZeros(int value, std::size_t width) {
  std::string digits = std::to_string(value);
  // 5 in width 2 becomes "05"; a longer number stays whole, and the test keeps the unsigned
  // subtraction from wrapping.
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

}  // namespace

std::string gameStartLines(const platform::CalendarTime& now) {
  Lines lines;
  lines.put(withZeros(now.year, 4) + ". " + withZeros(now.month, 2) + ". " + withZeros(now.day, 2) +
            ". " + withZeros(now.hour, 2) + ":" + withZeros(now.minute, 2));
  lines.endLine();
  lines.put(playersPrefix);
  for (int player = 1; player <= game.playerCount; ++player) {
    if (player > 1) lines.put(nameSeparator);
    lines.put(game.playerNames[player]);
  }
  lines.endLine();
  lines.endLine();
  return lines.take();
}

std::string roundLine(int round) {
  Lines lines;
  lines.put(roundNames[round]);
  lines.put(roundSuffix);
  lines.endLine();
  return lines.take();
}

std::string turnLine(int player) {
  Lines lines;
  lines.put(game.playerNames[player]);
  lines.put(turnMiddle);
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
  // A number row's points are its face times the dice showing it: one to five of them.
  assert(written.row > 6 ||
         (written.points % written.row == 0 && written.points <= diceCount * written.row));
  Lines lines;
  lines.put(entryMark);
  // entryPhrase takes the count word at points / row, so 12 points in row 6 give word 2; 0 points
  // read as the row given up.
  lines.put(entryPhrase(written.row, written.points));
  lines.put(entryTotalOpen);
  lines.putNumber(written.total);
  lines.put(entryTotalClose);
  lines.endLine();
  return lines.take();
}

std::string standingsLines() {
  Lines lines;
  const std::vector<int> places = placesOf(columnTotals(game.scoreSheet, game.playerCount));
  for (int player = 1; player <= game.playerCount; ++player) {
    // Players count from 1, the vector of places from 0.
    lines.putNumber(places[static_cast<std::size_t>(player - 1)]);
    lines.put(placeMark);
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
  lines.put(interruptionLine);
  lines.endLine();
  return lines.take();
}

std::string gameEndLines() {
  Lines lines;
  lines.endLine();
  if (game.playerCount != 1 && !game.gameInterrupted) {
    lines.put(tableHeading);
    lines.endLine();
    for (int player = 1; player <= game.playerCount; ++player) {
      // Slot 1 starts at column 4, just behind the three characters of " 1.", and slot 10 at 76.
      lines.moveToColumn(8 * player - 4);
      lines.put(game.playerNames[player]);
    }
    lines.endLine();
    for (int round = 1; round <= roundCount; ++round) {
      lines.putNumber(round, 2);
      lines.put(".");
      for (int player = 1; player <= game.playerCount; ++player) {
        lines.moveToColumn(8 * player - 4);
        // The blank and three digits fill columns 4 to 7 for slot 1, under the name's first four
        // letters.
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
