// The words of the history file that its writer (history_lines) and its reader (the analysis)
// share: every fixed text of its lines, and the rules that put the row names into them.
#pragma once

#include <string>
#include <string_view>

#include "rules/scoring.h"
#include "state/game_state.h"
#include "text/cp437.h"

namespace tombi {

// The rounds 1 to 10 by name, as the file begins each ("Elsô kör...").
inline constexpr Array1<std::string_view, roundCount> roundNames{{{
    "Elsô"_cp,
    "Második"_cp,
    "Harmadik"_cp,
    "Negyedik"_cp,
    "Ötödik"_cp,
    "Hatodik"_cp,
    "Hetedik"_cp,
    "Nyolcadik"_cp,
    "Kilencedik"_cp,
    "Utolsó"_cp,
}}};

// How many dice of the face a number row's score stands for, 1 to 5 ("két hatost").
inline constexpr Array1<std::string_view, diceCount> countWords{{{
    "egy"_cp,
    "két"_cp,
    "három"_cp,
    "négy"_cp,
    "öt"_cp,
}}};

// "Játékosok: Bodza, Mazsola": the players line, its names joined by `nameSeparator`.
inline constexpr std::string_view playersPrefix = "Játékosok: "_cp;
inline constexpr std::string_view nameSeparator = ", ";
// "Elsô kör...": after the round's name.
inline constexpr std::string_view roundSuffix = " kör..."_cp;
// "Bodza következik (szabad: 1 2 TO)": after the name, before the free rows.
inline constexpr std::string_view turnMiddle = " következik (szabad:"_cp;
// "─ beír két hatost (32 pont)": an entry line's mark, and what follows the new total.
inline constexpr std::string_view entryMark = "─ "_cp;
inline constexpr std::string_view entryTotalOpen = " (";
inline constexpr std::string_view entryTotalClose = " pont)";
// The phrases of an entry: "beír két hatost", "teliházat ír be", "feladja a tombit".
inline constexpr std::string_view writeNumberWord = "beír "_cp;
inline constexpr std::string_view writeFigureWords = " ír be"_cp;
inline constexpr std::string_view giveUpWord = "feladja ";
// "1. Bodza, 2. Mazsola ": each name after its place and this mark, the names joined by
// `nameSeparator`'s comma.
inline constexpr std::string_view placeMark = ". ";
inline constexpr std::string_view interruptionLine = "... a játékot félbeszakították."_cp;
inline constexpr std::string_view tableHeading = "Ponttáblázat:"_cp;

// A row in a turn line's free list: rows 1 to 6 as their digit, the figure rows as their
// two letters ("TH").
constexpr std::string_view freeRowLabel(int row) {
  const std::string_view label = rowTable[row].shortLabel;
  return row <= 6 ? label.substr(1) : label;
}

// The article before a row's name in the accusative: "az" before a vowel (az egyest, az
// ötöst), "a" before the others (a kettest, a tombit).
constexpr std::string_view articleOf(int row) {
  return row == 1 || row == 5 ? "az" : "a";
}

// What an entry line says between its mark and its total, for `points` written into `row`
// (0: the row given up; a number row's points are its face times one to five dice).
inline std::string entryPhrase(int row, int points) {
  const std::string_view name = rowTable[row].accusative;
  std::string phrase;
  if (points == 0) {
    phrase.append(giveUpWord).append(articleOf(row)).append(" ").append(name);
  } else if (row <= 6) {
    phrase.append(writeNumberWord).append(countWords[points / row]).append(" ").append(name);
  } else {
    phrase.append(name).append(writeFigureWords);
  }
  return phrase;
}

}  // namespace tombi
