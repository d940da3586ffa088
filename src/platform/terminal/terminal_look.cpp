#include "platform/terminal/terminal_look.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <fcntl.h>
#include <term.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "platform/terminal/locale_charset.h"
#include "text/cp437.h"

namespace tombi::platform {
namespace {

const char* rawCapability(const char* name) {
  const char* value = tigetstr(name);
  return value == nullptr || value == reinterpret_cast<const char*>(-1) ? nullptr : value;
}

std::string withoutPadding(std::string_view value) {
  std::string bytes;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value.compare(i, 2, "$<") == 0) {
      const std::size_t end = value.find('>', i);
      if (end != std::string_view::npos) {
        i = end;
        continue;
      }
    }
    bytes += value[i];
  }
  return bytes;
}

// A capability with its parameters filled in, free of padding marks like the others.
std::string parameterised(const char* name, int first, int second = 0) {
  const char* value = rawCapability(name);
  if (value == nullptr || *value == '\0') return {};
  const char* filled = tiparm(value, first, second);
  return filled == nullptr ? std::string() : withoutPadding(filled);
}

void readSequences(TerminalSequences& s) {
  for (int row = 0; row < screenRows; ++row) {
    for (int column = 0; column < screenColumns; ++column) {
      s.toCell[row][column] = parameterised("cup", row, column);
    }
  }
  for (int column = 0; column < screenColumns; ++column) {
    s.toColumn[column] = parameterised("hpa", column);
    s.rightBy[column] = column > 0 ? parameterised("cuf", column) : std::string();
  }
  s.autoMargin = tigetflag("am") > 0;
  s.eatsNewline = tigetflag("xenl") > 0;
  s.moveInStandout = tigetflag("msgr") > 0;
  s.marginsOff = capabilityBytes("rmam");
  s.marginsOn = capabilityBytes("smam");
  s.plain = capabilityBytes("sgr0");
  s.bold = capabilityBytes("bold");
  s.reverse = capabilityBytes("rev");
  s.underline = capabilityBytes("smul");
  s.lineDrawingOn = capabilityBytes("smacs");
  s.lineDrawingOff = capabilityBytes("rmacs");
  // setaf and setab, else setf and setb, whose numbers swap red and blue.
  const bool swapped = capabilityBytes("setaf").empty();
  for (int colour = 0; colour < 256; ++colour) {
    int number = colour;
    if (swapped && number < 8) number = (number & 2) | ((number & 1) << 2) | ((number & 4) >> 2);
    s.foregroundTo[colour] = parameterised(swapped ? "setf" : "setaf", number);
    s.backgroundTo[colour] = parameterised(swapped ? "setb" : "setab", number);
  }
}

// How each glyph reaches the terminal. In UTF-8 every glyph is itself. Elsewhere a glyph the
// locale's set has is itself; a line is a line of the terminal's line-drawing set, a block a
// blank in its colour, anything else the nearest letter or ASCII character.
void planGlyphs(std::array<GlyphPlan, 256>& glyphs, bool utf8) {
  for (int code = 0; code < 256; ++code) {
    GlyphPlan& plan = glyphs[static_cast<std::size_t>(code)];
    plan = {};
    const char32_t character = cp437Unicode[static_cast<std::size_t>(code)];
    if (utf8) {
      plan = utf8Glyph(code);
      continue;
    }
    const GlyphFallback fallback = glyphFallback(code);
    char byte = fallback.ascii;
    if (fallback.kind == GlyphFallback::Kind::letter) {
      byte = letterByteOf(code);
    } else if (oneByteOf(character, byte)) {
      // the set has it
    } else if (fallback.kind == GlyphFallback::Kind::line) {
      const chtype line = acs_map[static_cast<unsigned char>(fallback.lineLetter)];
      if ((line & A_ALTCHARSET) != 0 && (line & A_CHARTEXT) >= 32 && (line & A_CHARTEXT) < 127) {
        byte = static_cast<char>(line & A_CHARTEXT);
        plan.lineDrawing = true;
      }
    } else {
      plan.solid = true;
    }
    plan.bytes[0] = byte;
  }
}

// A terminal type's name as it may appear in a message: printable ASCII, anything else '?'.
std::string printableName(const char* name) {
  std::string text = name;
  for (char& c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte > 0x7e) c = '?';
  }
  return text;
}

// While curses reads a terminal's description, what it would say of a faulty one (in English,
// on standard error, which is the terminal) goes nowhere: the game's refusal says it.
class QuietStandardError {
 public:
  QuietStandardError() : saved_(dup(STDERR_FILENO)) {
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && nowhere >= 0) dup2(nowhere, STDERR_FILENO);
    if (nowhere >= 0) close(nowhere);
  }
  ~QuietStandardError() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_;
};

void definePair(int pair, short foreground, short background) {
  init_extended_pair(pair, foreground, background);
}

}  // namespace

std::string capabilityBytes(const char* name) {
  const char* value = rawCapability(name);
  return value == nullptr ? std::string() : withoutPadding(value);
}

::screen* startCurses(std::FILE* output) {
  const QuietStandardError quiet;
  // A terminal type this system has no description of is nearly always a modern terminal
  // that speaks xterm's language; playing on that guess beats refusing to start. The type
  // is looked up first, as a failed newterm cannot be taken back.
  for (const char* guess :
       {static_cast<const char*>(nullptr), "xterm-256color", "xterm", "vt100"}) {
    int lookup = 0;
    if (setupterm(guess, STDOUT_FILENO, &lookup) == OK) {
      const bool fullScreen = !capabilityBytes("cup").empty() && !capabilityBytes("clear").empty();
      del_curterm(set_curterm(nullptr));
      const char* name = guess != nullptr ? guess : std::getenv("TERM");
      if (!fullScreen) {
        throw std::runtime_error(
            std::string("a TERM=") + printableName(name != nullptr ? name : "") +
            " terminálon a kurzor nem mozgatható, vagy a képernyő nem törölhető; a játékhoz "
            "teljes képernyős terminál kell");
      }
      ::screen* started = newterm(guess, output, stdin);
      if (started == nullptr) {
        throw std::runtime_error(std::string("a TERM=") +
                                 printableName(name != nullptr ? name : "") +
                                 " terminál leírása hibás; a játék nem indítható rajta");
      }
      return started;
    }
  }
  const char* name = std::getenv("TERM");
  throw std::runtime_error(std::string("ismeretlen termináltípus: ") +
                           (name ? printableName(name) : "(a TERM nincs megadva)"));
}

TerminalLook readTerminalLook(bool colour, bool utf8) {
  TerminalLook look;
  const bool colours = colour && has_colors();
  if (colours) start_color();
  look.colourMode = colourModeFor(colours, COLORS);
  chooseStyles(look, COLOR_PAIRS, definePair);
  planGlyphs(look.glyphs, utf8);
  const char* term = std::getenv("TERM");
  look.upperHalfSwapped =
      upperHalfAsLower(utf8, term != nullptr ? term : "", std::getenv("MLTERM") != nullptr);
  readSequences(look.sequences);
  return look;
}

}  // namespace tombi::platform
