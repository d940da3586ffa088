/*
 * Checks the dice roll and its random numbers by controlling what they work from: a clock set by
 * hand and, where exact results matter, a list of uniform values used in order. A roll first picks
 * a target row if the player's name calls for one, then its number of passes, then draws die by
 * die in each pass. Tests with listed values check that order by leaving none unused; the others
 * count many rolls and compare the spread with an even one.
 */
#include "play/dice_roller.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "drawing/dice_display.h"
#include "screen/text_screen.h"
#include "support/case_names.h"
#include "support/game_fixture.h"

namespace tombi {
namespace {

using Counts = std::array<int, 7>;  // by face; [0] unused

// Sums the squared distance from an even spread, divided by the expected count. Counts of 10, 20
// and 30 over three faces expect 20 each and give 5 + 0 + 5 = 10. Faces outside the range are
// ignored, so a caller must check those itself, and the range must hold at least one count or the
// division is by zero.
double chiSquare(const Counts& counts, int firstFace, int lastFace) {
  int total = 0;
  for (int f = firstFace; f <= lastFace; ++f) total += counts[static_cast<std::size_t>(f)];
  const double expected = static_cast<double>(total) / (lastFace - firstFace + 1);
  double sum = 0;
  for (int f = firstFace; f <= lastFace; ++f) {
    const double d = counts[static_cast<std::size_t>(f)] - expected;
    sum += d * d / expected;
  }
  return sum;
}

class DiceRollerTest : public test::GameTest {
 protected:
  void SetUp() override {
    test::GameTest::SetUp();
    startGameSheet();
    game.currentPlayer = 1;
    fake::setClock(43210.25);
  }
  // Pacing is switched off by rollMany and by several tests; it goes back on here so that the
  // tests counting pauses find it on.
  void TearDown() override { setRollPacing(true); }

  void playAs(std::string_view name) { game.playerNames[1] = std::string(name); }

  // Only `row` still empty on the current player's sheet.
  void leaveOnlyRowEmpty(int row) {
    // -1 marks an empty row, while 0 is a row given up and counts as used.
    for (int r = 1; r <= scoreRows; ++r) game.scoreSheet[r][1] = r == row ? -1 : 0;
  }

