"""The robot's checks: each compares one screen (or the history file) with the model of the
game and with the rules of the oracle, and returns what is wrong, or None when all is as it
should be. The checks for a screen to wait for are made by the functions that return one."""

import re

from .game_screen import (BLACK, BLUE, BROWN, DARK_GREY, DICE_HINT, ENTRY, GREEN, HELD,
                          HISTORY_OFF, HISTORY_ON, LABELS, LIGHT_GREEN, LIGHT_GREY, LIGHT_RED,
                          MENU_ITEM_ROW, RED, ROW_HINT, TO_ROLL, YELLOW, cell_text, dice_cursor,
                          read_dice)
from .oracle import ROWS, on_screen, row_score

# -- The play screen --


def table(model, s):
    """Every cell and total as the model has them; each total the sum of the written cells
    above it, read off the screen."""
    for p in range(1, 11):
        col = 7 * p + 6
        on_screen_sum = 0
        for r in ROWS:
            want = model.sheet[p][r] if p <= model.n else None
            got = s.text(r + 10, col, 3)
            if got != cell_text(want):
                return f"player {p} row {r} shows {got!r}, written was {cell_text(want)!r}"
            if got.strip() not in ("", "───"):
                on_screen_sum += int(got)
        got = s.text(22, col, 3)
        if p > model.n:
            if got != "   ":
                return f"slot {p} without a player has the total {got!r}"
            continue
        if got != f"{on_screen_sum:3d}":
            return f"player {p}'s total {got!r} is not the sum {on_screen_sum} of the rows"
        if on_screen_sum != model.total(p):
            return f"player {p}'s total {on_screen_sum}, the robot counted {model.total(p)}"
        if s.colours(22, col) != (LIGHT_RED, DARK_GREY):
            return f"player {p}'s total has colours {s.colours(22, col)}"
    return None


def status(model, s, dice, advice_for):
    label, cells = model.expected_status(dice, advice_for)
    if s.text(23, 1, 10) != label:
        return f"status line label {s.text(23, 1, 10)!r}, expected view {model.view} {label!r}"
    if s.span_colours(23, 1, 10) != {(LIGHT_GREEN, DARK_GREY)}:
        return f"status line label colours {s.span_colours(23, 1, 10)}"
    for p, (text, colours) in enumerate(cells, 1):
        col = 7 * p + 6
        got = s.text(23, col, 3)
        if got != text:
            return f"view {model.view}: player {p} shows {got!r}, expected {text!r} (dice {dice})"
        if s.span_colours(23, col, 3) != {colours}:
            return f"view {model.view}: player {p}'s cell has colours {s.span_colours(23, col, 3)}"
    return None


def labels(model, s, p, selected=None, closed=True):
    for r in list(ROWS) + [11]:
        line = r + 10 if r <= 10 else 22
        if s.text(line, 1, 10) != LABELS[r].ljust(10):
            return f"row label {r} reads {s.text(line, 1, 10)!r}"
        if r == 11:
            continue
        if r == selected:
            want = (YELLOW, LIGHT_GREY)
        elif closed and model.sheet[p][r] is not None:
            want = (YELLOW, RED)
        else:
            want = (YELLOW, DARK_GREY)
        if s.span_colours(r + 10, 1, 10) != {want}:
            return f"row label {r} has colours {s.span_colours(r + 10, 1, 10)}, expected {want}"
    return None


def name_boxes(model, s, current):
    for q in range(1, 11):
        col = 7 * q + 4
        name = on_screen(model.names[q - 1]) if q <= model.n else ""
        want = name[:7].ljust(7)
        if s.text(10, col, 7) != want:
            return f"name box {q} reads {s.text(10, col, 7)!r}, expected {want!r}"
        colours = (DARK_GREY, GREEN) if q == current else (GREEN, DARK_GREY)
        if s.span_colours(10, col, 7) != {colours}:
            return f"name box {q} has colours {s.span_colours(10, col, 7)}, expected {colours}"
    return None


