// Keys as the tests write them: the key of a character, the hotkey of a table row, scripts
// joined from pieces, and keys named the way a failure message shows them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "rules/scoring.h"
#include "screen/keys.h"
#include "support/fake_platform.h"

namespace tombi {

// A key in a failure message: "Enter", "'x'", "F5", rather than its bytes.
void PrintTo(const KeyCode& key, std::ostream* out);

namespace test {

using Keys = std::vector<KeyCode>;

// The plain key of a character.
constexpr KeyCode ch(char c) {
  return KeyCode::plain(static_cast<std::uint8_t>(c));
}

// The key that puts the bar on `row` of the table.
inline KeyCode hotkey(int row) {
  return ch(rowTable[row].hotkey);
}

// One script from pieces, in order.
inline Keys keys(std::initializer_list<Keys> parts) {
  return fake::joinKeys(parts);
}

// The keys of a script by name, "Down 'o' Enter", for a failure message.
std::string keyNames(const Keys& script);

}  // namespace test
}  // namespace tombi
