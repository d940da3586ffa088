/*
 * Turns the program's arguments into a CommandLine and builds the help text. parseCommandLine
 * reads the arguments once, setting options as they come and putting the other words aside,
 * because only at the end is it known whether one of them names the file to analyse. It then
 * checks the combinations and picks the action, a mistake outranking whatever else was asked. Text
 * the user typed passes through printable before it enters a message.
 */
#include "shell/command_line.h"

#include <cstdint>
#include <vector>

#include "history/history_log.h"

namespace tombi {
namespace {

// The user's own text as it may appear in a message: valid UTF-8 characters stay, control
// characters (C0, DEL, C1) and broken bytes become '?', so that nothing typed on the command
// line reaches the terminal as a control sequence.
std::string printable(std::string_view text) {
  // Each round either copies one whole character or puts '?' for a single byte, so the loop moves
  // on even over broken input.
  std::string shown;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 1;
    char32_t codePoint = lead;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2, codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3, codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4, codePoint = lead & 0x07;
    } else if (lead >= 0x80) {
      length = 0;  // a continuation byte without its lead, or a lead UTF-8 never uses
    }
    // The length test comes first and keeps the loop below from reading past the end when the text
    // stops in the middle of a character.
    bool valid = length > 0 && i + length <= text.size();
    for (std::size_t k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      valid = (next & 0xC0) == 0x80;
      codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // The smallest code point each length may carry, indexed by length. E0 80 AF decodes to 0x2F,
    // below 0x800, and is refused as overlong; ED A0 80 gives 0xD800, a surrogate, and is refused
    // too.
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    valid = valid && codePoint >= smallest[length] && codePoint <= 0x10FFFF &&
            (codePoint < 0xD800 || codePoint > 0xDFFF) && codePoint >= 0x20 &&
            (codePoint < 0x7F || codePoint >= 0xA0);
    if (valid) {
      shown.append(text.substr(i, length));
      i += length;
    } else {
      shown += '?';
      // Only the first byte is given up, so a good character right after a broken lead survives:
      // C3 41 becomes "?A". A C1 control such as C2 9B becomes two question marks.
      ++i;
    }
  }
  return shown;
}

}  // namespace

