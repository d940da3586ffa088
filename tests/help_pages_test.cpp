#include "help/help_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "help/help_markup.h"
#include "rules/scoring.h"
#include "screen/text_screen.h"
#include "support/game_fixture.h"
#include "text/cp437.h"

namespace tombi {
namespace {

using test::Colours;
using test::coloursAt;
using test::screenText;

constexpr Colours untouched{5, 5};
constexpr Colours grey{7, 0};
constexpr Colours highlight{14, 0};
constexpr Colours label{10, 8};

class HelpPagesTest : public test::GameTest {};

// P plain, T plain from column 19, M marked, _ an empty line; one letter per row from row 2.
const std::map<int, std::string> pageLayouts{
    {1, "MMPP_PPPTTT_TTTTTTTTT"},   {2, "PPPMPPPMTTMMTTMMTTMM_TM"}, {3, "PPMPPPP"},
    {4, "M_PMPPPMPP_P___P___P__M"}, {5, "MPMP_MMMPMPMP_PPPPPP_MM"}, {6, "PMP_MPMPPMPMPPMPPPPPPP"},
    {7, "M_MPMM_MM_MPMMPMP_MM_MP"},
};

char kindOf(const std::string& line) {
  if (line.empty()) return '_';
  if (line[0] != ':') return 'M';
  return line.size() > 1 && line[1] == '\\' ? 'T' : 'P';
}

// The words between "{" and "}" of a line, as UTF-8.
std::vector<std::string> highlights(const std::string& line) {
  std::vector<std::string> words;
  for (std::size_t open = line.find('{'); open != std::string::npos;
       open = line.find('{', open + 1)) {
    words.push_back(cp437ToUtf8(line.substr(open + 1, line.find('}', open) - open - 1)));
  }
  return words;
}

// Prints one line alone at its row over a screen of untouched cells and returns which
// cells it wrote, [row][column].
std::vector<std::vector<bool>> cellsWrittenBy(const std::string& line, int row) {
  setColor(untouched.foreground, untouched.background);
  clearScreen();
  setColor(7, 0);
  helpRow = static_cast<std::int16_t>(row);
  printHelpLine(line);
  std::vector<std::vector<bool>> written(26, std::vector<bool>(81, false));
  for (int r = 1; r <= screenRows; ++r) {
    for (int c = 1; c <= screenColumns; ++c) written[r][c] = coloursAt(r, c) != untouched;
  }
  return written;
}

void drawPageLines(int page) {
  setColor(7, 0);
  printHelpLine("|@");
  for (const std::string& line : helpPageLines(page)) printHelpLine(line);
}

TEST_F(HelpPagesTest, EveryPageHasItsRowsInTheirKinds) {
  for (const auto& [page, layout] : pageLayouts) {
    std::string kinds;
    for (const std::string& line : helpPageLines(page)) kinds += kindOf(line);
    EXPECT_EQ(kinds, layout) << "page " << page;
  }
}

// Every line stays on its own row within its columns, ends with the body colour, and keeps
// clear of the pictures: the sample table (rows 10 to 22, columns 1 to 17) on pages 1 and
// 2, the dice of page 2 from column 41, and the three dice of page 4 (columns 1 to 7).
TEST_F(HelpPagesTest, NoLineLeavesItsRowOrRunsIntoAPicture) {
  for (int page = 1; page <= helpPageCount; ++page) {
    const std::vector<std::string> lines = helpPageLines(page);
    ASSERT_LE(lines.size(), 23u) << "page " << page << " runs below row 24";
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const int row = static_cast<int>(i) + 2;
      SCOPED_TRACE("page " + std::to_string(page) + ", row " + std::to_string(row) + ": " +
                   cp437ToUtf8(lines[i]));
      const auto written = cellsWrittenBy(lines[i], row);
      const bool picture = lines[i].find('#') != std::string::npos && kindOf(lines[i]) == 'M';
      int lastColumn = 0;
      for (int r = 1; r <= screenRows; ++r) {
        for (int c = 1; c <= screenColumns; ++c) {
          if (!written[r][c]) continue;
          if (r == row) {
            lastColumn = std::max(lastColumn, c);
          } else {
            EXPECT_TRUE(picture && r <= row + 3 && c >= 41) << "wrote row " << r << ", col " << c;
          }
        }
      }
      const bool plain = kindOf(lines[i]) == 'P' || kindOf(lines[i]) == 'T';
      EXPECT_EQ(helpRow, plain || row < 24 ? row + 1 : 2);
      if (kindOf(lines[i]) == 'M') {
        EXPECT_EQ(currentForeground(), 7);
        EXPECT_EQ(currentBackground(), 0);
      }
      const bool besideTable = (page == 1 || page == 2) && row >= 10 && row <= 22;
      if (besideTable) {
        for (int c = 1; c <= 17; ++c) EXPECT_FALSE(written[row][c]) << "column " << c;
      }
      if (page == 2 && row >= 9) {
        const bool besideDice = row >= 10 && row != 13 && row != 17 && row != 21;
        EXPECT_EQ(picture, !besideDice);
        for (int c = 19; c <= 40 && picture; ++c) EXPECT_FALSE(written[row + 1][c]);
        if (besideDice) {
          EXPECT_LT(lastColumn, 41);
        } else {
          EXPECT_TRUE(written[row][80]);
          EXPECT_EQ(lines[i].size() - lines[i].find('#'), 7u);
        }
      }
      // The dice of page 4 are drawn after the lines, over their leading blanks.
      if (page == 4 && row >= 12 && row <= 23) {
        EXPECT_EQ(screenText(row, 1, 9), std::string(9, ' '));
      }
    }
  }
}

// Page 2 explains the four figures in blocks of four lines from row 9: the figure's name
// highlighted beside five dice that make it, and on the block's last line the points it
// gives. The rules say what each block must show, not a copy of the page.
TEST_F(HelpPagesTest, EachFigureShowsDiceThatMakeItAndThePointsTheRulesGiveForIt) {
  const std::vector<std::string> lines = helpPageLines(2);
  ASSERT_EQ(lines.size(), 7u + 4 * 4);
  drawPageLines(2);
  for (int block = 0; block < 4; ++block) {
    const int row = 7 + block;  // the full house, the two straights, the tombi
    const int points = rowTable[row].maximum;
    const std::string& first = lines[static_cast<std::size_t>(7 + 4 * block)];
    const std::string& last = lines[static_cast<std::size_t>(10 + 4 * block)];
    SCOPED_TRACE("block " + std::to_string(block + 1) + ": " + cp437ToUtf8(first));

    std::string name = cp437ToUtf8(rowTable[row].label);
    name = name.substr(name.find_first_not_of(' '));
    name = name.substr(0, name.find(' '));
    std::vector<std::string> words = highlights(first);
    ASSERT_EQ(words.size(), 1u);
    words[0][0] = static_cast<char>(std::tolower(static_cast<unsigned char>(words[0][0])));
    EXPECT_EQ(words[0], name + ":");

    const std::size_t picture = first.find('#');
    ASSERT_EQ(first.size() - picture, 7u);
    DiceValues dice;
    for (int die = 1; die <= diceCount; ++die) {
      dice[die] =
          static_cast<std::int16_t>(first[picture + 1 + static_cast<std::size_t>(die)] - '0');
    }
    EXPECT_EQ(rowScore(row, dice), points);
    const std::string shown = "[ " + std::to_string(points) + " ]";
    EXPECT_EQ(last.substr(last.size() - shown.size()), shown);

    // On the screen: the name highlighted, the points light red on dark grey, the picture
    // in its colour.
    const int screenRow = 9 + 4 * block;
    EXPECT_EQ(coloursAt(screenRow, 19), highlight);
    EXPECT_EQ(screenText(screenRow + 3, 35, 4), " " + std::to_string(points) + " ");
    EXPECT_TRUE(test::stretchHasColours(screenRow + 3, 35, 4, {12, 8}));
    EXPECT_EQ(coloursAt(screenRow, 41), (Colours{first[picture + 1] - '0', 0}));
  }
}

TEST_F(HelpPagesTest, HighlightsStandWhereThePagesPutThem) {
  // {page, row} -> the highlighted words; every other marked line highlights nothing
  // (page 2's figure names are checked with their blocks).
  const std::map<std::pair<int, int>, std::vector<std::string>> expected{
      {{1, 2}, {"Tombi"}},
      {{2, 5}, {"6"}},
      {{3, 4}, {"fel kell adnunk"}},
      {{4, 2}, {"A TOMBI kezelése"}},
      {{4, 5}, {"TOMBI.HST"}},
      {{4, 9}, {"$", "%", "szóköz"}},
      {{4, 24}, {"1", "5"}},
      {{5, 2}, {"Enter"}},
      {{5, 4}, {"Tab", "&"}},
      {{5, 7}, {"^", "&"}},
      {{5, 8}, {"Enter", "szóköz"}},
      {{5, 9}, {"Esc", "Tab"}},
      {{5, 11}, {"Enter"}},
      {{5, 13}, {"?", "F3"}},
      {{5, 23}, {"F1", "S"}},
      {{5, 24}, {"?", "F3"}},
      {{6, 3}, {"<", ">"}},
      {{7, 2}, {"A játékosok megadása"}},
      {{7, 4}, {"^", "&", "Enter"}},
      {{7, 9}, {"VARAZS"}},
      {{7, 12}, {"F2"}},
      {{7, 14}, {"gép"}},
      {{7, 15}, {"közép", "kezdô"}},
      {{7, 17}, {"F2"}},
      {{7, 20}, {"G", "G"}},
      {{7, 21}, {"szóköz"}},
      {{7, 23}, {"TOMBI.HST", "tombi --analyse"}},
  };
  for (int page = 1; page <= helpPageCount; ++page) {
    const std::vector<std::string> lines = helpPageLines(page);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const int row = static_cast<int>(i) + 2;
      if (page == 2 && row >= 9) continue;
      const auto it = expected.find({page, row});
      EXPECT_EQ(highlights(lines[i]),
                it == expected.end() ? std::vector<std::string>{} : it->second)
          << "page " << page << ", row " << row;
    }
  }
  // The game's name is highlighted wherever page 1 names it.
  drawPageLines(1);
  for (int row = 2; row <= 3; ++row) {
    const std::string text = test::rowText(row);
    for (std::size_t at = text.find("Tombi"); at != std::string::npos;
         at = text.find("Tombi", at + 1)) {
      const int column = static_cast<int>(utf8ToCp437(text.substr(0, at)).size()) + 1;
      EXPECT_TRUE(test::stretchHasColours(row, column, 5, highlight)) << row << ":" << column;
    }
  }
  const std::vector<std::string> page4 = helpPageLines(4);
  EXPECT_NE(page4[22].find("{1}─{5}"_cp), std::string::npos);
  const std::vector<std::string> page7 = helpPageLines(7);
  for (const int row : {6, 7}) {
    EXPECT_EQ(page7[row - 2].find_first_of("{}[]~\\^&%$@#|"), std::string::npos) << row;
  }
}

