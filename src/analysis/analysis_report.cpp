/*
 * Turns a finished analysis into text, as a Hungarian report or as one JSON document, adding only
 * means, orderings and wording. A caller joins the opening, one piece per game and the closing, in
 * that order; the JSON parses only as a whole, since its opening leaves an array open that its
 * closing ends. The pieces share no state and are built from the analysis, tally and reader passed
 * in. Names, dates and ratings come in code page 437 and leave as UTF-8 in the report, as escaped
 * ASCII in the JSON.
 */
#include "analysis/analysis_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <vector>

#include "analysis/report_lines.h"
#include "analysis/skill_rating.h"
#include "history/history_words.h"
#include "text/cp437.h"
#include "text/decimal_number.h"

namespace tombi {
namespace {

// The JSON's numbers: "152.400".
std::string fixed(double value, int decimals) {
  // JSON takes a point alone as the decimal mark, so its numbers must not go through
  // hungarianDecimal, which serves the report.
  return decimalWithPoint(value, decimals);
}

// The row's name as the object of a verb, with its article: "az egyest", "a teliházat".
std::string rowObject(int row) {
  return std::string(articleOf(row)) + " " + cp437ToUtf8(rowTable[row].accusative);
}

// Lists the faces from the highest down, so the order of the slots is lost: dice 3 6 1 6 2 give "6
// 6 3 2 1". A null `only` takes all the dice; a mask with nothing set gives an empty text.
std::string facesOf(const DiceValues& dice, const Array1<bool, diceCount>* only) {
  std::vector<int> faces;
  for (int slot = 1; slot <= diceCount; ++slot) {
    if (only == nullptr || (*only)[slot]) faces.push_back(dice[slot]);
  }
  // Sorting through the reverse iterators puts the highest face first.
  std::sort(faces.rbegin(), faces.rend());
  std::string text;
  for (const int face : faces) {
    if (!text.empty()) text += ' ';
    text += std::to_string(face);
  }
  return text;
}

int heldCount(const Array1<bool, diceCount>& hold) {
  return static_cast<int>(std::count(hold.begin(), hold.end(), true));
}

// What the player did: "beírta a kisszériát", "megtartotta ezeket: 6 6, a többit újradobta";
// a re-roll of no die is a roll thrown away.
std::string doneText(const Decision& decision) {
  // No flag says that a row was given up: it is a written row that scores nothing with these dice,
  // here and in bestText.
  if (decision.write) {
    return (rowScore(decision.row, decision.dice) > 0 ? "beírta " : "feladta ") +
           rowObject(decision.row);
  }
  // Both ends need words of their own: with no die held the list of faces would be empty, and with
  // all held there is no rest to re-roll.
  const int held = heldCount(decision.hold);
  if (held == 0) return "mind az öt kockát újradobta";
  if (held == diceCount) return "elvesztegetett egy dobást: egyik kockát sem dobta újra";
  return "megtartotta ezeket: " + facesOf(decision.dice, &decision.hold) + ", a többit újradobta";
}

// What was best, after "jobb lett volna": "beírni a kisszériát", "megtartani ezeket: 6 6, …".
std::string bestText(const Decision& decision) {
  if (decision.best.write) {
    return (rowScore(decision.best.row, decision.dice) > 0 ? "beírni " : "feladni ") +
           rowObject(decision.best.row);
  }
  // A hold of all the dice still lists them here, unlike in doneText; only the tail about the rest
  // is dropped.
  const int held = heldCount(decision.best.hold);
  if (held == 0) return "mind az öt kockát újradobni";
  return "megtartani ezeket: " + facesOf(decision.dice, &decision.best.hold) +
         (held == diceCount ? "" : ", a többit újradobni");
}

// A JSON string of pure ASCII: every glyph beyond it (and any control) as \uXXXX.
std::string jsonString(std::string_view cp437) {
  std::string out = "\"";
  for (const char byte : cp437) {
    const char32_t glyph = cp437Unicode[static_cast<unsigned char>(byte)];
    // These two are printable ASCII as well, so they must be caught before the next branch would
    // let them through without a backslash.
    if (glyph == U'"' || glyph == U'\\') {
      out += '\\';
      out += static_cast<char>(glyph);
    } else if (glyph >= 0x20 && glyph < 0x7F) {
      out += static_cast<char>(glyph);
    } else {
      // Six characters and the closing zero take seven of the eight bytes, as code page 437 has no
      // glyph beyond four hexadecimal digits.
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(glyph));
      out += escaped;
    }
  }
  return out + "\"";
}

// Appends the dice (only those of `only`, when given) as a JSON list.
void appendJsonDice(std::string& out, const DiceValues& dice, const Array1<bool, diceCount>* only) {
  out += '[';
  // The comma hangs on whether a die has been put out, not on the slot, because slot 1 may be left
  // out: dice 4 2 6 6 1 with slots 3 and 4 kept give [6,6].
  bool first = true;
  for (int slot = 1; slot <= diceCount; ++slot) {
    if (only != nullptr && !(*only)[slot]) continue;
    if (!first) out += ',';
    first = false;
    // One character per die is enough because a face is a single digit.
    out += static_cast<char>('0' + dice[slot]);
  }
  out += ']';
}

// Writes either form of a choice as an object. `row` counts only for a write, and `hold` and
// `dice` only for a re-roll, so the caller may pass the unused ones at their defaults.
void appendJsonChoice(std::string& out, bool write, int row, const DiceValues& dice,
                      const Array1<bool, diceCount>& hold) {
  if (write) {
    out += R"({"action":"write","row":)";
    out += std::to_string(row);
  } else {
    out += R"({"action":"reroll","kept":)";
    appendJsonDice(out, dice, &hold);
  }
  out += '}';
}

// The order of the tests decides when several could hold: finished goes before interrupted, and
// that before a cut. What is left is a game that simply stops, with no line to point at.
std::string statusText(const GameAnalysis& analysed) {
  if (analysed.finished) return "végigjátszott játék";
  if (analysed.interrupted) return "félbeszakított játék";
  if (analysed.cutAt != 0) {
    return "csonka játék: a folytatása nem lehet egy játék része (innen: " +
           std::to_string(analysed.cutAt) + ". sor)";
  }
  return "csonka játék (a fájlban itt véget ér)";
}

// A place says nothing about a player alone, so it appears from two players on.
std::string placeText(const GameAnalysis& analysed, const PlayerAnalysis& player) {
  if (analysed.players.size() < 2) return "";
  return ", " + std::to_string(player.place) + ". hely";
}

// Adds one line for one kind of fault, or nothing when no skipped line has it. The numbers keep
// the reader's order.
void appendSkipped(std::string& out, const HistoryReader& reader, LineFault fault,
                   std::string_view what) {
  std::string numbers;
  int shown = 0;
  for (const SkippedLine& skipped : reader.skippedLines()) {
    if (skipped.fault != fault) continue;
    // Counting goes on past the twentieth line although its number is no longer added: 25 matches
    // leave `shown` at 25, which puts the ellipsis after 20 numbers, while exactly 20 get none.
    if (shown++ >= 20) continue;
    if (!numbers.empty()) numbers += ", ";
    numbers += std::to_string(skipped.line) + ".";
  }
  if (shown == 0) return;
  out += "  " + std::string(what) + ": " + numbers + (shown > 20 ? " …" : "") + " sor\n";
}

}  // namespace

