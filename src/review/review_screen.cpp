/*
 * Turns the figures worked out from one game's record into pages on an 80-column text screen and
 * lets keys move between them. showReview builds the pages once, then alternates between drawing
 * the current page and waiting for a key that changes it or ends the review. The constructor lays
 * the decisions of the players out as one flat list of lines, and both the page count and the
 * drawing of a decision page are computed from that list. Results, chart and decisions draw from
 * the stored figures alone; the records page also reads the history file once and keeps the
 * outcome, a failure included. Texts are handled as code page 437, one byte a column, which the
 * width arithmetic relies on.
 */
#include "review/review_screen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "drawing/page_turning.h"
#include "platform/platform.h"
#include "rules/scoring.h"
#include "screen/keys.h"
#include "screen/text_screen.h"
#include "text/cp437.h"
#include "text/right_aligned.h"

namespace tombi {
namespace {

// Row 1 holds the title and row 2 the column headings, so the first line of the list goes on row
// 3.
constexpr int firstLessonRow = 3;
constexpr int lessonRows = 22;  // rows 3 to 24
constexpr int nameWidth = 12;

// One colour and one letter per player: the letters tell them apart at 8 colours and
// without colours too.
constexpr std::array<Colour, playerSlots> playerColours{
    Colour::lightRed, Colour::lightGreen, Colour::yellow, Colour::lightCyan, Colour::lightMagenta,
    Colour::white,    Colour::lightBlue,  Colour::brown,  Colour::cyan,      Colour::green};

// Wraps around at the end of the table, so a player index past it reuses a colour instead of
// reading outside the array.
Colour colourOf(int player) {
  return playerColours[static_cast<std::size_t>(player) % playerColours.size()];
}
char letterOf(int player) {
  return static_cast<char>('A' + player % playerSlots);
}

// A name cut to `width` characters and padded to it.
std::string fitted(std::string_view name, int width) {
  // One byte is one character here, so the cut can't split a letter; a name shorter than the width
  // passes through whole and resize adds the blanks.
  std::string text(name.substr(0, static_cast<std::size_t>(width)));
  text.resize(static_cast<std::size_t>(width), ' ');
  return text;
}

void writeIn(Colour colour, int row, int column, std::string_view text) {
  setColor(colour, Colour::black);
  writeAt(row, column, text);
}

// The right-hand text is cut to 40 characters and placed to end in column 80: one of 10 characters
// starts in column 71.
void drawTitle(std::string_view title, std::string_view right) {
  writeIn(Colour::yellow, 1, 1, title);
  writeIn(Colour::lightGrey, 1, 81 - static_cast<int>(std::min<std::size_t>(right.size(), 40)),
          right.substr(0, 40));
}

// The player's letter and name in the player's colour.
void drawName(int player, std::string_view name, int row, int column, int width) {
  // Takes width + 2 columns in all: the letter, a blank and the fitted name. The legend and the
  // records table count on this.
  setColor(colourOf(player), Colour::black);
  moveCursor(row, column);
  writeChar(letterOf(player));
  std::string shown = " ";  // not a literal with the name added to it: g++ -O3 warns of that
  shown += fitted(name, width);
  writeText(shown);
}

// A text right-aligned in `width` columns.
std::string rightAlignedText(std::string text, int width) {
  // A text already as wide as the column is returned uncut. The check also keeps the unsigned
  // subtraction from wrapping around.
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
  return text;
}

std::string rowName(int row) {
  std::string_view label = rowTable[row].label;
  while (!label.empty() && label.front() == ' ') label.remove_prefix(1);
  while (!label.empty() && label.back() == ' ') label.remove_suffix(1);
  return std::string(label);
}

// A null `kept` lists all the dice; otherwise only the held slots are listed, so dice 3 3 5 6 6
// with the first two held give "3 3". Nothing held gives an empty text, which the callers word as
// rolling everything again.
std::string facesOf(const DiceValues& dice, const Array1<bool, diceCount>* kept) {
  std::string text;
  for (int slot = 1; slot <= diceCount; ++slot) {
    if (kept != nullptr && !(*kept)[slot]) continue;
    if (!text.empty()) text += ' ';
    text += static_cast<char>('0' + dice[slot]);
  }
  return text;
}

// Writing a row that scores 0 with these dice is worded as giving the row up, not as an entry.
std::string doneText(const Decision& decision) {
  if (decision.write) {
    return std::string(rowScore(decision.row, decision.dice) > 0 ? "beírta: "_cp : "feladta: ") +
           rowName(decision.row);
  }
  const std::string kept = facesOf(decision.dice, &decision.hold);
  return kept.empty() ? std::string("mindet újradobta"_cp) : "megtartotta: " + kept;
}

// Scores the better choice with the same dice the player had, so the two texts on a line compare
// like with like.
std::string bestText(const Decision& decision) {
  if (decision.best.write) {
    return std::string(rowScore(decision.best.row, decision.dice) > 0 ? "beírni: "_cp
                                                                      : "feladni: ") +
           rowName(decision.best.row);
  }
  const std::string kept = facesOf(decision.dice, &decision.best.hold);
  return kept.empty() ? std::string("mindet újradobni"_cp) : "megtartani: " + kept;
}

std::string_view sizeText(MistakeSize size) {
  switch (size) {
    case MistakeSize::big:
      return "nagy";
    case MistakeSize::real:
      return "valódi"_cp;
    case MistakeSize::small:
      return "kicsi";
    case MistakeSize::none:
      break;
  }
  return "";
}
Colour sizeColour(MistakeSize size) {
  return size == MistakeSize::big    ? Colour::lightRed
         : size == MistakeSize::real ? Colour::yellow
                                     : Colour::lightGrey;
}

bool endsReview(KeyCode key) {
  return key == keyEsc || key.isCharacter('?') || key == keyFunction(3);
}

}  // namespace

// The body must use figures_, not the moved-from parameter: the lines keep pointers to decisions
// inside figures_, so its lists of lessons must not change afterwards.
ReviewPages::ReviewPages(ReviewFigures figures, RecordsSource source)
    : figures_(std::move(figures)), source_(std::move(source)) {
  for (std::size_t p = 0; p < figures_.players.size(); ++p) {
    const int player = static_cast<int>(p);
    // A player's heading never stands alone at the foot of a page.
    const auto room = lessonLines_.size() % lessonRows;
    // With 21 lines laid out, one is left on the page: a blank line with player -1 fills it and
    // the heading becomes index 22, the top of the next page.
    if (room == lessonRows - 1) lessonLines_.push_back({});
    lessonLines_.push_back({player, nullptr});
    const std::vector<Decision>& lessons = figures_.players[p].lessons;
    // A second line without a decision for the same player stands for "no decision cost anything";
    // drawDecisions tells it from the heading by the line before it.
    if (lessons.empty()) lessonLines_.push_back({player, nullptr});
    for (const Decision& decision : lessons) lessonLines_.push_back({player, &decision});
  }
}

// The list is divided by the lines of a page, rounding up: 45 lines give (45 + 21) / 22 = 3
// decision pages and 6 pages in all. With no lines there is still one decision page, so the
// numbering holds.
int ReviewPages::pageCount() const {
  const int lessonPages =
      std::max(1, static_cast<int>((lessonLines_.size() + lessonRows - 1) / lessonRows));
  return 2 + lessonPages + 1;
}

void ReviewPages::draw(int page) {
  setColor(Colour::lightGrey, Colour::black);
  clearScreen();
  if (page == 1) {
    drawResults();
  } else if (page == 2) {
    drawChart();
  } else if (page < pageCount()) {
    drawDecisions((page - 3) * lessonRows);
  } else {
    drawRecords();
  }
  drawPageFooter(page, pageCount());
  setColor(Colour::lightGrey, Colour::black);
}

void ReviewPages::drawResults() const {
  const GameAnalysis& played = figures_.game;
  drawTitle("A játék elemzése"_cp, played.date);
  if (figures_.players.empty()) {
    writeIn(Colour::lightGrey, 3, 1, "Ebben a játékban nem volt játékos."_cp);
    return;
  }
  const bool places = figures_.players.size() > 1;
  for (std::size_t p = 0; p < figures_.players.size(); ++p) {
    const ReviewPlayer& player = figures_.players[p];
    const PlayerAnalysis& analysed = player.analysis;
    // Two rows a player from row 3: ten players end on row 22, clear of the explanation on row 24.
    const int row = 3 + 2 * static_cast<int>(p);
    if (places) writeIn(Colour::lightGrey, row, 1, rightAligned(analysed.place, 2) + ".");
    drawName(static_cast<int>(p), analysed.name, row, 5, nameWidth);
    writeIn(Colour::white, row, 20, rightAligned(analysed.total, 3));
    setColor(Colour::lightGrey, Colour::black);
    if (played.finished) {
      // The sign of the luck is written apart and the figure without it: a total of 250 may read
      // "250 = 245,0 - 12,3 + 17,3", and a luck of -42 tenths reads " - 4,2".
      writeText(" = " + tenthsText(player.split.expected) + " - " +
                tenthsText(player.split.givenAway) + (player.split.luck < 0 ? " - " : " + ") +
                tenthsText(std::labs(player.split.luck)));
    } else {
      // An unfinished game shows no expectation, so the luck stands alone: the plus is added here,
      // while a minus comes from tenthsText itself.
      const long luck = std::lround(analysed.luck * 10);
      writeText(std::string(" pont; veszteség: "_cp) + tenthsText(player.split.givenAway) +
                ", szerencse: " + (luck < 0 ? "" : "+") + tenthsText(luck));
    }
    if (analysed.loadedDice) writeIn(Colour::lightRed, row, 50, "cinkelt kockákkal"_cp);
    // Made at run time: clang 14 crashes on this one literal as a _cp.
    std::string mistakes = utf8ToCp437("hibák: ") + std::to_string(analysed.small) + " kicsi, " +
                           std::to_string(analysed.real) + std::string(" valódi, "_cp) +
                           std::to_string(analysed.big) + " nagy";
    if (!player.rating.empty()) mistakes += "; " + std::string(player.rating);
    writeIn(Colour::lightGrey, row + 1, 7, mistakes);
  }
  writeIn(Colour::cyan, 24, 1,
          played.finished
              ? "várható: a legjobb játék átlaga; veszteség: a döntések ára; szerencse: a kockák"_cp
              : "Félbeszakított játék: a pontszám felbontása csak végigjátszott játéknál van."_cp);
}

void ReviewPages::drawChart() const {
  drawTitle("A pontok körrôl körre"_cp, figures_.game.date);
  constexpr int top = 3;
  constexpr int bottom = 21;  // the row of 0 points
  constexpr int left = 7;     // the first column of round 1
  constexpr int band = 7;     // columns a round
  int highest = 0;
  // Rounds not reached hold -1 and can't raise the maximum, which starts at 0.
  for (const ReviewPlayer& player : figures_.players) {
    for (const int total : player.roundTotals) highest = std::max(highest, total);
  }
  // Rounds the highest total up to a multiple of 50: 212 gives 261 / 50 * 50 = 250. The minimum of
  // 50 keeps rowOf from dividing by zero when nobody has scored, and no total lands above the top
  // row.
  const int scale = std::max(50, (highest + 49) / 50 * 50);
  const auto rowOf = [&](int total) {
    return bottom -
           static_cast<int>(std::lround(static_cast<double>(total) * (bottom - top) / scale));
  };
  // The axes in the colours of the table's rules, seen at 8 colours and without colours too.
  setColor(Colour::lightGrey, Colour::black);
  for (int row = top; row <= bottom; ++row) writeAt(row, 5, "│"_cp);
  // The corner is in column 5 and the line runs from column 6, so the extra character takes it to
  // the last column of the last round's band.
  writeAt(bottom + 1, 5, std::string("└"_cp) + std::string(band * roundCount + 1, '\xC4'));
  // The scale is a multiple of 50, so the fifths are whole numbers: 250 gives labels 0, 50, 100,
  // 150, 200 and 250.
  for (int step = 0; step <= 5; ++step) {
    const int total = scale * step / 5;
    writeIn(Colour::lightGrey, rowOf(total), 1, rightAligned(total, 3));
  }
  for (int round = 1; round <= roundCount; ++round) {
    // The last digit falls on the middle column of the band, the one a single player's letters
    // use.
    writeIn(Colour::lightGrey, bottom + 2, left + band * (round - 1) + 2, rightAligned(round, 2));
  }
  const int players = static_cast<int>(figures_.players.size());
  for (int p = 0; p < players; ++p) {
    const ReviewPlayer& player = figures_.players[static_cast<std::size_t>(p)];
    // Each player has a column of its own within the round's band where the band allows.
    const int offset = players <= 1 ? band / 2 : p * (band - 1) / std::max(1, players - 1);
    for (int round = 1; round <= roundCount; ++round) {
      const int total = player.roundTotals[static_cast<std::size_t>(round - 1)];
      // A round not reached gets no mark, while a real total of 0 is drawn on the bottom row.
      if (total < 0) continue;
      const int row = rowOf(total);
      // Three players get offsets 0, 3 and 6. With ten, some share one, the first two both having
      // 0, so their letters meet when their totals fall on the same row.
      const int column = left + band * (round - 1) + std::min(offset, band - 1);
      // Reads the screen back to find an earlier player's mark, so the page must have been cleared
      // first, and the axes and labels must stay outside the bands. A third player on the spot
      // finds the star and writes it again.
      const bool taken = charAt(row, column) != ' ';
      setColor(taken ? Colour::lightGrey : colourOf(p), Colour::black);
      moveCursor(row, column);
      writeChar(taken ? '*' : letterOf(p));
    }
  }
  // The legend: every player's letter and name, in as much room as there is.
  const int width = std::max(1, std::min(nameWidth, 80 / std::max(1, players) - 3));
  // The name width leaves room for the letter and a blank on each side of the name: ten players
  // get 80 / 10 - 3 = 5 characters, 8 columns each.
  for (int p = 0; p < players; ++p) {
    drawName(p, figures_.players[static_cast<std::size_t>(p)].analysis.name, 24,
             1 + p * (width + 3), width);
  }
  if (players > 1) writeIn(Colour::lightGrey, 1, 30, "* több játékos"_cp);
}

void ReviewPages::drawDecisions(int first) const {
  drawTitle("Tanulságos döntések"_cp, figures_.game.date);
  setColor(Colour::lightGrey, Colour::darkGrey);
  writeAt(
      2, 1,
      fitted(" kör dobás kockák    döntés                 jobb lett volna          ár   hiba"_cp,
             80));
  // The last page may be only partly filled, so the end is held to the size of the list.
  const int last = std::min(static_cast<int>(lessonLines_.size()), first + lessonRows);
  for (int at = first; at < last; ++at) {
    const Line& line = lessonLines_[static_cast<std::size_t>(at)];
    const int row = firstLessonRow + at - first;
    if (line.player < 0) continue;
    const ReviewPlayer& player = figures_.players[static_cast<std::size_t>(line.player)];
    // Either the player's heading or the remark that no decision cost anything. A blank filler
    // before a heading has player -1, so the heading is still recognised at the top of a page.
    if (line.decision == nullptr) {
      const bool heading =
          at == 0 || lessonLines_[static_cast<std::size_t>(at - 1)].player != line.player;
      if (heading) {
        drawName(line.player, player.analysis.name, row, 1, 30);
        writeIn(Colour::lightGrey, row, 36,
                std::string("veszteség: "_cp) + hundredthsText(player.analysis.cost) + " pont, " +
                    std::to_string(player.analysis.mistakes) + std::string(" hibás döntés"_cp));
      } else {
        writeIn(Colour::lightGrey, row, 5, "Egyetlen döntése sem került semmibe."_cp);
      }
      continue;
    }
    const Decision& decision = *line.decision;
    const MistakeSize size = mistakeSize(decision.cost);
    setColor(Colour::lightGrey, Colour::black);
    writeAt(row, 1, rightAligned(decision.round, 3) + ".");
    writeAt(row, 6, std::to_string(decision.roll) + ".");
    writeAt(row, 11, facesOf(decision.dice, nullptr));
    // Fitting both texts to 22 columns keeps a long row name from running into the next column.
    writeAt(row, 21, fitted(doneText(decision), 22));
    writeIn(Colour::lightGreen, row, 44, fitted(bestText(decision), 22));
    writeIn(Colour::white, row, 67, rightAlignedText(hundredthsText(decision.cost), 5));
    writeIn(sizeColour(size), row, 74, sizeText(size));
  }
}

void ReviewPages::readRecords() {
  // Set before anything can fail, so a missing list or a read error is remembered too and the file
  // isn't tried again each time the page is shown.
  recordsRead_ = true;
  const std::string fileName = utf8ToCp437(source_.path);
  if (!source_.on) {
    records_.reason =
        "Rekordok csak akkor vannak, ha készül lista (a menüben: Készüljön lista)."_cp;
    return;
  }
  RecordsReader reader(figures_);
  std::string piece;
  // Each read starts where the previous piece ended, and an empty piece without an error marks the
  // end of the file. The step uses the piece just fed, so it must stay unchanged until then.
  for (std::uint64_t offset = 0;; offset += piece.size()) {
    const std::string reason = platform::readHistory(source_.path, offset, piece);
    // An error midway drops what was gathered so far: the page shows the reason instead of records
    // from part of the file.
    if (!reason.empty()) {
      records_.reason =
          "A " + fileName + std::string(" fájl nem olvasható: "_cp) + utf8ToCp437(reason);
      return;
    }
    if (piece.empty()) break;
    reader.feed(piece);
  }
  records_ = reader.finish(fileName);
}

void ReviewPages::drawRecords() {
  if (!recordsRead_) readRecords();
  drawTitle("Rekordok"_cp, utf8ToCp437(source_.path));
  if (!records_.reason.empty()) {
    writeIn(Colour::lightGrey, 3, 1, records_.reason.substr(0, 80));
    return;
  }
  writeIn(Colour::yellow, 3, 1, "A lista legjobb eredményei"_cp);
  // The row runs on through both tables, so the second moves up when there are fewer best totals.
  // Five totals fill rows 4 to 8, put the headings on row 10 and ten players on rows 11 to 20.
  int row = 4;
  for (std::size_t b = 0; b < records_.best.size(); ++b, ++row) {
    const RecordEntry& entry = records_.best[b];
    writeIn(Colour::lightGrey, row, 1, rightAligned(static_cast<int>(b) + 1, 2) + ". ");
    writeText(fitted(entry.name, 20) + " ");
    setColor(Colour::white, Colour::black);
    writeText(rightAligned(entry.total, 3));
    setColor(Colour::lightGrey, Colour::black);
    writeText("  " + entry.date.substr(0, 20));
    if (entry.thisGame) writeIn(Colour::lightGreen, row, 52, "◄ ez a játék"_cp);
  }
  if (records_.best.empty())
    writeIn(Colour::lightGrey, row++, 4, "Nincs még végigjátszott játék."_cp);
  row += 1;
  setColor(Colour::lightGrey, Colour::darkGrey);
  writeAt(row++, 1,
          fitted("  játékos"_cp, 16) + "most" + rightAlignedText("legjobb", 9) +
              rightAlignedText(std::string("átlag"_cp), 8) +
              rightAlignedText(std::string("játék"_cp), 7) + " ");
  // The widths 16, 4, 9, 8 and 7 repeat those of the heading; change them together.
  for (std::size_t p = 0; p < records_.players.size(); ++p, ++row) {
    const PlayerRecord& record = records_.players[p];
    drawName(static_cast<int>(p), record.name, row, 1, 14);
    setColor(Colour::white, Colour::black);
    writeText(rightAligned(record.total, 4));
    setColor(Colour::lightGrey, Colour::black);
    // Without a finished game there is no best or mean to show, so both columns get a dash. A mean
    // of 212.46 becomes 2125 tenths, "212,5".
    const bool finished = record.finished > 0;
    writeText(rightAlignedText(finished ? std::to_string(record.best) : "-", 9));
    writeText(rightAlignedText(finished ? tenthsText(std::lround(record.mean * 10)) : "-", 8));
    writeText(rightAligned(record.games, 7));
    // Only one note fits on the row, so a best of the whole file takes precedence over a personal
    // one.
    if (record.newFileBest) {
      writeIn(Colour::yellow, row, 51, "új csúcs a listában!"_cp);
    } else if (record.newPersonalBest) {
      writeIn(Colour::lightGreen, row, 51, "új egyéni csúcs!"_cp);
    }
  }
}

void showReview(std::string_view record, const RecordsSource& source) {
  ReviewPages pages(reviewFigures(record), source);
  int page = 1;
  for (;;) {
    pages.draw(page);
    // Drops keys pressed while the page was being drawn, so they don't turn a page the player
    // hasn't seen.
    discardKeys();
    for (;;) {
      const KeyCode key = waitKey();
      if (endsReview(key)) return;
      // A key that leaves the page number as it is just waits for the next one, without drawing
      // the page again.
      const int next = pageAfter(page, pages.pageCount(), key);
      if (next != page) {
        page = next;
        break;
      }
    }
  }
}

}  // namespace tombi
