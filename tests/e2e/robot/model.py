"""The robot's model of the program: the roster and the menu as it left them, and of the game
being played, the score sheet, the dice it saw, the status line's view and the history lines
it expects. Nothing here looks at the screen."""

from .oracle import (MAXIMUM, ROUND_NAMES, ROWS, SHORT, advised_row, entry_phrase,
                     free_row_names, history_table, on_screen, places)
from .game_screen import BLACK, DARK_GREY, LIGHT_GREEN, VIEW_LABELS


class GameModel:
    def __init__(self):
        self.roster = ["Bodza", "Mazsola"] + [""] * 8   # the editor's slots
        self.player_count = 2
        self.view = 1
        self.history_on = False
        self.menu_item = 1
        self.records = []          # the whole history file as we expect it, line by line
        self.games = 0
        self.start_game()

    # -- One game --

    def start_game(self):
        """A new game of the roster's players: empty sheets, no dice seen, and the header of
        its record when the history is on."""
        self.names = [n for n in self.roster[:self.player_count]]
        self.n = len(self.names)
        self.sheet = {p: {r: None for r in ROWS} for p in range(1, 11)}
        self.interrupted = False
        self.expected = []         # the lines of the game being played
        self.last_dice = None
        self.turn_player = None
        if self.history_on:
            self.expected += ["<date>", "Játékosok: " + ", ".join(on_screen(n) for n in self.names), ""]

    def total(self, p):
        return sum(v for v in self.sheet[p].values() if v is not None)

    def totals(self):
        return [self.total(p) for p in range(1, self.n + 1)]

    def write(self, p, row, value):
        self.sheet[p][row] = value
        self.expected.append(f"─ {entry_phrase(row, value)} ({self.total(p)} pont)")

    def winners_line(self):
        place = places(self.totals())
        winners = [on_screen(self.names[p - 1]) for p in range(1, self.n + 1) if place[p - 1] == 1]
        return "A játékot " + " és ".join(winners) + " nyerte."

    def current_at_end(self):
        """Whom the closing display advises: the player who broke the game off, else nobody."""
        return self.turn_player if self.interrupted else None

    # -- The history lines the game writes --

    def log_round(self, k):
        self.expected.append(ROUND_NAMES[k - 1] + " kör...")

    def log_turn(self, p):
        self.turn_player = p
        name = on_screen(self.names[p - 1])
        self.expected.append(f"{name} következik (szabad: {free_row_names(self.sheet[p])})")

    def log_dice(self, values, held):
        self.last_dice = values
        self.expected.append("".join(f"[{v}] " if i in held else f"{v} "
                                     for i, v in enumerate(values, 1)))

    def log_standings(self):
        place = places(self.totals())
        self.expected.append("".join(
            f"{place[q - 1]}. {on_screen(self.names[q - 1])}{',' if q < self.n else ''} "
            for q in range(1, self.n + 1)))
        self.expected.append("")

    def log_interrupted(self):
        self.expected.append("... a játékot félbeszakították.")
        self.interrupted = True

    def end_game(self, round_totals):
        """The game's last lines, and the record added to the file's."""
        if self.history_on:
            self.expected.append("")
            if self.n > 1 and not self.interrupted:
                self.expected.append("Ponttáblázat:")
                self.expected += history_table(self.names, round_totals)
                self.expected.append("")
            self.expected.append("")
            self.records += self.expected
        self.games += 1

    # -- The status line --

    def switch_view(self, key):
        self.view = self.view % 4 + 1 if key in (">", ".") else (self.view - 2) % 4 + 1

    def expected_status(self, dice, advice_for):
        """Row 23 as (label, [(cell text, colours) per player])."""
        totals = self.totals()
        place = places(totals)
        cells = []
        for p in range(1, self.n + 1):
            obtainable = sum(MAXIMUM[r] for r in ROWS if self.sheet[p][r] is None)
            if self.view == 1:
                shared = place.count(place[p - 1]) > 1
                cells.append((f"{place[p - 1]:2d}.", (LIGHT_GREEN, BLACK if shared else DARK_GREY)))
            elif self.view == 2:
                cells.append((f"{obtainable:3d}", (LIGHT_GREEN, DARK_GREY)))
            elif self.view == 3:
                cells.append((f"{obtainable + totals[p - 1]:3d}", (LIGHT_GREEN, DARK_GREY)))
            else:
                row = advised_row(self.sheet[p], dice) if p == advice_for else None
                cells.append((SHORT[row] + " " if row else "───", (LIGHT_GREEN, DARK_GREY)))
        return VIEW_LABELS[self.view], cells
