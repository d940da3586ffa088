"""A robot player for tombi in a real terminal.

It drives the real program in tmux (80 x 25) with real keys, one key at a time, and after
every key reads the screen back with its colours (capture-pane -p -e, read by screen.py).
It keeps its own model of the game (the score sheet, the totals, the dice it saw) and
scores the dice with its own copy of the rules, so everything it checks is relational: what
the screen shows against what the rules say for the dice that the screen shows. With the
history switch on it also writes down the record it expects and compares tombi.hst with it
byte for byte (the date line aside).

  oracle.py       the rules, written down again from scratch
  game_screen.py  where the game draws what, and the dice read off the screen
  terminal.py     the tmux pane: keys in, screens out
  model.py        the robot's model of the game: sheets, totals, dice seen, expected record
  checks.py       each screen (and the history file) against the model and the rules
  player.py       the robot's play: keys, waits, its choices, whole games
  scenarios.py    the games it plays

Usage, with tests/e2e on the module path:

  python3 -m robot --socket S --config F --dir D --scenario {short,ten} [--seed N]

Standard library only.
"""
