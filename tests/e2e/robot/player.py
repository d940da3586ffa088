"""The robot player: it plays the real program with real keys, one at a time, keeps its own
model of the game (the score sheet, the totals, the dice it saw), and after every key
checks the screen against that model and against the rules of the oracle. With the
history switch on it also writes down the record it expects and compares tombi.hst with
it byte for byte (the date line aside)."""

import collections
import enum
import random
import re
import time

from .game_screen import (BLACK, BLUE, BROWN, DARK_GREY, DICE_HINT, ENTRY, GREEN, HELD,
                          HISTORY_OFF, HISTORY_ON, LABELS, LIGHT_GREEN, LIGHT_GREY, LIGHT_RED,
                          MENU_ITEM_ROW, RED, ROW_HINT, TO_ROLL, VIEW_LABELS, YELLOW, cell_text,
                          dice_cursor, read_dice)
from .oracle import (HOTKEYS, MAXIMUM, ROUND_NAMES, ROWS, SHORT, advised_row, entry_phrase,
                     free_row_names, history_table, on_screen, places, row_score)


class Failure(Exception):
    pass


class Event(enum.Enum):
    """What a scenario asks of one turn, besides what the robot does by chance."""
    BREAK_OFF = "break off"                # Esc and "i" after the first roll end the game
    ALL_VIEWS = "all views"                # the status line through all four views
    DISMISS_PROMPT = "dismiss prompt"      # Esc, then a key that is not "i" or "I"
    TABLE_AND_BACK = "table and back"      # to the row choice and back to the dice
    HOLD_ALL = "hold all"                  # a re-roll with every die held
    NO_WAY_BACK = "no way back"            # both re-rolls, then Tab or Esc that must do nothing
    SWEEP = "sweep"                        # the bar down through all ten rows
    ENTER_ON_WRITTEN = "enter on written"  # Enter on a row already written must do nothing
    GIVE_UP = "give up"                    # a row the dice miss, written as 0