def marker(s, p, rerolls):
    text = ["▄ ▄", "▄  ", "   "][rerolls]
    got = s.text(9, 7 * p + 6, 3)
    if got != text:
        return f"the rolls-left marker reads {got!r} after {rerolls} re-roll(s)"
    if "▄" in got and s.colours(9, 7 * p + 6) != (BROWN, BLACK):
        return f"the rolls-left marker has colours {s.colours(9, 7 * p + 6)}"
    return None


def written_cell(model, p, row):
    """The cell just written and the total under it, as the model has them."""
    value = model.sheet[p][row]
    total = model.total(p)
    col = 7 * p + 6

    def check(s):
        if s.text(row + 10, col, 3) != cell_text(value):
            return f"row {row} of player {p} shows {s.text(row + 10, col, 3)!r}, expected {cell_text(value)!r}"
        if s.span_colours(row + 10, col, 3) != {(LIGHT_RED, DARK_GREY)}:
            return f"the written cell has colours {s.span_colours(row + 10, col, 3)}"
        if s.text(22, col, 3) != f"{total:3d}":
            return f"player {p}'s total shows {s.text(22, col, 3)!r}, expected {total}"
        return None
    return check


def prompt(s):
    if s.text(8, 38, 5) != "Vége?":
        return f"row 8 column 38 reads {s.text(8, 38, 5)!r}"
    if s.span_colours(8, 38, 5) != {(RED, YELLOW)}:
        return f"the prompt has colours {s.span_colours(8, 38, 5)}"
    return None


# -- The dice phase and the row choice --


def dice_phase(p, selected, rerolls, held_values, values=None):
    """The check for a dice phase waiting for its next key: the hint, the cursor, the
    marker, the dice (held ones as they were), and no prompt."""
    def check(s):
        if s.text(25, 1, 80) != DICE_HINT.ljust(80):
            return f"row 25 reads {s.text(25)!r}"
        cursor = dice_cursor(s)
        if isinstance(cursor, str):
            return cursor
        if cursor != selected:
            return f"the dice cursor is under die {cursor}, expected {selected}"
        problem = marker(s, p, rerolls)
        if problem:
            return problem
        dice = read_dice(s)
        if isinstance(dice, str):
            return dice
        for i, (value, state) in enumerate(dice, 1):
            want_state = HELD if i in held_values else TO_ROLL
            if state != want_state:
                return f"die {i} is {state}, expected {want_state}"
            if i in held_values and value != held_values[i]:
                return f"held die {i} shows {value}, it was {held_values[i]}"
            if values is not None and value != values[i - 1]:
                return f"die {i} shows {value}, it was {values[i - 1]}"
        return None
    return check


def bar(model, p, row, dice, values_shown):
    def check(s):
        if s.text(25, 1, 80) != ROW_HINT.ljust(80):
            return f"row 25 reads {s.text(25)!r}"
        problem = labels(model, s, p, selected=row, closed=False)
        if problem:
            return problem
        got = read_dice(s)
        if isinstance(got, str):
            return got
        for i, (value, state) in enumerate(got, 1):
            if state != ENTRY or value != values_shown[i - 1]:
                return f"die {i} is {value} {state}, expected {values_shown[i - 1]} {ENTRY}"
        col = 7 * p + 6
        written = model.sheet[p][row]
        text = s.text(row + 10, col, 3)
        colours = s.span_colours(row + 10, col, 3)
        if written is None:
            score = row_score(row, dice)
            want = f"{score:3d}" if score else "   "
            if text != want or colours != {(BLACK, LIGHT_GREY)}:
                return (f"the bar on empty row {row} shows {text!r} in {colours}, "
                        f"the rules give {want!r} in black on light grey for {dice}")
        elif text != cell_text(written) or colours != {(LIGHT_RED, LIGHT_GREY)}:
            return f"the bar on written row {row} shows {text!r} in {colours}"
        return None
    return check


