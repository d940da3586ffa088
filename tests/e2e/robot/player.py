"""The robot's play: it plays the real program with real keys, one at a time, tells its model
(model.py) what it did, and after every key waits for the screen that the checks (checks.py)
find as the model and the rules want it. With the history switch on it compares tombi.hst
with the record the model expects after every game."""

import collections
import enum
import random
import time

from . import checks
from .game_screen import read_dice
from .model import GameModel
from .oracle import HOTKEYS, ROWS, advised_row, on_screen, row_score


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
        self.model = GameModel()
        self.stats = collections.Counter()
        self.last_screen = None

    @property
    def games(self):
        return self.model.games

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

    def expect(self, problem, s):
        """Fails at once with what a check of this screen found wrong."""
        if problem:
            self.fail(problem, s)

    # -- The dice phase --

    def read_values(self, s):
        dice = read_dice(s)
        if isinstance(dice, str):
            self.fail(dice, s)
        return [v for v, _ in dice]

    def settled_dice_phase(self, p, selected, rerolls, held, values, what):
        held_values = {i: values[i - 1] for i in held}
        return self.wait(checks.dice_phase(p, selected, rerolls, held_values, values), what)

    def roll_done(self, p, selected, rerolls, held, old_values):
        """After Enter: the marker lost a die and the cursor came back."""
        held_values = {i: old_values[i - 1] for i in held}
        return self.wait(checks.dice_phase(p, selected, rerolls, held_values), f"re-roll {rerolls}")

    def status_ok(self, s, dice, advice_for, what):
        if checks.status(self.model, s, dice, advice_for) is None:
            return s
        return self.wait(lambda t: checks.status(self.model, t, dice, advice_for), what)

    def switch_view(self, key, dice, advice_for, where):
        self.model.switch_view(key)
        self.term.literal(key)
        self.stats["view keys"] += 1
        return self.wait(lambda s: checks.status(self.model, s, dice, advice_for),
                         f"view {self.model.view} after {key!r} in {where}")

    # -- The row choice --

    def bar_check(self, p, row, dice):
        return checks.bar(self.model, p, row, dice, dice)

    def enter_row_choice(self, p, dice, key):
        self.term.key(key)
        s = self.wait(self.bar_check(p, 1, dice), f"the row choice after {key}")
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
            self.wait(self.bar_check(p, target, dice), f"the bar on row {target} after {key!r}")
            return
        down = (target - row) % 10
        step, name = (1, "Down") if down <= 5 else (-1, "Up")
        while row != target:
            row = (row - 1 + step) % 10 + 1
            self.term.key(name)
            self.wait(self.bar_check(p, row, dice), f"the bar on row {row} after {name}")

    def sweep_bar(self, p, dice):
        """Down through all ten rows and round to row 1 again, each bar value checked."""
        for row in list(range(2, 11)) + [1]:
            self.term.key("Down")
            self.wait(self.bar_check(p, row, dice), f"the bar on row {row} during a sweep")
        self.stats["bar sweeps"] += 1

    def write_row(self, p, dice, row):
        value = row_score(row, dice)
        key = "Enter" if self.rng.random() < 0.6 else "Space"
        self.model.write(p, row, value)
        self.term.key(key)
        s = self.wait(checks.written_cell(self.model, p, row), f"row {row} written with {key}")
        self.expect(checks.table(self.model, s), s)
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
        column = self.model.sheet[p]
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
        model = self.model
        model.log_turn(p)
        column = model.sheet[p]
        s = self.wait(checks.dice_phase(p, 1, 0, {}), f"{model.names[p - 1]}'s first roll")
        for problem in (checks.name_boxes(model, s, p), checks.labels(model, s, p),
                        checks.table(model, s)):
            self.expect(problem, s)
        dice = self.read_values(s)
        model.log_dice(dice, set())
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
                s = self.wait(checks.final_choice(model, p, held, old), "the third roll")
                dice = self.read_values(s)
                model.log_dice(dice, held)
                s = self.status_ok(s, dice, p, "the status line after the third roll")
                break
            s = self.roll_done(p, selected, rerolls, held, old)
            dice = self.read_values(s)
            model.log_dice(dice, held)
            if held == {1, 2, 3, 4, 5} and dice != old:
                self.fail(f"a roll with every die held changed {old} to {dice}", s)
            s = self.status_ok(s, dice, p, "the status line after a re-roll")

        if rerolls < 2:
            s = self.enter_row_choice(p, dice, self.rng.choice(["Tab", "Down"]))
        if rerolls == 2 and Event.NO_WAY_BACK in events:
            events.discard(Event.NO_WAY_BACK)
            key = self.rng.choice(["Tab", "Escape"])
            self.term.key(key)
            self.hold_still(self.bar_check(p, 1, dice), f"{key} in the last row choice must do nothing")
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
                self.hold_still(self.bar_check(p, bar, dice), "Enter on a written row must do nothing")
                self.stats["ignored keys"] += 1
        row = self.choose_row(p, dice, force_give_up=Event.GIVE_UP in events)
        self.move_bar(p, dice, bar, row)
        self.write_row(p, dice, row)

    def table_and_back(self, p, dice, selected, rerolls, held):
        self.enter_row_choice(p, dice, self.rng.choice(["Tab", "Down"]))
        if self.rng.random() < 0.5:
            self.move_bar(p, dice, 1, self.rng.choice(list(ROWS)))
        key = self.rng.choice(["Tab", "Escape"])
        self.term.key(key)
        s = self.settled_dice_phase(p, selected, rerolls, set(), dice, f"back at the dice after {key}")
        self.expect(checks.labels(self.model, s, p), s)
        self.stats["table and back"] += 1
        return selected, set()

    def dismiss_prompt(self, p, selected, rerolls, held, dice):
        self.term.key("Escape")
        self.wait(checks.prompt, "the Vége? prompt")
        key = self.rng.choice(["Escape", "Enter", "Right", "Left"])
        self.term.key(key)
        self.settled_dice_phase(p, selected, rerolls, held, dice, f"the prompt gone after {key}")
        self.stats["prompts dismissed"] += 1

    def break_off(self, p, dice, selected):
        self.term.key("Escape")
        self.wait(checks.prompt, "the Vége? prompt")
        self.term.literal(self.rng.choice("iI"))
        self.model.log_interrupted()
        self.stats["games broken off"] += 1

    # -- Games --

    def play_game(self, quick=False, break_at=None, scripted=None):
        """One game from the menu's first item to the menu again. break_at: (round, player)
        whose first roll ends the game; scripted: {(round, player): set of events}."""
        model = self.model
        round_totals = {}
        self.menu_select(1)
        self.term.key("Enter")
        model.start_game()
        scripted = scripted or {}
        for k in range(1, 11):
            model.log_round(k)
            for p in range(1, model.n + 1):
                events = set(scripted.get((k, p), ()))
                if break_at == (k, p):
                    events.add(Event.BREAK_OFF)
                self.play_turn(p, quick, events)
                if model.interrupted:
                    break
                if model.n > 1:
                    model.log_standings()
                    round_totals[k] = model.totals()
            if model.interrupted:
                break
        self.game_over(round_totals)

    def game_over(self, round_totals):
        model = self.model
        announced = checks.winners(model)
        s = self.wait(announced, "the winners line")
        # The closing display: the status line with advice for whoever is still on turn.
        current = model.current_at_end()
        dice = model.last_dice
        self.status_ok(s, dice, current, "the status line of the closing display")
        for key in self.rng.sample([">", ">", ">", ">", "<", "."], 6):
            self.switch_view(key, dice, current, "the closing display")
        self.wait(announced, "the winners line to stay")
        self.term.key(self.rng.choice(["Enter", "Space"]))
        model.menu_item = 1
        self.wait_menu()
        history_on = model.history_on
        model.end_game(round_totals)
        if history_on:
            problem, lines = checks.history_file(model, self.history_path)
            self.expect(problem, None)
            self.stats["history lines checked"] = lines

    # -- The menu and the player list --

    def wait_menu(self):
        item = self.model.menu_item
        return self.wait(checks.menu(self.model, item), f"the menu on item {item}",
                         skip_rows=range(1, 6))

    def menu_select(self, item):
        self.wait_menu()
        while self.model.menu_item != item:
            down = (item - self.model.menu_item) % 5
            key = "Down" if down <= 2 else "Up"
            self.model.menu_item = (self.model.menu_item - 1 + (1 if key == "Down" else -1)) % 5 + 1
            self.term.key(key)
            self.wait_menu()

    def switch_history(self):
        self.menu_select(2)
        self.term.key(self.rng.choice(["Enter", "Space"]))
        self.model.history_on = not self.model.history_on
        self.wait_menu()

    def edit_roster(self, names):
        """Sets the slots to `names` (the rest empty) in the player list editor."""
        model = self.model
        roster = model.roster
        self.menu_select(3)
        self.term.key("Enter")
        cursor = 1
        filled = [i for i in range(1, 11) if roster[i - 1]]
        count = min(10, filled[-1] + 1) if filled else model.player_count
        self.wait(checks.editor(model, cursor), "the player list", skip_rows=range(1, 6))
        wanted = list(names) + [""] * (10 - len(names))
        for slot in range(1, 11):
            if roster[slot - 1] == wanted[slot - 1]:
                continue
            if slot > count:
                self.fail(f"slot {slot} is out of the editor's reach (count {count})")
            while cursor != slot:
                cursor = cursor % count + 1
                self.term.key("Down")
                self.wait(checks.editor(model, cursor), f"slot {cursor} highlighted",
                          skip_rows=range(1, 6))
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
            roster[slot - 1] = name
            if name and cursor < 10:
                cursor += 1
            filled = [i for i in range(1, 11) if roster[i - 1]]
            if filled:
                count = min(10, filled[-1] + 1)
            self.wait(checks.editor(model, cursor), f"the list after slot {slot}",
                      skip_rows=range(1, 6))
        self.term.key("Escape")
        if not roster[count - 1]:
            count -= 1
        model.player_count = count
        model.menu_item = 3
        self.wait_menu()
