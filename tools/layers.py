#!/usr/bin/env python3
"""The layers of src/ and the includes between them.

  tools/layers.py           prints today's include graph between the folders of src/
  tools/layers.py --check   fails, naming file and line, on an include the plan forbids

The plan is the table below, the same one docs/ARCHITECTURE.md draws and CMakeLists.txt
links: each folder may include its own headers and those of the folders it names.
"""
import pathlib
import re
import sys

ALLOWED = {
    # The plain data the seam carries (cells, the grid, keys): the ground floor.
    "seam": set(),
    "text": set(),
    "state": set(),
    "screen": {"seam", "text", "platform"},
    "rules": {"state", "text"},
    "history": {"seam", "rules", "state", "text", "platform"},
    "analysis": {"history", "rules", "state", "text"},
    "drawing": {"seam", "screen", "rules", "state", "text"},
    "help": {"seam", "drawing", "screen", "state", "text"},
    "players": {"seam", "drawing", "screen", "state", "text"},
    "play": {"seam", "help", "drawing", "history", "rules", "screen", "state", "text", "platform"},
    "review": {"seam", "analysis", "drawing", "screen", "rules", "state", "text", "platform"},
    "shell": {"seam", "play", "players", "help", "review", "drawing", "history", "analysis", "rules",
              "screen", "state", "text", "platform"},
    # The seam's implementations see its plain types and the code page, nothing above.
    "platform": {"seam", "text"},
}
# Only the seam's header is open to the layers above; its implementations are not.
SEAM = "platform/platform.h"

SRC = pathlib.Path(__file__).resolve().parent.parent / "src"
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/([^"]+)"')


def includes():
    for path in sorted(SRC.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        folder = path.relative_to(SRC).parts[0]
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if match:
                yield path.relative_to(SRC.parent), number, folder, match[1], f"{match[1]}/{match[2]}"


def check():
    faults = []
    for path, number, folder, target, header in includes():
        if target == folder:
            continue
        if folder not in ALLOWED:
            faults.append(f"{path}:{number}: folder '{folder}' is not in the plan of layers")
        elif target not in ALLOWED[folder]:
            faults.append(f"{path}:{number}: {folder}/ must not include {header}")
        elif target == "platform" and folder != "platform" and header != SEAM:
            faults.append(f"{path}:{number}: only {SEAM} is open above the platform, not {header}")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the layers (tools/layers.py, docs/ARCHITECTURE.md)")
        return 1
    print("every include keeps to the layers")
    return 0


def graph():
    edges = {}
    for _, _, folder, target, _ in includes():
        if target != folder:
            edges.setdefault(folder, {}).setdefault(target, 0)
            edges[folder][target] += 1
    for folder in ALLOWED:
        targets = edges.get(folder, {})
        shown = ", ".join(f"{t} ({n})" for t, n in sorted(targets.items())) or "nothing"
        print(f"{folder:9} -> {shown}")
    return 0


if __name__ == "__main__":
    sys.exit(check() if sys.argv[1:] == ["--check"] else graph())
