"""The games the robot plays: who plays, with the history switch on, and what each game
asks of particular turns besides the robot's own chance play."""

from .player import Event


def scenario_short(robot):
    """Two players to the end, one player to the end, then three players broken off in the
    first round while every total is still 0 (all three share the first place)."""
    robot.wait_menu()
    robot.switch_history()
    robot.play_game(scripted={
        (1, 1): {Event.ALL_VIEWS, Event.SWEEP, Event.TABLE_AND_BACK},
        (1, 2): {Event.DISMISS_PROMPT, Event.ENTER_ON_WRITTEN},
        (2, 1): {Event.HOLD_ALL, Event.ENTER_ON_WRITTEN},
        (2, 2): {Event.TABLE_AND_BACK, Event.NO_WAY_BACK, Event.SWEEP},
        (3, 1): {Event.GIVE_UP},
        (4, 2): {Event.GIVE_UP, Event.HOLD_ALL},
    })
    robot.edit_roster(["Bodza"])
    robot.play_game(scripted={
        (1, 1): {Event.ALL_VIEWS, Event.GIVE_UP},
        (3, 1): {Event.TABLE_AND_BACK, Event.NO_WAY_BACK, Event.ENTER_ON_WRITTEN},
        (5, 1): {Event.HOLD_ALL, Event.DISMISS_PROMPT},
    })
    robot.edit_roster(["Bodza", "Győző", "Éva"])
    robot.play_game(break_at=(1, 2), scripted={(1, 1): {Event.GIVE_UP, Event.SWEEP}})


def scenario_ten(robot):
    """Ten players to the end, most of them writing at once; one name longer than seven
    characters, which the final table of the history file has to make room for."""
    robot.wait_menu()
    robot.switch_history()
    robot.edit_roster(["Bodza", "Mazsola", "Anna", "Béla", "Kristófer", "Dóra", "Ödön",
                       "Ürge", "Zsófi", "Pál"])
    robot.play_game(quick=True, scripted={
        (1, 1): {Event.ALL_VIEWS, Event.SWEEP},
        (2, 5): {Event.TABLE_AND_BACK, Event.GIVE_UP},
        (3, 10): {Event.HOLD_ALL, Event.DISMISS_PROMPT},
        (6, 3): {Event.ENTER_ON_WRITTEN},
    })


SCENARIOS = {"short": scenario_short, "ten": scenario_ten}