def final_choice(model, p, held, old):
    """The row choice that the third roll opens by itself, the held dice as they were."""
    def check(s):
        if s.text(25, 1, 80) != ROW_HINT.ljust(80):
            return f"row 25 reads {s.text(25)!r}"
        problem = marker(s, p, 2)
        if problem:
            return problem
        dice = read_dice(s)
        if isinstance(dice, str):
            return dice
        values = [v for v, _ in dice]
        for i in held:
            if values[i - 1] != old[i - 1]:
                return f"held die {i} changed from {old[i - 1]} to {values[i - 1]}"
        return bar(model, p, 1, values, values)(s)
    return check


def winners(model):
    """Row 25 after the game: the winners in light grey between green words, the table whole,
    and a broken-off turn's prompt still there."""
    line = model.winners_line()

    def check(s):
        if s.text(25).rstrip() != line:
            return f"row 25 reads {s.text(25).rstrip()!r}, expected {line!r}"
        colours = [s.colours(25, c) for c in range(1, len(line) + 1)]
        green = list(range(9)) + list(range(len(line) - 7, len(line)))
        for c, col in enumerate(colours):
            want = (GREEN, BLACK) if c in green else (LIGHT_GREY, BLACK)
            if line[c] != " " and col != want:
                return f"row 25 column {c + 1} ({line[c]!r}) has colours {col}, expected {want}"
        if model.interrupted and prompt(s):
            return "the Vége? prompt of the broken-off turn is gone: " + prompt(s)
        return table(model, s)
    return check


# -- The menu and the player list --


def menu(model, highlighted):
    def check(s):
        items = {1: "       Játék        ", 2: HISTORY_ON if model.history_on else HISTORY_OFF,
                 3: "A játékosok megadása", 4: "    Játékszabály    ", 5: "       Vége         "}
        for i, text in items.items():
            row = MENU_ITEM_ROW[i]
            if s.text(row, 30, 20) != text:
                return f"menu item {i} reads {s.text(row, 30, 20)!r}, expected {text!r}"
            want = (LIGHT_RED, BLUE) if i == highlighted else (LIGHT_RED, BLACK)
            if s.span_colours(row, 30, 20) != {want}:
                return f"menu item {i} has colours {s.span_colours(row, 30, 20)}, expected {want}"
        return None
    return check


def editor(model, cursor):
    def check(s):
        for i in range(1, 11):
            row = i + 8
            want = f"{i:2d}. játékos: " + on_screen(model.roster[i - 1])[:7].ljust(7)
            if s.text(row, 30, 20) != want:
                return f"slot line {i} reads {s.text(row, 30, 20)!r}, expected {want!r}"
            colours = (LIGHT_RED, BLUE) if i == cursor else (LIGHT_RED, BLACK)
            if s.span_colours(row, 30, 20) != {colours}:
                return f"slot line {i} has colours {s.span_colours(row, 30, 20)}, expected {colours}"
        return None
    return check


# -- The history file --


def history_file(model, path):
    """tombi.hst against every record the model expects, line by line (the date lines as
    dates): (what is wrong or None, the number of lines read)."""
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError as error:
        return f"no history file: {error}", 0
    if not data.endswith(b"\r\n"):
        return "the history file does not end with CR LF", 0
    lines = data[:-2].split(b"\r\n")
    if any(b"\n" in line or b"\r" in line for line in lines):
        return "the history file has a line end that is not CR LF", 0
    got = [line.decode("cp437") for line in lines]
    want = model.records
    for i, (g, w) in enumerate(zip(got, want)):
        ok = re.fullmatch(r"\d{4}\. \d\d\. \d\d\. \d\d:\d\d", g) if w == "<date>" else g == w
        if not ok:
            context = "\n".join(f"  {j + 1:4d}: {got[j]!r}" for j in range(max(0, i - 4), i + 1))
            return f"tombi.hst line {i + 1} reads {g!r}, expected {w!r}\n{context}", len(got)
    if len(got) != len(want):
        return (f"tombi.hst has {len(got)} lines, expected {len(want)}; "
                f"from line {min(len(got), len(want)) + 1}: "
                f"{(got if len(got) > len(want) else want)[min(len(got), len(want)):][:5]}",
                len(got))
    return None, len(got)
