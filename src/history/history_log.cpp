#include "history/history_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "rules/scoring.h"
#include "rules/status_line.h"
#include "screen/cp437.h"
#include "screen/text_screen.h"
#include "shell/game_state.h"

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

// The open file and the line being built. Lines wait in `pending` until the operation that
// builds them is done, then go to the file in one write, so the file only ever gains whole
// lines however the program ends.
struct HistoryLog {
  int file = -1;
  int column = 1;  // where the next byte of the line lands; the table's column moves need it
  std::string pending;
};

HistoryLog historyLog;

#ifdef __EMSCRIPTEN__
// For now the browser build alone keeps the file through the platform seam (the page stores
// it); the terminal build still writes it itself below.
void failWith(const std::string& reason) {
  historyLog = HistoryLog{};
  platform::failWithMessage(std::string("A ") + historyFileName + " fájl " + reason);
}

void openFile() {
  if (const std::string reason = platform::openHistory(historyFileName); !reason.empty()) {
    failWith(reason);
  }
  historyLog.file = 0;
  historyLog.column = 1;
}

void closeFile() {
  if (historyLog.file < 0) return;
  historyLog = HistoryLog{};
  if (const std::string reason = platform::closeHistory(); !reason.empty()) failWith(reason);
}
#else
// The message goes to standard error after the terminal is given back, so it is UTF-8.
[[noreturn]] void fail(std::string_view failure, int error) {
  if (historyLog.file >= 0) ::close(historyLog.file);
  historyLog = HistoryLog{};
  std::string message = "A ";
  message += historyFileName;
  message += " fájl ";
  message += failure;
  message += ": ";
  message += std::strerror(error);
  platform::failWithMessage(message);
}

void openFile() {
  for (;;) {
    const int file = ::open(historyFileName, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (file >= 0) {
      historyLog.file = file;
      historyLog.column = 1;
      return;
    }
    if (errno != EINTR) fail("nem nyitható meg", errno);
  }
}

void closeFile() {
  if (historyLog.file < 0) return;
  const int file = historyLog.file;
  historyLog = HistoryLog{};
  // A failing close can mean the last lines never reached the disk (a full network drive).
  if (::close(file) != 0 && errno != EINTR) fail("nem írható", errno);
}

#endif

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
  if (historyLog.file < 0) openFile();
#ifdef __EMSCRIPTEN__
  if (const std::string reason = platform::appendHistory(historyLog.pending); !reason.empty()) {
    failWith(reason);
  }
  historyLog.pending.clear();
#else
  const std::string& bytes = historyLog.pending;
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t count = ::write(historyLog.file, bytes.data() + written, bytes.size() - written);
    if (count < 0) {
      if (errno == EINTR) continue;
      fail("nem írható", errno);
    }
    if (count == 0) fail("nem írható", ENOSPC);
    written += static_cast<std::size_t>(count);
  }
  historyLog.pending.clear();
#endif
}

// One operation's lines: built, then written, and only while the history switch is on.
template <typename Build>
void record(Build build) {
  if (game.logEnabled == 0) return;
  historyLog.pending.clear();
  historyLog.column = 1;
  build();
  flush();
}

bool rowFree(int row, int player) {
  return game.scoreSheet[row][player] == -1;
}

// Rows 1 to 6 as their digit, the figure rows as their two letters.
std::string_view freeRowLabel(int row) {
  const std::string_view label = rowTable[row].shortLabel;
  return row <= 6 ? label.substr(1) : label;
}

}  // namespace

void logGameStart() {
  if (game.logEnabled == 0) return;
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
      if (!rowFree(row, player)) continue;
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

void logEntry(int row, int player) {
  record([row, player] {
    const int score = game.rowPotential[row];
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
    putNumber(game.scoreSheet[totalRow][player]);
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
  if (game.logEnabled == 0) {
    closeFile();
    return;
  }
  refreshStatusLine(0);
  record([] {
    putLineEnd();
    if (game.playerCount != 1 && game.gameInterrupted == 0) {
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

}  // namespace tombi
