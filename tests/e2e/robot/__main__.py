"""Plays one scenario in the tmux pane named on the command line; see __init__.py."""

import argparse
import sys
import time

from .oracle import check_own_rules
from .player import Failure, Robot
from .scenarios import SCENARIOS
from .terminal import Terminal


def main():
    parser = argparse.ArgumentParser(prog="robot")
    parser.add_argument("--socket", required=True)
    parser.add_argument("--config", required=True)
    parser.add_argument("--dir", required=True)
    parser.add_argument("--target", default="game")
    parser.add_argument("--scenario", choices=sorted(SCENARIOS), required=True)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--timeout", type=float, default=30)
    args = parser.parse_args()
    robot = Robot(Terminal(args.socket, args.config, args.target), f"{args.dir}/tombi.hst",
                  args.seed, args.timeout)
    check_own_rules()
    started = time.monotonic()
    try:
        SCENARIOS[args.scenario](robot)
    except Failure as failure:
        print(f"FAIL (robot, seed {args.seed}): {failure}", file=sys.stderr)
        return 1
    stats = ", ".join(f"{k} {v}" for k, v in sorted(robot.stats.items()))
    print(f"ok: {robot.games} game(s) in {time.monotonic() - started:.0f} s; {stats}")
    return 0


sys.exit(main())
