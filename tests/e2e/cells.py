#!/usr/bin/env python3
"""The look of screen cells, from capture-pane -p -e -N on standard input.

Usage: cells.py ROW:COLUMN ...   (rows and columns from 1)

Prints one line per cell: its look, a blank, and its glyph. The look is what a player sees of
the cell's colours and attributes, as one word:
  background/foreground[+bold][+underline]
with reverse already applied (fg and bg exchanged), and FG and BG for the terminal's own
foreground and background colours. A blank shows no foreground and no bold: "4/-" is a blank
on blue, "BG/-+underline" an underlined blank, "FG/-" a reversed one; a full block "█" shows
only its foreground, as a blank of that colour would. The glyphs of the line-drawing set (after SO, or ESC ( 0) are read as the
lines they draw.

Standard library only.
"""

import re
import sys

SGR = re.compile(r"\x1b\[([0-9;:]*)m")
OTHER_ESCAPE = re.compile(r"\x1b(\([0B]|[^a-zA-Z(]*[a-zA-Z])")
LINES = dict(zip("jklmnqtuvwxa", "┘┐┌└┼─├┤┴┬│▒"))


def cells(text):
    style = {"fg": "FG", "bg": "BG", "bold": False, "underline": False, "reverse": False}
    line_drawing = {"shift": False, "g0": False}
    rows = []
    for line in text.split("\n")[:25]:
        row = []
        i = 0
        while i < len(line):
            ch = line[i]
            if ch == "\x1b":
                m = SGR.match(line, i)
                if m:
                    params = [int(p) if p else 0 for p in re.split("[;:]", m.group(1) or "0")]
                    j = 0
                    while j < len(params):
                        p = params[j]
                        if p == 0:
                            style = {"fg": "FG", "bg": "BG", "bold": False, "underline": False,
                                     "reverse": False}
                        elif p == 1:
                            style["bold"] = True
                        elif p == 4:
                            style["underline"] = True
                        elif p == 7:
                            style["reverse"] = True
                        elif p == 22:
                            style["bold"] = False
                        elif p == 24:
                            style["underline"] = False
                        elif p == 27:
                            style["reverse"] = False
                        elif p in (38, 48) and j + 2 < len(params) and params[j + 1] == 5:
                            style["fg" if p == 38 else "bg"] = str(params[j + 2])
                            j += 2
                        elif p == 39:
                            style["fg"] = "FG"
                        elif p == 49:
                            style["bg"] = "BG"
                        elif 30 <= p <= 37:
                            style["fg"] = str(p - 30)
                        elif 40 <= p <= 47:
                            style["bg"] = str(p - 40)
                        elif 90 <= p <= 97:
                            style["fg"] = str(p - 82)
                        elif 100 <= p <= 107:
                            style["bg"] = str(p - 92)
                        j += 1
                    i = m.end()
                    continue
                m = OTHER_ESCAPE.match(line, i)
                if m and m.group(1) in ("(0", "(B"):
                    line_drawing["g0"] = m.group(1) == "(0"
                i = m.end() if m else i + 1
                continue
            if ch in "\x0e\x0f":
                line_drawing["shift"] = ch == "\x0e"
                i += 1
                continue
            if line_drawing["shift"] or line_drawing["g0"]:
                ch = LINES.get(ch, ch)
            row.append((ch, dict(style)))
            i += 1
        row += [(" ", dict(style))] * (80 - len(row))
        rows.append(row)
    return rows


def look(ch, style):
    fg, bg = style["fg"], style["bg"]
    if style["reverse"]:
        fg, bg = bg, fg
    if ch == "\u2588":
        bg = fg
    if ch in (" ", "\u00a0", "\u2588"):
        word = f"{bg}/-"
        if style["underline"]:
            word += "+underline"
        return word
    word = f"{bg}/{fg}"
    if style["bold"]:
        word += "+bold"
    if style["underline"]:
        word += "+underline"
    return word


def main():
    rows = cells(sys.stdin.read())
    for arg in sys.argv[1:]:
        r, c = (int(x) for x in arg.split(":"))
        ch, style = rows[r - 1][c - 1] if r - 1 < len(rows) else (" ", {})
        print(look(ch, style), ch)


if __name__ == "__main__":
    main()
