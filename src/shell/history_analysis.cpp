#include "shell/history_analysis.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "analysis/analysis_html.h"
#include "analysis/analysis_report.h"
#include "analysis/game_analysis.h"
#include "analysis/history_reader.h"
#include "platform/platform.h"
#include "text/cp437.h"
#include "text/system_error.h"

namespace tombi {
namespace {

std::string reason(int error) {
  switch (error) {
    case ENOENT:
      return "nincs ilyen fájl";
    case EACCES:
    case EPERM:
      return "nincs jog az olvasásához";
    case EIO:
      return "olvasási hiba a lemezen";
    default:
      return systemErrorText(error);
  }
}

// In the locale's character set, and the path as the report shows it: no byte of it a control.
int failure(const std::string& path, const std::string& what) {
  const std::string line = "tombi: " + cp437ToUtf8(utf8ToCp437(path)) + ": " + what + "\n";
  std::fputs(platform::inLocaleCharset(line).c_str(), stderr);
  return 1;
}

// The report in the locale's character set; the JSON document is ASCII whatever the locale,
// the page UTF-8 as it says of itself.
void print(const std::string& text, bool asItIs) {
  const std::string shown = asItIs ? text : platform::inLocaleCharset(text);
  std::fwrite(shown.data(), 1, shown.size(), stdout);
}

// Games read so far hold no player: their report waits, so that a file of which nothing could
// be read gets no report at all; past this much it goes out all the same.
constexpr std::size_t heldBackReport = 1 << 20;

}  // namespace

int analyseHistoryFile(const std::string& path, ReportForm form) {
  const bool json = form == ReportForm::json;
  const bool page = form == ReportForm::html;
  // Without blocking, so that a FIFO with no writer is refused rather than waited on.
  const int file = open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (file == -1) return failure(path, "nem nyitható meg: " + reason(errno));
  struct stat status {};
  if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
    const bool folder = S_ISDIR(status.st_mode);
    close(file);
    return failure(
        path, folder ? reason(EISDIR) : "nem közönséges fájl (csak a lista fájlja elemezhető)");
  }

  HistoryReader reader;
  FileTally tally;
  HtmlReport html;
  RecordedGame recorded;
  int games = 0;
  bool anyPlayer = false;  // a game with at least one player was read
  bool streaming = false;  // the report goes out game by game
  std::string held;        // the report so far while it is not
  const auto out = [&](const std::string& text) {
    if (streaming) {
      print(text, json);
      return;
    }
    held += text;
    if (anyPlayer || held.size() > heldBackReport) {
      print(held, json);
      held.clear();
      streaming = true;
    }
  };
  const auto reportReady = [&] {
    while (reader.takeGame(recorded)) {
      if (games == 0 && !page) out(json ? jsonOpening() : reportOpening(path));
      const GameAnalysis analysis = analyseGame(recorded);
      anyPlayer = anyPlayer || !analysis.players.empty();
      tally.add(analysis);
      ++games;
      if (page) {
        html.add(recorded, analysis);
      } else {
        out(json ? jsonGame(analysis, games) : reportGame(analysis, games));
      }
    }
  };

  std::vector<char> buffer(1 << 20);
  int readError = 0;
  for (;;) {
    const ssize_t got = read(file, buffer.data(), buffer.size());
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      readError = errno;
      break;
    }
    reader.feed(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
    reportReady();
  }
  close(file);
  reader.finish();
  reportReady();

  const std::string unread =
      " (" + std::to_string(reader.skippedCount()) + " sort nem tudtam elolvasni)";
  if (games == 0 && readError == 0) {
    return failure(path, reader.lineCount() == 0 ? "üres fájl, nincs benne játék"
                                                 : "nincs benne egyetlen játék sem" + unread);
  }
  if (!anyPlayer && readError == 0) {
    // Dates alone, their players lost (a file in another character set, say).
    if (streaming) print(json ? jsonClosing(tally, reader) : reportClosing(tally, reader), json);
    return failure(path, "nincs benne egyetlen olvasható játék sem" + unread);
  }
  if (page) {
    if (anyPlayer) print(html.page(path, tally, reader), true);
  } else if (games > 0 || !json) {
    if (games == 0) out(json ? jsonOpening() : reportOpening(path));
    out(json ? jsonClosing(tally, reader) : reportClosing(tally, reader));
    if (!streaming) print(held, json);
  }
  if (readError != 0) {
    return failure(path, "az olvasás félbeszakadt: " + reason(readError) +
                             "; a fenti értékelés csak a fájl elejéről szól");
  }
  return 0;
}

}  // namespace tombi
