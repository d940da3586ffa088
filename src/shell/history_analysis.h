// `tombi --analyse`: the history file read from the disk, analysed game by game and
// reported on standard output, without the game ever starting.
#pragma once

#include <string>

namespace tombi {

enum class ReportForm { text, json, html };

// Reads `path` (only reads: it is never written, locked or changed), prints the report (or
// the JSON document, game by game too, or the page, whole at the end) on standard output, and
// answers the exit status: 0 when the file was read to its end and held at least one game with
// a player; 1, with a message in Hungarian on standard error, when it could not be opened or
// read, is no regular file, or holds no game whose players could be read (then nothing is
// reported). A read that fails half way still reports what was read first.
int analyseHistoryFile(const std::string& path, ReportForm form);

}  // namespace tombi