// Names the file and explains how a cost is meant. The name goes to code page 437 and back, so it
// is shown with the same set of glyphs as the players' names.
std::string reportOpening(std::string_view fileName) {
  std::string out = "A lista elemzése: " + cp437ToUtf8(utf8ToCp437(fileName)) + "\n";
  out +=
      "Egy döntés ára: a legjobb választás és a megtett lépés utáni várható végösszeg\n"
      "különbsége, pontban, szabályos kockákkal és onnan a legjobb játékkal.\n";
  // The limits are printed from the constants that mistakeSize compares with, so the legend
  // follows when they change.
  out += "Kis hiba: " + hungarianDecimal(noticedCost, 2) + "–" + hungarianDecimal(realMistake, 0) +
         " pont, valódi hiba: " + hungarianDecimal(realMistake, 0) + "–" +
         hungarianDecimal(bigMistake, 0) + " pont, nagy hiba: " + hungarianDecimal(bigMistake, 0) +
         " pont vagy több.\n";
  return fitted(out);
}

namespace {

// The player's total split into the best play's expectation, the points given away and the
// luck, so that the shown figures add up (a finished game whose every turn was replayed),
// else the luck of the rolls alone; then the rating against the computers.
std::string luckLines(const GameAnalysis& analysed, const PlayerAnalysis& player) {
  std::string out = "    ";
  // One turn left out would leave its cost and luck out of the sums, and an unfinished total has
  // no whole game to be set against; the split holds only when neither is the case.
  if (analysed.finished && player.unsoundTurns == 0) {
    // The parts are whole hundredths, so they add up exactly as printed: 24510, 1225 and -2085
    // read 245,10 - 12,25 - 20,85 = 212.
    const ShownSplit split = shownSplit(player.total, player.cost, 100);
    // The sign of the luck is printed as the operator, hence the absolute value after it.
    out += "felbontás: " + std::to_string(player.total) + " = " +
           hungarianDecimal(split.expected / 100.0, 2) + " - " +
           hungarianDecimal(split.givenAway / 100.0, 2) + (split.luck < 0 ? " - " : " + ") +
           hungarianDecimal(std::labs(split.luck) / 100.0, 2) +
           " (várható - pontveszteség + szerencse)\n";
  } else {
    // A negative figure brings its own minus, so only the plus has to be added.
    out += "szerencse: " + std::string(player.luck < 0 ? "" : "+") +
           hungarianDecimal(player.luck, 2) + "\n";
  }
  // An empty rating means there is nothing to rate, and its line is left out.
  const std::string_view rating = ratingText(givenAwayPerGame(player));
  if (!rating.empty()) out += "    értékelés: " + cp437ToUtf8(rating) + "\n";
  return out;
}

}  // namespace

