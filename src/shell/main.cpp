// The entry point of tombi: reads the command line, takes the terminal over and runs the game.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "history/history_log.h"
#include "platform/platform.h"
#include "shell/command_line.h"
#include "shell/history_analysis.h"
#include "shell/main_loop.h"
#include "text/system_error.h"

namespace {

// Started with a standard descriptor closed (`2>&-`), the next file the program opens would
// take its number: the history file would become standard error, and every message meant for
// the user would land in the record. /dev/null holds the number instead.
void openMissingStandardDescriptors() {
  for (int descriptor = 0; descriptor <= 2; ++descriptor) {
    if (fcntl(descriptor, F_GETFD) == -1 && errno == EBADF) {
      // The lower numbers are open by now, so this one is the lowest free.
      if (open("/dev/null", O_RDWR) == -1) return;
    }
  }
}

#ifndef TOMBI_PAGE
// Ends a run that only prints: a failed write (a full disk, a closed pipe) is a failure.
int printed(std::FILE* stream, int status) {
  if (std::fflush(stream) == 0 && std::ferror(stream) == 0) return status;
  const std::string reason = tombi::systemErrorText(errno);
  std::fputs(
      tombi::platform::inLocaleCharset("tombi: a kiírás nem sikerült: " + reason + "\n").c_str(),
      stderr);
  return 1;
}

// What the command line asks for instead of a game: the usage, the version, a usage error,
// the analysis of a history file. The page's program has none of it: the page starts the
// game with no command line and has no files to read.
int printOnly(const tombi::CommandLine& commandLine) {
  switch (commandLine.action) {
    case tombi::CommandAction::printHelp:
      std::fputs(tombi::platform::inLocaleCharset(tombi::usageText()).c_str(), stdout);
      return printed(stdout, 0);
    case tombi::CommandAction::printVersion:
      std::fwrite(tombi::programVersion.data(), 1, tombi::programVersion.size(), stdout);
      std::fputc('\n', stdout);
      return printed(stdout, 0);
    case tombi::CommandAction::usageError:
      std::fputs(tombi::platform::inLocaleCharset("tombi: " + commandLine.error + "\n\n" +
                                                  tombi::usageText())
                     .c_str(),
                 stderr);
      return 2;
    case tombi::CommandAction::analyse:
      return printed(stdout,
                     tombi::analyseHistoryFile(commandLine.analysisPath,
                                               commandLine.json   ? tombi::ReportForm::json
                                               : commandLine.html ? tombi::ReportForm::html
                                                                  : tombi::ReportForm::text));
    case tombi::CommandAction::play:
      break;
  }
  return 0;
}
#endif

}  // namespace

int main(int argc, char** argv) {
  openMissingStandardDescriptors();
#ifdef TOMBI_PAGE
  (void)argc;
  (void)argv;
  tombi::CommandLine commandLine;
  commandLine.historyPath = tombi::defaultHistoryFileName;
#else
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const tombi::CommandLine commandLine =
      tombi::parseCommandLine(arguments, std::getenv("NO_COLOR"));
  if (commandLine.action != tombi::CommandAction::play) return printOnly(commandLine);
#endif
  tombi::platform::setTerminalOptions({commandLine.mouse, commandLine.colour});
  tombi::setHistoryPath(commandLine.historyPath);

  try {
    tombi::platform::openTerminal();
    tombi::runProgram();
  } catch (const std::exception& e) {
    tombi::platform::failWithMessage(std::string("tombi: ") + e.what());
  }
}
