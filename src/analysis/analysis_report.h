// The analysis as the user reads it: the report in Hungarian (UTF-8 text) or the same as one
// JSON document. Both come in pieces, so that a file of any length is reported game by
// game: the opening, one piece per game, and the closing with the file's tally and its
// skipped lines. Names reach the output as UTF-8 of their code page 437 glyphs, so no byte
// of a name becomes a control character.
#pragma once

#include <string>
#include <string_view>

#include "analysis/game_analysis.h"
#include "analysis/history_reader.h"

namespace tombi {

std::string reportOpening(std::string_view fileName);
// `number` counts the games of the file from 1.
std::string reportGame(const GameAnalysis& analysed, int number);
std::string reportClosing(const FileTally& tally, const HistoryReader& reader);

std::string jsonOpening();
// `number` counts the games of the file from 1.
std::string jsonGame(const GameAnalysis& analysed, int number);
std::string jsonClosing(const FileTally& tally, const HistoryReader& reader);

}  // namespace tombi