// Writes the heading of the game, then for each player the total, the cost with the counts of
// mistakes, remarks where they apply, the luck and the costliest decisions.
std::string reportGame(const GameAnalysis& analysed, int number) {
  std::string out = "\n" + std::to_string(number) + ". játék (" + std::to_string(analysed.line) +
                    ". sor): " + cp437ToUtf8(analysed.date) + ", " + statusText(analysed) + "\n";
  if (analysed.players.empty()) out += "  nincs játékos\n";
  for (const PlayerAnalysis& player : analysed.players) {
    out += "  " + cp437ToUtf8(player.name) + ": " + std::to_string(player.total) + " pont" +
           placeText(analysed, player) + "\n";
    out += "    várható pontveszteség: " + hungarianDecimal(player.cost, 2) +
           "; hibás döntés: " + std::to_string(player.mistakes) + " (kicsi " +
           std::to_string(player.small) + ", valódi " + std::to_string(player.real) + ", nagy " +
           std::to_string(player.big) + ")\n";
    if (player.loadedDice) {
      out += "    cinkelt kockákkal játszott: az elemzés szabályos kockákat feltételez\n";
    }
    if (player.unsoundTurns > 0) {
      out += "    " + std::to_string(player.unsoundTurns) +
             " köre kimaradt az elemzésből: hiányzik egy dobása, vagy a sorai ellentmondanak "
             "egymásnak\n";
    }
    out += luckLines(analysed, player);
    // Pointers spare copying the decisions; they stay valid because the analysis is constant and
    // outlives this list.
    std::vector<const Decision*> costly;
    for (const Decision& decision : player.decisions) {
      // The same rounding as in the counts above applies, so a decision shown as costing 0,00 is
      // not listed as a mistake.
      if (mistakeSize(decision.cost) != MistakeSize::none) costly.push_back(&decision);
    }
    // The dearest come first, and the stable sort keeps equal costs in the order they were played.
    // Cutting the list to three has to wait for this.
    std::stable_sort(costly.begin(), costly.end(),
                     [](const Decision* a, const Decision* b) { return a->cost > b->cost; });
    if (costly.size() > 3) costly.resize(3);
    for (const Decision* decision : costly) {
      out += "    " + std::to_string(decision->round) + ". kör, " + std::to_string(decision->roll) +
             ". dobás (" + facesOf(decision->dice, nullptr) + "): " + doneText(*decision) +
             "; jobb lett volna " + bestText(*decision) + "; ára " +
             hungarianDecimal(decision->cost, 2) + " pont\n";
    }
  }
  return fitted(out);
}

