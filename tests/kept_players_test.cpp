#include "shell/kept_players.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/player_setup_text.h"
#include "shell/main_menu.h"
#include "support/game_fixture.h"
#include "text/cp437.h"

namespace tombi {
namespace {

using platform::PlayerSetup;

class KeptPlayersTest : public test::GameTest {
 protected:
  // The program started again, as the page starts it after its end.
  static void startAgain() {
    resetScreen();
    startUp();
  }
};

// The editor names slot 1, hands slot 2 to the middle computer (F2 twice) and makes slot 3
// the middle computer by F2's names (its name following), the history is switched on, a
// game switched the computers' pauses off, and the program ends: its next start has them
// all, the default name still following F2.
TEST_F(KeptPlayersTest, TheNextStartHasTheNamesTheComputerSlotsAndTheHistorySwitch) {
  const std::vector<KeyCode> endings[] = {{keyEsc}, {keyDown, keyDown, keyDown, keyEnter}};
  for (const std::vector<KeyCode>& ending : endings) {
    fake::reset();
    startAgain();
    fake::pressKeys(
        fake::joinKeys({{keyDown, keyDown, keyEnter, keyEnter},
                        fake::textKeys("Éva"_cp),
                        {keyEnter, keyFunction(2), keyFunction(2), keyDown, keyFunction(2), keyUp,
                         keyFunction(2), keyEsc, keyUp, keyEnter},
                        ending}));
    game.computersWithoutPauses = true;
    ASSERT_EQ(test::runUntilKeysEnd([] { mainMenu(); }), 0);
    ASSERT_TRUE(fake::keptSetup().has_value());

    startAgain();
    EXPECT_EQ(game.playerNames[1], "Éva"_cp);
    EXPECT_EQ(game.playerNames[2], "Mazsola");
    EXPECT_FALSE(game.computerPlayer[1]);
    EXPECT_TRUE(game.computerPlayer[2]);
    EXPECT_EQ(game.computerLevel[2], ComputerLevel::middle);
    EXPECT_FALSE(game.defaultName[2]);
    EXPECT_EQ(game.playerNames[3], "Közép"_cp);
    EXPECT_EQ(game.computerLevel[3], ComputerLevel::middle);
    EXPECT_TRUE(game.defaultName[3]);
    EXPECT_EQ(game.playerCount, 3);
    EXPECT_TRUE(game.logEnabled);
    EXPECT_TRUE(game.computersWithoutPauses);
  }
}

// The players are kept as each of them changes, not only as the program ends (a reload of
// the page may come at any moment): a name typed, a slot handed to a computer, the list closed,
// the history switched on. The list's free slot is never counted.
TEST_F(KeptPlayersTest, ThePlayersAreKeptAsTheyChange) {
  struct Step {
    std::vector<KeyCode> keys;
    std::uint8_t secondComputer;
    int playerCount;
    bool history;
  };
  // Each step names slot 1 first.
  std::string name;
  name = "Éva"_cp;
  const std::vector<KeyCode> toTheList = {keyDown, keyDown, keyEnter};
  const std::vector<KeyCode> named = fake::joinKeys({{keyEnter}, fake::textKeys(name), {keyEnter}});
  const Step steps[] = {
      {fake::joinKeys({toTheList, named}), 0, 2, false},
      {fake::joinKeys({toTheList, named, {keyFunction(2), keyFunction(2)}}), 2, 2, false},
      {fake::joinKeys({toTheList, named, {keyEnter, keyEnter}}), 0, 1, false},
      {fake::joinKeys({toTheList, named, {keyEsc, keyUp, keyEnter}}), 0, 2, true},
  };
  for (const Step& step : steps) {
    fake::reset();
    startAgain();
    fake::pressKeys(step.keys);
    test::runUntilKeysEnd([] { mainMenu(); });
    ASSERT_TRUE(fake::keptSetup().has_value());
    const PlayerSetup& kept = *fake::keptSetup();
    EXPECT_EQ(kept.names[0], name);
    EXPECT_EQ(kept.computer[1], step.secondComputer);
    EXPECT_EQ(kept.playerCount, step.playerCount);
    EXPECT_EQ(kept.history, step.history);
  }
}

// A kept roster the editor could not have made is ignored whole: the start-up's players stay.
TEST_F(KeptPlayersTest, AKeptRosterTheEditorCouldNotHaveMadeIsIgnored) {
  PlayerSetup usable;
  usable.names[0] = "Anna";
  usable.playerCount = 1;
  usable.history = true;
  struct Case {
    const char* what;
    void (*spoil)(PlayerSetup&);
  };
  const Case cases[] = {
      {"a control character", [](PlayerSetup& s) { s.names[0] = "An\x1b[2Jna"; }},
      {"a delete character", [](PlayerSetup& s) { s.names[0] = "An\x7fna"; }},
      {"a name too long for the entry line",
       [](PlayerSetup& s) { s.names[3] = std::string(256, 'x'); }},
      {"more slots than there are", [](PlayerSetup& s) { s.playerCount = 11; }},
      {"fewer than none", [](PlayerSetup& s) { s.playerCount = -1; }},
      {"a computer with no name", [](PlayerSetup& s) { s.computer[4] = 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerSetup broken = usable;
    c.spoil(broken);
    fake::setKeptSetup(broken);
    startAgain();
    EXPECT_EQ(game.playerNames[1], "Bodza");
    EXPECT_EQ(game.playerNames[2], "Mazsola");
    EXPECT_EQ(game.playerNames[4], "");
    EXPECT_EQ(game.playerCount, 2);
    EXPECT_FALSE(game.logEnabled);
    EXPECT_FALSE(game.computerPlayer[5]);
  }

  // The longest name, the no-break space and a roster of none are the editor's own.
  usable.names[0] = std::string(255, '\xff');
  usable.playerCount = 0;
  fake::setKeptSetup(usable);
  startAgain();
  EXPECT_EQ(game.playerNames[1], std::string(255, '\xff'));
  EXPECT_EQ(game.playerCount, 0);
  EXPECT_TRUE(game.logEnabled);
}

// The page keeps the roster as a line of text: every byte of a name comes back, and a text
// the program did not write gives nothing.
TEST(PlayerSetupTextTest, TheTextGivesTheSetupBackAndAnyOtherTextNothing) {
  PlayerSetup setup;
  for (int byte = 0; byte < 256; ++byte) {
    setup.names[static_cast<std::size_t>(byte % 10)] += static_cast<char>(byte);
  }
  setup.computer[8] = 1;  // the best computer
  setup.computer[9] = 3;  // the beginner
  setup.playerCount = 10;
  setup.history = true;
  // Each of the fields that are there only when they say something, alone and together.
  for (const int extras : {0, 1, 2, 3}) {
    setup.defaultName = {};
    setup.defaultName[9] = (extras & 1) != 0;
    setup.computersWithoutPauses = (extras & 2) != 0;
    const std::string text = platform::playerSetupText(setup);
    const auto back = platform::parsePlayerSetupText(text);
    ASSERT_TRUE(back.has_value()) << text;
    EXPECT_EQ(back->names, setup.names);
    EXPECT_EQ(back->computer, setup.computer);
    EXPECT_EQ(back->playerCount, 10);
    EXPECT_TRUE(back->history);
    EXPECT_EQ(back->defaultName, setup.defaultName) << text;
    EXPECT_EQ(back->computersWithoutPauses, setup.computersWithoutPauses) << text;
  }
  const std::string text = platform::playerSetupText(setup);

  const PlayerSetup plain;
  EXPECT_EQ(platform::playerSetupText(plain),
            "tombi-players/1 history=0 count=0 computer=0000000000 names=,,,,,,,,,");
  const std::string broken[] = {
      "",
      "garbage",
      text.substr(0, text.size() - 1),
      text + ",",
      text + " ",
      "tombi-players/2 history=0 count=0 computer=0000000000 names=,,,,,,,,,",
      "tombi-players/1 history=2 count=0 computer=0000000000 names=,,,,,,,,,",
      "tombi-players/1 history=0 count=11 computer=0000000000 names=,,,,,,,,,",
      "tombi-players/1 history=0 count=02 computer=0000000000 names=,,,,,,,,,",
      "tombi-players/1 history=0 count=0 computer=000000000 names=,,,,,,,,,",
      "tombi-players/1 history=0 count=0 computer=0000000004 names=,,,,,,,,,",
      "tombi-players/1 history=0 count=0 computer=0000000000 names=,,,,,,,,",
      "tombi-players/1 history=0 count=0 computer=0000000000 names=4,,,,,,,,,",
      "tombi-players/1 history=0 count=0 computer=0000000000 names=4G,,,,,,,,,",
      "tombi-players/1 history=0 count=0 computer=0000000000 names=4A,,,,,,,,,",
      "tombi-players/1 history=0 count=0 computer=0000000000 names=" + std::string(512, 'a') +
          ",,,,,,,,,",
      "tombi-players/1 count=0 history=0 computer=0000000000 names=,,,,,,,,,",
      text + " nopauses=1",
      "tombi-players/1 history=0 count=0 computer=0000000000 names=,,,,,,,,, nopauses=0",
      "tombi-players/1 history=0 count=0 computer=0000000000 names=,,,,,,,,, default=01",
      "tombi-players/1 history=0 count=0 computer=0000000000 names=,,,,,,,,, default=0000000002",
      "tombi-players/1 history=0 count=0 computer=0000000000 names=,,,,,,,,, nopauses=1 "
      "default=0000000001",
  };
  for (const std::string& t : broken) {
    EXPECT_FALSE(platform::parsePlayerSetupText(t).has_value()) << t;
  }
}

}  // namespace
}  // namespace tombi