CommandLine parseCommandLine(std::span<const std::string_view> arguments, const char* noColour) {
  CommandLine line;
  line.historyPath = defaultHistoryFileName;
  // An unset or empty variable leaves colour on; the options below can only turn it off.
  line.colour = noColour == nullptr || noColour[0] == '\0';
  bool help = false;
  bool version = false;
  bool analyse = false;
  // The words that are no options: the first may name the file to analyse, the others are
  // mistakes. Each keeps whether a mistake came before it, so the first one is reported.
  struct Word {
    std::string_view text;
    bool afterAMistake;
  };
  std::vector<Word> words;
  std::string_view namedFile;  // --analyse=FILE
  // The first mistake is the one reported.
  const auto mistake = [&line](std::string message) {
    if (line.error.empty()) line.error = std::move(message);
  };
  const std::string needsFile = "a --history után egy fájl neve kell";

  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view word = arguments[i];
    // An empty argument and a lone "-" count as words, not options.
    if (optionsEnded || word.size() < 2 || word[0] != '-') {
      words.push_back({word, !line.error.empty()});
    } else if (word == "--") {
      optionsEnded = true;
    } else if (word.starts_with("--")) {
      const std::size_t equals = word.find('=');
      const std::string_view name = word.substr(0, equals);
      const bool hasValue = equals != std::string_view::npos;
      if (name == "--history") {
        std::string_view file;
        if (hasValue) {
          file = word.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
          // Takes the next argument whatever it looks like, even one starting with a dash, and
          // steps over it so that the loop doesn't read it again.
          file = arguments[++i];
        }
        if (file.empty()) {
          mistake(needsFile);
        } else {
          line.historyPath = file;
        }
        continue;
      }
      // A flag still null after the chain means an unknown name. The setting stays false for the
      // options that switch something off, --no-mouse and --no-colour.
      bool* flag = nullptr;
      bool setting = false;
      if (name == "--help") {
        flag = &help, setting = true;
      } else if (name == "--version") {
        flag = &version, setting = true;
      } else if (name == "--no-mouse") {
        flag = &line.mouse;
      } else if (name == "--no-colour" || name == "--no-color") {
        flag = &line.colour;
      } else if (name == "--analyse" || name == "--analyze") {
        if (hasValue) {
          analyse = true;
          namedFile = word.substr(equals + 1);
          if (namedFile.empty()) mistake("a " + printable(name) + "= után egy fájl neve kell");
          // Skips the check below that refuses a value; without one, --analyse is a plain flag and
          // its file may come as a separate word.
          continue;
        }
        flag = &analyse, setting = true;
      } else if (name == "--json") {
        flag = &line.json, setting = true;
      } else if (name == "--html") {
        flag = &line.html, setting = true;
      }
      if (flag == nullptr) {
        mistake("ismeretlen kapcsoló: " + printable(name));
      } else if (hasValue) {
        mistake("a " + printable(name) + " kapcsoló után nem állhat érték");
      } else {
        *flag = setting;
      }
    } else {
      // Short options, one or more behind one dash: -MC is -M -C.
      for (const char option : word.substr(1)) {
        switch (option) {
          case 'h':
            help = true;
            break;
          case 'V':
            version = true;
            break;
          case 'M':
            line.mouse = false;
            break;
          case 'C':
            line.colour = false;
            break;
          default:
            // Options are read byte by byte, so each byte of a non-ASCII letter arrives here alone
            // and shows as '?'.
            mistake("ismeretlen kapcsoló: -" + printable(std::string_view(&option, 1)));
        }
      }
    }
  }
  // The first word is the file only if --analyse was given without a name of its own. The order
  // doesn't matter: "games.txt --analyse" works like "--analyse games.txt".
  const bool fileWord = analyse && namedFile.empty() && !words.empty();
  if (analyse) {
    // With no file named, the history path is analysed; it is read only now, so a --history after
    // --analyse still counts.
    line.analysisPath = !namedFile.empty() ? std::string(namedFile)
                        : fileWord         ? std::string(words[0].text)
                                           : line.historyPath;
  }
  if (words.size() > (fileWord ? 1U : 0U)) {
    const Word& stray = words[fileWord ? 1 : 0];
    // A stray word is found only after the loop, when a later mistake may already hold the error.
    // For "foo --bad" that error is cleared and foo is reported; for "--bad foo" the unknown
    // option stays.
    if (!stray.afterAMistake) line.error.clear();
    mistake("felesleges argumentum: " + printable(stray.text));
  }
  // Help and version ignore the output format, so --json beside them is no mistake.
  if (!analyse && !help && !version) {
    if (line.json) mistake("a --json csak a --analyse mellett használható");
    if (line.html) mistake("a --html csak a --analyse mellett használható");
  }
  if (line.json && line.html) mistake("a --json és a --html közül csak az egyik kérhető");
  // The order settles mixed requests: "-V -h" prints the help. With none of these, the action
  // keeps the value it started with.
  if (!line.error.empty()) {
    line.action = CommandAction::usageError;
  } else if (help) {
    line.action = CommandAction::printHelp;
  } else if (version) {
    line.action = CommandAction::printVersion;
  } else if (analyse) {
    line.action = CommandAction::analyse;
  }
  return line;
}

std::string usageText() {
  std::string text =
      "Használat: tombi [KAPCSOLÓK]\n"
      "Tombi, az ötkockás játék egy–tíz játékosnak, egy billentyűzeten.\n"
      "\n"
      "  -h, --help            kiírja ezt a súgót\n"
      "  -V, --version         kiírja a program nevét és változatát\n"
      "  -M, --no-mouse        nem használja az egeret\n"
      "  -C, --no-colour       színek nélkül rajzol (ugyanígy, ha a NO_COLOR nem üres)\n"
      "      --history FÁJL    a lista ebbe a fájlba készül (alapból: ";
  // Taken from the constant the parser starts from, so the help names the real default.
  text += defaultHistoryFileName;
  text +=
      ")\n"
      "      --analyse [FÁJL]  kiértékeli a lista játékait (alapból a fenti fájlét), és kilép;\n"
      "                        ugyanez: --analyze\n"
      "      --json            az értékelést JSON-ban írja ki (a --analyse mellett)\n"
      "      --html            az értékelést egy HTML-oldalon, grafikonokkal írja ki\n"
      "                        (a --analyse mellett)\n"
      "\n"
      "Bővebben: man 6 tombi (telepítés nélkül, a forrás mappájában: man ./tombi.6)\n";
  return text;
}

}  // namespace tombi