// Writes two tables over the same names, in the byte order of the map's keys, and then the skipped
// lines grouped by fault. It reads the tally as it stands, so the games must have been added
// before.
std::string reportClosing(const FileTally& tally, const HistoryReader& reader) {
  constexpr std::size_t nameWidth = 20;
  std::string out = "\nÖsszesítés (" + std::to_string(tally.games()) + " játék, " +
                    std::to_string(reader.lineCount()) + " sor):\n";
  out += "  játékos              játék végigjátszott nyert  átlag legjobb veszteség/játék\n";
  for (const auto& [name, names] : tally.names()) {
    char figures[128];
    // The temporary strings behind c_str() live until the end of this statement, so they have to
    // be made inside the call. The mean total needs a finished game and is "-" without one; the
    // mean cost needs no such test, since a name enters the tally only together with a game.
    std::snprintf(
        figures, sizeof figures, " %5d %13d %5d %6s %7s %15s\n", names.games, names.finished,
        names.wins,
        names.finished > 0
            ? hungarianDecimal(static_cast<double>(names.finishedTotal) / names.finished, 1).c_str()
            : "-",
        names.finished > 0 ? std::to_string(names.best).c_str() : "-",
        hungarianDecimal(names.cost / names.games, 2).c_str());
    // A longer name has a line of its own, its figures under the others'.
    const std::string shown = cp437ToUtf8(name);
    // Width is measured in columns because an accented letter takes more than one byte in UTF-8.
    const std::size_t width = columns(shown);
    out += "  " + shown;
    if (width > nameWidth) out += "\n  ";
    // A name of 8 columns gets 12 blanks; one of 25 has just been followed by a new line and gets
    // a full 20, so the figures start in the same column either way.
    out.append(width > nameWidth ? nameWidth : nameWidth - width, ' ');
    out += figures;
  }
  out += "\nSzerencse játékonként, az utolsó tíz végigjátszott játék átlaga, értékelés:\n";
  out += "  játékos              szerencse utolsó 10  értékelés\n";
  for (const auto& [name, names] : tally.names()) {
    // Padding comes before the conversion, while one byte is still one glyph and size() is the
    // width. A longer name is not cut and pushes its figures to the right.
    std::string padded = name;
    if (padded.size() < 20) padded.resize(20, ' ');
    const double luck = names.games > 0 ? names.luck / names.games : 0;
    double lastTen = 0;
    // The sum is divided below by the number of totals held, so a name with four finished games
    // gets the mean of four, not of ten.
    for (const int total : names.lastTen) lastTen += total;
    char figures[64];
    std::snprintf(
        figures, sizeof figures, " %9s %9s  ",
        (std::string(luck < 0 ? "" : "+") + hungarianDecimal(luck, 2)).c_str(),
        names.lastTen.empty()
            ? "-"
            : hungarianDecimal(lastTen / static_cast<double>(names.lastTen.size()), 1).c_str());
    out += "  " + cp437ToUtf8(padded) + figures +
           cp437ToUtf8(ratingText(givenAwayPerGame(names.cost, names.writtenTurns))) + "\n";
  }
  // The closing always says how the reading went, so a file without skipped lines gets a sentence
  // too.
  if (reader.skippedCount() == 0) {
    out += "\nA fájl minden sorát el tudtam olvasni.\n";
  } else {
    out += "\nKihagyott vagy hibás sor: " + std::to_string(reader.skippedCount()) +
           " (az elemzés ezek nélkül készült)\n";
    // Each call picks one fault out of the same list, so the order of the calls is the order of
    // the groups.
    appendSkipped(out, reader, LineFault::unreadable, "nem olvasható");
    appendSkipped(out, reader, LineFault::impossibleEntry, "a kockák ezt a pontot nem adják");
    appendSkipped(out, reader, LineFault::contradictoryRoll, "a tartott kockák nem egyeznek");
    appendSkipped(out, reader, LineFault::beyondGame, "nem illik a játék menetébe");
  }
  return fitted(out);
}

namespace {

// The rating as a JSON string, null when there is nothing to rate.
std::string jsonRating(double perGame) {
  const std::string_view rating = ratingText(perGame);
  return rating.empty() ? "null" : jsonString(rating);
}

}  // namespace

// Opens the object and its list of games; both stay open until jsonClosing.
std::string jsonOpening() {
  return "{\"games\":[";
}

