// The browser: the page (web/tombi_page.js) draws the grid on its canvas, hands over the keys,
// clicks and taps, and keeps the history file; this file alone speaks to it. The game's waits
// and the pacing of the roll yield to the browser (Asyncify), so the page stays live while the
// game waits.
#include <emscripten.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "platform/player_setup_text.h"
#include "platform/terminal/key_decoder.h"
#include "seam/cell.h"
#include "text/cp437.h"

// The page reads the grid as 25 × 80 cells of three bytes: character, foreground, background.
static_assert(sizeof(tombi::Cell) == 3 && sizeof(tombi::ScreenGrid) == 3 * 25 * 80,
              "the page reads the grid as packed three-byte cells");

// clang-format off
EM_JS(void, pageOpen, (const char32_t* glyphs, const char* keys), {
  Module.page.open(HEAPU32.slice(glyphs >> 2, (glyphs >> 2) + 256), JSON.parse(UTF8ToString(keys)));
});
EM_JS(void, pageSetMouse, (int on), { Module.page.setMouse(on !== 0); });
EM_JS(void, pagePresent, (const void* cells, int cursorVisible, int row, int column), {
  Module.page.present(HEAPU8.subarray(cells, cells + 6000), cursorVisible !== 0, row, column);
});
EM_JS(int, pagePollKey, (), { return Module.page.pollKey(); });
EM_ASYNC_JS(void, pageWaitForInput, (int milliseconds), {
  await Module.page.waitForInput(milliseconds);
});
// The pauses of an animation keep its pace by the clock, as the terminal's do: each pause
// ends `milliseconds` after the one before it was due to end, so the time a frame takes to
// draw and a late timer are made up by the next pauses (an animation begun anew, or one
// that fell far behind, starts its count again). Where the player asks for less motion the
// pause gives the browser no time to show the frame, so only the animation's last one is
// seen.
EM_ASYNC_JS(void, pageSleep, (int milliseconds), {
  if (Module.page.reducedMotion()) {
    await Promise.resolve();
    return;
  }
  const now = performance.now();
  let due = (Module.pauseDue || 0) + milliseconds;
  if (Math.abs(due - now) > 4 * milliseconds) due = now + milliseconds;
  Module.pauseDue = due;
  await new Promise((resolve) => setTimeout(resolve, Math.max(0, due - now)));
});
EM_JS(void, pageBell, (), { Module.page.bell(); });
EM_ASYNC_JS(int, pageOpenHistory, (const char* path, char* reason, int room), {
  return stringToUTF8(await Module.page.openHistory(UTF8ToString(path)), reason, room);
});
EM_ASYNC_JS(int, pageAppendHistory, (const void* bytes, int length, char* reason, int room), {
  const copy = HEAPU8.slice(bytes, bytes + length);
  return stringToUTF8(await Module.page.appendHistory(copy), reason, room);
});
EM_ASYNC_JS(int, pageCloseHistory, (char* reason, int room), {
  return stringToUTF8(await Module.page.closeHistory(), reason, room);
});
// The players kept from the program's end to its next start, as the page stores their text.
// A text longer than `room` (no text made by the program is) is not handed over.
EM_JS(void, pageKeepSetup, (const char* text), { Module.page.keepSetup(UTF8ToString(text)); });
EM_JS(int, pageKeptSetup, (char* text, int room), {
  const kept = Module.page.keptSetup();
  if (typeof kept !== 'string' || lengthBytesUTF8(kept) >= room) return 0;
  return stringToUTF8(kept, text, room);
});
// The program is over: the page offers to start again, which it does with a fresh instance
// of the module, so this instance never runs on.
EM_ASYNC_JS(void, pageEnd, (int status, const char* message), {
  Module.page.end(status, UTF8ToString(message));
  await new Promise(() => {});
});
// clang-format on

