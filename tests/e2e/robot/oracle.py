"""The rules of the game as the robot knows them, written down again from scratch: the
scores of the rows, the advice, the places, and the words of the history file. The robot
checks the screen and the file against these, so they are checked themselves against
worked cases (check_own_rules) before every run."""

ROWS = range(1, 11)
MAXIMUM = {1: 5, 2: 10, 3: 15, 4: 20, 5: 25, 6: 30, 7: 20, 8: 30, 9: 40, 10: 50}
SHORT = {r: " 1 2 3 4 5 6THKSNSTO"[2 * r - 2:2 * r] for r in ROWS}
HOTKEYS = {r: "123456TKNO"[r - 1] for r in ROWS}
ACCUSATIVE = {1: "egyest", 2: "kettest", 3: "hármast", 4: "négyest", 5: "ötöst", 6: "hatost",
              7: "teliházat", 8: "kisszériát", 9: "nagyszériát", 10: "tombit"}
COUNT_WORD = {1: "egy", 2: "két", 3: "három", 4: "négy", 5: "öt"}
ROUND_NAMES = ["Elsô", "Második", "Harmadik", "Negyedik", "Ötödik", "Hatodik", "Hetedik",
               "Nyolcadik", "Kilencedik", "Utolsó"]


def row_score(row, dice):
    d = sorted(dice)
    if 1 <= row <= 6:
        return row * dice.count(row)
    if row == 7:
        return 20 if d[0] == d[1] and d[3] == d[4] and d[2] in (d[0], d[4]) else 0
    if row == 8:
        return 30 if d == [1, 2, 3, 4, 5] else 0
    if row == 9:
        return 40 if d == [2, 3, 4, 5, 6] else 0
    if row == 10:
        return 50 if len(set(d)) == 1 else 0
    return 0


def advised_row(column, dice):
    """The row with the smallest loss against its best case; ties go to the lower row."""
    best, advised = 51, None
    for r in ROWS:
        if column[r] is not None:
            continue
        potential = row_score(r, dice)
        loss = MAXIMUM[r] - potential
        if r <= 6 and potential >= 3 * (MAXIMUM[r] // 5):
            loss = 1
        if loss < best:
            best, advised = loss, r
    return advised


def places(totals):
    """Dense places: 1 + the number of different totals above the player's."""
    return [1 + len({t for t in totals if t > mine}) for mine in totals]


def entry_phrase(row, value):
    if row <= 6:
        if value > 0:
            return f"beír {COUNT_WORD[value // row]} {ACCUSATIVE[row]}"
        return "feladja a" + ("z" if row in (1, 5) else "") + " " + ACCUSATIVE[row]
    if value > 0:
        return f"{ACCUSATIVE[row]} ír be"
    return f"feladja a {ACCUSATIVE[row]}"


def free_row_names(column):
    return " ".join(str(r) if r <= 6 else SHORT[r] for r in ROWS if column[r] is None)


def on_screen(name):
    """What the game shows for a typed name: ő and ű have no code-page-437 glyph."""
    return name.translate(str.maketrans("őűŐŰ", "ôûÖÜ"))


def history_table(names, round_totals):
    """The names line and the ten round lines of the final table, with the column moves."""
    def move(line, column):
        # Blanks up to the column; past it, a new line first.
        if len(line[-1]) + 1 > column:
            line.append("")
        line[-1] += " " * (column - 1 - len(line[-1]))

    names_lines = [""]
    for p, name in enumerate(names, 1):
        move(names_lines, 8 * p - 4)
        names_lines[-1] += on_screen(name)
    rounds = []
    for k in range(1, 11):
        line = [f"{k:2d}."]
        for p in range(1, len(names) + 1):
            move(line, 8 * p - 4)
            line[-1] += f" {round_totals[k][p - 1]:3d}"
        rounds += line
    return names_lines + rounds


def check_own_rules():
    """The robot's rules against worked cases, so that a slip in them cannot hide a fault
    of the game behind agreement with it."""
    empty = {r: None for r in ROWS}
    cases = [
        ([3, 5, 1, 4, 2], {8: 30, 9: 0}), ([6, 2, 5, 3, 4], {9: 40, 8: 0}),
        ([1, 2, 3, 4, 6], {8: 0, 9: 0}), ([4, 4, 4, 4, 4], {4: 20, 7: 20, 10: 50}),
        ([3, 3, 5, 5, 5], {7: 20}), ([3, 3, 3, 3, 5], {7: 0}), ([2, 2, 3, 5, 5], {7: 0}),
        ([6, 6, 6, 2, 2], {6: 18, 2: 4, 7: 20, 1: 0, 10: 0}),
    ]
    for dice, scores in cases:
        for row, score in scores.items():
            assert row_score(row, dice) == score, (dice, row)
    assert advised_row(empty, [6, 6, 6, 2, 2]) == 7
    assert advised_row(empty, [1, 2, 3, 5, 6]) == 1
    assert advised_row({**empty, 1: 0}, [1, 2, 3, 5, 6]) == 2
    assert advised_row({**empty, 7: 20}, [5, 5, 5, 5, 5]) == 10
    only = {r: (None if r in (7, 10) else 0) for r in ROWS}
    assert advised_row(only, [1, 2, 3, 5, 6]) == 7
    assert places([50, 50, 40, 30]) == [1, 1, 2, 3]
    assert entry_phrase(5, 0) == "feladja az ötöst" and entry_phrase(6, 18) == "beír három hatost"
    assert history_table(["Bodza", "Kristófer", "Pál"], {k: [k, 2 * k, 3 * k] for k in range(1, 11)})[:3] == [
        "   Bodza   Kristófer", "                   Pál", " 1.   1       2       3"]
