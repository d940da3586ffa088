#!/usr/bin/env python3
"""The screen of a tmux pane as cells: read back from `tmux capture-pane -p -e -N`, every
cell with its character, its colours and its attributes. The one reader of the escapes for
the end-to-end tests: the robot player imports it, and lib.sh's e2e_style, e2e_look and
e2e_looks run it as a program.

Colours are 256-colour numbers (38;5;n and 48;5;n), the ANSI ones as 0 to 15, "#rrggbb"
for direct colours and "default" for the terminal's own. A cell drawn in the line-drawing
set (shifted in by SO, or chosen by ESC ( 0) holds the line it draws: "q" is "─". tmux
writes only the changes from the cell before, across line ends too, so the style and the
character set in force are carried from line to line.

As a program, with a capture on standard input:

  screen.py style ROW COLUMN    prints the cell's colours as "foreground background",
                                or "no cell at row ROW column COLUMN"
  screen.py look ROW:COLUMN ... prints one line per cell: its look, a blank, its glyph

The look is what a player sees of the cell's colours and attributes, as one word:
  background/foreground[+bold][+underline]
with reverse already applied (foreground and background exchanged), and FG and BG for the
terminal's own foreground and background colours. A blank shows no foreground and no bold:
"4/-" is a blank on blue, "BG/-+underline" an underlined blank, "FG/-" a reversed one; a
full block "█" shows only its foreground, as a blank of that colour would.

Rows and columns count from 1, as in the game. Standard library only.
"""

import re
import sys
from typing import NamedTuple

ROWS, COLUMNS = 25, 80
DEFAULT = "default"

# SGR codes that switch an attribute on, and those that switch attributes off again.
ATTRIBUTE_ON = {1: "bold", 2: "dim", 3: "italic", 4: "underline", 5: "blink", 7: "reverse",
                8: "hidden", 9: "strike"}
ATTRIBUTE_OFF = {22: {"bold", "dim"}, 23: {"italic"}, 24: {"underline"}, 25: {"blink"},
                 27: {"reverse"}, 28: {"hidden"}, 29: {"strike"}}


class Cell(NamedTuple):
    char: str
    fg: object  # an int, "#rrggbb" or "default"
    bg: object
    attributes: frozenset = frozenset()

    @property
    def colours(self):
        return self.fg, self.bg


BLANK = Cell(" ", DEFAULT, DEFAULT)

SGR = re.compile(r"\x1b\[([0-9;:]*)m")
# The character set of G0: ESC ( 0 the line-drawing set, ESC ( B (or any other) not.
G0_CHARSET = re.compile(r"\x1b\((.)")
# Everything else that may stand in a capture: strings (OSC, DCS, ...) up to their end,
# other control sequences, the other sets' designations and two-character escapes. None of
# them take up a cell.
OTHER_ESCAPE = re.compile(r"\x1b[\]P^_X][^\x07\x1b]*(?:\x07|\x1b\\)?"
                          r"|\x1b\[[0-?]*[ -/]*[@-~]|\x1b[)*+\-./].?|\x1b.?")
SHIFT_OUT, SHIFT_IN = "\x0e", "\x0f"
# The glyphs of the line-drawing set as the lines they draw.
LINES = dict(zip("jklmnqtuvwxaos", "┘┐┌└┼─├┤┴┬│▒⎺⎽"))


class Style:
    """The style in force: colours and attributes, changed by one SGR sequence at a time."""

    def __init__(self):
        self.fg = self.bg = DEFAULT
        self.attributes = frozenset()

    def apply(self, parameters):
        params = [int(p) if p else 0 for p in re.split("[;:]", parameters or "0")]
        attributes = set(self.attributes)
        j = 0
        while j < len(params):
            p = params[j]
            if p == 0:
                self.fg = self.bg = DEFAULT
                attributes.clear()
            elif p in (38, 48) and j + 2 < len(params) and params[j + 1] == 5:
                self.set_colour(p, params[j + 2])
                j += 2
            elif p in (38, 48) and j + 4 < len(params) and params[j + 1] == 2:
                self.set_colour(p, "#{:02x}{:02x}{:02x}".format(*params[j + 2:j + 5]))
                j += 4
            elif p == 39:
                self.fg = DEFAULT
            elif p == 49:
                self.bg = DEFAULT
            elif 30 <= p <= 37:
                self.fg = p - 30
            elif 40 <= p <= 47:
                self.bg = p - 40
            elif 90 <= p <= 97:
                self.fg = p - 90 + 8
            elif 100 <= p <= 107:
                self.bg = p - 100 + 8
            elif p in ATTRIBUTE_ON:
                attributes.add(ATTRIBUTE_ON[p])
            elif p in ATTRIBUTE_OFF:
                attributes -= ATTRIBUTE_OFF[p]
            j += 1
        self.attributes = frozenset(attributes)

    def set_colour(self, code, colour):
        if code == 38:
            self.fg = colour
        else:
            self.bg = colour

    def cell(self, char):
        return Cell(char, self.fg, self.bg, self.attributes)


