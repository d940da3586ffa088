#include "shell/history_analysis.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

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

// The report in the locale's character set; the JSON document is UTF-8 everywhere, as JSON is.
void print(const std::string& text, bool json) {
  const std::string shown = json ? text : platform::inLocaleCharset(text);
  std::fwrite(shown.data(), 1, shown.size(), stdout);
}

}  // namespace

int analyseHistoryFile(const std::string& path, bool json) {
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
  RecordedGame recorded;
  int games = 0;
  bool opened = false;
  const auto reportReady = [&] {
    while (reader.takeGame(recorded)) {
      if (!opened) print(json ? jsonOpening() : reportOpening(path), json);
      opened = true;
      const GameAnalysis analysis = analyseGame(recorded);
      tally.add(analysis);
      ++games;
      print(json ? jsonGame(analysis, games) : reportGame(analysis, games), json);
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

  if (games == 0 && readError == 0) {
    return failure(path, reader.lineCount() == 0 ? "üres fájl, nincs benne játék"
                                                 : "nincs benne egyetlen játék sem (" +
                                                       std::to_string(reader.skippedCount()) +
                                                       " sort nem tudtam elolvasni)");
  }
  if (games > 0 || !json) {
    if (!opened) print(json ? jsonOpening() : reportOpening(path), json);
    print(json ? jsonClosing(tally, reader) : reportClosing(tally, reader), json);
  }
  if (readError != 0) {
    return failure(path, "az olvasás félbeszakadt: " + reason(readError) +
                             "; a fenti értékelés csak a fájl elejéről szól");
  }
  return 0;
}

}  // namespace tombi
