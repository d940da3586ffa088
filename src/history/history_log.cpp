#include "history/history_log.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "platform/platform.h"
#include "rules/scoring.h"
#include "rules/standings.h"
#include "state/game_state.h"
#include "text/cp437.h"
#include "text/right_aligned.h"

namespace tombi {
namespace {

inline constexpr Array1<std::string_view, roundCount> roundNames{{{
    "Elsô"_cp,
    "Második"_cp,
    "Harmadik"_cp,
    "Negyedik"_cp,
    "Ötödik"_cp,
    "Hatodik"_cp,
    "Hetedik"_cp,
    "Nyolcadik"_cp,
    "Kilencedik"_cp,
    "Utolsó"_cp,
}}};

// How many dice of the face a number row's score stands for.
inline constexpr Array1<std::string_view, diceCount> countWords{{{
    "egy"_cp,
    "két"_cp,
    "három"_cp,
    "négy"_cp,
    "öt"_cp,
}}};

// The line being built and what became of the file. Lines wait in `pending` until the
// operation that builds them is done, then go to the file in one append, which the
// platform makes whole or nothing, so the file only ever gains whole lines however the
// program ends.
struct HistoryLog {
  bool open = false;
  int column = 1;  // where the next byte of the line lands; the table's column moves need it
  std::string pending;
  std::string failure;  // the message of the last failure, until the game takes it
};

HistoryLog historyLog;
std::string historyPath = defaultHistoryFileName;

// An optional record must not end the game it records: the history is switched off and
// the game goes on; the message waits for the game to show it.
void fail(std::string_view failure, const std::string& reason) {
  if (historyLog.open) platform::closeHistory();
  historyLog.open = false;
  historyLog.pending.clear();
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
  historyLog.column = 1;
}

void closeFile() {
  if (!historyLog.open) return;
  historyLog.open = false;
  // A failing close can mean the last lines never reached the disk (a full network drive).
  const std::string reason = platform::closeHistory();
  if (!reason.empty()) fail("nem írható"_cp, reason);
}

void put(std::string_view text) {
  historyLog.pending += text;
  historyLog.column += static_cast<int>(text.size());
}

void putNumber(int value, int width = 0) {
  put(rightAligned(value, width));
}

void putLineEnd() {
  historyLog.pending += "\r\n";
  historyLog.column = 1;
}

// Blanks up to `column`; a line already past it is ended first and the new one indented.
void moveToColumn(int column) {
  if (historyLog.column > column) putLineEnd();
  while (historyLog.column < column) put(" ");
}

void flush() {
  if (!historyLog.open) openFile();
  if (!historyLog.open) return;
  const std::string reason = platform::appendHistory(historyLog.pending);
  historyLog.pending.clear();
  if (!reason.empty()) fail("nem írható"_cp, reason);
}

// One operation's lines: built, then written, and only while the history switch is on.
template <typename Build>
void record(Build build) {
  if (!game.logEnabled) return;
  historyLog.pending.clear();
  historyLog.column = 1;
  build();
  flush();
}

// Rows 1 to 6 as their digit, the figure rows as their two letters.
std::string_view freeRowLabel(int row) {
  const std::string_view label = rowTable[row].shortLabel;
  return row <= 6 ? label.substr(1) : label;
}

}  // namespace

void logGameStart() {
  if (!game.logEnabled) return;
  closeFile();
  openFile();
  record([] {
    const platform::CalendarTime now = platform::calendarNow();
    char date[40];
    std::snprintf(date, sizeof date, "%04d. %02d. %02d. %02d:%02d", now.year, now.month, now.day,
                  now.hour, now.minute);
    put(date);
    putLineEnd();
    put("Játékosok: "_cp);
    for (int player = 1; player <= game.playerCount; ++player) {
      if (player > 1) put(", ");
      put(game.playerNames[player]);
    }
    putLineEnd();
    putLineEnd();
  });
}

void logRoundStart(int round) {
  if (round < 1 || round > roundCount) return;
  record([round] {
    put(roundNames[round]);
    put(" kör..."_cp);
    putLineEnd();
  });
}

void logTurnStart() {
  record([] {
    const int player = game.currentPlayer;
    put(game.playerNames[player]);
    put(" következik (szabad:"_cp);
    for (int row = 1; row <= scoreRows; ++row) {
      if (!rowEmpty(row, player)) continue;
      put(" ");
      put(freeRowLabel(row));
    }
    put(")");
    putLineEnd();
  });
}

void logDice() {
  record([] {
    for (int die = 1; die <= diceCount; ++die) {
      const bool held = game.dice.state[die] == Held;
      if (held) put("[");
      putNumber(game.dice.value[die]);
      put(held ? "] " : " ");
    }
    putLineEnd();
  });
}

void logEntry(const WrittenRow& written) {
  record([&written] {
    const int row = written.row;
    const int score = written.points;
    const std::string_view name = rowTable[row].accusative;
    put("─ "_cp);
    if (row <= 6 && score > 0) {
      put("beír "_cp);
      const int count = score / row;
      if (count >= 1 && count <= diceCount) {
        put(countWords[count]);
      } else {
        putNumber(count);
      }
      put(" ");
      put(name);
    } else if (row <= 6) {
      // The article before a vowel: az egyest, az ötöst.
      put(row == 1 || row == 5 ? "feladja az " : "feladja a ");
      put(name);
    } else if (score > 0) {
      put(name);
      put(" ír be"_cp);
    } else {
      put("feladja a ");
      put(name);
    }
    put(" (");
    putNumber(written.total);
    put(" pont)");
    putLineEnd();
  });
}

void logStandings() {
  record([] {
    for (int player = 1; player <= game.playerCount; ++player) {
      putNumber(game.playerPlace[player]);
      put(". ");
      put(game.playerNames[player]);
      if (player < game.playerCount) put(",");
      put(" ");
    }
    putLineEnd();
    putLineEnd();
  });
}

void logInterrupted() {
  record([] {
    put("... a játékot félbeszakították."_cp);
    putLineEnd();
  });
}

void logGameEnd() {
  if (!game.logEnabled) {
    closeFile();
    return;
  }
  updateStandings();
  record([] {
    putLineEnd();
    if (game.playerCount != 1 && !game.gameInterrupted) {
      put("Ponttáblázat:"_cp);
      putLineEnd();
      for (int player = 1; player <= game.playerCount; ++player) {
        moveToColumn(8 * player - 4);
        put(game.playerNames[player]);
      }
      putLineEnd();
      for (int round = 1; round <= roundCount; ++round) {
        putNumber(round, 2);
        put(".");
        for (int player = 1; player <= game.playerCount; ++player) {
          moveToColumn(8 * player - 4);
          put(" ");
          putNumber(game.roundTotals[round][player], 3);
        }
        putLineEnd();
      }
      putLineEnd();
    }
    putLineEnd();
  });
  closeFile();
}

void setHistoryPath(const std::string& path) {
  historyPath = path;
}

const std::string& currentHistoryPath() {
  return historyPath;
}

std::string takeHistoryFailure() {
  return std::exchange(historyLog.failure, {});
}

}  // namespace tombi
