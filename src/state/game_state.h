// The game state: the one record of the game that every part of the program reads and
// changes in place, and lives for the whole run.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <string>

namespace tombi {

// An array indexed from 1, the way the rules count rows, slots, dice and rounds. An index
// outside 1 to N is the caller's fault: the assert stops a test build there, a release build
// does not look. Every item starts value-initialised (0, false, empty).
template <typename T, int N>
struct Array1 {
  std::array<T, N> items{};

  constexpr T& operator[](int i) {
    assert(i >= 1 && i <= N);
    return items[static_cast<std::size_t>(i - 1)];
  }
  constexpr const T& operator[](int i) const {
    assert(i >= 1 && i <= N);
    return items[static_cast<std::size_t>(i - 1)];
  }
  static constexpr int size() { return N; }
  constexpr auto begin() { return items.begin(); }
  constexpr auto end() { return items.end(); }
  constexpr auto begin() const { return items.begin(); }
  constexpr auto end() const { return items.end(); }
  friend constexpr bool operator==(const Array1&, const Array1&) = default;
};

inline constexpr int diceCount = 5;
inline constexpr int scoreRows = 10;  // rows 1 to 10 are written; row 11 is the total
inline constexpr int totalRow = 11;
inline constexpr int playerSlots = 10;
inline constexpr int roundCount = 10;

inline constexpr int statusViewCount = 4;  // the status line's views: places to the advice

enum DieState : std::int16_t { ToRoll = 0, Held = 1, Entry = 2 };

struct DiceSet {
  Array1<std::int16_t, diceCount> value;        // 0 before the first roll, then 1 to 6
  Array1<DieState, diceCount> state;            // by slot, whatever order value is in
  Array1<std::int16_t, diceCount> savedValues;  // the slot order, as sortDice keeps it
};

// [row][slot]: -1 empty, 0 given up (rows 1 to 10), else the points; row 11 the total, -1
// before a game's start and from 0 up in the game. A fresh state holds 0 everywhere: the
// sheet means nothing until clearScoreSheet, which every game calls first.
using ScoreSheet = Array1<Array1<std::int16_t, playerSlots>, totalRow>;

// How a computer slot plays: the best play there is, or like a person of middling skill, or
// like a beginner.
enum class ComputerLevel : std::int8_t { best, middle, beginner };

struct GameState {
  Array1<std::string, playerSlots> playerNames;      // code page 437, up to 255 characters
  Array1<bool, playerSlots> computerPlayer;          // the slot's turns are played by the program
  Array1<ComputerLevel, playerSlots> computerLevel;  // how a computer slot plays
  Array1<bool, playerSlots> defaultName;             // F2 named it: the name follows the level
  std::int16_t playerCount = 0;  // 0 to playerSlots: slots 1 to playerCount play
  ScoreSheet scoreSheet;
  DiceSet dice;
  // [round][slot]: the totals after the round, kept only when two or more play.
  Array1<Array1<std::int16_t, playerSlots>, roundCount> roundTotals;
  std::int16_t roundNumber = 0;  // 0 before the first round, 11 once the tenth is over
  // The slot on turn: 0 before the first game, playerCount + 1 once a round is over.
  std::int16_t currentPlayer = 0;
  bool logEnabled = false;       // the history file is written
  bool gameInterrupted = false;  // the game was broken off in a turn
  std::int16_t statusView = 1;   // 1 to statusViewCount
  std::int16_t cheatTarget = 0;  // the row a strong cheater's turn aims at, 0 for none
  std::int16_t bannerPhase = 0;  // where the banner's colour cycle stands
  // G in a computer's turn: the computers play without their pauses, game after game.
  bool computersWithoutPauses = false;
};

extern GameState game;

// Whether `row` (1 to 11) of `slot`'s column (1 to 10) is still to be written or given up.
inline bool rowEmpty(int row, int slot) {
  return game.scoreSheet[row][slot] == -1;
}

// One step of a cursor over 1 to `last` (1 or more) that wraps at both ends: a positive
// `step` moves on one, any other one back; `value` is 1 to `last`. With `last` 1 the cursor
// stays on 1.
constexpr int wrapStep(int value, int step, int last) {
  if (step > 0) return value >= last ? 1 : value + 1;
  return value <= 1 ? last : value - 1;
}

// Every cell of rows 1 to 11 of every slot back to -1, the totals too: a game
// sets its players' totals to 0 when it starts. Nothing else of the state changes.
void clearScoreSheet();

}  // namespace tombi