TEST_F(HelpPagesTest, TheBuiltHeadingsAreCentredAndTheCursorBarStandsInPage4) {
  drawPageLines(4);
  EXPECT_EQ(screenText(2, 33, 16), "A TOMBI kezelése");
  EXPECT_TRUE(test::stretchHasColours(2, 33, 16, highlight));
  EXPECT_EQ(screenText(2, 1, 32), std::string(32, ' '));
  EXPECT_EQ(coloursAt(2, 49), grey);

  const std::string bar(14, '\xDC');
  const std::string row8 = helpPageLines(4)[6];
  EXPECT_EQ(kindOf(row8), 'P');
  EXPECT_NE(row8.find(bar), std::string::npos);
  EXPECT_EQ(std::count(row8.begin(), row8.end(), '\xDC'), 14);
  EXPECT_EQ(utf8ToCp437(test::rowText(8)).find(bar), row8.find(bar) - 1);

  const struct {
    int row;
    const char* text;
  } dieNotes[] = {{13, "újradobandó kocka"}, {17, "megtartandó kocka"}, {21, nullptr}};
  for (const auto& note : dieNotes) {
    EXPECT_EQ(screenText(note.row, 1, 9), std::string(9, ' '));
    EXPECT_NE(charAt(note.row, 10), ' ');
    if (note.text != nullptr) {
      EXPECT_EQ(screenText(note.row, 10, 17), note.text);
    }
  }

  drawPageLines(7);
  EXPECT_EQ(screenText(2, 31, 20), "A játékosok megadása");
  EXPECT_TRUE(test::stretchHasColours(2, 31, 20, highlight));
  EXPECT_EQ(screenText(2, 1, 30), std::string(30, ' '));
  EXPECT_EQ(coloursAt(2, 51), grey);
}

