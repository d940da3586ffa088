/*
 * Writes a PlayerSetup as one line of fields separated by spaces, and reads such a line back. The
 * reader expects the fields at the positions the writer gives them and refuses the whole text at
 * the first mismatch, so a caller never gets a half-filled setup. Both sides share the header, the
 * slot count and the number of computer kinds; a change to the format has to be made in both.
 */
#include "platform/player_setup_text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tombi::platform {
namespace {

constexpr std::string_view header = "tombi-players/1";
constexpr std::size_t longestName = 255;  // the name entry's limit
constexpr char hexDigits[] = "0123456789abcdef";

// Lower case only, as the writer produces; -1 for any other character.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The parts of `text` between the separators; `text` itself when there is none.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(separator, start);
    // At the last part `end` is npos, and substr cuts the oversized length down to the rest of the
    // text. Empty parts are kept: "a,,b" gives three, and an empty text gives one.
    parts.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// The value of `field` when it reads `name=value`.
std::optional<std::string_view> valueOf(std::string_view field, std::string_view name) {
  // The size test comes first, so that reading the character after the name stays inside the
  // field. "count=" passes, with an empty value.
  if (field.size() <= name.size() || field.substr(0, name.size()) != name ||
      field[name.size()] != '=') {
    return std::nullopt;
  }
  return field.substr(name.size() + 1);
}

// A person and the three strengths of a computer.
constexpr int computerKinds = 4;

// Takes an optional so that valueOf's result can be passed straight in: a missing field equals
// neither digit and stays nothing.
std::optional<bool> flag(std::optional<std::string_view> value) {
  if (value == "0") return false;
  if (value == "1") return true;
  return std::nullopt;
}

std::optional<std::string> nameFromHex(std::string_view hex) {
  // Two digits make a byte, so the limit is 510 digits. An empty text is a valid, empty name.
  if (hex.size() % 2 != 0 || hex.size() > 2 * longestName) return std::nullopt;
  std::string name;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = hexValue(hex[i]);
    const int low = hexValue(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    name += static_cast<char>(high * 16 + low);
  }
  return name;
}

}  // namespace

std::string playerSetupText(const PlayerSetup& setup) {
  std::string text(header);
  text += setup.history ? " history=1" : " history=0";
  text += " count=" + std::to_string(setup.playerCount);
  text += " computer=";
  for (const std::uint8_t computer : setup.computer) {
    // Capped at 3, so that each slot takes exactly one digit the reader accepts.
    text += static_cast<char>('0' + std::min<int>(computer, computerKinds - 1));
  }
  text += " names=";
  for (int slot = 0; slot < PlayerSetup::slots; ++slot) {
    if (slot > 0) text += ',';
    for (const char c : setup.names[static_cast<std::size_t>(slot)]) {
      // Where char is signed, a byte from 128 up would be negative and index outside hexDigits. As
      // unsigned, 0x82 is 130 and gives 8 and 2.
      const auto byte = static_cast<unsigned char>(c);
      text += hexDigits[byte / 16];
      text += hexDigits[byte % 16];
    }
  }
  if (std::find(setup.defaultName.begin(), setup.defaultName.end(), true) !=
      setup.defaultName.end()) {
    text += " default=";
    for (const bool given : setup.defaultName) text += given ? '1' : '0';
  }
  if (setup.computersWithoutPauses) text += " nopauses=1";
  return text;
}

std::optional<PlayerSetup> parsePlayerSetupText(std::string_view text) {
  const std::vector<std::string_view> fields = split(text, ' ');
  // Five fields are required and two optional. The count is tested before any field is indexed.
  if (fields.size() < 5 || fields.size() > 7 || fields[0] != header) return std::nullopt;
  PlayerSetup setup;

  const std::optional<bool> history = flag(valueOf(fields[1], "history"));
  if (!history) return std::nullopt;
  setup.history = *history;

  const std::optional<std::string_view> count = valueOf(fields[2], "count");
  if (!count) return std::nullopt;
  setup.playerCount = -1;
  for (int n = 0; n <= PlayerSetup::slots; ++n) {
    // Comparing with the written form of 0 to 10 refuses "02", "+2" and an empty value, with no
    // number parsing that could overflow; -1 remains when nothing matches.
    if (*count == std::to_string(n)) setup.playerCount = n;
  }
  if (setup.playerCount < 0) return std::nullopt;

  const std::optional<std::string_view> computer = valueOf(fields[3], "computer");
  if (!computer || computer->size() != PlayerSetup::slots) return std::nullopt;
  for (std::size_t slot = 0; slot < computer->size(); ++slot) {
    const char kind = (*computer)[slot];
    if (kind < '0' || kind >= '0' + computerKinds) return std::nullopt;
    setup.computer[slot] = static_cast<std::uint8_t>(kind - '0');
  }

  const std::optional<std::string_view> names = valueOf(fields[4], "names");
  if (!names) return std::nullopt;
  const std::vector<std::string_view> hexNames = split(*names, ',');
  // Empty slots still need their commas: ten names, nine commas.
  if (hexNames.size() != PlayerSetup::slots) return std::nullopt;
  for (std::size_t slot = 0; slot < hexNames.size(); ++slot) {
    std::optional<std::string> name = nameFromHex(hexNames[slot]);
    if (!name) return std::nullopt;
    setup.names[slot] = std::move(*name);
  }

  // The fields that say something, each once, in their order.
  std::size_t next = 5;
  if (next < fields.size()) {
    // A field that is not "default" is not refused yet; `next` stays on it for the test below.
    if (const std::optional<std::string_view> given = valueOf(fields[next], "default")) {
      if (given->size() != PlayerSetup::slots) return std::nullopt;
      for (std::size_t slot = 0; slot < given->size(); ++slot) {
        const std::optional<bool> bit = flag(given->substr(slot, 1));
        if (!bit) return std::nullopt;
        setup.defaultName[slot] = *bit;
      }
      ++next;
    }
  }
  if (next < fields.size()) {
    // Refuses another field name as well as "nopauses=0", since the field is written only when it
    // is set.
    if (flag(valueOf(fields[next], "nopauses")) != true) return std::nullopt;
    setup.computersWithoutPauses = true;
    ++next;
  }
  // Catches what is left over, such as a second "nopauses=1" or a "default" after it.
  if (next != fields.size()) return std::nullopt;
  return setup;
}

}  // namespace tombi::platform
