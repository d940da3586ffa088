#include "play/computer_player.h"

#include <algorithm>
#include <random>
#include <utility>

#include "drawing/table_screen.h"
#include "help/help_viewer.h"
#include "platform/platform.h"
#include "play/hint.h"
#include "play/history_notice.h"
#include "rules/scoring.h"
#include "rules/strategy.h"
#include "rules/weaker_play.h"
#include "screen/text_screen.h"
#include "state/game_state.h"

namespace tombi {
namespace {

constexpr double secondsPerMove = 0.13;
// Without pauses, the one look the people get at a computer's turn: the bar on its row.
constexpr double secondsBeforeWriting = 0.4;
constexpr int pollMilliseconds = 20;

// A weaker player's choice for one roll, kept while the keys carry it out.
struct WeakerPlan {
  bool made = false;
  DiceValues dice{};
  int rerollsLeft = 0;
  TurnChoice choice;
};

struct ComputerTurn {
  bool hurry = false;     // Space was pressed: the rest of the turn without pauses
  bool endAsked = false;  // Esc was pressed where "Vége?" cannot be asked yet
  KeyCode forwarded{};    // a person's key for the turn to act on
  WeakerPlan plan;
};

bool computerPacing = true;
ComputerTurn turn;
// The weaker players' choices draw from a source of their own, so that they never change
// the dice that the game's random source gives.
std::mt19937 weakerRandom{std::random_device{}()};

bool isComputer() {
  const int player = game.currentPlayer;
  return player >= 1 && player <= playerSlots && game.computerPlayer[player];
}

bool isViewKey(KeyCode key) {
  return key.isCharacter('<') || key.isCharacter(',') || key.isCharacter('>') ||
         key.isCharacter('.');
}

// A person's key during a computer's turn: true when the turn must act on it at once.
bool hearPerson(KeyCode key) {
  if (key.isCharacter(' ')) {
    turn.hurry = true;
  } else if (key.isCharacter('g') || key.isCharacter('G')) {
    game.computersWithoutPauses = !game.computersWithoutPauses;
    showTurnKeyLine(false);
  } else if (key == keyEsc) {
    turn.endAsked = true;
    return true;
  } else if (isRulesKey(key) || isViewKey(key)) {
    turn.forwarded = key;
    return true;
  }
  return false;  // every other key is dropped: it never becomes a move
}

double secondsSince(double start) {
  double elapsed = platform::secondsSinceMidnight() - start;
  if (elapsed < 0) elapsed += 24 * 3600.0;  // past midnight
  return elapsed;
}

// The pause before a move: none in a hurried turn, none without pauses but before the row is
// written.
double pauseLength(bool writing) {
  if (!computerPacing || turn.hurry) return 0;
  if (game.computersWithoutPauses) return writing ? secondsBeforeWriting : 0;
  return secondsPerMove;
}

// The pause before a move, listening to the people; true when a key of theirs came first.
bool pauseBeforeMove(bool writing) {
  const double start = platform::secondsSinceMidnight();
  for (;;) {
    for (KeyCode key = readKey(); !key.empty(); key = readKey()) {
      if (hearPerson(key)) return true;
    }
    const double left = pauseLength(writing) - secondsSince(start);
    if (left <= 0) return false;
    platform::waitForInput(std::min(pollMilliseconds, static_cast<int>(left * 1000) + 1));
  }
}

unsigned currentEmptyRows() {
  return emptyRows(game.scoreSheet, game.currentPlayer);
}

// One step of a cursor towards `target`: the shorter way round `count` places.
KeyCode stepTowards(int from, int target, int count, KeyCode forward, KeyCode back) {
  const int ahead = (target - from + count) % count;
  return ahead <= count - ahead ? forward : back;
}

ComputerLevel currentLevel() {
  return game.computerLevel[game.currentPlayer];
}

// A weaker player's choice for the dice on the table, made once for the roll.
const TurnChoice& weakerPlan(int rerollsLeft) {
  WeakerPlan& plan = turn.plan;
  if (!plan.made || plan.dice != game.dice.value || plan.rerollsLeft != rerollsLeft) {
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    plan.made = true;
    plan.dice = game.dice.value;
    plan.rerollsLeft = rerollsLeft;
    plan.choice = weakerChoice(game.dice.value, rerollsLeft, currentEmptyRows(), currentLevel(),
                               uniform(weakerRandom));
  }
  return plan.choice;
}

KeyCode diceMove(const TurnPosition& at) {
  const TurnChoice choice = currentLevel() == ComputerLevel::best
                                ? bestChoice(game.dice.value, at.rerollsLeft, currentEmptyRows())
                                : weakerPlan(at.rerollsLeft);
  if (choice.write) return keyTab;
  for (int die = 1; die <= diceCount; ++die) {
    if ((game.dice.state[die] == Held) == choice.hold[die]) continue;
    if (die == at.diceCursor) return KeyCode::plain(' ');
    return die > at.diceCursor ? keyRight : keyLeft;
  }
  return keyEnter;
}

// The row to write: a weaker player's is the one its plan went to the table for.
int targetRow() {
  if (currentLevel() == ComputerLevel::best) return bestRow(game.dice.value, currentEmptyRows());
  const WeakerPlan& plan = turn.plan;
  if (plan.made && plan.choice.write && plan.dice == game.dice.value) return plan.choice.row;
  return weakerPlan(0).row;
}

KeyCode rowMove(const TurnPosition& at) {
  const int target = targetRow();
  if (target == at.barRow) return keyEnter;
  return stepTowards(at.barRow, target, scoreRows, keyDown, keyUp);
}

KeyCode computerKey(const TurnPosition& at) {
  for (;;) {
    if (turn.endAsked) {
      // "Vége?" is asked in the dice phase: from the table the computer goes back first;
      // from the last roll's row choice the question waits for the next computer turn.
      if (!at.choosingRow) {
        turn.endAsked = false;
        return keyEsc;
      }
      if (at.returnAllowed) return keyTab;
    }
    if (turn.forwarded.present) return std::exchange(turn.forwarded, KeyCode{});
    const KeyCode move = at.choosingRow ? rowMove(at) : diceMove(at);
    if (!pauseBeforeMove(at.choosingRow && move == keyEnter)) return move;
  }
}

}  // namespace

bool computerAtTheKeyboard() {
  return isComputer();
}

bool computerHurried() {
  return isComputer() && (turn.hurry || game.computersWithoutPauses);
}

void showTurnKeyLine(bool choosingRow) {
  if (isComputer()) {
    showComputerTurnHint(game.computersWithoutPauses);
    keepHistoryNoticeInSight();
  } else if (choosingRow) {
    showRowChoiceHint();
  } else {
    showDiceHint();
  }
}

void dropKeysTypedAhead() {
  if (!isComputer()) {
    discardKeys();
    return;
  }
  for (KeyCode key = platform::pollKey(); !key.empty(); key = platform::pollKey()) hearPerson(key);
}

void startTurnKeys() {
  forgetHint();
  const bool endAsked = turn.endAsked && isComputer();  // carried only from computer to computer
  turn = ComputerTurn{};
  turn.endAsked = endAsked;
}

KeyCode nextTurnKey(const TurnPosition& position) {
  if (!isComputer()) {
    noteHintPosition(position);
    const KeyCode key = waitKeyWithNotice();
    takeHintDown();  // a hint stands until the next key
    return key;
  }
  keepHistoryNoticeInSight();
  return computerKey(position);
}

void setComputerPacing(bool on) {
  computerPacing = on;
}

void seedWeakerPlayers(unsigned seed) {
  weakerRandom.seed(seed);
}

}  // namespace tombi
