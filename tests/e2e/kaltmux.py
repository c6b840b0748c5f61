"""Drives a program in a detached tmux session, as a user at an 80 x 25 terminal would.

    with KalTmux([os.environ["KAL_BIN"]], cwd=data_dir) as t:
        t.wait_for("appointments")
        t.send("jan 5")
        t.keys("Enter")
        t.wait_for("Thursday")
        print(t.screen())

Every session has its own tmux server (its own socket), so tests can run in parallel and a
user's own tmux is never touched. Waits poll the screen until the text is there or a timeout
ends them; no test relies on a fixed sleep. The pane stays on screen after the program ends, so
its last screen can be read; exited() and wait_exit() give its exit status.

Keys for keys(): tmux names, e.g. Enter Escape Tab BTab BSpace Up Down Left Right Home End
PPage NPage IC DC F1..F10 C-Left C-Right C-PPage C-NPage C-c. Send Escape on its own call (not
followed by text in the same call): a key reader takes ESC followed at once by a character
as Alt with that character.
"""

import itertools
import os
import re
import shutil
import subprocess
import tempfile
import time

_serial = itertools.count()

# How long a wait lasts before it gives up, in seconds. A wait ends as soon as the screen shows
# what it waits for, so only a failing test ever waits this long; on a machine busy with
# parallel builds and test runs a program can take many seconds to redraw.
WAIT = 30.0

# Key names tmux understands, for the harness users who prefer the program's own names.
KEY_ALIASES = {
    "PgUp": "PPage", "PgDn": "NPage", "Ins": "IC", "Del": "DC", "Esc": "Escape",
    "BS": "BSpace", "ShiftTab": "BTab", "CtrlLeft": "C-Left", "CtrlRight": "C-Right",
    "CtrlPgUp": "C-PPage", "CtrlPgDn": "C-NPage",
}

_CONFIG = """\
set -g remain-on-exit on
set -g status off
set -g default-terminal {term}
set -g history-limit 0
set -s escape-time 0
"""


class TmuxError(AssertionError):
    pass


