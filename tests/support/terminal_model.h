// A model of the terminal on the other side: an 80 × 25 grid that a program's output is
// played into, as xterm would (the subset of its sequences that curses and the frame encoder
// send). The pseudo-terminal probe sets what each update changed against the bytes it cost;
// the frame encoder's tests replay its bytes and compare the cells.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tombi {

struct ModelAttributes {
  int foreground = -1, background = -1;  // -1: the terminal's own colour
  bool bold = false, reverse = false, underline = false;
  bool operator==(const ModelAttributes&) const = default;
};

struct ModelCell {
  // The character: Unicode from UTF-8, else the byte itself; in the line-drawing set, the
  // letter that names the line (`lineDrawing` set).
  char32_t glyph = U' ';
  ModelAttributes attributes;
  bool lineDrawing = false;
  bool operator==(const ModelCell&) const = default;
};

constexpr int modelRows = 25;
constexpr int modelColumns = 80;

class TerminalModel {
 public:
  // `utf8`: the bytes above 127 are UTF-8; otherwise each is a character of its own.
  explicit TerminalModel(bool utf8Bytes = true) : utf8Input(utf8Bytes) {}

  std::array<std::array<ModelCell, modelColumns>, modelRows> cells{};
  int row = 0, column = 0;  // from 0
  ModelAttributes attributes;
  // Sequences, controls and bytes the model does not know: a correct program sends none.
  std::size_t unknownSequences = 0;

  void feed(std::string_view bytes);
  // Row r (from 0) as UTF-8.
  std::string text(int r) const;

 private:
  bool utf8Input;
  bool wrapPending = false;
  bool insertMode = false;
  bool lineDrawingSet = false;  // G0 is the line-drawing set
  char32_t lastGlyph = U' ';
  int savedRow = 0, savedColumn = 0;
  enum class State { ground, escape, designate, escapeIntermediate, csi, osc, oscEscape };
  State state = State::ground;
  std::string parameters;
  char32_t utf8 = 0;
  int utf8Left = 0;

  ModelCell blank() const;
  void clampCursor();
  void put(char32_t glyph);
  void feedByte(unsigned char b);
  void control(unsigned char b);
  std::vector<int> numbers() const;
  void csi(char final);
  void sgr(const std::vector<int>& n);
};

}  // namespace tombi
