#include "shell/history_analysis.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "analysis/analysis_report.h"
#include "analysis/game_analysis.h"
#include "analysis/history_reader.h"

namespace tombi {
namespace {

std::string reason(int error) {
  switch (error) {
    case ENOENT:
      return "nincs ilyen fájl";
    case EACCES:
    case EPERM:
      return "nincs jog az olvasásához";
    case EISDIR:
      return "ez egy mappa, nem fájl";
    case EIO:
      return "olvasási hiba a lemezen";
    default:
      return std::strerror(error);
  }
}

int failure(const std::string& path, const std::string& what) {
  std::fprintf(stderr, "tombi: %s: %s\n", path.c_str(), what.c_str());
  return 1;
}

void print(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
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
      if (!opened) print(json ? jsonOpening() : reportOpening(path));
      opened = true;
      const GameAnalysis analysis = analyseGame(recorded);
      tally.add(analysis);
      ++games;
      print(json ? jsonGame(analysis, games) : reportGame(analysis, games));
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
    if (!opened) print(json ? jsonOpening() : reportOpening(path));
    print(json ? jsonClosing(tally, reader) : reportClosing(tally, reader));
  }
  if (readError != 0) {
    return failure(path, "az olvasás félbeszakadt: " + reason(readError) +
                             "; a fenti értékelés csak a fájl elejéről szól");
  }
  return 0;
}

}  // namespace tombi