class KalTmux:
    """A program running in its own detached tmux session."""

    def __init__(self, argv, *, cwd=None, env=None, unset=(), width=80, height=25,
                 term="tmux-256color"):
        """Starts argv. env adds variables for the program; unset names ones it must not see
        (LANG is set to C.UTF-8, HOME and XDG_CONFIG_HOME to fresh directories, unless unset
        or given)."""
        if shutil.which("tmux") is None:
            raise TmuxError("tmux is not installed")
        self.socket = "kal-%d-%d-%s" % (os.getpid(), next(_serial), os.urandom(3).hex())
        self._dir = tempfile.mkdtemp(prefix="kaltmux.")
        config = os.path.join(self._dir, "tmux.conf")
        with open(config, "w") as f:
            f.write(_CONFIG.format(term=term))
        # tmux itself always runs in UTF-8, whatever the program is given.
        self._tmux_env = dict(os.environ, LANG="C.UTF-8")
        self._tmux_env.pop("TMUX", None)
        self._base = ["tmux", "-L", self.socket, "-f", config]
        # A home and a configuration directory of its own, so that no settings the program
        # keeps reach the user's or another test's.
        home = os.path.join(self._dir, "home")
        os.makedirs(home)
        program_env = {"LANG": "C.UTF-8", "HOME": home,
                       "XDG_CONFIG_HOME": os.path.join(home, ".config")}
        program_env.update(env or {})
        command = ["env"]
        for name in unset:
            program_env.pop(name, None)
            command += ["-u", name]
        command += ["%s=%s" % kv for kv in program_env.items()]
        command += [str(a) for a in argv]
        # A small shell records the exit status in a file: tmux, busy with many servers, can
        # lose track of a pane's status, and a shell waiting for its one child never does.
        self._status_file = os.path.join(self._dir, "status")
        command = ["sh", "-c", '"$@"; echo $? >"$0.tmp"; mv "$0.tmp" "$0"',
                   self._status_file] + command
        self._closed = False
        self._tmux("new-session", "-d", "-s", "kal", "-x", str(width), "-y", str(height),
                   "-c", str(cwd or os.getcwd()), "--", *command)

    # -- plumbing --

    def _tmux(self, *args, check=True):
        r = subprocess.run(self._base + list(args), env=self._tmux_env, capture_output=True,
                           text=True, timeout=30)
        if check and r.returncode != 0:
            raise TmuxError("tmux %s failed: %s" % (" ".join(args), r.stderr.strip()))
        return r.stdout

    def _display(self, fmt):
        return self._tmux("display-message", "-p", "-t", "kal", fmt).strip()

    def close(self):
        """Kills the session and its server and removes the files; safe to call twice."""
        if self._closed:
            return
        self._closed = True
        self._tmux("kill-server", check=False)
        shutil.rmtree(self._dir, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def __del__(self):
        try:
            self.close()
        except Exception:
            pass

    # -- input --

    def send(self, text):
        """Types text literally."""
        self._tmux("send-keys", "-t", "kal", "-l", "--", text)

    def paste(self, text):
        """Pastes text as a terminal does (each line end a CR), marked as a paste where the
        program asked for bracketed paste."""
        self._tmux("set-buffer", "-b", "kaltest", "--", text)
        self._tmux("paste-buffer", "-p", "-d", "-b", "kaltest", "-t", "kal")

    def keys(self, *names):
        """Presses named keys, one after another."""
        for name in names:
            self._tmux("send-keys", "-t", "kal", KEY_ALIASES.get(name, name))

    def resize(self, width, height):
        self._tmux("resize-window", "-t", "kal", "-x", str(width), "-y", str(height))

    # -- output --

    def screen(self):
        """The visible screen as text, one line per row, trailing blanks removed."""
        return self._tmux("capture-pane", "-p", "-t", "kal")

    def screen_ansi(self):
        """The visible screen with its colours and attributes as escape sequences."""
        return self._tmux("capture-pane", "-p", "-e", "-t", "kal")

    def row(self, n):
        """Row n (1-based) of the screen."""
        lines = self.screen().split("\n")
        return lines[n - 1] if n - 1 < len(lines) else ""

    def cursor(self):
        """(column, row, visible), 1-based."""
        x, y, flag = self._display("#{cursor_x} #{cursor_y} #{cursor_flag}").split()
        return int(x) + 1, int(y) + 1, flag == "1"

    def alternate_screen(self):
        return self._display("#{alternate_on}") == "1"

    def pane_tty(self):
        """The terminal device the program runs on."""
        return self._display("#{pane_tty}")

    def bell_rung(self):
        """True once the program has rung the bell (the session is never attached, so tmux
        keeps the mark)."""
        return self._display("#{window_bell_flag}") == "1"

    def wait_bell(self, timeout=WAIT):
        deadline = time.monotonic() + timeout
        while not self.bell_rung():
            if time.monotonic() > deadline:
                raise TmuxError("no bell; screen:\n%s" % self.screen())
            time.sleep(0.02)

    def size(self):
        w, h = self._display("#{pane_width} #{pane_height}").split()
        return int(w), int(h)

    # -- waiting --

    def wait_for(self, pattern, timeout=WAIT, regex=False):
        """Waits until the screen shows pattern (text, or a regex); returns the match."""
        deadline = time.monotonic() + timeout
        while True:
            ended = self.exited() is not None
            screen = self.screen()
            found = re.search(pattern, screen) if regex else (pattern if pattern in screen else None)
            if found:
                return found
            if ended:
                raise TmuxError("program ended (status %s) before showing %r; screen:\n%s"
                                % (self.exited(), pattern, screen))
            if time.monotonic() > deadline:
                raise TmuxError("timed out waiting for %r; screen:\n%s" % (pattern, screen))
            time.sleep(0.02)

    def wait_gone(self, text, timeout=WAIT):
        """Waits until text is no longer on the screen."""
        deadline = time.monotonic() + timeout
        while text in self.screen():
            if time.monotonic() > deadline:
                raise TmuxError("%r still shown; screen:\n%s" % (text, self.screen()))
            time.sleep(0.02)

    def exited(self):
        """None while the program runs; else its exit status as a shell reports it (128 + N
        when signal N ended it)."""
        try:
            with open(self._status_file) as f:
                return int(f.read())
        except (FileNotFoundError, ValueError):
            return None

    def wait_exit(self, timeout=WAIT):
        """Waits for the program to end and returns what exited() gives."""
        deadline = time.monotonic() + timeout
        while True:
            code = self.exited()
            if code is not None:
                return code
            if time.monotonic() > deadline:
                raise TmuxError("program still running; screen:\n%s" % self.screen())
            time.sleep(0.02)
