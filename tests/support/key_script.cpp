/*
 * Puts keys into words for failure messages. PrintTo looks for an exact match first, in a table
 * and then among the function keys, and only after that describes a key by its kind: mouse, scan
 * code or character. keyNames sends a whole script through it, one blank between keys.
 */
#include "support/key_script.h"

#include <array>
#include <sstream>
#include <utility>

namespace tombi {

void PrintTo(const KeyCode& key, std::ostream* out) {
  static constexpr std::array<std::pair<KeyCode, const char*>, 17> named{{
      {keyUp, "Up"},
      {keyDown, "Down"},
      {keyLeft, "Left"},
      {keyRight, "Right"},
      {keyHome, "Home"},
      {keyEnd, "End"},
      {keyPgUp, "PgUp"},
      {keyPgDn, "PgDn"},
      {keyIns, "Ins"},
      {keyDel, "Del"},
      {keyEsc, "Esc"},
      {keyEnter, "Enter"},
      {keyTab, "Tab"},
      {keyBackspace, "Backspace"},
      {keyUnmapped, "a character code page 437 lacks"},
      {KeyCode::plain(' '), "Space"},
      {noKey, "no key"},
  }};
  // The exact names have to come first: without its entry the space key would fall through to the
  // last branch and read "character 32".
  for (const auto& [known, name] : named) {
    if (key == known) {
      *out << name;
      return;
    }
  }
  for (int n = 1; n <= 12; ++n) {
    if (key == keyFunction(n)) {
      *out << 'F' << n;
      return;
    }
  }
  if (key.isMouse()) {
    // The mouse action is used as an index, so these texts must keep the order of its enumerators.
    static constexpr const char* actions[] = {"none", "click", "wheel up", "wheel down"};
    *out << "mouse " << actions[static_cast<int>(key.mouse)] << " at " << int{key.mouseRow} << ","
         << int{key.mouseColumn};
  } else if (key.isExtended()) {
    *out << "scan code " << int{key.scanCode};
  } else if (key.character > 32 && key.character < 127) {
    *out << '\'' << static_cast<char>(key.character) << '\'';
  } else {
    *out << "character " << int{key.character};
  }
}

namespace test {

std::string keyNames(const Keys& script) {
  if (script.empty()) return "no keys";
  std::ostringstream out;
  for (std::size_t i = 0; i < script.size(); ++i) {
    if (i > 0) out << ' ';
    PrintTo(script[i], &out);
  }
  return out.str();
}

}  // namespace test
}  // namespace tombi