class Robot:
    def __init__(self, terminal, history_path, seed, timeout):
        self.term = terminal
        self.history_path = history_path
        self.rng = random.Random(seed)
        self.timeout = timeout
        self.roster = ["Bodza", "Mazsola"] + [""] * 8   # the editor's slots
        self.player_count = 2
        self.view = 1
        self.history_on = False
        self.menu_item = 1
        self.records = []          # the whole history file as we expect it, line by line
        self.expected = []         # the lines of the game being played
        self.games = 0
        self.stats = collections.Counter()
        self.last_screen = None

    # -- Waiting and failing --

    def fail(self, message, screen=None):
        screen = screen or self.last_screen
        text = f"{message}\n--- keys sent last: {' '.join(self.term.sent)}"
        if screen is not None:
            text += "\n--- screen:\n" + screen.dump()
        raise Failure(text)

    def wait(self, check, what, timeout=None, skip_rows=()):
        """Polls the screen until check(screen) returns None (all is as expected) and the
        screen holds still for a moment; fails with check's last complaint after the timeout."""
        deadline = time.monotonic() + (timeout or self.timeout)
        problem = "nothing seen yet"
        while True:
            screen = self.term.capture()
            self.last_screen = screen
            problem = check(screen)
            if problem is None:
                time.sleep(0.03)
                again = self.term.capture()
                if again.same(screen, skip_rows) and check(again) is None:
                    self.last_screen = again
                    return again
                problem = "the screen was still changing"
            if time.monotonic() > deadline:
                self.fail(f"timed out waiting for {what}: {problem}", screen)
            time.sleep(0.02)

    def hold_still(self, check, what, seconds=0.3):
        """For keys that must do nothing: the screen stays as check wants it for a while."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            screen = self.term.capture()
            self.last_screen = screen
            problem = check(screen)
            if problem is not None:
                self.fail(f"{what}: {problem}", screen)
            time.sleep(0.03)

    # -- The model --

    def column(self, p):
        return self.sheet[p]

    def total(self, p):
        return sum(v for v in self.sheet[p].values() if v is not None)

    def totals(self):
        return [self.total(p) for p in range(1, self.n + 1)]

    # -- Checks of the play screen against the model --

    def check_table(self, s):
        """Every cell and total as the model has them; each total the sum of the written
        cells above it, read off the screen."""
        for p in range(1, 11):
            col = 7 * p + 6
            on_screen_sum = 0
            for r in ROWS:
                want = self.sheet[p][r] if p <= self.n else None
                got = s.text(r + 10, col, 3)
                if got != cell_text(want):
                    return f"player {p} row {r} shows {got!r}, written was {cell_text(want)!r}"
                if got.strip() not in ("", "───"):
                    on_screen_sum += int(got)
            got = s.text(22, col, 3)
            if p > self.n:
                if got != "   ":
                    return f"slot {p} without a player has the total {got!r}"
                continue
            if got != f"{on_screen_sum:3d}":
                return f"player {p}'s total {got!r} is not the sum {on_screen_sum} of the rows"
            if on_screen_sum != self.total(p):
                return f"player {p}'s total {on_screen_sum}, the robot counted {self.total(p)}"
            if s.colours(22, col) != (LIGHT_RED, DARK_GREY):
                return f"player {p}'s total has colours {s.colours(22, col)}"
        return None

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

    def check_status(self, s, dice, advice_for):
        label, cells = self.expected_status(dice, advice_for)
        if s.text(23, 1, 10) != label:
            return f"status line label {s.text(23, 1, 10)!r}, expected view {self.view} {label!r}"
        if s.span_colours(23, 1, 10) != {(LIGHT_GREEN, DARK_GREY)}:
            return f"status line label colours {s.span_colours(23, 1, 10)}"
        for p, (text, colours) in enumerate(cells, 1):
            col = 7 * p + 6
            got = s.text(23, col, 3)
            if got != text:
                return f"view {self.view}: player {p} shows {got!r}, expected {text!r} (dice {dice})"
            if s.span_colours(23, col, 3) != {colours}:
                return f"view {self.view}: player {p}'s cell has colours {s.span_colours(23, col, 3)}"
        return None

    def check_labels(self, s, p, selected=None, closed=True):
        for r in list(ROWS) + [11]:
            line = r + 10 if r <= 10 else 22
            if s.text(line, 1, 10) != LABELS[r].ljust(10):
                return f"row label {r} reads {s.text(line, 1, 10)!r}"
            if r == 11:
                continue
            if r == selected:
                want = (YELLOW, LIGHT_GREY)
            elif closed and self.sheet[p][r] is not None:
                want = (YELLOW, RED)
            else:
                want = (YELLOW, DARK_GREY)
            if s.span_colours(r + 10, 1, 10) != {want}:
                return f"row label {r} has colours {s.span_colours(r + 10, 1, 10)}, expected {want}"
        return None

    def check_name_boxes(self, s, current):
        for q in range(1, 11):
            col = 7 * q + 4
            name = on_screen(self.names[q - 1]) if q <= self.n else ""
            want = name[:7].ljust(7)
            if s.text(10, col, 7) != want:
                return f"name box {q} reads {s.text(10, col, 7)!r}, expected {want!r}"
            colours = (DARK_GREY, GREEN) if q == current else (GREEN, DARK_GREY)
            if s.span_colours(10, col, 7) != {colours}:
                return f"name box {q} has colours {s.span_colours(10, col, 7)}, expected {colours}"
        return None

    def check_marker(self, s, p, rerolls):
        text = ["▄ ▄", "▄  ", "   "][rerolls]
        got = s.text(9, 7 * p + 6, 3)
        if got != text:
            return f"the rolls-left marker reads {got!r} after {rerolls} re-roll(s)"
        if "▄" in got and s.colours(9, 7 * p + 6) != (BROWN, BLACK):
            return f"the rolls-left marker has colours {s.colours(9, 7 * p + 6)}"
        return None

    # -- The dice phase --

    def dice_phase_check(self, p, selected, rerolls, held_values, values=None):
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
            problem = self.check_marker(s, p, rerolls)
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

    def read_values(self, s):
        dice = read_dice(s)
        if isinstance(dice, str):
            self.fail(dice, s)
        return [v for v, _ in dice]

    def settled_dice_phase(self, p, selected, rerolls, held, values, what):
        held_values = {i: values[i - 1] for i in held}
        s = self.wait(self.dice_phase_check(p, selected, rerolls, held_values, values), what)
        return s

    def roll_done(self, p, selected, rerolls, held, old_values):
        """After Enter: the marker lost a die and the cursor came back."""
        held_values = {i: old_values[i - 1] for i in held}
        s = self.wait(self.dice_phase_check(p, selected, rerolls, held_values), f"re-roll {rerolls}")
        return s

    def log_dice(self, values, held):
        self.last_dice = values
        self.expected.append("".join(f"[{v}] " if i in held else f"{v} "
                                     for i, v in enumerate(values, 1)))

    def status_ok(self, s, dice, advice_for, what):
        if self.check_status(s, dice, advice_for) is None:
            return s
        return self.wait(lambda t: self.check_status(t, dice, advice_for), what, timeout=3)

    def switch_view(self, key, dice, advice_for, where):
        self.view = self.view % 4 + 1 if key in (">", ".") else (self.view - 2) % 4 + 1
        self.term.literal(key)
        self.stats["view keys"] += 1
        return self.wait(lambda s: self.check_status(s, dice, advice_for),
                         f"view {self.view} after {key!r} in {where}")

    # -- The row choice --

    def bar_check(self, p, row, dice, values_shown):
        def check(s):
            if s.text(25, 1, 80) != ROW_HINT.ljust(80):
                return f"row 25 reads {s.text(25)!r}"
            problem = self.check_labels(s, p, selected=row, closed=False)
            if problem:
                return problem
            got = read_dice(s)
            if isinstance(got, str):
                return got
            for i, (value, state) in enumerate(got, 1):
                if state != ENTRY or value != values_shown[i - 1]:
                    return f"die {i} is {value} {state}, expected {values_shown[i - 1]} {ENTRY}"
            col = 7 * p + 6
            written = self.sheet[p][row]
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

    def enter_row_choice(self, p, dice, key):
        self.term.key(key)
        s = self.wait(self.bar_check(p, 1, dice, dice), f"the row choice after {key}")
        return self.status_ok(s, dice, p, "the status line in the row choice")

    def move_bar(self, p, dice, start, target):
        """Moves the bar from start to target by hotkey or by arrows, checking every stop."""
        row = start
        if row == target:
            return
        if self.rng.random() < 0.5:
            key = HOTKEYS[target]
            if key.isalpha() and self.rng.random() < 0.5:
                key = key.lower()
            self.term.literal(key)
            self.wait(self.bar_check(p, target, dice, dice), f"the bar on row {target} after {key!r}")
            return
        down = (target - row) % 10
        step, name = (1, "Down") if down <= 5 else (-1, "Up")
        while row != target:
            row = (row - 1 + step) % 10 + 1
            self.term.key(name)
            self.wait(self.bar_check(p, row, dice, dice), f"the bar on row {row} after {name}")

    def sweep_bar(self, p, dice):
        """Down through all ten rows and round to row 1 again, each bar value checked."""
        for row in list(range(2, 11)) + [1]:
            self.term.key("Down")
            self.wait(self.bar_check(p, row, dice, dice), f"the bar on row {row} during a sweep")
        self.stats["bar sweeps"] += 1

    def write_row(self, p, dice, row):
        value = row_score(row, dice)
        key = "Enter" if self.rng.random() < 0.6 else "Space"
        self.sheet[p][row] = value
        total = self.total(p)
        self.term.key(key)
        col = 7 * p + 6

        def written(s):
            if s.text(row + 10, col, 3) != cell_text(value):
                return f"row {row} of player {p} shows {s.text(row + 10, col, 3)!r}, expected {cell_text(value)!r}"
            if s.span_colours(row + 10, col, 3) != {(LIGHT_RED, DARK_GREY)}:
                return f"the written cell has colours {s.span_colours(row + 10, col, 3)}"
            if s.text(22, col, 3) != f"{total:3d}":
                return f"player {p}'s total shows {s.text(22, col, 3)!r}, expected {total}"
            return None
        s = self.wait(written, f"row {row} written with {key}")
        problem = self.check_table(s)
        if problem:
            self.fail(problem, s)
        self.expected.append(f"─ {entry_phrase(row, value)} ({total} pont)")
        self.stats["give-ups" if value == 0 else "entries"] += 1

    # -- Strategy --

    def wanted_holds(self, dice, column):
        """Which dice to keep: a straight in the making, else the most common face."""
        counts = collections.Counter(dice)
        for row, run in ((9, [2, 3, 4, 5, 6]), (8, [1, 2, 3, 4, 5])):
            if column[row] is None and len(set(dice) & set(run)) >= 4:
                keep, seen = set(), set()
                for i, v in enumerate(dice, 1):
                    if v in run and v not in seen:
                        keep.add(i)
                        seen.add(v)
                return keep
        useful = [f for f in counts if column[f] is None or column[10] is None or column[7] is None]
        if not useful:
            return set()
        face = max(useful, key=lambda f: (counts[f], f))
        if counts[face] < 2 and self.rng.random() < 0.5:
            return set()
        keep = {i for i, v in enumerate(dice, 1) if v == face}
        if column[7] is None and counts[face] == 3:
            keep |= {i for i, v in enumerate(dice, 1) if counts[v] == 2}
        return keep

    def choose_row(self, p, dice, force_give_up=False):
        column = self.sheet[p]
        free = [r for r in ROWS if column[r] is None]
        zero = [r for r in free if row_score(r, dice) == 0]
        if force_give_up and zero:
            return self.rng.choice(zero)
        if zero and self.rng.random() < 0.12:
            return self.rng.choice(zero)
        if self.rng.random() < 0.75:
            return advised_row(column, dice)
        return self.rng.choice(free)

    def toggle(self, p, die, selected, held, values, rerolls):
        """Flips die `die` with its digit or by walking the cursor there and pressing Space."""
        if self.rng.random() < 0.5:
            self.term.literal(str(die))
        else:
            right = (die - selected) % 5
            step, name = (1, "Right") if right <= 2 else (-1, "Left")
            while selected != die:
                selected = (selected - 1 + step) % 5 + 1
                self.term.key(name)
                self.settled_dice_phase(p, selected, rerolls, held, values, f"the cursor after {name}")
            self.term.key("Space")
        held ^= {die}
        self.settled_dice_phase(p, die, rerolls, held, values, f"die {die} toggled")
        self.stats["holds"] += 1
        return die

    # -- One turn --

    def play_turn(self, p, quick, events):
        self.turn_player = p
        name = on_screen(self.names[p - 1])
        column = self.sheet[p]
        self.expected.append(f"{name} következik (szabad: {free_row_names(column)})")
        s = self.wait(self.dice_phase_check(p, 1, 0, {}), f"{name}'s first roll")
        for problem in (self.check_name_boxes(s, p), self.check_labels(s, p), self.check_table(s)):
            if problem:
                self.fail(problem, s)
        dice = self.read_values(s)
        self.log_dice(dice, set())
        s = self.status_ok(s, dice, p, "the status line after the first roll")
        selected, rerolls, held = 1, 0, set()
        self.stats["rolls"] += 1

        if Event.BREAK_OFF in events:
            return self.break_off(p, dice, selected)

        while rerolls < 2:
            if self.rng.random() < (0.1 if quick else 0.3):
                s = self.switch_view(self.rng.choice("<>,."), dice, p, "the dice phase")
            if Event.ALL_VIEWS in events:
                for _ in range(4):
                    self.switch_view(">", dice, p, "the dice phase")
                events.discard(Event.ALL_VIEWS)
            if Event.DISMISS_PROMPT in events:
                self.dismiss_prompt(p, selected, rerolls, held, dice)
                events.discard(Event.DISMISS_PROMPT)
            if not quick and self.rng.random() < 0.2 or Event.TABLE_AND_BACK in events:
                events.discard(Event.TABLE_AND_BACK)
                selected, held = self.table_and_back(p, dice, selected, rerolls, held)
            if Event.HOLD_ALL in events:
                events.discard(Event.HOLD_ALL)
                want = {1, 2, 3, 4, 5}
            else:
                if Event.NO_WAY_BACK in events:
                    pass
                elif quick and self.rng.random() < 0.8:
                    break
                advised = advised_row(column, dice)
                if Event.NO_WAY_BACK in events:
                    pass
                elif advised and advised > 6 and row_score(advised, dice) > 0 and self.rng.random() < 0.8:
                    break
                elif self.rng.random() < 0.15:
                    break
                want = self.wanted_holds(dice, column)
            for die in sorted(held ^ want, key=lambda d: self.rng.random()):
                selected = self.toggle(p, die, selected, held, dice, rerolls)
            old = dice
            rerolls += 1
            self.term.key("Enter")
            self.stats["re-rolls"] += 1
            self.stats["rolls"] += 1
            if rerolls == 2:
                s = self.wait(lambda t: self.final_choice_check(p, held, old)(t), "the third roll")
                dice = self.read_values(s)
                self.log_dice(dice, held)
                s = self.status_ok(s, dice, p, "the status line after the third roll")
                break
            s = self.roll_done(p, selected, rerolls, held, old)
            dice = self.read_values(s)
            self.log_dice(dice, held)
            if held == {1, 2, 3, 4, 5} and dice != old:
                self.fail(f"a roll with every die held changed {old} to {dice}", s)
            s = self.status_ok(s, dice, p, "the status line after a re-roll")

        if rerolls < 2:
            s = self.enter_row_choice(p, dice, self.rng.choice(["Tab", "Down"]))
        if rerolls == 2 and Event.NO_WAY_BACK in events:
            events.discard(Event.NO_WAY_BACK)
            key = self.rng.choice(["Tab", "Escape"])
            self.term.key(key)
            self.hold_still(self.bar_check(p, 1, dice, dice), f"{key} in the last row choice must do nothing")
            self.stats["ignored keys"] += 1
        bar = 1
        if not quick and self.rng.random() < 0.35 or Event.SWEEP in events:
            events.discard(Event.SWEEP)
            self.sweep_bar(p, dice)
        if not quick and self.rng.random() < 0.3:
            self.switch_view(self.rng.choice("<>,."), dice, p, "the row choice")
        if Event.ENTER_ON_WRITTEN in events:
            done = [r for r in ROWS if column[r] is not None]
            if done:
                events.discard(Event.ENTER_ON_WRITTEN)
                target = self.rng.choice(done)
                self.move_bar(p, dice, bar, target)
                bar = target
                self.term.key("Enter")
                self.hold_still(self.bar_check(p, bar, dice, dice), "Enter on a written row must do nothing")
                self.stats["ignored keys"] += 1
        row = self.choose_row(p, dice, force_give_up=Event.GIVE_UP in events)
        self.move_bar(p, dice, bar, row)
        self.write_row(p, dice, row)

    def final_choice_check(self, p, held, old):
        def check(s):
            if s.text(25, 1, 80) != ROW_HINT.ljust(80):
                return f"row 25 reads {s.text(25)!r}"
            problem = self.check_marker(s, p, 2)
            if problem:
                return problem
            dice = read_dice(s)
            if isinstance(dice, str):
                return dice
            values = [v for v, _ in dice]
            for i in held:
                if values[i - 1] != old[i - 1]:
                    return f"held die {i} changed from {old[i - 1]} to {values[i - 1]}"
            return self.bar_check(p, 1, values, values)(s)
        return check

    def table_and_back(self, p, dice, selected, rerolls, held):
        self.enter_row_choice(p, dice, self.rng.choice(["Tab", "Down"]))
        if self.rng.random() < 0.5:
            self.move_bar(p, dice, 1, self.rng.choice(list(ROWS)))
        key = self.rng.choice(["Tab", "Escape"])
        self.term.key(key)
        s = self.settled_dice_phase(p, selected, rerolls, set(), dice, f"back at the dice after {key}")
        problem = self.check_labels(s, p)
        if problem:
            self.fail(problem, s)
        self.stats["table and back"] += 1
        return selected, set()

    def dismiss_prompt(self, p, selected, rerolls, held, dice):
        self.term.key("Escape")
        self.wait(self.prompt_check, "the Vége? prompt")
        key = self.rng.choice(["Escape", "Enter", "Right", "Left"])
        self.term.key(key)
        self.settled_dice_phase(p, selected, rerolls, held, dice, f"the prompt gone after {key}")
        self.stats["prompts dismissed"] += 1

    @staticmethod
    def prompt_check(s):
        if s.text(8, 38, 5) != "Vége?":
            return f"row 8 column 38 reads {s.text(8, 38, 5)!r}"
        if s.span_colours(8, 38, 5) != {(RED, YELLOW)}:
            return f"the prompt has colours {s.span_colours(8, 38, 5)}"
        return None

    def break_off(self, p, dice, selected):
        self.term.key("Escape")
        self.wait(self.prompt_check, "the Vége? prompt")
        self.term.literal(self.rng.choice("iI"))
        self.expected.append("... a játékot félbeszakították.")
        self.interrupted = True
        self.stats["games broken off"] += 1

    # -- Games --

    def play_game(self, quick=False, break_at=None, scripted=None):
        """One game from the menu's first item to the menu again. break_at: (round, player)
        whose first roll ends the game; scripted: {(round, player): set of events}."""
        self.names = [n for n in self.roster[:self.player_count]]
        self.n = len(self.names)
        self.sheet = {p: {r: None for r in ROWS} for p in range(1, 11)}
        self.interrupted = False
        self.expected = []
        self.last_dice = None
        round_totals = {}
        self.menu_select(1)
        self.term.key("Enter")
        if self.history_on:
            self.expected += ["<date>", "Játékosok: " + ", ".join(on_screen(n) for n in self.names), ""]
        scripted = scripted or {}
        for k in range(1, 11):
            self.expected.append(ROUND_NAMES[k - 1] + " kör...")
            for p in range(1, self.n + 1):
                events = set(scripted.get((k, p), ()))
                if break_at == (k, p):
                    events.add(Event.BREAK_OFF)
                self.play_turn(p, quick, events)
                if self.interrupted:
                    break
                if self.n > 1:
                    place = places(self.totals())
                    self.expected.append("".join(
                        f"{place[q - 1]}. {on_screen(self.names[q - 1])}{',' if q < self.n else ''} "
                        for q in range(1, self.n + 1)))
                    self.expected.append("")
                    round_totals[k] = self.totals()
            if self.interrupted:
                break
        self.game_over(round_totals)

    def game_over(self, round_totals):
        totals = self.totals()
        place = places(totals)
        winners = [on_screen(self.names[p - 1]) for p in range(1, self.n + 1) if place[p - 1] == 1]
        line = "A játékot " + " és ".join(winners) + " nyerte."

        def announced(s):
            if s.text(25).rstrip() != line:
                return f"row 25 reads {s.text(25).rstrip()!r}, expected {line!r}"
            colours = [s.colours(25, c) for c in range(1, len(line) + 1)]
            green = list(range(9)) + list(range(len(line) - 7, len(line)))
            for c, col in enumerate(colours):
                want = (GREEN, BLACK) if c in green else (LIGHT_GREY, BLACK)
                if line[c] != " " and col != want:
                    return f"row 25 column {c + 1} ({line[c]!r}) has colours {col}, expected {want}"
            if self.interrupted and self.prompt_check(s):
                return "the Vége? prompt of the broken-off turn is gone: " + self.prompt_check(s)
            return self.check_table(s)
        s = self.wait(announced, "the winners line")
        # The closing display: the status line with advice for whoever is still on turn.
        current = self.current_at_end()
        dice = self.last_dice
        self.status_ok(s, dice, current, "the status line of the closing display")
        for key in self.rng.sample([">", ">", ">", ">", "<", "."], 6):
            self.switch_view(key, dice, current, "the closing display")
        self.wait(announced, "the winners line to stay")
        self.term.key(self.rng.choice(["Enter", "Space"]))
        self.menu_item = 1
        self.wait_menu()
        if self.history_on:
            self.expected.append("")
            if self.n > 1 and not self.interrupted:
                self.expected.append("Ponttáblázat:")
                self.expected += history_table(self.names, round_totals)
                self.expected.append("")
            self.expected.append("")
            self.records += self.expected
            self.check_history()
        self.games += 1

    def current_at_end(self):
        return self.turn_player if self.interrupted else None

    # -- The menu and the player list --

    def menu_check(self, highlighted):
        def check(s):
            items = {1: "       Játék        ", 2: HISTORY_ON if self.history_on else HISTORY_OFF,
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

    def wait_menu(self):
        return self.wait(self.menu_check(self.menu_item), f"the menu on item {self.menu_item}",
                         skip_rows=range(1, 6))

    def menu_select(self, item):
        self.wait_menu()
        while self.menu_item != item:
            down = (item - self.menu_item) % 5
            key = "Down" if down <= 2 else "Up"
            self.menu_item = (self.menu_item - 1 + (1 if key == "Down" else -1)) % 5 + 1
            self.term.key(key)
            self.wait_menu()

    def switch_history(self):
        self.menu_select(2)
        self.term.key(self.rng.choice(["Enter", "Space"]))
        self.history_on = not self.history_on
        self.wait_menu()

    def editor_check(self, cursor):
        def check(s):
            for i in range(1, 11):
                row = i + 8
                want = f"{i:2d}. játékos: " + on_screen(self.roster[i - 1])[:7].ljust(7)
                if s.text(row, 30, 20) != want:
                    return f"slot line {i} reads {s.text(row, 30, 20)!r}, expected {want!r}"
                colours = (LIGHT_RED, BLUE) if i == cursor else (LIGHT_RED, BLACK)
                if s.span_colours(row, 30, 20) != {colours}:
                    return f"slot line {i} has colours {s.span_colours(row, 30, 20)}, expected {colours}"
            return None
        return check

    def edit_roster(self, names):
        """Sets the slots to `names` (the rest empty) in the player list editor."""
        self.menu_select(3)
        self.term.key("Enter")
        cursor = 1
        filled = [i for i in range(1, 11) if self.roster[i - 1]]
        count = min(10, filled[-1] + 1) if filled else self.player_count
        self.wait(self.editor_check(cursor), "the player list", skip_rows=range(1, 6))
        wanted = list(names) + [""] * (10 - len(names))
        for slot in range(1, 11):
            if self.roster[slot - 1] == wanted[slot - 1]:
                continue
            if slot > count:
                self.fail(f"slot {slot} is out of the editor's reach (count {count})")
            while cursor != slot:
                cursor = cursor % count + 1
                self.term.key("Down")
                self.wait(self.editor_check(cursor), f"slot {cursor} highlighted", skip_rows=range(1, 6))
            self.term.key(self.rng.choice(["Enter", "Space"]))

            def entry(s):
                shown, row, col = self.term.cursor()
                if (shown, row, col) != (True, slot + 8, 43):
                    return f"the text cursor is {'at %d,%d' % (row, col) if shown else 'hidden'}"
                if s.text(slot + 8, 43, 7) != " " * 7:
                    return f"the name field reads {s.text(slot + 8, 43, 7)!r}"
                return None
            self.wait(entry, f"the name entry on slot {slot}", skip_rows=range(1, 6))
            name = wanted[slot - 1]
            if name:
                self.term.literal(name)
                self.wait(lambda s: None if s.text(slot + 8, 43, len(name)) == on_screen(name)
                          else f"the entry reads {s.text(slot + 8, 43, len(name))!r}",
                          f"{name!r} typed", skip_rows=range(1, 6))
            self.term.key("Enter")
            self.roster[slot - 1] = name
            if name and cursor < 10:
                cursor += 1
            filled = [i for i in range(1, 11) if self.roster[i - 1]]
            if filled:
                count = min(10, filled[-1] + 1)
            self.wait(self.editor_check(cursor), f"the list after slot {slot}", skip_rows=range(1, 6))
        self.term.key("Escape")
        if not self.roster[count - 1]:
            count -= 1
        self.player_count = count
        self.menu_item = 3
        self.wait_menu()

    # -- The history file --

    def check_history(self):
        try:
            with open(self.history_path, "rb") as f:
                data = f.read()
        except OSError as error:
            self.fail(f"no history file: {error}")
        if not data.endswith(b"\r\n"):
            self.fail("the history file does not end with CR LF")
        lines = data[:-2].split(b"\r\n")
        if any(b"\n" in line or b"\r" in line for line in lines):
            self.fail("the history file has a line end that is not CR LF")
        got = [line.decode("cp437") for line in lines]
        want = self.records
        for i, (g, w) in enumerate(zip(got, want)):
            ok = re.fullmatch(r"\d{4}\. \d\d\. \d\d\. \d\d:\d\d", g) if w == "<date>" else g == w
            if not ok:
                context = "\n".join(f"  {j + 1:4d}: {got[j]!r}" for j in range(max(0, i - 4), i + 1))
                self.fail(f"tombi.hst line {i + 1} reads {g!r}, expected {w!r}\n{context}")
        if len(got) != len(want):
            self.fail(f"tombi.hst has {len(got)} lines, expected {len(want)}; "
                      f"from line {min(len(got), len(want)) + 1}: "
                      f"{(got if len(got) > len(want) else want)[min(len(got), len(want)):][:5]}")
        self.stats["history lines checked"] = len(got)
