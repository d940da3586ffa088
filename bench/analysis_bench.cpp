// What the analysis of the history file costs: a file of 10 000 two-player games, played by
// the computers of all three levels and written line by line as the game writes them, read
// and analysed in pieces of 1 MB as `tombi --analyse` does, with the JSON report built; and
// the files crafted to make a reader slow or large (a million turn lines in one round, 9 000
// names on a players line, half a million turns in one game).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/analysis_report.h"
#include "analysis/game_analysis.h"
#include "analysis/history_reader.h"
#include "history/history_words.h"
#include "rules/scoring.h"
#include "rules/strategy.h"
#include "rules/weaker_play.h"
#include "text/cp437.h"

namespace tombi {
namespace {

void line(std::string& out, std::string_view text) {
  out.append(text);
  out += "\r\n";
}

std::string turnLine(const std::string& name, unsigned free) {
  std::string turn = name + std::string(turnMiddle);
  for (int row = 1; row <= scoreRows; ++row) {
    if ((free & (1U << (row - 1))) != 0) turn += " " + std::string(freeRowLabel(row));
  }
  return turn + ")";
}

// One game of two players of the given levels, appended to `out`.
void writeGame(std::string& out, std::mt19937& dice, std::mt19937& choices, ComputerLevel first,
               ComputerLevel second) {
  std::uniform_int_distribution<int> face(1, 6);
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  const std::string names[] = {"Bodza", "Mazsola"};
  const ComputerLevel levels[] = {first, second};
  unsigned free[] = {allRowsEmpty, allRowsEmpty};
  int totals[] = {0, 0};
  line(out, "2024. 03. 05. 21:40");
  line(out, std::string(playersPrefix) + names[0] + ", " + names[1]);
  line(out, "");
  for (int round = 1; round <= roundCount; ++round) {
    line(out, std::string(roundNames[round]) + std::string(roundSuffix));
    for (int p = 0; p < 2; ++p) {
      line(out, turnLine(names[p], free[p]));
      DiceValues values;
      Array1<bool, diceCount> held{};
      for (int rollsLeft = 2;; --rollsLeft) {
        std::string rolled;
        for (int slot = 1; slot <= diceCount; ++slot) {
          if (!held[slot]) values[slot] = static_cast<std::int16_t>(face(dice));
          const std::string digit(1, static_cast<char>('0' + values[slot]));
          rolled += held[slot] ? "[" + digit + "] " : digit + " ";
        }
        line(out, rolled);
        const TurnChoice choice =
            weakerChoice(values, rollsLeft, free[p], levels[p], uniform(choices));
        if (choice.write) {
          const int points = rowScore(choice.row, values);
          totals[p] += points;
          free[p] &= ~(1U << (choice.row - 1));
          line(out, std::string(entryMark) + entryPhrase(choice.row, points) + " (" +
                        std::to_string(totals[p]) + " pont)");
          break;
        }
        held = choice.hold;
      }
      line(out, "1. Bodza, 2. Mazsola ");
      line(out, "");
    }
  }
  line(out, "");
  line(out, tableHeading);
  line(out, "   Bodza   Mazsola");
  for (int round = 1; round <= roundCount; ++round)
    line(out, std::string(round < 10 ? " " : "") + std::to_string(round) + ".  10      10");
  line(out, "");
  line(out, "");
}

// The file read in pieces of 1 MB and analysed as `tombi --analyse` does, with the JSON
// document built: its time, games and skipped lines as the benchmark's counters.
void analyseInPieces(std::string_view file, benchmark::State& state) {
  const auto start = std::chrono::steady_clock::now();
  HistoryReader reader;
  FileTally tally;
  RecordedGame recorded;
  std::size_t bytes = 0;
  int read = 0;
  constexpr std::size_t piece = 1 << 20;
  const auto drain = [&] {
    while (reader.takeGame(recorded)) {
      const GameAnalysis analysis = analyseGame(recorded);
      tally.add(analysis);
      bytes += jsonGame(analysis, ++read).size();
    }
  };
  for (std::size_t at = 0; at < file.size(); at += piece) {
    reader.feed(file.substr(at, piece));
    drain();
  }
  reader.finish();
  drain();
  bytes += jsonClosing(tally, reader).size();
  benchmark::DoNotOptimize(bytes);
  state.counters["seconds"] =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  state.counters["games"] = read;
  state.counters["skipped"] = static_cast<double>(reader.skippedCount());
}

void BM_analyseHistory(benchmark::State& state) {
  constexpr int games = 10000;
  prepareStrategy();
  std::string file;
  std::mt19937 dice(2024);
  std::mt19937 choices(11);
  for (int g = 0; g < games; ++g) {
    writeGame(file, dice, choices, static_cast<ComputerLevel>(g % 3),
              static_cast<ComputerLevel>((g + 1) % 3));
  }
  if (const char* keep = std::getenv("TOMBI_BENCH_HISTORY")) {
    if (std::FILE* out = std::fopen(keep, "wb")) {
      std::fwrite(file.data(), 1, file.size(), out);
      std::fclose(out);
    }
  }
  for (auto _ : state) analyseInPieces(file, state);
  state.counters["megabytes"] = static_cast<double>(file.size()) / 1e6;
}
BENCHMARK(BM_analyseHistory)->Iterations(1)->Unit(benchmark::kSecond);

// The files crafted against the reader, by name.
struct Crafted {
  const char* name;
  std::string bytes;
};

std::vector<Crafted> craftedFiles() {
  const std::string header = "2024. 03. 05. 21:40\r\n" + std::string(playersPrefix);
  const std::string bodza = turnLine("Bodza", allRowsEmpty) + "\r\n";
  std::vector<Crafted> files;

  // A million turn lines of the first round.
  std::string turns = header + "Bodza, Mazsola\r\n\r\n" + std::string(roundNames[1]) +
                      std::string(roundSuffix) + "\r\n";
  for (int i = 0; i < 1000000; ++i) turns += bodza;
  files.push_back({"round_one_turns", std::move(turns)});

  // A hundred games of 9 000 players each, the first of them playing a turn.
  std::string names;
  for (int i = 1; i <= 9000; ++i) names += (i > 1 ? ", n" : "n") + std::to_string(i);
  std::string crowds;
  for (int game = 0; game < 100; ++game) {
    crowds += header + names + "\r\n\r\n" + std::string(roundNames[1]) + std::string(roundSuffix) +
              "\r\n" + turnLine("n1", allRowsEmpty) + "\r\n6 6 6 6 6 \r\n" +
              std::string(entryMark) + entryPhrase(10, 50) + " (50 pont)\r\n\r\n\r\n";
  }
  files.push_back({"nine_thousand_names", std::move(crowds)});

  // Ten rounds of 50 000 turns each in one game of two.
  std::string long_game = header + "Bodza, Mazsola\r\n\r\n";
  const std::string turn = bodza + "1 2 3 4 5 \r\n" + std::string(entryMark) + entryPhrase(8, 30) +
                           " (30 pont)\r\n1. Bodza, 2. Mazsola \r\n\r\n";
  for (int round = 1; round <= roundCount; ++round) {
    long_game += std::string(roundNames[round]) + std::string(roundSuffix) + "\r\n";
    for (int i = 0; i < 50000; ++i) long_game += turn;
  }
  files.push_back({"half_a_million_turns", std::move(long_game)});
  return files;
}

// Each crafted file read and analysed with the JSON built, as BM_analyseHistory does; with
// TOMBI_BENCH_CRAFTED set to a folder, the files are written there for `tombi --analyse`.
void BM_analyseCrafted(benchmark::State& state) {
  prepareStrategy();
  static const std::vector<Crafted> files = [] {
    std::vector<Crafted> made = craftedFiles();
    if (const char* folder = std::getenv("TOMBI_BENCH_CRAFTED")) {
      for (const Crafted& file : made) {
        if (std::FILE* out =
                std::fopen((std::string(folder) + "/" + file.name + ".hst").c_str(), "wb")) {
          std::fwrite(file.bytes.data(), 1, file.bytes.size(), out);
          std::fclose(out);
        }
      }
    }
    return made;
  }();
  const Crafted& file = files[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(file.name);
  for (auto _ : state) analyseInPieces(file.bytes, state);
  state.counters["megabytes"] = static_cast<double>(file.bytes.size()) / 1e6;
}
BENCHMARK(BM_analyseCrafted)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace tombi