TEST_F(HelpPagesTest, TheStatusLineLabelsOfPage6LookLikeTheStatusLine) {
  const std::vector<std::string> lines = helpPageLines(6);
  const std::map<int, std::string_view> labels{{6, "~helyezés  ]"_cp},
                                               {8, "~szerezhet ]"_cp},
                                               {11, "~max. pont ]"_cp},
                                               {13, "~tanács    ]"_cp}};
  drawPageLines(6);
  for (const auto& [row, text] : labels) {
    EXPECT_EQ(lines[row - 2].substr(0, 12), text) << row;
    EXPECT_TRUE(test::stretchHasColours(row, 1, 10, label)) << row;
    EXPECT_EQ(coloursAt(row, 11), grey);
  }
  EXPECT_NE(lines[11 - 2].find("~szerezhet]"), std::string::npos);
  EXPECT_EQ(lines[16 - 2].substr(0, 11), std::string(11, ' '));
  EXPECT_NE(lines[16 - 2].find("~max. pont]"), std::string::npos);
  // The explanations go on from column 12, under the text after each label.
  for (int row = 7; row <= 23; ++row) {
    if (labels.count(row) != 0) continue;
    EXPECT_EQ(screenText(row, 1, 11), std::string(11, ' ')) << row;
    EXPECT_NE(charAt(row, 12), ' ') << row;
  }
}

}  // namespace
}  // namespace tombi
