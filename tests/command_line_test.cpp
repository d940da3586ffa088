/*
 * Tests how the program's arguments and the NO_COLOR variable become a CommandLine, and what the
 * usage text and the version say. The bulk is one table of cases, which a parameterised test runs
 * through parseCommandLine. Separate tests cover the choice of the file to analyse, the options
 * named in the usage text and the version's place on the title screen.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "shell/main_menu.h"
#include "support/game_fixture.h"

namespace tombi {
namespace {

// One row of the table: the input first, then the expected result. The expected mouse, colour and
// historyPath are compared for usage errors too, so those rows also pin down what the parser
// leaves in them when it fails.
struct CommandCase {
  const char* name;
  // The arguments leave out the program's name. The views point at string literals, which outlive
  // every test.
  std::vector<std::string_view> arguments;
  // Unset and empty are different inputs, though both keep the colours; a row covers each.
  const char* noColour;  // the NO_COLOR variable, nullptr when unset
  CommandAction action;
  bool mouse;
  bool colour;
  std::string historyPath;
  // For a usage error: a piece of the message that names the mistake.
  std::string errorNames;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CommandCase. It makes a failure print the row's name instead of the raw bytes of the struct.
void PrintTo(const CommandCase& c, std::ostream* out) {
  *out << c.name;
}

// Short names for the actions, so that most rows of the table fit on one line.
constexpr auto play = CommandAction::play;
constexpr auto help = CommandAction::printHelp;
constexpr auto version = CommandAction::printVersion;
constexpr auto usage = CommandAction::usageError;
constexpr auto analyse = CommandAction::analyse;

const CommandCase commandCases[] = {
    {"Nothing", {}, nullptr, play, true, true, "tombi.hst", ""},
    {"ShortHelp", {"-h"}, nullptr, help, true, true, "tombi.hst", ""},
    {"LongHelp", {"--help"}, nullptr, help, true, true, "tombi.hst", ""},
    {"ShortVersion", {"-V"}, nullptr, version, true, true, "tombi.hst", ""},
    {"LongVersion", {"--version"}, nullptr, version, true, true, "tombi.hst", ""},
    {"HelpBeatsVersion", {"--version", "-h"}, nullptr, help, true, true, "tombi.hst", ""},
    {"ShortNoMouse", {"-M"}, nullptr, play, false, true, "tombi.hst", ""},
    {"LongNoMouse", {"--no-mouse"}, nullptr, play, false, true, "tombi.hst", ""},
    {"ShortNoColour", {"-C"}, nullptr, play, true, false, "tombi.hst", ""},
    {"LongNoColour", {"--no-colour"}, nullptr, play, true, false, "tombi.hst", ""},
    {"AmericanNoColor", {"--no-color"}, nullptr, play, true, false, "tombi.hst", ""},
    {"BundledShortOptions", {"-MC"}, nullptr, play, false, false, "tombi.hst", ""},
    {"NoColorSet", {}, "1", play, true, false, "tombi.hst", ""},
    {"NoColorEmptyKeepsColours", {}, "", play, true, true, "tombi.hst", ""},
    {"HistoryThenFile", {"--history", "a b.hst"}, nullptr, play, true, true, "a b.hst", ""},
    {"HistoryEqualsFile", {"--history=/tmp/x.hst"}, nullptr, play, true, true, "/tmp/x.hst", ""},
    {"HistoryTakesADashedFile", {"--history", "-M"}, nullptr, play, true, true, "-M", ""},
    {"LastHistoryWins", {"--history=a", "--history=b"}, nullptr, play, true, true, "b", ""},
    {"EndOfOptions", {"-M", "--"}, nullptr, play, false, true, "tombi.hst", ""},
    {"HistoryWithoutFile", {"--history"}, nullptr, usage, true, true, "tombi.hst", "--history"},
    {"HistoryEmptyFile", {"--history="}, nullptr, usage, true, true, "tombi.hst", "--history"},
    {"HistoryEmptyWord", {"--history", ""}, nullptr, usage, true, true, "tombi.hst", "--history"},
    {"UnknownShort", {"-x"}, nullptr, usage, true, true, "tombi.hst", "-x"},
    {"UnknownInABundle", {"-Mq"}, nullptr, usage, false, true, "tombi.hst", "-q"},
    {"UnknownLong", {"--colour"}, nullptr, usage, true, true, "tombi.hst", "--colour"},
    {"NoAbbreviations", {"--hel"}, nullptr, usage, true, true, "tombi.hst", "--hel"},
    {"ValueOnAFlag", {"--no-mouse=yes"}, nullptr, usage, true, true, "tombi.hst", "--no-mouse"},
    {"AWord", {"players"}, nullptr, usage, true, true, "tombi.hst", "players"},
    {"ALoneDash", {"-"}, nullptr, usage, true, true, "tombi.hst", "-"},
    {"AWordAfterTheEnd", {"--", "-M"}, nullptr, usage, true, true, "tombi.hst", "-M"},
    {"MistakeBeatsHelp", {"--help", "--bogus"}, nullptr, usage, true, true, "tombi.hst", "--bogus"},
    {"FirstMistakeNamed", {"--one", "--two"}, nullptr, usage, true, true, "tombi.hst", "--one"},
    // The user's bytes are echoed: controls and broken UTF-8 must not reach the terminal.
    {"ControlsShownAsQuestionMarks",
     {"--\x1b[2J\x07"},
     nullptr,
     usage,
     true,
     true,
     "tombi.hst",
     "--?[2J?"},
    {"C1AndBrokenUtf8Shown",
     {"--\xc2\x9b\xff\xc3"},
     nullptr,
     usage,
     true,
     true,
     "tombi.hst",
     "--???"},
    {"Analyse", {"--analyse"}, nullptr, analyse, true, true, "tombi.hst", ""},
    {"AnalyseJson",
     {"--json", "--analyze", "a.hst"},
     nullptr,
     analyse,
     true,
     true,
     "tombi.hst",
     ""},
    {"AnalyseTwoFiles", {"--analyse", "a", "b"}, nullptr, usage, true, true, "tombi.hst", "b"},
    {"AWordBeforeAMistake",
     {"players", "--bogus"},
     nullptr,
     usage,
     true,
     true,
     "tombi.hst",
     "players"},
    {"AFileAndAWord", {"--analyse=a", "b"}, nullptr, usage, true, true, "tombi.hst", "b"},
    {"JsonAlone", {"--json"}, nullptr, usage, true, true, "tombi.hst", "--analyse"},
    {"HtmlAlone", {"--html"}, nullptr, usage, true, true, "tombi.hst", "--html"},
    {"JsonAndHtml",
     {"--analyse", "--json", "--html"},
     nullptr,
     usage,
     true,
     true,
     "tombi.hst",
     "csak az egyik"},
    {"AnalyseEmptyFile", {"--analyse="}, nullptr, usage, true, true, "tombi.hst", "--analyse"},
    {"HungarianLettersKept", {"--bővebben"}, nullptr, usage, true, true, "tombi.hst", "--bővebben"},
};

class CommandLineTest : public ::testing::TestWithParam<CommandCase> {};

// The checks are EXPECTs, so one run shows every field that a row gets wrong.
TEST_P(CommandLineTest, ReadsTheOptions) {
  const CommandCase& c = GetParam();
  const CommandLine line = parseCommandLine(c.arguments, c.noColour);
  EXPECT_EQ(line.action, c.action);
  EXPECT_EQ(line.mouse, c.mouse);
  EXPECT_EQ(line.colour, c.colour);
  EXPECT_EQ(line.historyPath, c.historyPath);
  if (c.action == usage) {
    // Only a piece of the message is compared, so its wording may change as long as it still names
    // the mistake.
    EXPECT_NE(line.error.find(c.errorNames), std::string::npos) << line.error;
    // Bytes from 0x80 up pass, since they belong to the Hungarian letters of the message. That
    // leaves C1 controls, which are such bytes in UTF-8, to the table's own row. A line break in
    // the message would fail here.
    for (const char byte : line.error) {
      const auto value = static_cast<unsigned char>(byte);
      EXPECT_TRUE(value >= 0x20 && value != 0x7f) << "control byte in " << line.error;
    }
  } else {
    // An action that is no mistake must leave no message behind.
    EXPECT_EQ(line.error, "");
  }
}

// The file to analyse: the one named, else the history's own.
TEST(CommandLineAnalysis, NamesTheFileToAnalyse) {
  // A smaller row than CommandCase, because the action is the same in all of these.
  struct Case {
    std::vector<std::string_view> arguments;
    std::string path;
    bool json;
  };
  // The file may stand before --analyse, after it, behind "=" or behind "--", where a leading dash
  // no longer makes an option of it. A file given to the analysis beats --history even when
  // --history comes later, as the fifth row shows.
  const Case cases[] = {
      {{"--analyse"}, "tombi.hst", false},
      {{"--analyse", "--history", "h.hst"}, "h.hst", false},
      {{"x.hst", "--analyse", "--json"}, "x.hst", true},
      {{"--html", "--analyse", "p.hst"}, "p.hst", false},
      {{"--analyze=y.hst", "--history=h.hst"}, "y.hst", false},
      {{"--analyse", "--", "-z.hst"}, "-z.hst", false},
  };
  for (const Case& c : cases) {
    const CommandLine line = parseCommandLine(c.arguments, nullptr);
    // The parser's message is printed on failure, as a row wrongly taken for a mistake is
    // explained by it.
    EXPECT_EQ(line.action, CommandAction::analyse) << c.path << line.error;
    EXPECT_EQ(line.analysisPath, c.path);
    EXPECT_EQ(line.json, c.json) << c.path;
  }
}

// The last argument names each test after its row. GoogleTest accepts only letters, digits and
// underscores there and needs every name to be unique, so a new row must keep to both.
INSTANTIATE_TEST_SUITE_P(Cases, CommandLineTest, ::testing::ValuesIn(commandCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(CommandLineUsage, NamesEveryOptionAndTheDefaultFile) {
  const std::string text = usageText();
  // Each piece is searched for as printed, so a short option must stand right before its long
  // form, with a comma and one blank between them.
  for (const char* option :
       {"-h, --help", "-V, --version", "-M, --no-mouse", "-C, --no-colour", "--history FÁJL",
        "NO_COLOR", "tombi.hst", "--analyse [FÁJL]", "--analyze", "--json", "--html"}) {
    EXPECT_NE(text.find(option), std::string::npos) << option;
  }
  // Ending the line leaves the shell's prompt on a line of its own.
  EXPECT_EQ(text.back(), '\n');
}

// The version has one home; the title screen's credit line must say the same.
class ProgramVersionTest : public test::GameTest {};

// Draws the real menu and reads its text back from the screen, so a version changed in one place
// only fails here.
TEST_F(ProgramVersionTest, IsTheTitleScreensCreditLine) {
  test::runUntilKeysEnd([] { mainMenu(); });
  EXPECT_EQ(test::screenText(14, 1, static_cast<int>(programVersion.size())), programVersion);
  // A credit line that merely begins with programVersion would pass the check above; the blank in
  // the next cell shows that the text ends there.
  EXPECT_EQ(test::screenText(14, 1 + static_cast<int>(programVersion.size()), 1), " ");
}

}  // namespace
}  // namespace tombi