  // `rolls` rolls of all five dice, a new turn each time, the clock moving on a little
  // between them; `seen` gets each roll's dice by slot.
  void rollMany(int rolls, const std::function<void(int slot, int value)>& seen) {
    setRollPacing(false);
    for (int roll = 0; roll < rolls; ++roll) {
      // Draws reseed from the clock, so it moves on between rolls.
      fake::setClock(43210.25 + roll * 0.37);
      // 0 means no target chosen yet. Without this the strong cheater would keep the first roll's
      // target instead of choosing again.
      game.cheatTarget = 0;
      for (int slot = 1; slot <= diceCount; ++slot) game.dice.state[slot] = ToRoll;
      rollDice();
      for (int slot = 1; slot <= diceCount; ++slot) seen(slot, game.dice.value[slot]);
    }
  }
};

TEST_F(DiceRollerTest, RandomIntCoversOneToNEvenlyEvenWithinOneClockTick) {
  Counts counts{};
  std::set<int> firstHundred;
  for (int i = 0; i < 60000; ++i) {
    const int v = randomInt(6);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 6);
    ++counts[static_cast<std::size_t>(v)];
    if (i < 100) firstHundred.insert(v);
  }
  EXPECT_LT(chiSquare(counts, 1, 6), 30.0);   // 5 degrees of freedom; p < 1e-5
  EXPECT_EQ(firstHundred.size(), 6u);         // the clock never moved, the values did
  EXPECT_EQ(fake::reseeds().size(), 60001u);  // start-up seeds once, then every draw
  EXPECT_EQ(fake::reseeds().back(), 43210.25);
}

TEST_F(DiceRollerTest, RandomIntMapsTheUniformValueOntoOneToN) {
  // The largest double below 1. The mapping is the whole part of u times n, plus 1: for n = 3, 0.5
  // gives 1.5, so 2, and this value must still give 3, never 4.
  const double justUnderOne = std::nextafter(1.0, 0.0);
  for (const int n : {1, 2, 3, 6, 10, 40}) {
    fake::chooseUniforms({0.0, justUnderOne, 0.5});
    EXPECT_EQ(randomInt(n), 1) << n;
    EXPECT_EQ(randomInt(n), n) << n;
    EXPECT_EQ(randomInt(n), n / 2 + 1) << n;
  }
}

TEST_F(DiceRollerTest, AFairDieShowsEveryFaceAsOftenAsTheNext) {
  Counts counts{};
  rollMany(600, [&](int, int value) { ++counts[static_cast<std::size_t>(value)]; });
  EXPECT_LT(chiSquare(counts, 1, 6), 30.0);
}

TEST_F(DiceRollerTest, TheDrawsComeInTheirOrderAndTheLastPassStands) {
  // 41 passes; every pass draws die by die; the last pass gives 1, 2, 3, 4, 6.
  std::vector<double> uniforms{0.0};
  // The first 40 passes show sixes throughout, which the last one must replace. Its values times 6
  // are 0, 1.2, 2.4, 3 and 5.4, giving 1, 2, 3, 4 and 6.
  for (int pass = 1; pass < 41; ++pass) uniforms.insert(uniforms.end(), 5, 0.99);
  uniforms.insert(uniforms.end(), {0.0, 0.2, 0.4, 0.5, 0.9});
  fake::chooseUniforms(uniforms);
  rollDice();
  EXPECT_EQ(fake::uniformsLeft(), 0u);
  const std::array<int, 5> expected{1, 2, 3, 4, 6};
  for (int slot = 1; slot <= diceCount; ++slot) {
    EXPECT_EQ(game.dice.value[slot], expected[static_cast<std::size_t>(slot - 1)]);
  }
  EXPECT_EQ(fake::animationPauses(), 41);
}

TEST_F(DiceRollerTest, EightyPassesAtMostAndOnePacedFramePerPass) {
  // The number of passes is 41 plus the whole part of 40 times u: 41 for 0, 61 for 0.5 and 80
  // here. Only that draw is fixed, as the faces do not matter.
  fake::chooseUniforms({std::nextafter(1.0, 0.0)});
  const int presentsBefore = fake::presentCount();
  rollDice();
  EXPECT_EQ(fake::animationPauses(), 80);
  EXPECT_GE(fake::presentCount() - presentsBefore, 80);

  setRollPacing(false);
  rollDice();
  // The count runs on over both rolls, so staying at 80 means the unpaced roll added no pause.
  EXPECT_EQ(fake::animationPauses(), 80);
}

TEST_F(DiceRollerTest, HeldDiceAreNeitherChangedNorRedrawn) {
  game.dice.value[2] = 4;
  game.dice.state[2] = Held;
  game.dice.value[4] = 1;
  game.dice.state[4] = Entry;
  // The x pattern stands where the two dice belong; a redraw in any pass would overwrite it.
  setColor(3, 5);
  for (const int die : {2, 4}) {
    for (int row = 1; row <= 7; ++row) {
      moveCursor(row, dieColumn(die));
      writeText("xxxxxxxxxxxxxx");
    }
  }
  setRollPacing(false);
  for (int roll = 0; roll < 20; ++roll) rollDice();
  for (const int die : {2, 4}) {
    for (int row = 1; row <= 7; ++row) {
      EXPECT_EQ(test::screenText(row, dieColumn(die), 14), "xxxxxxxxxxxxxx");
    }
  }
  EXPECT_EQ(game.dice.value[2], 4);
  EXPECT_EQ(game.dice.value[4], 1);
  EXPECT_EQ(test::screenText(1, dieColumn(1), 14),
            "██████████████");  // the rolling dice were drawn
}

TEST_F(DiceRollerTest, WithEveryDieHeldTheRollStillRunsItsPassesButChangesNothing) {
  for (int slot = 1; slot <= diceCount; ++slot) {
    game.dice.value[slot] = static_cast<std::int16_t>(slot);
    game.dice.state[slot] = Held;
  }
  const int presentsBefore = fake::presentCount();
  fake::chooseUniforms({0.5});  // 61 passes
  rollDice();
  EXPECT_EQ(fake::animationPauses(), 61);
  EXPECT_GE(fake::presentCount() - presentsBefore, 61);
  EXPECT_EQ(fake::reseeds().size(), 2u);  // start-up and the number of passes, nothing else
  for (int slot = 1; slot <= diceCount; ++slot) EXPECT_EQ(game.dice.value[slot], slot);
  // A die drawn in slot 1 would have put a full block in this corner.
  EXPECT_EQ(charAt(1, 1), ' ');
}

TEST_F(DiceRollerTest, TheMildCheaterRollsOnlyFoursFivesAndSixes) {
  playAs("VARAZS?");
  game.dice.value[5] = 2;
  Counts counts{};
  rollMany(200, [&](int, int value) { ++counts[static_cast<std::size_t>(value)]; });
  // The chi-square below looks at faces 4 to 6 only and would not notice a low one.
  EXPECT_EQ(counts[1] + counts[2] + counts[3], 0);
  EXPECT_LT(chiSquare(counts, 4, 6), 25.0);

  // A die the mild cheater holds keeps its low value.
  game.dice.state[5] = Held;
  game.dice.value[5] = 2;
  rollDice();
  EXPECT_EQ(game.dice.value[5], 2);
}

TEST_F(DiceRollerTest, OnlyTheExactNamesCheat) {
  // With every uniform value 0 a fair die shows 1; a cheat would show 4 or more.
  for (const std::string_view name : {"varazs?", "Varazs!", "VARAZS! ", " VARAZS?", "VARAZS"}) {
    playAs(name);
    game.cheatTarget = 0;
    // One draw for the number of passes and 41 times 5 for the dice, 206 in all: exactly what a
    // fair roll uses, so none may be left.
    fake::chooseUniforms(std::vector<double>(1 + 41 * 5, 0.0));
    rollDice();
    EXPECT_EQ(fake::uniformsLeft(), 0u) << name;
    for (int slot = 1; slot <= diceCount; ++slot) EXPECT_EQ(game.dice.value[slot], 1) << name;
    EXPECT_EQ(game.cheatTarget, 0) << name;
  }
}

TEST_F(DiceRollerTest, TheStrongCheaterChoosesAnEmptyTargetOnceAndDrawsInOrder) {
  playAs("VARAZS!");
  game.scoreSheet[1][1] = 3;  // written
  game.scoreSheet[2][1] = 0;  // given up
  // Target draws 1, 2 (both used), then 5; 41 passes; each die: the fair draw, then the
  // steering draw (5 + 1 - 2 = 4 for u = 0).
  std::vector<double> uniforms{0.0, 0.1, 0.45, 0.0};
  // In each pair the fair draw alone would show a 6 and the steering draw a 4, so a final 4 proves
  // that the steered face stands.
  for (int i = 0; i < 41 * 5; ++i) uniforms.insert(uniforms.end(), {0.99, 0.0});
  fake::chooseUniforms(uniforms);
  rollDice();
  EXPECT_EQ(fake::uniformsLeft(), 0u);
  EXPECT_EQ(game.cheatTarget, 5);
  for (int slot = 1; slot <= diceCount; ++slot) EXPECT_EQ(game.dice.value[slot], 4);

  // The second roll of the turn aims at the same row without choosing again.
  std::vector<double> second{0.0};
  // The pairs are the other way round: fair 1, steered 6. With no target draws in front, a second
  // choice of row would shift the whole list.
  for (int i = 0; i < 41 * 5; ++i) second.insert(second.end(), {0.0, 0.99});
  fake::chooseUniforms(second);
  rollDice();
  EXPECT_EQ(fake::uniformsLeft(), 0u);
  EXPECT_EQ(game.cheatTarget, 5);
  for (int slot = 1; slot <= diceCount; ++slot) EXPECT_EQ(game.dice.value[slot], 6);
}

TEST_F(DiceRollerTest, TheStrongCheaterTargetsOnlyEmptyRowsEachAsLikely) {
  playAs("VARAZS!");
  // Three used rows leave seven, so 1400 turns should hit each about 200 times.
  for (const int used : {2, 5, 9}) game.scoreSheet[used][1] = 10;
  std::array<int, 11> targets{};
  setRollPacing(false);
  for (int turn = 0; turn < 1400; ++turn) {
    game.cheatTarget = 0;
    fake::setClock(1000.0 + turn);
    // The target is chosen even when no die is free to roll, so holding them all spares the dice
    // draws.
    for (int slot = 1; slot <= diceCount; ++slot) game.dice.state[slot] = Held;
    rollDice();
    ++targets[static_cast<std::size_t>(game.cheatTarget)];
  }
  for (const int used : {2, 5, 9}) EXPECT_EQ(targets[static_cast<std::size_t>(used)], 0);
  double chi = 0;
  for (const int row : {1, 3, 4, 6, 7, 8, 10}) {
    const double d = targets[static_cast<std::size_t>(row)] - 200.0;
    chi += d * d / 200.0;
  }
  EXPECT_LT(chi, 35.0);  // 6 degrees of freedom
}

// One steering rule: faces[0] belongs to slot 1, and targetAfter is the target the roll leaves
// behind, which is not always the empty row.
struct SteeringCase {
  int emptyRow;                        // the only row left, so the target
  std::array<std::set<int>, 5> faces;  // what each slot may show
  int targetAfter;
};

// googletest finds this by argument-dependent lookup and uses it to describe the case in its
// output.
void PrintTo(const SteeringCase& c, std::ostream* out) {
  *out << "only row " << c.emptyRow << " empty: the slots show";
  for (const std::set<int>& faces : c.faces) *out << " {" << test::joined(faces, ",") << "}";
  *out << ", the target then row " << c.targetAfter;
}

class StrongCheaterTest : public DiceRollerTest,
                          public ::testing::WithParamInterface<SteeringCase> {};

TEST_P(StrongCheaterTest, TheDiceShowOnlyTheFacesTheTargetSteersTo) {
  const SteeringCase& c = GetParam();
  playAs("VARAZS!");
  leaveOnlyRowEmpty(c.emptyRow);
  std::array<std::set<int>, 5> seen;
  rollMany(150, [&](int slot, int value) {
    seen[static_cast<std::size_t>(slot - 1)].insert(value);
    // ASSERT returns only from this lambda; the remaining rolls still run.
    ASSERT_EQ(game.cheatTarget, c.targetAfter);
  });
  for (int slot = 1; slot <= diceCount; ++slot) {
    // Equal sets check both directions: no other face turned up, and each allowed one was seen
    // within the 150 rolls.
    EXPECT_EQ(seen[static_cast<std::size_t>(slot - 1)], c.faces[static_cast<std::size_t>(slot - 1)])
        << "slot " << slot;
  }
}

// Rows 1, 3 and 6 steer to the row's own number and its neighbours, cut off at 1 and 6. Row 10 is
// aimed at as row 6, so the target changes. Row 7 wants two low dice and three high ones. Rows 8
// and 9 steer each slot around its own number, slot 4 to 3, 4 or 5.
INSTANTIATE_TEST_SUITE_P(
    Targets, StrongCheaterTest,
    ::testing::Values(SteeringCase{1, {{{1, 2}, {1, 2}, {1, 2}, {1, 2}, {1, 2}}}, 1},
                      SteeringCase{3, {{{2, 3, 4}, {2, 3, 4}, {2, 3, 4}, {2, 3, 4}, {2, 3, 4}}}, 3},
                      SteeringCase{6, {{{5, 6}, {5, 6}, {5, 6}, {5, 6}, {5, 6}}}, 6},
                      SteeringCase{10, {{{5, 6}, {5, 6}, {5, 6}, {5, 6}, {5, 6}}}, 6},
                      SteeringCase{7, {{{1, 2}, {1, 2}, {5, 6}, {5, 6}, {5, 6}}}, 7},
                      SteeringCase{8, {{{1, 2}, {1, 2, 3}, {2, 3, 4}, {3, 4, 5}, {4, 5, 6}}}, 8},
                      SteeringCase{9, {{{1, 2}, {1, 2, 3}, {2, 3, 4}, {3, 4, 5}, {4, 5, 6}}}, 9}),
    [](const ::testing::TestParamInfo<SteeringCase>& param) {
      return "row" + std::to_string(param.param.emptyRow);
    });

TEST_F(DiceRollerTest, AStrongCheaterWithNoEmptyRowRollsFairly) {
  playAs("VARAZS!");
  for (int r = 1; r <= scoreRows; ++r) game.scoreSheet[r][1] = 0;
  // Just the 206 draws of a fair roll. Drawing rows until an empty one comes up would never end on
  // a full sheet, so no target draw may be spent here.
  fake::chooseUniforms(std::vector<double>(1 + 41 * 5, 0.0));
  rollDice();
  EXPECT_EQ(fake::uniformsLeft(), 0u);
  EXPECT_EQ(game.cheatTarget, 0);
  for (int slot = 1; slot <= diceCount; ++slot) EXPECT_EQ(game.dice.value[slot], 1);
}

TEST_F(DiceRollerTest, KeysTypedDuringTheRollAreLost) {
  fake::typeAhead({KeyCode::plain('a'), keyEnter});
  fake::pressKeys({KeyCode::plain('b')});
  rollDice();
  // The two keys typed ahead came before this one, so getting b first shows that the roll emptied
  // the keyboard.
  EXPECT_EQ(waitKey(), KeyCode::plain('b'));
}

}  // namespace
}  // namespace tombi