// Writes one game as an object with its players and their decisions, in full where the report
// shows just the three costliest.
std::string jsonGame(const GameAnalysis& analysed, int number) {
  // The comma goes before a game, not after it, because no piece knows whether another follows.
  // The first game must therefore be number 1.
  std::string out = number > 1 ? ",\n" : "\n";
  out += "{\"line\":" + std::to_string(analysed.line) + ",\"date\":" + jsonString(analysed.date) +
         ",\"finished\":" + (analysed.finished ? "true" : "false") +
         ",\"interrupted\":" + (analysed.interrupted ? "true" : "false") +
         ",\"cut_at\":" + (analysed.cutAt != 0 ? std::to_string(analysed.cutAt) : "null") +
         ",\"players\":[";
  for (std::size_t p = 0; p < analysed.players.size(); ++p) {
    const PlayerAnalysis& player = analysed.players[p];
    out += (p > 0 ? "," : "");
    out += "{\"name\":" + jsonString(player.name) + ",\"total\":" + std::to_string(player.total) +
           ",\"place\":" + std::to_string(player.place) +
           ",\"loaded_dice\":" + (player.loadedDice ? "true" : "false") +
           ",\"cost\":" + fixed(player.cost, 3) + ",\"luck\":" + fixed(player.luck, 3) +
           ",\"rating\":" + jsonRating(givenAwayPerGame(player)) +
           ",\"turns_left_out\":" + std::to_string(player.unsoundTurns) +
           ",\"mistakes\":{\"small\":" + std::to_string(player.small) +
           ",\"real\":" + std::to_string(player.real) + ",\"big\":" + std::to_string(player.big) +
           "},\"decisions\":[";
    // Each decision carries both choices and both expected totals, so a reader can check the cost.
    // Each number is rounded by itself, so the rounded totals may differ from the rounded cost by
    // a thousandth.
    for (std::size_t d = 0; d < player.decisions.size(); ++d) {
      const Decision& decision = player.decisions[d];
      out += d > 0 ? ",{\"round\":" : "{\"round\":";
      out += std::to_string(decision.round);
      out += ",\"roll\":";
      out += std::to_string(decision.roll);
      out += ",\"dice\":";
      appendJsonDice(out, decision.dice, nullptr);
      out += ",\"chosen\":";
      // A re-roll leaves `row` at 0 and a write leaves `hold` empty; the choice's form keeps
      // either from being shown.
      appendJsonChoice(out, decision.write, decision.row, decision.dice, decision.hold);
      out += ",\"best\":";
      appendJsonChoice(out, decision.best.write, decision.best.row, decision.dice,
                       decision.best.hold);
      out += ",\"best_total\":";
      out += fixed(decision.bestTotal, 3);
      out += ",\"chosen_total\":";
      out += fixed(decision.chosenTotal, 3);
      out += ",\"cost\":";
      out += fixed(decision.cost, 3);
      out += '}';
    }
    // Closes the decisions and the player; the return below closes the players and the game.
    out += "]}";
  }
  return out + "]}";
}

// Ends the list of games begun by jsonOpening, which is valid with no game in it as well, then
// adds the skipped lines and the tally and closes the document.
std::string jsonClosing(const FileTally& tally, const HistoryReader& reader) {
  std::string out = "\n],\"skipped_lines\":[";
  for (std::size_t i = 0; i < reader.skippedLines().size(); ++i) {
    if (i > 0) out += ',';
    out += std::to_string(reader.skippedLines()[i].line);
  }
  out += "],\"skipped_count\":" + std::to_string(reader.skippedCount()) +
         ",\"line_count\":" + std::to_string(reader.lineCount()) + ",\"names\":[";
  bool first = true;
  // Means over finished games are null where there is none, since 0 would read as a real result.
  // Those per game can divide at once, as each name has at least one game.
  for (const auto& [name, names] : tally.names()) {
    out += first ? "" : ",";
    first = false;
    out += "{\"name\":" + jsonString(name) + ",\"games\":" + std::to_string(names.games) +
           ",\"finished\":" + std::to_string(names.finished) +
           ",\"wins\":" + std::to_string(names.wins) + ",\"mean_total\":" +
           (names.finished > 0 ? fixed(static_cast<double>(names.finishedTotal) / names.finished, 3)
                               : "null") +
           ",\"best_total\":" + (names.finished > 0 ? std::to_string(names.best) : "null") +
           ",\"mean_cost\":" + fixed(names.cost / names.games, 3) +
           ",\"luck_per_game\":" + fixed(names.luck / names.games, 3) + ",\"mean_last_ten\":" +
           (names.lastTen.empty()
                ? "null"
                : fixed(std::accumulate(names.lastTen.begin(), names.lastTen.end(), 0.0) /
                            static_cast<double>(names.lastTen.size()),
                        3)) +
           ",\"rating\":" + jsonRating(givenAwayPerGame(names.cost, names.writtenTurns)) + "}";
  }
  return out + "]}\n";
}

}  // namespace tombi