def read_cells(capture):
    """The lines of a capture as lists of cells, as long as tmux wrote them, each with the
    style in force at its end (as a blank cell). The newline that ends the last line leaves
    an empty line after it."""
    style = Style()
    shifted = g0_lines = False
    rows = []
    for line in capture.split("\n"):
        cells = []
        i = 0
        while i < len(line):
            char = line[i]
            if char == "\x1b":
                m = SGR.match(line, i)
                if m:
                    style.apply(m.group(1))
                elif m := G0_CHARSET.match(line, i):
                    g0_lines = m.group(1) == "0"
                else:
                    m = OTHER_ESCAPE.match(line, i)
                i = m.end()
                continue
            if char in (SHIFT_OUT, SHIFT_IN):
                shifted = char == SHIFT_OUT
                i += 1
                continue
            if shifted or g0_lines:
                char = LINES.get(char, char)
            cells.append(style.cell(char))
            i += 1
        rows.append((cells, style.cell(" ")))
    return rows


class Screen:
    """ROWS rows of COLUMNS cells, 1-based."""

    def __init__(self, cells):
        self.cells = cells

    def cell(self, row, column):
        return self.cells[row - 1][column - 1]

    def text(self, row, column=1, width=COLUMNS):
        return "".join(c.char for c in self.cells[row - 1][column - 1:column - 1 + width])

    def colours(self, row, column):
        return self.cell(row, column).colours

    def span_colours(self, row, column, width):
        return {self.colours(row, c) for c in range(column, column + width)}

    def dump(self):
        return "\n".join(f"{r:2d}|{self.text(r)}|" for r in range(1, ROWS + 1))

    def same(self, other, skip_rows=()):
        return all(self.cells[r - 1] == other.cells[r - 1]
                   for r in range(1, ROWS + 1) if r not in skip_rows)


def parse_capture(capture):
    """The screen of an 80 x 25 pane: short lines go on in blanks of the style in force at
    their end, missing rows are blank."""
    rows = [(cells + [end] * COLUMNS)[:COLUMNS] for cells, end in read_cells(capture)[:ROWS]]
    while len(rows) < ROWS:
        rows.append([BLANK] * COLUMNS)
    return Screen(rows)


def style_of(capture, row, column):
    """The cell's colours as "foreground background", as e2e_style reports them."""
    lines = read_cells(capture)
    if 1 <= row <= len(lines) and 1 <= column <= len(lines[row - 1][0]):
        cell = lines[row - 1][0][column - 1]
        return f"{cell.fg} {cell.bg}"
    return f"no cell at row {row} column {column}"


# Blanks show only their background; a full block is a blank in its foreground.
BLANKS = (" ", "\u00a0")
FULL_BLOCK = "\u2588"


def look(cell):
    """What a player sees of the cell, as e2e_look reports it."""
    fg = "FG" if cell.fg == DEFAULT else cell.fg
    bg = "BG" if cell.bg == DEFAULT else cell.bg
    if "reverse" in cell.attributes:
        fg, bg = bg, fg
    if cell.char == FULL_BLOCK:
        bg = fg
    if cell.char in BLANKS or cell.char == FULL_BLOCK:
        word = f"{bg}/-"
    else:
        word = f"{bg}/{fg}" + ("+bold" if "bold" in cell.attributes else "")
    return word + ("+underline" if "underline" in cell.attributes else "")


def looks_of(capture, places):
    """One line "look glyph" for each "ROW:COLUMN" of places, as e2e_looks reports them."""
    screen = parse_capture(capture)
    lines = []
    for place in places:
        row, column = (int(n) for n in place.split(":"))
        if not (1 <= row <= ROWS and 1 <= column <= COLUMNS):
            raise ValueError(f"no cell at row {row} column {column}")
        cell = screen.cell(row, column)
        lines.append(f"{look(cell)} {cell.char}")
    return lines


def main(argv):
    command = argv[1] if len(argv) > 1 else ""
    if not (command == "style" and len(argv) == 4 or command == "look" and len(argv) > 2):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    capture = sys.stdin.buffer.read().decode("utf-8", errors="replace")
    if command == "style":
        print(style_of(capture, int(argv[2]), int(argv[3])))
        return 0
    try:
        print("\n".join(looks_of(capture, argv[2:])))
    except ValueError as error:
        print(error, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
