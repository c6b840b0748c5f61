#!/usr/bin/env python3
"""Idle CPU of every key wait: runs the key probe, then the real kal, in tmux; brings kal to each
screen where it waits for a key, leaves it untouched for a while and reports the CPU seconds its
process used then (utime + stime from /proc/<pid>/stat) and how often it woke (context switches
from /proc/<pid>/status). A program that sleeps until a key wakes about never; one whose screen
shows the clock wakes about once a minute. The last figure is the wait for a slow print spooler
at the end of a printed search, which has no key to wait for and must sleep as well.

    bench/idle_cpu.py [build-dir] [seconds per screen] [screen name ...]
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
from kaltmux import KalTmux  # noqa: E402

YEAR = 2026
MENU_BAR = "══ FILES    ══════════ EDIT     ══"


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # Fields 14 and 15 of the whole line: user and system time in clock ticks.
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def wakeups(pid):
    count = 0
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                count += int(line.split()[1])
    return count


def measure(pid, seconds):
    """CPU seconds used and times woken while pid is left alone for seconds."""
    cpu, woken = cpu_seconds(pid), wakeups(pid)
    time.sleep(seconds)
    return cpu_seconds(pid) - cpu, wakeups(pid) - woken


def program_pid(session, name):
    """The pid of the program called name among the processes under the pane."""
    todo = [session._display("#{pane_pid}")]
    while todo:
        pid = todo.pop()
        with open("/proc/%s/comm" % pid) as f:
            if f.read().strip() == name:
                return int(pid)
        for task in os.listdir("/proc/%s/task" % pid):
            with open("/proc/%s/task/%s/children" % (pid, task)) as f:
                todo += f.read().split()
    raise RuntimeError("%s is not running" % name)


class World:
    """A start directory with calnew2.cfg, the year in its own directory, a text file to view and
    a directory of many files to list, all in one temporary directory."""

    def __init__(self, build):
        self.build = build
        self.root = tempfile.mkdtemp(prefix="kal-idle.")
        self.year_dir = os.path.join(self.root, str(YEAR))
        subprocess.run([os.path.join(build, "VSK"), "--year", str(YEAR), "--yes", "--dir",
                        self.year_dir], check=True, capture_output=True, timeout=120)
        with open(os.path.join(self.root, "calnew2.cfg"), "wb") as f:
            f.write(("%s/\r\nc\r\n0\r\n5\r\n6\r\n1\r\n14\r\n15\r\n" % self.year_dir).encode())
        self.text_file = os.path.join(self.root, "notes.txt")
        with open(self.text_file, "w") as f:
            f.writelines("line %d of a text file\n" % n for n in range(1, 200))
        self.many = os.path.join(self.root, "many")
        os.mkdir(self.many)
        for n in range(200):
            open(os.path.join(self.many, "file%03d.txt" % n), "w").close()

    def close(self):
        shutil.rmtree(self.root, ignore_errors=True)

    def kal(self):
        return KalTmux([os.path.join(self.build, "kal")], cwd=self.root,
                       env={"KAL_TODAY": "%d-01-05" % YEAR, "HOME": self.root,
                            "KAL_PRINTER": '|sh -c "cat >/dev/null; exec sleep 60"',
                            "XDG_CONFIG_HOME": os.path.join(self.root, ".config")})


# -- how to reach each screen: each takes a session at the banner and leaves it waiting --

def day_page(t):
    t.keys("x")
    t.wait_for(MENU_BAR)


def answer(t, question, text, shown):
    """Types text and Enter once question shows; waits until shown shows."""
    t.wait_for(question)
    t.send(text)
    t.keys("Enter")
    t.wait_for(shown)


def command(t, text):
    """Types a command at the day page prompt."""
    day_page(t)
    t.keys("Escape")
    t.wait_for("command:")
    t.send(text)
    t.keys("Enter")


def add_entries(t, day, entries):
    t.wait_for("command:")
    t.send(day)
    t.keys("Enter")
    t.wait_for(MENU_BAR)
    t.keys("Escape")
    t.wait_for("command:")
    t.send("add")
    t.keys("Enter")
    for entry in entries:
        t.wait_for("new entry:")
        t.send(entry)
        t.keys("Enter")
        t.wait_for("highlight?")
        t.send("n")
    if len(entries) < 10:  # a full page ends the adding by itself
        t.wait_for("new entry:")
        t.keys("Enter")
    t.wait_for(entries[-1])
    t.wait_for(MENU_BAR)
    t.keys("Escape")


def search_with_hits(t, hits):
    """Adds hits entries holding "zebra" (ten a day) and searches for them."""
    day_page(t)
    t.keys("Escape")
    for first in range(0, hits, 10):
        day = "jan %d" % (first // 10 + 1)
        add_entries(t, day, ["zebra %d" % n for n in range(first, min(hits, first + 10))])
    t.wait_for("command:")
    t.send("search zebra")
    t.keys("Enter")
    t.wait_for("Start month: jan")
    t.keys("Enter")


def banner(t):
    pass


def prompt(t):
    day_page(t)
    t.keys("Escape")
    t.wait_for("command:")


def pull_down(t):
    day_page(t)
    t.keys("Right")
    t.wait_for("Add lines of data to current page")


def help_screen(t):
    prompt(t)
    t.keys("F1")
    t.wait_for("Kalmote Help")


def status_screen(t):
    prompt(t)
    t.keys("F10")
    t.wait_for("any key to exit")


def search_request(t):
    command(t, "search")
    t.wait_for("Search for:")


def search_pause(t):
    search_with_hits(t, 25)
    t.wait_for("pace=continue")


def search_end(t):
    command(t, "search zebra")
    t.wait_for("Start month: jan")
    t.keys("Enter")
    t.wait_for("Search Now Over")


def hit_browser(t):
    search_with_hits(t, 3)
    t.wait_for("Arrows active")


def index_utility(t):
    command(t, "index")
    t.wait_for("All re-indexes")


def clipboard(t):
    command(t, "clip")
    t.wait_for("Paste current clipboard line")


def file_viewer(world):
    def reach(t):
        clipboard(t)
        for _ in range(4):
            t.keys("Down")
        t.wait_for("Copy lines from an external text file")
        t.keys("Enter")
        answer(t, "TEXT FILE PATHNAME TO DISPLAY:", world.text_file, "line 10 of a text file")
    return reach


def directory_pause(world):
    def reach(t):
        command(t, "directory")
        answer(t, "DIRECTORY TO SEARCH:", world.many, "press space to continue")
    return reach


def colour_screen(t):
    command(t, "colours")
    t.wait_for("SAMPLE screen")


def calendar(t):
    command(t, "calendar")
    t.wait_for("press enter for more")


def week_view(t):
    command(t, "week")
    t.wait_for("to continue")


def small_terminal(t):
    day_page(t)
    t.resize(60, 20)
    t.wait_for("Please make the terminal at least 80 x 25")


def continue_abort(world):
    def reach(t):
        day_page(t)
        # The year's directory goes away, as a floppy taken out of the drive.
        os.rename(world.year_dir, world.year_dir + ".away")
        t.keys("Escape")
        t.wait_for("command:")
        t.send("+1")
        t.keys("Enter")
        t.wait_for("PRESS <C>ontinue <A>abort")
    return reach


def spooler_wait(t):
    """Search hits printed to a spooler that takes its time to end: the search's end waits for it
    (the printer time-out at most), the screen showing the search's last state."""
    command(t, "settings")
    t.wait_for("OPTION SETTINGS FOR A SEARCH")
    t.send("p")
    t.send("e")
    t.wait_gone("OPTION SETTINGS FOR A SEARCH")
    t.wait_for(MENU_BAR)
    t.keys("Escape")
    t.wait_for("command:")
    t.send("search zebra")
    t.keys("Enter")
    t.wait_for("Start month: jan")
    t.keys("Enter")
    t.wait_for("Ready to Print?")
    t.send("c")
    t.wait_for("dec 31")


