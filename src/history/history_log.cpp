#include "history/history_log.h"

#include <string>
#include <string_view>
#include <utility>

#include "history/history_lines.h"
#include "platform/platform.h"
#include "state/game_state.h"
#include "text/cp437.h"

namespace tombi {
namespace {

// What became of the file. An operation's lines go to the file in one append, which the
// platform makes whole or nothing, so the file only ever gains whole lines however the
// program ends.
struct HistoryLog {
  bool open = false;
  std::string failure;  // the message of the last failure, until the game takes it
  // The game's own lines since its start, the file on or off: what the review reads.
  std::string record;
  bool ended = false;  // the end of the game's record is in `record`
};

HistoryLog historyLog;
std::string historyPath = defaultHistoryFileName;

// An optional record must not end the game it records: the history is switched off and
// the game goes on; the message waits for the game to show it.
void fail(std::string_view failure, const std::string& reason) {
  if (historyLog.open) platform::closeHistory();
  historyLog.open = false;
  game.logEnabled = false;
  historyLog.failure = "A " + utf8ToCp437(historyPath);
  historyLog.failure += " fájl "_cp;
  historyLog.failure += failure;
  historyLog.failure += ": " + utf8ToCp437(reason);
}

void openFile() {
  const std::string reason = platform::openHistory(historyPath);
  if (!reason.empty()) return fail("nem nyitható meg"_cp, reason);
  historyLog.open = true;
}

void closeFile() {
  if (!historyLog.open) return;
  historyLog.open = false;
  // A failing close can mean the last lines never reached the disk (a full network drive).
  const std::string reason = platform::closeHistory();
  if (!reason.empty()) fail("nem írható"_cp, reason);
}

void append(const std::string& lines) {
  if (!historyLog.open) openFile();
  if (!historyLog.open) return;
  const std::string reason = platform::appendHistory(lines);
  if (!reason.empty()) fail("nem írható"_cp, reason);
}

// One operation's lines: built and kept in the game's record, then written, and only while
// the history switch is on.
template <typename Build>
void record(Build build) {
  std::string lines = build();
  historyLog.record += lines;
  if (game.logEnabled) append(lines);
}

}  // namespace

void logGameStart() {
  historyLog.record.clear();
  historyLog.ended = false;
  if (game.logEnabled) {
    closeFile();
    openFile();
  }
  record([] { return gameStartLines(platform::calendarNow()); });
}

void logRoundStart(int round) {
  if (round < 1 || round > roundCount) return;
  record([round] { return roundLine(round); });
}

void logTurnStart() {
  record([] { return turnLine(game.currentPlayer); });
}

void logDice() {
  record([] { return diceLine(game.dice); });
}

void logEntry(const WrittenRow& written) {
  record([&written] { return entryLine(written); });
}

void logStandings() {
  record(standingsLines);
}

void logInterrupted() {
  record(interruptedLine);
}

void logGameEnd() {
  if (!game.logEnabled) {
    closeFile();
    if (!historyLog.ended) historyLog.record += gameEndLines();
    historyLog.ended = true;
    return;
  }
  record(gameEndLines);
  historyLog.ended = true;
  closeFile();
}

std::string gameRecord() {
  return historyLog.ended ? historyLog.record : historyLog.record + gameEndLines();
}

const std::string& historyPathInUse() {
  return historyPath;
}

void setHistoryPath(const std::string& path) {
  historyPath = path;
}

std::string takeHistoryFailure() {
  return std::exchange(historyLog.failure, {});
}

}  // namespace tombi
