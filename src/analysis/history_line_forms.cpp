/*
 * Recognises the kinds of line in a game history and takes them apart, one line at a time and
 * without memory of the lines before. plainLine comes first: the other functions compare bytes in
 * code page 437 and expect no trailing blanks. The readers report by their result whether the line
 * has their form, and what they fill in counts only on success. Which kind is to be expected where
 * is left to the caller.
 */
#include "analysis/history_line_forms.h"

#include <cstdint>

#include "history/history_words.h"
#include "text/cp437.h"

namespace tombi {
namespace {

// The mark that a text saved as UTF-8 may begin with; it is no part of the line.
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// A whole number of at most four digits; -1 otherwise.
int numberOf(std::string_view text) {
  if (text.empty() || text.size() > 4) return -1;
  int value = 0;
  for (const char c : text) {
    if (!isDigit(c)) return -1;
    // Four digits end at 9999, so the value cannot overflow.
    value = value * 10 + (c - '0');
  }
  return value;
}

// Holds a byte beyond ASCII and is UTF-8 throughout. The game's own lines never are: their
// letters beyond ASCII are single bytes of 0x80 and more, which UTF-8 never has alone.
bool isUtf8BeyondAscii(std::string_view line) {
  // Plain ASCII is valid UTF-8 too but needs no conversion, so validity alone is not enough for a
  // yes.
  bool beyond = false;
  while (!line.empty()) {
    if (static_cast<unsigned char>(line[0]) < 0x80) {
      line.remove_prefix(1);
      continue;
    }
    const Utf8Step step = decodeUtf8(line);
    // An invalid byte is told by the replacement character with a length of 1; a real U+FFFD in
    // the text takes three bytes.
    if (step.character == U'\uFFFD' && step.length == 1) return false;
    beyond = true;
    line.remove_prefix(step.length);
  }
  return beyond;
}

// The place and ". " a standings line's entry begins with: their length, 0 when absent.
std::size_t placeLength(std::string_view text) {
  std::size_t digits = 0;
  while (digits < text.size() && isDigit(text[digits])) ++digits;
  if (digits == 0 || !text.substr(digits).starts_with(placeMark)) return 0;
  return digits + placeMark.size();
}

// One wording of an entry line and what it stands for.
struct Phrase {
  std::string phrase;
  int row;
  int points;  // -1: a figure row's points, which the phrase does not give
};

// Builds the wordings with entryPhrase itself, so reading follows writing. Each row has one for
// being given up; rows 1 to 6 have one for each count of dice, such as 12 points for three dice in
// row 4; the others have a single one for any score.
std::vector<Phrase> makePhrases() {
  std::vector<Phrase> phrases;
  for (int row = 1; row <= scoreRows; ++row) {
    phrases.push_back({entryPhrase(row, 0), row, 0});
    if (row <= 6) {
      for (int count = 1; count <= diceCount; ++count) {
        phrases.push_back({entryPhrase(row, count * row), row, count * row});
      }
    } else {
      phrases.push_back({entryPhrase(row, rowTable[row].maximum), row, -1});
    }
  }
  return phrases;
}

// The table is built on the first call and never changed, so the returned pointer stays valid. The
// text must match a phrase in full; null means that none does.
const Phrase* phraseOf(std::string_view text) {
  static const std::vector<Phrase> phrases = makePhrases();
  for (const Phrase& phrase : phrases) {
    if (phrase.phrase == text) return &phrase;
  }
  return nullptr;
}

}  // namespace

// The result looks into `line` or, after a conversion, into `scratch`, so both must stay unchanged
// while it is used. The mark is removed first, since it is itself UTF-8 beyond ASCII and would
// force a conversion of a plain line.
std::string_view plainLine(std::string_view line, std::string& scratch) {
  if (line.starts_with(byteOrderMark)) line.remove_prefix(byteOrderMark.size());
  if (isUtf8BeyondAscii(line)) {
    scratch = utf8ToCp437(line);
    line = scratch;
  }
  while (line.ends_with(' ')) line.remove_suffix(1);
  return line;
}

// Checks the shape alone: a digit for each d and the other characters as they stand. The equal
// length makes the indexing valid.
bool isDateLine(std::string_view line) {
  constexpr std::string_view form = "dddd. dd. dd. dd:dd";
  if (line.size() != form.size()) return false;
  for (std::size_t i = 0; i < form.size(); ++i) {
    if (form[i] == 'd' ? !isDigit(line[i]) : line[i] != form[i]) return false;
  }
  return true;
}

// Gives the number of the round that the line names, or 0 when it is no round line.
int roundOf(std::string_view line) {
  if (!line.ends_with(roundSuffix)) return 0;
  const std::string_view name = line.substr(0, line.size() - roundSuffix.size());
  for (int round = 1; round <= roundCount; ++round) {
    if (roundNames[round] == name) return round;
  }
  return 0;
}

bool readPlayersLine(std::string_view line, std::vector<std::string>& pieces) {
  pieces.clear();
  // Without its trailing blank, the line of no players is the prefix cut short.
  if (line == playersPrefix.substr(0, playersPrefix.size() - 1)) return true;
  if (!line.starts_with(playersPrefix)) return false;
  line.remove_prefix(playersPrefix.size());
  for (;;) {
    const std::size_t separator = line.find(nameSeparator);
    // The split goes by the separator alone, so a name that contains ", " comes out as several
    // pieces. Without a further separator the rest of the line is the last piece.
    pieces.emplace_back(line.substr(0, separator));
    if (separator == std::string_view::npos) return true;
    line.remove_prefix(separator + nameSeparator.size());
  }
}

// Reads labels that each follow one blank into a mask where row n is bit n - 1, so row 3 sets the
// value 4. An unknown label, a repeated one or a doubled blank spoils the whole list and gives 0,
// as does an empty list.
unsigned parseFreeRows(std::string_view list) {
  unsigned mask = 0;
  while (!list.empty()) {
    if (list[0] != ' ') return 0;
    list.remove_prefix(1);
    const std::string_view word = list.substr(0, list.find(' '));
    list.remove_prefix(word.size());
    int found = 0;
    for (int row = 1; row <= scoreRows && found == 0; ++row) {
      if (word == freeRowLabel(row)) found = row;
    }
    if (found == 0 || (mask & (1U << (found - 1))) != 0) return 0;
    mask |= 1U << (found - 1);
  }
  return mask;
}

bool readTurnLine(std::string_view line, TurnLine& read) {
  // The last occurrence is taken, so a name that contains the same words stays whole.
  const std::size_t middle = line.rfind(turnMiddle);
  if (middle == std::string_view::npos || !line.ends_with(')')) return false;
  const std::size_t list = middle + turnMiddle.size();
  read.name = line.substr(0, middle);
  read.freeRows = parseFreeRows(line.substr(list, line.size() - 1 - list));
  return read.freeRows != 0;
}

// Expects the dice parted by single blanks, the held ones in brackets: "[6] 3 [6] 1 2" gives 6 3 6
// 1 2 with slots 1 and 3 held. On false the roll may be partly overwritten.
bool readDiceLine(std::string_view line, RecordedRoll& roll) {
  std::size_t at = 0;
  for (int slot = 1; slot <= diceCount; ++slot) {
    if (slot > 1 && (at >= line.size() || line[at++] != ' ')) return false;
    const bool held = at < line.size() && line[at] == '[';
    if (held) ++at;
    if (at >= line.size() || line[at] < '1' || line[at] > '6') return false;
    roll.dice[slot] = static_cast<std::int16_t>(line[at++] - '0');
    if (held && (at >= line.size() || line[at++] != ']')) return false;
    roll.held[slot] = held;
  }
  return at == line.size();  // the blank after the last die is a trailing one
}

// A correct dice line passes this test as well, so it tells of damage only after readDiceLine has
// refused the line.
bool isDamagedDiceLine(std::string_view line) {
  if (line.empty()) return false;
  for (const char c : line) {
    if (!isDigit(c) && c != ' ' && c != '[' && c != ']') return false;
  }
  return true;
}

bool readEntryLine(std::string_view line, EntryLine& read) {
  if (line.size() < entryMark.size() + entryTotalClose.size() || !line.starts_with(entryMark) ||
      !line.ends_with(entryTotalClose)) {
    return false;  // "─ pont)" is no entry: its mark and its close share the blank
  }
  std::string_view text = line.substr(entryMark.size());
  text.remove_suffix(entryTotalClose.size());
  const std::size_t open = text.rfind(entryTotalOpen);
  if (open == std::string_view::npos) return false;
  const int total = numberOf(text.substr(open + entryTotalOpen.size()));
  const Phrase* phrase = phraseOf(text.substr(0, open));
  if (phrase == nullptr || total < 0) return false;
  // The points may still be -1 here, for a phrase that leaves them open; the total is always a
  // number from 0 to 9999.
  read = {phrase->row, phrase->points, total};
  return true;
}

bool isStandingsLine(std::string_view line) {
  return placeLength(line) > 0;
}

std::vector<std::string> standingsNames(std::string_view line) {
  std::vector<std::string> names;
  std::size_t start = placeLength(line);
  if (start == 0) return names;
  // A name ends at the ", " that the next place follows, or at the end of the line.
  std::size_t at = start;
  // `start` stays at the beginning of the name while `at` moves past separators inside it: "1.
  // Anna, Béla, 2. Cili" gives "Anna, Béla" and "Cili".
  while ((at = line.find(nameSeparator, at)) != std::string_view::npos) {
    const std::size_t next = at + nameSeparator.size();
    const std::size_t place = placeLength(line.substr(next));
    if (place == 0) {
      at = next;
      continue;
    }
    names.emplace_back(line.substr(start, at - start));
    start = at = next + place;
  }
  names.emplace_back(line.substr(start));
  return names;
}

bool isTableRow(std::string_view line, int round) {
  if (line.size() < 3) return false;
  // The number fills two columns, so a single digit has a blank before it: " 3." is round 3 and
  // "12." is round 12. Anything else becomes -1 and matches no round.
  const int shown = numberOf(line[0] == ' ' ? line.substr(1, 1) : line.substr(0, 2));
  return shown == round && line[2] == '.';
}

}  // namespace tombi
