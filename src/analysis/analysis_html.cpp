/*
 * Games come in one at a time through add(), which files each player's numbers under the name and
 * keeps the ten best totals; page() then turns them into HTML without changing anything. The small
 * functions between them build the parts: escaped text, coordinates, a value axis, and the line
 * and bar charts as SVG strings. page() takes its counts from a FileTally and its curves from the
 * report, matching the two by player name, so both must have been given the same games.
 * historyPage() runs the whole path for a file held in memory.
 */
#include "analysis/analysis_html.h"

#include <algorithm>
#include <cmath>

#include "text/cp437.h"
#include "text/decimal_number.h"

namespace tombi {

// Keeps fewer than 2 * most_ points, all of the same width, however many values arrive. With most_
// at 200, value 400 fills the 400th point; they are merged into 200 points of two games, and the
// next merge comes at game 800.
void ThinnedSeries::add(double value) {
  ++count_;
  sum_ += value;
  partialSum_ += value;
  // A group still being filled gives no point yet: with a width of 2, game 401 is in count_ and
  // sum_ but shows on a chart only after game 402.
  if (++inPartial_ < width_) return;
  points_.push_back(
      {partialSum_ / static_cast<double>(width_), sum_ / static_cast<double>(count_), count_});
  inPartial_ = 0;
  partialSum_ = 0;
  // This is reached only just after a point was completed, so the partial group is empty and the
  // width can change without splitting it.
  if (points_.size() < 2 * most_) return;
  // Twice as many points as a chart shows: each pair becomes one point of twice the width.
  for (std::size_t i = 0; i < most_; ++i) {
    const Point& first = points_[2 * i];
    const Point& second = points_[2 * i + 1];
    // Both halves stand for the same number of games, so their plain average is the exact mean.
    // The running mean and the last game come from the second, where the merged point ends.
    // Writing in place is sound because i never passes 2 * i, so no unread point is overwritten.
    points_[i] = {(first.value + second.value) / 2, second.runningMean, second.lastGame};
  }
  points_.resize(most_);
  width_ *= 2;
}

namespace {

// A name, a date or a label as the page's text: UTF-8 of its code page 437 glyphs (none of
// them a control character), with the characters that could open markup escaped.
std::string htmlText(std::string_view cp437) {
  // Takes code page 437, so UTF-8 text must be converted before it comes here. Going byte by byte
  // after the conversion is enough: the bytes of a longer UTF-8 character are all 0x80 or above
  // and match none of the cases. Both kinds of quote are escaped, so the result also fits inside
  // an attribute.
  std::string out;
  for (const char c : cp437ToUtf8(cp437)) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// For figures in the page's text; SVG coordinates go through at(), since SVG takes a comma as a
// separator between numbers.
std::string number(double value, int decimals) {
  return hungarianDecimal(value, decimals);
}

// A coordinate in the charts' own units, with one decimal and a decimal point.
std::string at(double value) {
  // Rounds to tenths first and then splits whole numbers, so a carry comes out right: 12.96
  // becomes 130 tenths and prints as 13.0.
  const long tenths = std::lround(value * 10);
  return std::to_string(tenths / 10) + "." + std::to_string(std::labs(tenths % 10));
}

// Rows count from 1 here, as in rowTable. The spaces around a label are dropped.
std::string rowLabel(int row) {
  std::string_view label = rowTable[row].label;
  while (!label.empty() && label.front() == ' ') label.remove_prefix(1);
  while (!label.empty() && label.back() == ' ') label.remove_suffix(1);
  return htmlText(label);
}

// The charts' frame: `width` by `height` units, the plot inside the margins.
constexpr double chartWidth = 420, chartHeight = 180;
// The left margin holds the axis values, which end 6 units before the plot, and the bottom one the
// game numbers. The plot is left with 378 by 142 units.
constexpr double left = 34, right = 8, top = 12, bottom = 26;

// The value axis: a round step (1, 2 or 5 times a power of ten) and the fewest steps of it,
// at most five, from a multiple of it at or below `least` to one at or above `most`.
struct Axis {
  double step = 1;
  double low = 0;
  int steps = 1;
};

// Steps are tried in rising order, so the first that fits is the smallest. For finite bounds the
// search ends: once the step exceeds the size of both, two steps cover them.
Axis axisFor(double least, double most) {
  for (double power = 1;; power *= 10) {
    for (const double step : {power, 2 * power, 5 * power}) {
      // The 1e-9 absorbs rounding noise, so a bound that lies on a multiple of the step does not
      // cost an extra step.
      const double low = std::floor(least / step + 1e-9) * step;
      const int steps = std::max(1, static_cast<int>(std::ceil((most - low) / step - 1e-9)));
      // From 0 to 343, a step of 50 would need 7 steps, so 100 is taken with 4 and the axis ends
      // at 400. From -12 to 30 the step is 10, the low end -20 and the steps 5.
      if (steps <= 5) return {step, low, steps};
    }
  }
}

// Series over the games, one polyline each, with the value axis round below and above them.
struct Line {
  std::vector<std::pair<long, double>> points;  // game, value
  std::string kind;                             // the CSS class: its colour and dash
};

// `games` is the length of the series, and the points' game numbers must lie within 1 to `games`
// to stay inside the plot. The label and the lines' kinds are put into attributes as they are, so
// they must be fixed texts that need no escaping.
std::string lineChart(std::string_view label, const std::vector<Line>& lines, long games,
                      double least, double most) {
  // Zero is taken in at the low end, and the top is at least one above `least`, so the range that
  // y() divides by cannot be zero even when every value is 0.
  const Axis axis = axisFor(std::min(least, 0.0), std::max(most, least + 1.0));
  const double range = axis.step * axis.steps;
  const double plotWidth = chartWidth - left - right, plotHeight = chartHeight - top - bottom;
  const auto x = [&](long game) {
    // One game would make the divisor zero, so it is placed in the middle. With three games the
    // positions are 34, 223 and 412.
    return left + (games <= 1 ? plotWidth / 2
                              : plotWidth * static_cast<double>(game - 1) /
                                    static_cast<double>(games - 1));
  };
  // SVG's y grows downwards, hence the 1 minus: the axis's low end lands at 154 and its top at 12.
  const auto y = [&](double value) { return top + plotHeight * (1 - (value - axis.low) / range); };

  std::string svg = "<svg viewBox=\"0 0 " + at(chartWidth) + " " + at(chartHeight) +
                    "\" role=\"img\" aria-label=\"" + std::string(label) + "\">";
  for (int tick = 0; tick <= axis.steps; ++tick) {
    const double value = axis.low + axis.step * tick;
    svg += "<line class=\"grid\" x1=\"" + at(left) + "\" x2=\"" + at(chartWidth - right) +
           "\" y1=\"" + at(y(value)) + "\" y2=\"" + at(y(value)) + "\"/>";
    svg += "<text class=\"axis\" x=\"" + at(left - 6) + "\" y=\"" + at(y(value) + 4) +
           "\" text-anchor=\"end\">" + number(value, 0) + "</text>";
  }
  svg += "<text class=\"axis\" x=\"" + at(left) + "\" y=\"" + at(chartHeight - 8) +
         "\">1.</text><text class=\"axis\" x=\"" + at(chartWidth - right) + "\" y=\"" +
         at(chartHeight - 8) + "\" text-anchor=\"end\">" + std::to_string(games) + ". játék</text>";
  for (const Line& line : lines) {
    std::string points;
    for (const auto& [game, value] : line.points) {
      if (!points.empty()) points += ' ';
      points += at(x(game)) + "," + at(y(value));
    }
    if (line.points.size() == 1) {  // a single game: a dot rather than a line of no length
      svg += "<circle class=\"" + line.kind + "\" cx=\"" + at(x(line.points[0].first)) +
             "\" cy=\"" + at(y(line.points[0].second)) + "\" r=\"4\"/>";
    } else {
      svg += "<polyline class=\"" + line.kind + "\" points=\"" + points + "\"/>";
    }
  }
  return svg + "</svg>";
}

// Each value is paired with the last game of its point, so the value curve and the running mean of
// one series share the same x positions.
std::vector<std::pair<long, double>> valuesOf(const ThinnedSeries& series, bool runningMean) {
  std::vector<std::pair<long, double>> points;
  for (const ThinnedSeries::Point& point : series.points()) {
    points.emplace_back(point.lastGame, runningMean ? point.runningMean : point.value);
  }
  return points;
}

// Looks at the thinned points, which are what gets drawn, not at single games. Starting from 0
// keeps zero within the range and gives 0 for an empty series; lowest() does the same downwards.
double highest(const ThinnedSeries& series) {
  double most = 0;
  for (const ThinnedSeries::Point& point : series.points()) most = std::max(most, point.value);
  return most;
}

double lowest(const ThinnedSeries& series) {
  double least = 0;
  for (const ThinnedSeries::Point& point : series.points()) least = std::min(least, point.value);
  return least;
}

// Each row's mean points beside the best play's, as pairs of bars.
std::string rowChart(const RowMeans& mine, const RowMeans& best) {
  constexpr double barHeight = 8, rowHeight = 21, labelWidth = 78, valueRoom = 34;
  const double height = top + rowHeight * scoreRows;
  // Leaves 300 units for the longest bar, with room after it for its number.
  const double barWidth = chartWidth - labelWidth - valueRoom - right;
  std::string svg = "<svg viewBox=\"0 0 " + at(chartWidth) + " " + at(height) +
                    "\" role=\"img\" aria-label=\"Soronkénti átlag a legjobb géphez mérve\">";
  for (int row = 1; row <= scoreRows; ++row) {
    const double most = rowTable[row].maximum;
    const double rowTop = top / 2 + rowHeight * (row - 1);
    svg += "<text class=\"label\" x=\"" + at(labelWidth - 8) + "\" y=\"" + at(rowTop + 14) +
           "\" text-anchor=\"end\">" + rowLabel(row) + "</text>";
    const double values[] = {mine[row - 1], best[row - 1]};
    const char* const kinds[] = {"mine", "best"};
    for (int bar = 0; bar < 2; ++bar) {
      const double barTop = rowTop + 2 + bar * (barHeight + 1);
      // Each row has its own scale, its maximum being the full width: a mean of 6 where the
      // maximum is 30 gets 60 of the 300 units. Bars therefore compare within a row, not between
      // rows. The clamp holds a mean outside that range within the bar's space, while the printed
      // number stays as it is.
      const double length = barWidth * std::clamp(values[bar] / most, 0.0, 1.0);
      svg += "<rect class=\"" + std::string(kinds[bar]) + "\" x=\"" + at(labelWidth) + "\" y=\"" +
             at(barTop) + "\" width=\"" + at(length) + "\" height=\"" + at(barHeight) + "\"/>";
      svg += "<text class=\"value\" x=\"" + at(labelWidth + length + 4) + "\" y=\"" +
             at(barTop + barHeight - 1) + "\">" + number(values[bar], 1) + "</text>";
    }
  }
  return svg + "</svg>";
}

// The class names here must match those written by the chart functions and page(). Circles need
// their own fill because the lines' colours are set as strokes. The `!important` on .k-mean is
// needed since `.key span` is the more specific selector and would keep its height.
constexpr std::string_view style = R"(
.report{color-scheme:light;--ink:#1a1a2e;--blue:#0000aa;--cyan:#00aaaa;--grey:#8a8a8a;margin:0 auto;padding:1rem;max-width:46rem;overflow-wrap:anywhere;font:16px/1.45 system-ui,sans-serif;color:var(--ink);background:#fafaf5}
h1{color:var(--blue);font-size:1.6rem;margin:.2rem 0}h2{color:var(--blue);font-size:1.25rem;margin:2rem 0 .3rem;border-bottom:2px solid var(--cyan)}
h3{font-size:1rem;margin:1rem 0 .2rem}p{margin:.3rem 0}
table{border-collapse:collapse;width:100%;font-variant-numeric:tabular-nums}th,td{padding:.25rem .5rem;text-align:left;border-bottom:1px solid #ddd}
td.n,th.n{text-align:right}
svg{display:block;width:100%;max-width:36rem;height:auto;margin:.2rem 0}
.grid{stroke:#ddd;stroke-width:1}.axis,.label,.value{font:12px system-ui,sans-serif;fill:#444}
polyline{fill:none;stroke-width:2;stroke-linejoin:round}
.total{stroke:var(--blue)}circle.total{fill:var(--blue)}.mean{stroke:#c05000;stroke-dasharray:6 4}circle.mean{fill:#c05000}
.cost{stroke:#aa0000}circle.cost{fill:#aa0000}.luck{stroke:#007a00}circle.luck{fill:#007a00}
rect.mine{fill:var(--blue)}rect.best{fill:var(--grey)}
.key{font-size:.9rem;color:#444}.key span{display:inline-block;width:1.6em;height:.5em;margin:0 .3em 0 .8em;vertical-align:middle}
.k-total{background:var(--blue)}.k-mean{border-top:3px dashed #c05000;height:0!important}.k-cost{background:#aa0000}.k-luck{background:#007a00}.k-best{background:var(--grey)}
)";

}  // namespace

// Both arguments must describe the same game, since a player's index in the analysis is compared
// with the player number of the recorded turns. Games under the same name gather in one series.
void HtmlReport::add(const RecordedGame& recorded, const GameAnalysis& analysed) {
  for (std::size_t index = 0; index < analysed.players.size(); ++index) {
    const PlayerAnalysis& player = analysed.players[index];
    NameSeries& series = names_[player.name];
    series.costs.add(player.cost);
    series.lucks.add(player.luck);
    // An unfinished game counts for cost and luck only. Its partial total would pull down the
    // averages, and totals.count() must remain the number of finished games, by which the row sums
    // are later divided.
    if (!analysed.finished) continue;
    series.totals.add(player.total);
    for (const RecordedTurn& turn : recorded.turns) {
      if (turn.player == static_cast<int>(index) && turn.written && turn.row >= 1 &&
          turn.row <= scoreRows) {
        series.rowSums[static_cast<std::size_t>(turn.row - 1)] += turn.points;
      }
    }
    const Record record{player.total, player.name, analysed.date, analysed.line};
    // Finds the first record with a smaller total, so an equal one goes after those already there:
    // 280 added to 300, 280, 250 becomes the third, and the earlier game keeps its place.
    const auto place =
        std::upper_bound(records_.begin(), records_.end(), record,
                         [](const Record& a, const Record& b) { return a.total > b.total; });
    // Once the list is full, a total that would come eleventh is not inserted; one that gets in
    // pushes the last out.
    if (static_cast<std::size_t>(place - records_.begin()) < recordCount) {
      records_.insert(place, record);
      if (records_.size() > recordCount) records_.pop_back();
    }
  }
}

std::string HtmlReport::page(std::string_view fileName, const FileTally& tally,
                             const HistoryReader& reader) const {
  // The name arrives in UTF-8 while htmlText() reads code page 437, hence the conversion first.
  const std::string file = htmlText(utf8ToCp437(fileName));
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"hu\"><head><meta charset=\"utf-8\">"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
      "<title>Tombi – " +
      file + "</title><style>" + std::string(style) +
      "</style></head><body class=\"report\">\n<h1>A lista képe</h1>\n<p>" + file + ": " +
      std::to_string(tally.games()) + " játék, " + std::to_string(tally.names().size()) +
      " játékos";
  if (reader.skippedCount() > 0) {
    html += "; " + std::to_string(reader.skippedCount()) + " sort nem tudtam elolvasni";
  }
  html +=
      ".</p>\n<p class=\"key\">A pontveszteség egy döntés ára: a legjobb választás és a "
      "megtett lépés utáni várható végösszeg különbsége, szabályos kockákkal.</p>\n";

  html += "<h2>A legjobb eredmények</h2>\n";
  if (records_.empty()) {
    html += "<p>Még nincs végigjátszott játék.</p>\n";
  } else {
    html +=
        "<table><tr><th class=\"n\">#</th><th>játékos</th><th class=\"n\">pont</th>"
        "<th>dátum</th></tr>";
    for (std::size_t i = 0; i < records_.size(); ++i) {
      html += "<tr><td class=\"n\">" + std::to_string(i + 1) + ".</td><td>" +
              htmlText(records_[i].name) + "</td><td class=\"n\">" +
              std::to_string(records_[i].total) + "</td><td>" + htmlText(records_[i].date) +
              "</td></tr>";
    }
    html += "</table>\n";
  }

  // The names with the most games first.
  std::vector<const std::pair<const std::string, NameTally>*> order;
  for (const auto& entry : tally.names()) order.push_back(&entry);
  // The sort is stable, so names with equally many games stay in the tally's order.
  std::stable_sort(order.begin(), order.end(),
                   [](const auto* a, const auto* b) { return a->second.games > b->second.games; });
  const RowMeans& best = bestPlayRowMeans();
  for (const auto* entry : order) {
    const auto& [name, counts] = *entry;
    const auto found = names_.find(name);
    if (found == names_.end()) continue;
    const NameSeries& series = found->second;
    html += "<section><h2>" + htmlText(name) + "</h2>\n<p>" + std::to_string(counts.games) +
            " játék, ebből " + std::to_string(counts.finished) + " végigjátszott; " +
            std::to_string(counts.wins) + " győzelem";
    // Without a finished game there is no average or best total to show, and the division would be
    // by zero.
    if (counts.finished > 0) {
      html += "; átlag " + number(static_cast<double>(counts.finishedTotal) / counts.finished, 1) +
              ", legjobb " + std::to_string(counts.best);
    }
    html +=
        "; várható pontveszteség játékonként " + number(counts.cost / counts.games, 2) + ".</p>\n";

    if (series.totals.count() > 0) {
      // The highest total is enough for the mean's curve too: at each point the running mean is
      // the average of the equally wide points so far, so it cannot rise above the highest of
      // them.
      const double most = highest(series.totals);
      html +=
          "<h3>Végösszeg játékról játékra</h3>\n<p class=\"key\"><span class=\"k-total\">"
          "</span>végösszeg<span class=\"k-mean\"></span>az addigi átlag</p>" +
          lineChart(
              "Végösszeg játékról játékra",
              {{valuesOf(series.totals, false), "total"}, {valuesOf(series.totals, true), "mean"}},
              series.totals.count(), 0, most) +
          "\n";
    }
    // Drawn even when no game was finished. Costs and lucks are added together in add(), so one
    // count serves as the x axis of both; luck can be negative, so the axis starts from its lowest
    // point.
    html +=
        "<h3>Szerencse és pontveszteség játékonként</h3>\n<p class=\"key\"><span "
        "class=\"k-luck\"></span>szerencse: amennyivel a kockák a várható fölött vagy alatt "
        "adtak<span class=\"k-cost\"></span>pontveszteség: a döntések ára</p>" +
        lineChart(
            "Szerencse és pontveszteség játékonként",
            {{valuesOf(series.lucks, false), "luck"}, {valuesOf(series.costs, false), "cost"}},
            series.costs.count(), lowest(series.lucks),
            std::max(highest(series.costs), highest(series.lucks))) +
        "\n";
    if (series.totals.count() > 0) {
      RowMeans mine{};
      for (std::size_t row = 0; row < mine.size(); ++row) {
        mine[row] = series.rowSums[row] / static_cast<double>(series.totals.count());
      }
      // The legend borrows the totals' colour key, which has the same blue as the player's bars.
      html += "<h3>Hová mennek a pontok</h3>\n<p class=\"key\"><span class=\"k-total\"></span>" +
              htmlText(name) + " átlaga soronként<span class=\"k-best\"></span>a legjobb gépé</p>" +
              rowChart(mine, best) + "\n";
    }
    html += "</section>\n";
  }
  return html + "</body></html>\n";
}

// Every game taken from the reader goes to both the tally and the report, as page() needs. The
// result depends on games alone: bytes that give only skipped lines also return an empty string.
std::string historyPage(std::string_view bytes, std::string_view fileName) {
  HistoryReader reader;
  reader.feed(bytes);
  reader.finish();
  FileTally tally;
  HtmlReport report;
  RecordedGame recorded;
  while (reader.takeGame(recorded)) {
    const GameAnalysis analysed = analyseGame(recorded);
    tally.add(analysed);
    report.add(recorded, analysed);
  }
  return tally.games() == 0 ? std::string() : report.page(fileName, tally, reader);
}

}  // namespace tombi
