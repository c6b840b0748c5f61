"""Data sets for the end-to-end tests: a year formatted by VSK and the start-up file that sends
kal to it.

    work, year_dir = year_workspace(self, 2027)   # kal starts in work and finds the year
    t = start_kal(self, work, "2027-03-15", "March 15")
"""

import os
import shutil
import subprocess
import tempfile
import time

import sgr
from kaltmux import WAIT, KalTmux, TmuxError

MENU_BAR_ROW = 16
# The menu bar as a day page's command cycle draws it. Keys typed before it shows may be thrown
# away: each command the dispatcher takes begins by emptying the keyboard buffer, and a screen
# left behind by the command before (a search, the options) can still be showing until then.
MENU_BAR = "══ FILES    ══════════ EDIT     ══"

BUILD = os.environ.get("KAL_BUILD_DIR",
                       os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../build"))
KAL = os.environ.get("KAL_BIN", os.path.join(BUILD, "kal"))
VSK = os.environ.get("VSK_BIN", os.path.join(BUILD, "VSK"))


def kal_pid(session):
    """The pid of kal itself, found among the processes under the pane."""
    todo = [session._display("#{pane_pid}")]
    while todo:
        pid = todo.pop()
        with open("/proc/%s/comm" % pid) as f:
            if f.read().strip() == "kal":
                return int(pid)
        for task in os.listdir("/proc/%s/task" % pid):
            with open("/proc/%s/task/%s/children" % (pid, task)) as f:
                todo += f.read().split()
    raise AssertionError("kal is not running")


def make_year(directory, year, replace=False):
    """Formats year into directory (made if missing) with VSK's batch mode; replace formats over
    a year that is there already."""
    os.makedirs(directory, exist_ok=True)
    subprocess.run([VSK, "--year", str(year), "--yes", *(["--force"] if replace else []),
                    "--dir", directory], check=True, capture_output=True, timeout=60)


def write_config(start_dir, data_path, colour="c"):
    """Writes start_dir/calnew2.cfg: the data path (given its final "/" where it lacks one), "c"
    for colour or "m" for monochrome, and the usual colour numbers."""
    if not data_path.endswith("/"):
        data_path += "/"
    with open(os.path.join(start_dir, "calnew2.cfg"), "wb") as f:
        f.write(("%s\r\n%s\r\n0\r\n5\r\n6\r\n1\r\n14\r\n15\r\n" % (data_path, colour)).encode())


def year_workspace(test, year, prefix="kal-e2e.", year_subdir=None):
    """A fresh directory for kal to start in, removed when test ends, holding calnew2.cfg and the
    year formatted by VSK: in the directory itself (data path "./"), or in year_subdir of it (the
    config then names it by its full path). Returns (the directory, the year's directory)."""
    work = tempfile.mkdtemp(prefix=prefix)
    test.addCleanup(shutil.rmtree, work, ignore_errors=True)
    if year_subdir is None:
        make_year(work, year)
        write_config(work, "./")
        return work, work
    year_dir = os.path.join(work, year_subdir)
    make_year(year_dir, year)
    write_config(work, year_dir)
    return work, year_dir


def start_kal(test, cwd, today, page, key="x", env=None):
    """Starts kal in cwd on a fixed today (YYYY-MM-DD), closed when test ends; passes the banner
    with key and waits for today's page to show page. Returns the session."""
    t = KalTmux([KAL], cwd=cwd, env=dict(env or {}, KAL_TODAY=today))
    test.addCleanup(t.close)
    t.wait_for("Press any key for Kalmote")
    t.keys(key)
    t.wait_for(page)
    return t


def typed_command(t, text):
    """Types text at the typed prompt and presses Enter: Escape takes the menu bar to the prompt,
    once the bar is up to take it."""
    t.wait_for(MENU_BAR)
    t.keys("Escape")
    t.wait_for("command:")
    t.send(text)
    t.keys("Enter")


def menu_title(t):
    """The title of the open menu: the one on the menu bar drawn on red, the highlight."""
    bar = sgr.screen_cells(t.screen_ansi())[MENU_BAR_ROW - 1]
    found = sgr.texts_on(bar, sgr.RED)
    return found[0] if found else None


def open_menu(t, title, key="Right"):
    """Moves along the menu bar with key until the menu title is open, one key at a time: each
    key is pressed only once the bar has moved for the one before it."""
    t.wait_for("FILES")
    deadline = time.monotonic() + WAIT
    shown = menu_title(t)
    for _ in range(4):
        if shown == title:
            return
        t.keys(key)
        before = shown
        while shown == before or shown is None:  # None: the bar half drawn
            if time.monotonic() > deadline:
                raise TmuxError("the bar stays on %s; screen:\n%s" % (before, t.screen()))
            time.sleep(0.02)
            shown = menu_title(t)
    if shown != title:
        raise TmuxError("no menu %s on the bar; screen:\n%s" % (title, t.screen()))
