// The command line of tombi: what its options ask for, read without touching the system, and
// the short usage that --help prints.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tombi {

// The program's name and version, as --version prints it and the title screen's credit line
// shows it.
inline constexpr std::string_view programVersion = "Tombi 1.0";

enum class CommandAction { play, printHelp, printVersion, analyse, usageError };

struct CommandLine {
  CommandAction action = CommandAction::play;
  bool mouse = true;
  bool colour = true;
  // Where the history goes while its switch is on.
  std::string historyPath;
  // --analyse [FILE] (or --analyze): the history file to analyse, the history path when no
  // FILE is named; --json asks for the analysis as JSON, --html for it as a page.
  std::string analysisPath;
  bool json = false;
  bool html = false;
  // For a usage error, what was wrong: one Hungarian sentence in UTF-8, every byte of the
  // user's own text in it printable.
  std::string error;
};

// `arguments` are the words after the program's name; `noColour` is the NO_COLOR environment
// variable (nullptr when unset), whose any non-empty value switches the colours off.
// -h/--help and -V/--version ask to print and end; a word that is no option, an unknown
// option or a missing file name is a usage error wherever it stands, so that a mistyped
// command line never starts the game. With --analyse one word may name the file to analyse;
// --json or --html without --analyse, or the two together, is a usage error.
CommandLine parseCommandLine(std::span<const std::string_view> arguments, const char* noColour);

// The usage in Hungarian (UTF-8), ending in a newline.
std::string usageText();

}  // namespace tombi
