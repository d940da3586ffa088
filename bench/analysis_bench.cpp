// What the analysis of the history file costs: a file of 10 000 two-player games, played by
// the computers of all three levels and written line by line as the game writes them, read
// and analysed in pieces of 1 MB as `tombi --analyse` does, with the JSON report built.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>

#include "analysis/analysis_report.h"
#include "analysis/game_analysis.h"
#include "analysis/history_reader.h"
#include "rules/scoring.h"
#include "rules/strategy.h"
#include "rules/weaker_play.h"
#include "text/cp437.h"

namespace tombi {
namespace {

constexpr std::string_view roundNames[] = {
    "Elsô"_cp,    "Második"_cp, "Harmadik"_cp,  "Negyedik"_cp,   "Ötödik"_cp,
    "Hatodik"_cp, "Hetedik"_cp, "Nyolcadik"_cp, "Kilencedik"_cp, "Utolsó"_cp};
constexpr std::string_view countWords[] = {"egy"_cp, "két"_cp, "három"_cp, "négy"_cp, "öt"_cp};

void line(std::string& out, std::string_view text) {
  out.append(text);
  out += "\r\n";
}

std::string entryPhrase(int row, int points) {
  const std::string accusative(rowTable[row].accusative);
  if (points == 0) return (row == 1 || row == 5 ? "feladja az " : "feladja a ") + accusative;
  if (row <= 6) {
    return std::string("beír "_cp) + std::string(countWords[points / row - 1]) + " " + accusative;
  }
  return accusative + std::string(" ír be"_cp);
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
  line(out, std::string("Játékosok: "_cp) + names[0] + ", " + names[1]);
  line(out, "");
  for (int round = 0; round < roundCount; ++round) {
    line(out, std::string(roundNames[round]) + std::string(" kör..."_cp));
    for (int p = 0; p < 2; ++p) {
      std::string turn = names[p] + std::string(" következik (szabad:"_cp);
      for (int row = 1; row <= scoreRows; ++row) {
        if ((free[p] & (1U << (row - 1))) == 0) continue;
        const std::string_view label = rowTable[row].shortLabel;
        turn += ' ';
        turn += row <= 6 ? label.substr(1) : label;
      }
      line(out, turn + ")");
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
          line(out, std::string("─ "_cp) + entryPhrase(choice.row, points) + " (" +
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
  line(out, "Ponttáblázat:"_cp);
  line(out, "   Bodza   Mazsola");
  for (int round = 1; round <= roundCount; ++round)
    line(out, std::string(round < 10 ? " " : "") + std::to_string(round) + ".  10      10");
  line(out, "");
  line(out, "");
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
  for (auto _ : state) {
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
      reader.feed(std::string_view(file).substr(at, piece));
      drain();
    }
    reader.finish();
    drain();
    bytes += jsonClosing(tally, reader).size();
    benchmark::DoNotOptimize(bytes);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["seconds"] = seconds;
    state.counters["games"] = read;
    state.counters["skipped"] = static_cast<double>(reader.skippedCount());
  }
  state.counters["megabytes"] = static_cast<double>(file.size()) / 1e6;
}
BENCHMARK(BM_analyseHistory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace tombi
