"""The game's screen as the robot reads it: the colours as the terminal shows them, where
the dice, the rows and the menus stand and what they read, and the dice read off the
screen's cells (from the shared reader, screen.py)."""

# The sixteen text-mode colours as the terminal shows them (the 256-colour cube).
BLACK, BLUE, GREEN, CYAN, RED, MAGENTA, BROWN, LIGHT_GREY = 16, 19, 34, 37, 124, 127, 130, 145
DARK_GREY, LIGHT_BLUE, LIGHT_GREEN, LIGHT_CYAN = 240, 63, 83, 87
LIGHT_RED, LIGHT_MAGENTA, YELLOW, WHITE = 203, 207, 227, 231

TO_ROLL, HELD, ENTRY = "ToRoll", "Held", "Entry"
DIE_COLOURS = {(BROWN, LIGHT_GREY): TO_ROLL, (DARK_GREY, BLACK): HELD, (DARK_GREY, LIGHT_GREY): ENTRY}

# Pip places: (screen row, offset of the first of the two blank columns from the die's first).
PIP_PLACES = {
    "top left": (2, 2), "top middle": (2, 6), "top right": (2, 10), "centre": (4, 6),
    "bottom left": (6, 2), "bottom middle": (6, 6), "bottom right": (6, 10),
}
CORNERS = {"top left", "top right", "bottom left", "bottom right"}
FACES = {
    frozenset({"centre"}): 1,
    frozenset({"bottom left", "top right"}): 2,
    frozenset({"centre", "bottom left", "top right"}): 3,
    frozenset(CORNERS): 4,
    frozenset(CORNERS | {"centre"}): 5,
    frozenset(CORNERS | {"top middle", "bottom middle"}): 6,
}

LABELS = {1: "     1", 2: "     2", 3: "     3", 4: "     4", 5: "     5", 6: "     6",
          7: "  teliház", 8: "kisszéria", 9: "nagyszéria", 10: "   tombi", 11: " összesen"}
VIEW_LABELS = {1: " helyezés ", 2: "szerezhet ", 3: "max. pont ", 4: "  tanács  "}

DICE_HINT = "← és → kockaválasztás  szóköz/12345 megfogás  Enter új dobás  Tab vagy ↓ beírás"
ROW_HINT = "↑ és ↓ választás  Enter vagy szóköz beírás  Esc vagy Tab dobás (ha még lehet)"

MENU_ITEM_ROW = {i: 2 * i + 8 for i in range(1, 6)}
HISTORY_OFF, HISTORY_ON = " Ne készüljön lista ", "   Készüljön lista  "


def cell_text(value):
    """A score cell: blank when empty, ─── for a row given up, else the number."""
    if value is None:
        return "   "
    if value == 0:
        return "───"
    return f"{value:3d}"


def read_die(s, i):
    """(value, state) of die i, or a complaint."""
    c = 16 * i - 15
    pairs, blanks = set(), set()
    for r in range(1, 8):
        for col in range(c, c + 14):
            cell = s.cell(r, col)
            # The body: full blocks, or blanks in the block's colour (the colours turned round).
            if cell.char == "█":
                pairs.add(cell.colours)
            elif cell.char == " " and cell.colours[::-1] in DIE_COLOURS:
                pairs.add(cell.colours[::-1])
            elif cell.char == " ":
                blanks.add((r, col - c, cell.bg))
            else:
                return f"die {i} has a {cell.char!r} at row {r} column {col}"
    if len(pairs) != 1:
        return f"die {i} is drawn in {len(pairs)} colour pairs: {sorted(pairs, key=str)}"
    pair = pairs.pop()
    if pair not in DIE_COLOURS:
        return f"die {i} has colours {pair}"
    if any(bg != pair[1] for _, _, bg in blanks):
        return f"die {i} has pips in another colour than {pair[1]}"
    spots = {(r, off) for r, off, _ in blanks}
    found = set()
    for place, (r, off) in PIP_PLACES.items():
        if (r, off) in spots and (r, off + 1) in spots:
            found.add(place)
            spots -= {(r, off), (r, off + 1)}
    if spots:
        return f"die {i} has stray blanks at {sorted(spots)}"
    value = FACES.get(frozenset(found))
    if value is None:
        return f"die {i} shows no face: pips at {sorted(found)}"
    return value, DIE_COLOURS[pair]


def read_dice(s):
    """[(value, state)] of the five dice, or a complaint."""
    dice = []
    for i in range(1, 6):
        die = read_die(s, i)
        if isinstance(die, str):
            return die
        dice.append(die)
    return dice


def dice_cursor(s):
    """The die the cursor bar stands under, 0 for none, or a complaint."""
    under = []
    for i in range(1, 6):
        c = 16 * i - 15
        text = s.text(8, c, 14)
        if text == "▄" * 14:
            if s.span_colours(8, c, 14) != {(LIGHT_GREY, BLACK)}:
                return f"the dice cursor under die {i} has colours {s.span_colours(8, c, 14)}"
            under.append(i)
        elif text != " " * 14:
            return f"row 8 under die {i} reads {text!r}"
    if len(under) > 1:
        return f"dice cursors under dice {under}"
    return under[0] if under else 0

