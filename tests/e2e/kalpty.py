"""Runs a program on a pseudo-terminal of its own and keeps every byte it sends to it, for tests
that check what reaches the terminal itself (modes switched on and off), which a terminal
emulator such as tmux takes in and never shows.

    with KalPty([KAL], cwd=work, env={"KAL_TODAY": "2027-03-15"}) as p:
        p.wait_for(b"Press any key for Kalmote")
        p.send(b"x")
        code = p.wait_exit()
        p.output   # every byte the program wrote

Waits read until the bytes are there or a timeout ends them; no fixed sleeps.
"""

import fcntl
import os
import pty
import select
import shutil
import signal
import struct
import tempfile
import termios
import time

from kaltmux import WAIT


class PtyError(AssertionError):
    pass


class KalPty:
    def __init__(self, argv, *, cwd, env=None, width=80, height=25, term="xterm-256color"):
        """Starts argv on an 80 x 25 terminal with a fresh HOME, XDG_CONFIG_HOME and
        XDG_STATE_HOME (env adds to or replaces them), LANG C.UTF-8 and TERM term."""
        self._dir = tempfile.mkdtemp(prefix="kalpty.")
        home = os.path.join(self._dir, "home")
        os.makedirs(home)
        program_env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": "C.UTF-8",
                       "TERM": term, "HOME": home,
                       "XDG_CONFIG_HOME": os.path.join(home, ".config"),
                       "XDG_STATE_HOME": os.path.join(home, ".local", "state")}
        program_env.update(env or {})
        self.output = b""
        self._seen = 0  # output before this offset is behind the last wait
        self._status = None
        pid, fd = pty.fork()
        if pid == 0:  # the child: its terminal the right size before the program looks
            try:
                fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", height, width, 0, 0))
                os.chdir(cwd)
                os.execve(argv[0], [str(a) for a in argv], program_env)
            finally:
                os._exit(127)
        self.pid, self._fd = pid, fd

    def _read(self, timeout):
        """Reads what is there within timeout seconds; False once the program closed its end."""
        ready, _, _ = select.select([self._fd], [], [], timeout)
        if not ready:
            return True
        try:
            chunk = os.read(self._fd, 65536)
        except OSError:  # EIO: every holder of the terminal has gone
            return False
        self.output += chunk
        return bool(chunk)

    def wait_for(self, text, timeout=WAIT):
        """Waits until the program has written text since the last wait; returns its offset."""
        deadline = time.monotonic() + timeout
        while True:
            found = self.output.find(text, self._seen)
            if found >= 0:
                self._seen = found + len(text)
                return found
            if time.monotonic() > deadline:
                raise PtyError("timed out waiting for %r; the program wrote:\n%r"
                               % (text, self.output[-2000:]))
            if not self._read(0.1):
                raise PtyError("the program ended before writing %r; it wrote:\n%r"
                               % (text, self.output[-2000:]))

    def send(self, data):
        os.write(self._fd, data)

    def signal(self, sig):
        os.kill(self.pid, sig)

    def wait_exit(self, timeout=WAIT):
        """Reads to the end of the output; returns the exit status (128 + n for signal n)."""
        deadline = time.monotonic() + timeout
        while self._read(0.1):
            if time.monotonic() > deadline:
                raise PtyError("the program did not end; it wrote:\n%r" % self.output[-2000:])
        _, status = os.waitpid(self.pid, 0)
        self._status = os.waitstatus_to_exitcode(status)
        if self._status < 0:
            self._status = 128 - self._status
        return self._status

    def close(self):
        if self._status is None:
            try:
                os.kill(self.pid, signal.SIGKILL)
                os.waitpid(self.pid, 0)
            except (ProcessLookupError, ChildProcessError):
                pass
            self._status = -1
        if self._fd is not None:
            os.close(self._fd)
            self._fd = None
        shutil.rmtree(self._dir, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