namespace tombi::platform {
namespace {

// What the page sends for one event: the kind in the bits from 24 up, the value below.
constexpr int eventCharacter = 0;  // a Unicode character typed
constexpr int eventKeypad = 1;     // a key with no character, as its curses keypad code
constexpr int eventPointer = 2;    // a click, tap or wheel turn: action, row, column

constexpr std::size_t reasonRoom = 512;
// Ten names of 255 bytes, two hexadecimal digits a byte, and the fields around them.
constexpr std::size_t setupTextRoom = 6144;

TerminalOptions options;
bool open = false;

// The browser's names of the keys that type no character, with the keypad codes the page
// sends for them: the key decoder's own codes, so both builds read the same keys.
struct BrowserKey {
  std::string_view name;
  int code;
};
constexpr BrowserKey browserKeys[] = {
    {"ArrowDown", cursesKeyDown},   {"ArrowUp", cursesKeyUp},     {"ArrowLeft", cursesKeyLeft},
    {"ArrowRight", cursesKeyRight}, {"Home", cursesKeyHome},      {"End", cursesKeyEnd},
    {"PageUp", cursesKeyPpage},     {"PageDown", cursesKeyNpage}, {"Insert", cursesKeyIc},
    {"Delete", cursesKeyDc},
};

// The table the page looks the keys up in, as JSON: those keys and F1 to F12.
std::string browserKeyTable() {
  std::string json = "{";
  const auto add = [&json](std::string_view name, int code) {
    if (json.size() > 1) json += ',';
    json += '"';
    json += name;
    json += "\":";
    json += std::to_string(code);
  };
  for (const BrowserKey& key : browserKeys) add(key.name, key.code);
  for (int n = 1; n <= 12; ++n) add("F" + std::to_string(n), cursesKeyF0 + n);
  return json + "}";
}

// Writes the code page 437 text from column 1 of `row`, going on in the rows below it;
// answers the row after the text.
int putText(ScreenGrid& grid, int row, std::string_view cp437) {
  for (std::size_t start = 0; start < cp437.size() && row <= screenRows;
       start += screenColumns, ++row) {
    const std::string_view part = cp437.substr(start, screenColumns);
    for (std::size_t i = 0; i < part.size(); ++i) {
      grid[row - 1][i].character = static_cast<std::uint8_t>(part[i]);
    }
  }
  return row;
}

// The screen the page shows once the program is over: the reason it ended (when there is
// one) and the line offering a new start.
ScreenGrid closingScreen(std::string_view message) {
  ScreenGrid grid{};
  int row = 1;
  if (!message.empty()) row = putText(grid, row, utf8ToCp437(message)) + 1;
  putText(grid, row,
          "A program véget ért. Indítás újra: Enter, szóköz, kattintás vagy koppintás."_cp);
  return grid;
}

[[noreturn]] void end(int status, const std::string& message) {
  const ScreenGrid grid = closingScreen(message);
  pagePresent(grid.data(), 0, 1, 1);
  open = false;
  for (;;) pageEnd(status, message.c_str());
}

}  // namespace

void setTerminalOptions(const TerminalOptions& chosen) {
  options = chosen;
}

void openTerminal() {
  if (open) return;
  open = true;
  pageOpen(cp437Unicode.data(), browserKeyTable().c_str());
  pageSetMouse(options.mouse ? 1 : 0);
}

void closeTerminal() {
  open = false;
}

void presentScreen(const ScreenGrid& grid, bool cursorVisible, int cursorRow, int cursorColumn) {
  pagePresent(grid.data(), cursorVisible ? 1 : 0, cursorRow, cursorColumn);
}

KeyCode pollKey() {
  for (;;) {
    const int event = pagePollKey();
    if (event < 0) return {};
    const int value = event & 0xFFFFFF;
    switch (event >> 24) {
      case eventCharacter: {
        // Ctrl-C and Ctrl-Z mean nothing here; the page does not send them anyway.
        const DecodedInput decoded = decodeCharacter(static_cast<char32_t>(value));
        if (decoded.action == InputAction::key) return decoded.key;
        break;
      }
      case eventKeypad:
        if (const KeyCode key = keyForKeypadCode(value); !key.empty()) return key;
        break;
      case eventPointer: {
        const auto action = static_cast<MouseAction>((value >> 16) & 0xFF);
        const int row = (value >> 8) & 0xFF;
        const int column = value & 0xFF;
        if (options.mouse && action != MouseAction::None && row >= 1 && row <= screenRows &&
            column >= 1 && column <= screenColumns) {
          return KeyCode::pointer(action, row, column);
        }
        break;
      }
      default:
        break;
    }
  }
}

void waitForInput(int milliseconds) {
  pageWaitForInput(milliseconds);
}

void bell() {
  pageBell();
}

void pauseAnimation() {
  pageSleep(12);
}

std::string openHistory(const std::string& path) {
  char reason[reasonRoom] = {};
  pageOpenHistory(path.c_str(), reason, static_cast<int>(sizeof reason));
  return reason;
}

std::string appendHistory(std::string_view bytes) {
  char reason[reasonRoom] = {};
  pageAppendHistory(bytes.data(), static_cast<int>(bytes.size()), reason,
                    static_cast<int>(sizeof reason));
  return reason;
}

std::string closeHistory() {
  char reason[reasonRoom] = {};
  pageCloseHistory(reason, static_cast<int>(sizeof reason));
  return reason;
}

void keepPlayerSetup(const PlayerSetup& setup) {
  pageKeepSetup(playerSetupText(setup).c_str());
}

std::optional<PlayerSetup> keptPlayerSetup() {
  std::string text(setupTextRoom, '\0');
  const int length = pageKeptSetup(text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
  return parsePlayerSetupText(text);
}

void exitProgram(int status) {
  end(status, "");
}

void failWithMessage(const std::string& message) {
  end(1, message);
}

}  // namespace tombi::platform
