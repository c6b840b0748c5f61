"""VSK as a user meets it: a full interactive 1993 run, the refusals that leave a directory
untouched, and the batch mode's arguments."""
import os
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kaltmux import WAIT, KalTmux  # noqa: E402

VSK = os.path.abspath(os.environ.get("VSK_BIN", "build/VSK"))
SENTENCE = "I am sure I want to run this program to reformat calendar"

# The moving holidays of 1993 as the user types them; Columbus Day is skipped.
HOLIDAYS_1993 = [
    ("M.L. King's Birthday", "1", "18"), ("President's Day", "2", "15"),
    ("Good Friday", "4", "9"), ("Passover", "4", "6"), ("Easter Sunday", "4", "11"),
    ("Mother's Day", "5", "9"), ("Memorial Day", "5", "31"), ("Father's Day", "6", "20"),
    ("Labor Day", "9", "6"), ("Yom Kippur", "9", "25"), ("Rosh Hashanah", "9", "16"),
    ("Columbus Day", "", ""), ("Election Day", "11", "2"), ("Veterans Day", "11", "11"),
    ("Thanksgiving", "11", "25"), ("Hanukah", "12", "9"),
]


def shown_after_exit(t, text, timeout=WAIT):
    """The program has ended, but tmux may still be drawing its last output: poll for it.
    (tmux scrolls a dead pane's screen by one row, so the first echoed line is not checked.)"""
    deadline = time.monotonic() + timeout
    while text not in t.screen():
        if time.monotonic() > deadline:
            raise AssertionError("%r not shown; screen:\n%s" % (text, t.screen()))
        time.sleep(0.02)


def header(path, record):
    with open(path, "rb") as f:
        f.seek((record - 1) * 580)
        return f.read(80).decode("latin-1")


def padded(text):
    return text + " " * (80 - len(text))


def answer(t, text):
    if text:
        t.send(text)
    t.keys("Enter")


def confirm(t, sentence=SENTENCE):
    t.wait_for("PRESS <Q> TO QUIT INSTALLATION NOW")
    t.send("c")
    t.wait_for("(or press enter):")
    answer(t, sentence)


def holidays(t, table):
    for name, month, day in table:
        t.wait_for("Enter Month # for %s:" % name)
        answer(t, month)
        if month:
            t.wait_for("Enter Day # for %s:" % name)
            answer(t, day)


class VskTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory(prefix="vsk-e2e-")
        self.dir = self.tmp.name

    def tearDown(self):
        self.tmp.cleanup()

    def path(self, name):
        return os.path.join(self.dir, name)

    def test_full_interactive_run_1993(self):
        with KalTmux([VSK], cwd=self.dir) as t:
            t.wait_for("PRESS <Q> TO QUIT INSTALLATION NOW")
            t.keys("F3")  # an extended key is no choice
            t.send("x")
            t.send("c")
            t.wait_for("(or press enter):")
            answer(t, "  " + SENTENCE.upper() + " ")
            t.wait_for("What year are you formatting")
            answer(t, "1899")
            t.wait_for("must be number between 1988 and 3000!")
            answer(t, "1993")
            holidays(t, HOLIDAYS_1993)
            t.wait_for("LAST CHANCE!")
            t.send("c")
            self.assertEqual(t.wait_exit(), 0)
            shown_after_exit(t, "formatting done")

        sizes = {"calendy.dat": 104980, "journaly.dat": 104980, "newsy.dat": 104980,
                 "calendz.dat": 106720, "journalz.dat": 106720, "newsz.dat": 106720,
                 "calindex.dat": 0, "jorindex.dat": 0, "newindex.dat": 0}
        for name, size in sizes.items():
            self.assertEqual(os.path.getsize(self.path(name)), size, name)
        self.assertEqual(len(os.listdir(self.dir)), 10, "no probe file or other left behind")
        calendy = self.path("calendy.dat")
        self.assertEqual(header(calendy, 1),
                         padded(" 1993 General List    (Process like any day) (appoint)"))
        self.assertEqual(header(calendy, 2), padded("Saturday     January 2 (appoint)"))
        self.assertEqual(header(calendy, 96), padded("Tuesday     April 6   Passover (appoint)"))
        self.assertEqual(header(self.path("journalz.dat"), 4),
                         padded("Sunday     July 4   Independence Day (journal)"))
        # The skipped Columbus Day is on no date.
        self.assertEqual(header(self.path("newsz.dat"), 103), padded("Monday     October 11 (diary)"))
        with open(self.path("calendy.dat"), "rb") as f:
            record = f.read(580)
        self.assertEqual(record[80:330], b"-1" + b" " * 248)
        self.assertEqual(record[330:], b"-1" + b" " * 248)
        with open(self.path("displcal.dat"), "rb") as f:
            lines = f.read().split(b"\r\n")
        self.assertEqual(len(lines), 39)  # 38 lines, each ended by CR LF
        self.assertEqual(lines[0], b"January" + b" " * 21 + b"February" + b" " * 20 +
                         b"March     1993")
        self.assertEqual(lines[37], b"31" + b" " * 26)

    def refused(self, drive, verdict_line):
        with KalTmux([VSK], cwd=self.dir) as t:
            drive(t)
            self.assertEqual(t.wait_exit(), 0)
            shown_after_exit(t, verdict_line)
        self.assertEqual(os.listdir(self.dir), [])

    def test_q_at_the_first_screen(self):
        def drive(t):
            t.wait_for("PRESS <Q> TO QUIT INSTALLATION NOW")
            t.send("q")
        self.refused(drive, "formatting not done")

    def test_a_wrong_sentence(self):
        self.refused(lambda t: confirm(t, SENTENCE.replace("to reformat", "to  reformat")),
                     "formatting not done")

    def test_a_at_the_last_chance(self):
        def drive(t):
            confirm(t)
            t.wait_for("What year are you formatting")
            answer(t, "2000")
            holidays(t, [(name, "", "") for name, _, _ in HOLIDAYS_1993])
            t.wait_for("LAST CHANCE!")
            t.send("A")
        self.refused(drive, "Kalmote installation session is over")

    def test_batch_arguments(self):
        for args in (["--year", "2026"], ["--year", "1987", "--yes"], ["--year", "2o26", "--yes"],
                     ["--yes", "--year", "2026", "--colour"]):
            r = subprocess.run([VSK] + args + ["--dir", self.dir], capture_output=True, text=True)
            self.assertEqual(r.returncode, 2, args)
            self.assertEqual(r.stderr.count("\n"), 1, args)
            self.assertEqual(r.stdout, "", args)
        self.assertEqual(os.listdir(self.dir), [])
        r = subprocess.run([VSK, "--help"], capture_output=True, text=True)
        self.assertEqual(r.returncode, 0)
        self.assertIn("--year YYYY --yes", r.stdout)
        r = subprocess.run([VSK, "--year", "2026", "--yes", "--dir", self.dir],
                           capture_output=True, text=True)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(len(os.listdir(self.dir)), 10)


if __name__ == "__main__":
    unittest.main()