def screens(world):
    return [
        ("banner", banner),
        ("day page (menu bar)", day_page),
        ("command prompt", prompt),
        ("pull-down menu", pull_down),
        ("F1 help", help_screen),
        ("F10 status screen", status_screen),
        ("search request box", search_request),
        ("search page pause", search_pause),
        ("search end panel", search_end),
        ("hit browser", hit_browser),
        ("index utility", index_utility),
        ("clipboard menu", clipboard),
        ("text file viewer", file_viewer(world)),
        ("directory pause", directory_pause(world)),
        ("colour screen", colour_screen),
        ("calendar", calendar),
        ("week view", week_view),
        ("small-terminal notice", small_terminal),
        ("continue/abort prompt", continue_abort(world)),
        ("spooler wait", spooler_wait),
    ]


def key_probe(build, seconds):
    with KalTmux([os.path.join(build, "tests", "kal_keyprobe")]) as t:
        pid = int(t.wait_for(r"pid (\d+)", regex=True).group(1))
        used, woken = measure(pid, seconds)
        if t.exited() is not None:
            sys.exit("the probe ended during the measurement")
    return used, woken


def report(name, used, woken, seconds):
    print("%-24s %7.3f CPU s  %5.1f%% of a core  %5d wakeups (%.1f/s)"
          % (name, used, 100.0 * used / seconds, woken, woken / seconds), flush=True)


def main():
    build = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(ROOT, "build")
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 5.0
    chosen = sys.argv[3:]
    print("idle for %.0f s on each screen" % seconds)
    if not chosen or "key probe" in chosen:
        report("key probe", *key_probe(build, seconds), seconds)
    for name, reach in screens(None):
        if chosen and name not in chosen:
            continue
        world = World(build)
        try:
            with world.kal() as t:
                t.wait_for("Press any key for Kalmote")
                dict(screens(world))[name](t)
                time.sleep(1.0)  # the rest of the screen drawn after the text waited for
                used, woken = measure(program_pid(t, "kal"), seconds)
                if t.exited() is not None:
                    sys.exit("kal ended on the %s" % name)
        except Exception as e:  # a screen that cannot be reached is reported, the rest run
            print("%-24s not reached: %s" % (name, str(e).split("\n")[0]), flush=True)
            continue
        finally:
            world.close()
        report(name, used, woken, seconds)


if __name__ == "__main__":
    main()
