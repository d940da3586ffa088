"""The real program's terminal: a pane of a private tmux server, keys sent to it one at a
time and its screen read back through the shared reader."""

import collections
import subprocess

from screen import parse_capture


class Terminal:
    def __init__(self, socket, config, target):
        self.base = ["tmux", "-L", socket, "-f", config]
        self.target = target
        self.sent = collections.deque(maxlen=40)

    def tmux(self, *args):
        return subprocess.run(self.base + list(args), check=True, capture_output=True,
                              text=True, encoding="utf-8", errors="replace").stdout

    def key(self, name):
        """A tmux key name (Enter, Tab, Escape, Up, Space ...)."""
        self.sent.append(name)
        self.tmux("send-keys", "-t", self.target, name)

    def literal(self, text):
        self.sent.append(repr(text))
        self.tmux("send-keys", "-t", self.target, "-l", text)

    def capture(self):
        return parse_capture(self.tmux("capture-pane", "-p", "-e", "-N", "-t", self.target))

    def cursor(self):
        flag, x, y = self.tmux("display", "-p", "-t", self.target,
                               "#{cursor_flag} #{cursor_x} #{cursor_y}").split()
        return flag == "1", int(y) + 1, int(x) + 1
