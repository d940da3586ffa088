// The chances of a die: a fair face, and the faces that the two cheating names bend it to.
//
// The rules draw through `draw(n)`, which gives 1 to n, each equally likely; the caller
// brings the random source, so the rules stay free of it. The order and number of draws
// are part of the rules: a roll replayed from the same draws shows the same faces.
#pragma once

#include <cstdint>
#include <string_view>

#include "rules/scoring.h"
#include "state/game_state.h"

namespace tombi {

// "VARAZS?" rolls only 4 to 6; "VARAZS!" aims every roll of a turn at one empty row. Only
// the exact names cheat: case, blanks and the other marks count.
enum class Cheat { None, Mild, Strong };

constexpr Cheat cheatOf(std::string_view name) {
  if (name == "VARAZS!") return Cheat::Strong;
  if (name == "VARAZS?") return Cheat::Mild;
  return Cheat::None;
}

// A strong cheater's dice aim at one of the player's empty rows (`emptyRowsMask`, as
// `emptyRows` gives them) for the whole turn, each empty row as likely as the next. With
// every row written there is nothing to aim at: the target is left as it was (0 at a turn's
// start) and the dice stay fair, rather than the draw going on for ever.
template <typename Draw>
void chooseCheatTarget(unsigned emptyRowsMask, std::int16_t& target, Draw draw) {
  bool anyEmpty = false;
  for (int row = 1; row <= scoreRows; ++row) anyEmpty = anyEmpty || rowIn(emptyRowsMask, row);
  if (!anyEmpty) return;
  do {
    target = static_cast<std::int16_t>(draw(scoreRows));
  } while (!rowIn(emptyRowsMask, target));
}

namespace detail {

// Draws until the value is a face: `centre` itself or one of its neighbours.
template <typename Draw>
int faceNear(int centre, Draw draw) {
  int value = 0;
  do {
    value = centre + draw(3) - 2;
  } while (value < 1 || value > 6);
  return value;
}

template <typename Draw>
int strongCheat(int slot, int value, std::int16_t& target, Draw draw) {
  switch (target) {
    case 10:
      target = 6;  // five of a kind aims at sixes from now on
      [[fallthrough]];
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
      return faceNear(target, draw);
    case 7:
      return slot <= 2 ? draw(2) : draw(2) + 4;
    case 8:
    case 9:
      return faceNear(slot, draw);
    default:
      return value;
  }
}

}  // namespace detail

// The face (1 to 6) die `slot` (1 to 5) shows for one pass of a roll. Every die first draws
// a fair face; the cheating names then draw again. A strong cheat aiming at the tombi (target
// 10) turns the target to 6 for the rest of the turn; a target of 0 leaves the fair face.
template <typename Draw>
int dieFace(Cheat cheat, int slot, std::int16_t& target, Draw draw) {
  int value = draw(6);
  if (cheat == Cheat::Mild) value = draw(3) + 3;
  if (cheat == Cheat::Strong) value = detail::strongCheat(slot, value, target, draw);
  return value;
}

}  // namespace tombi
