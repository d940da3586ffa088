// Any bytes as a history file, through the reader and the analysis: read whole and in pieces
// of every size the input asks for, the file gives the same games, lines and skipped lines;
// every game is analysed and reported, every line of the report fits 80 columns, and the
// JSON document is pure ASCII.
//
// The first byte of the input chooses the pieces' size (1 to 256); the rest is the file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/analysis_report.h"
#include "analysis/game_analysis.h"
#include "analysis/history_reader.h"
#include "rules/strategy.h"

namespace {

using namespace tombi;

void expect(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "broken invariant: %s\n", what);
  std::abort();
}

// What the reader made of the file, as text to compare.
std::string readingOf(std::string_view file, std::size_t piece, std::string* report) {
  HistoryReader reader;
  for (std::size_t at = 0; at < file.size(); at += piece) reader.feed(file.substr(at, piece));
  reader.finish();
  std::string text;
  FileTally tally;
  RecordedGame game;
  for (int number = 1; reader.takeGame(game); ++number) {
    text += game.date + "|" + std::to_string(game.line) + "|" + std::to_string(game.cutAt) +
            (game.finished ? "f" : "") + (game.interrupted ? "i" : "");
    for (const std::string& name : game.players) text += "|" + name;
    for (const RecordedTurn& turn : game.turns) {
      text += ";" + std::to_string(turn.line) + "," + std::to_string(turn.player) + "," +
              std::to_string(turn.rolls.size()) + "," + std::to_string(turn.row) +
              (turn.sound ? "s" : "");
    }
    text += "\n";
    if (report == nullptr) continue;
    const GameAnalysis analysis = analyseGame(game);
    tally.add(analysis);
    *report += reportGame(analysis, number);
    const std::string json = jsonGame(analysis, number);
    for (const char c : json) expect(static_cast<unsigned char>(c) < 0x80, "JSON beyond ASCII");
  }
  text += std::to_string(reader.lineCount()) + " lines, " + std::to_string(reader.skippedCount()) +
          " skipped:";
  for (const SkippedLine& skipped : reader.skippedLines()) {
    text +=
        " " + std::to_string(skipped.line) + "/" + std::to_string(static_cast<int>(skipped.fault));
  }
  if (report != nullptr) *report += reportClosing(tally, reader);
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const bool prepared = (prepareStrategy(), true);
  (void)prepared;
  const std::size_t piece = std::size_t{data[0]} + 1;
  const std::string_view file(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string report;
  const std::string whole = readingOf(file, file.size() + 1, &report);
  expect(readingOf(file, piece, nullptr) == whole, "the pieces read otherwise than the whole");
  std::size_t column = 0;
  for (const char c : report) {
    if (c == '\n') {
      column = 0;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      expect(++column <= 80, "a report line over 80 columns");
    }
  }
  return 0;
}
