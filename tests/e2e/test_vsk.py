"""VSK as a user meets it: a full interactive 1993 run in tmux, the refusals that leave a
directory untouched, and the batch mode's arguments."""
import os
import shutil
import subprocess
import sys
import tempfile
import time

VSK = os.path.abspath(os.environ.get("VSK_BIN", "build/VSK"))
SENTENCE = "I am sure I want to run this program to reformat calendar"
FAILURES = []


def check(condition, what):
    if not condition:
        FAILURES.append(what)
        print("FAIL:", what)


class Pane:
    """VSK running in a detached 80x25 tmux session of its own."""

    def __init__(self, workdir):
        self.socket = "vsk-e2e-%d-%d" % (os.getpid(), int(time.time() * 1000) % 100000)
        self.rc_file = os.path.join(workdir, "..", os.path.basename(workdir) + ".rc")
        command = "%s; echo $? > %s; sleep 600" % (VSK, self.rc_file)
        subprocess.run(["tmux", "-L", self.socket, "-f", "/dev/null", "new-session", "-d",
                        "-x", "80", "-y", "25", "-c", workdir, "sh", "-c", command], check=True)

    def screen(self):
        return subprocess.run(["tmux", "-L", self.socket, "capture-pane", "-p"],
                              capture_output=True, text=True).stdout

    def wait_for(self, text, timeout=10):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if text in self.screen():
                return True
            time.sleep(0.05)
        raise TimeoutError("timed out waiting for %r; screen:\n%s" % (text, self.screen()))

    def type(self, text):
        if text:
            subprocess.run(["tmux", "-L", self.socket, "send-keys", "-l", text], check=True)

    def key(self, name):
        subprocess.run(["tmux", "-L", self.socket, "send-keys", name], check=True)

    def answer(self, text):
        self.type(text)
        self.key("Enter")

    def exit_code(self, timeout=10):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if os.path.exists(self.rc_file):
                with open(self.rc_file) as f:
                    content = f.read().strip()
                if content:
                    return int(content)
            time.sleep(0.05)
        return None

    def close(self):
        subprocess.run(["tmux", "-L", self.socket, "kill-server"], capture_output=True)
        if os.path.exists(self.rc_file):
            os.remove(self.rc_file)


def header(path, record):
    with open(path, "rb") as f:
        f.seek((record - 1) * 580)
        return f.read(80).decode("latin-1")


def padded(text):
    return text + " " * (80 - len(text))


# The moving holidays of 1993 as the user types them; Columbus Day is skipped.
HOLIDAYS_1993 = [
    ("M.L. King's Birthday", "1", "18"), ("President's Day", "2", "15"),
    ("Good Friday", "4", "9"), ("Passover", "4", "6"), ("Easter Sunday", "4", "11"),
    ("Mother's Day", "5", "9"), ("Memorial Day", "5", "31"), ("Father's Day", "6", "20"),
    ("Labor Day", "9", "6"), ("Yom Kippur", "9", "25"), ("Rosh Hashanah", "9", "16"),
    ("Columbus Day", "", ""), ("Election Day", "11", "2"), ("Veterans Day", "11", "11"),
    ("Thanksgiving", "11", "25"), ("Hanukah", "12", "9"),
]


def full_run(root):
    workdir = os.path.join(root, "year1993")
    os.mkdir(workdir)
    pane = Pane(workdir)
    try:
        check(pane.wait_for("PRESS <Q> TO QUIT INSTALLATION NOW"), "title screen")
        pane.key("F3")  # an extended key is no choice
        pane.type("x")
        pane.type("c")
        check(pane.wait_for("(or press enter):"), "warning screen")
        pane.answer("  " + SENTENCE.upper() + " ")
        check(pane.wait_for("What year are you formatting"), "year prompt")
        pane.answer("1899")
        check(pane.wait_for("must be number between 1988 and 3000!"), "wrong year refused")
        pane.answer("1993")
        for name, month, day in HOLIDAYS_1993:
            check(pane.wait_for("Enter Month # for %s:" % name), "month question " + name)
            pane.answer(month)
            if month:
                check(pane.wait_for("Enter Day # for %s:" % name), "day question " + name)
                pane.answer(day)
        check(pane.wait_for("LAST CHANCE!"), "last chance screen")
        pane.type("c")
        check(pane.wait_for("formatting done"), "verdict")
        check(pane.exit_code() == 0, "exit code 0")
    finally:
        pane.close()

    sizes = {"calendy.dat": 104980, "journaly.dat": 104980, "newsy.dat": 104980,
             "calendz.dat": 106720, "journalz.dat": 106720, "newsz.dat": 106720,
             "calindex.dat": 0, "jorindex.dat": 0, "newindex.dat": 0}
    for name, size in sizes.items():
        path = os.path.join(workdir, name)
        check(os.path.exists(path) and os.path.getsize(path) == size, "size of " + name)
    calendy = os.path.join(workdir, "calendy.dat")
    check(header(calendy, 1) == padded(" 1993 General List    (Process like any day) (appoint)"),
          "record 1 header")
    check(header(calendy, 2) == padded("Saturday     January 2 (appoint)"), "record 2 header")
    check(header(calendy, 96) == padded("Tuesday     April 6   Passover (appoint)"),
          "Passover header")
    check(header(os.path.join(workdir, "journalz.dat"), 4)
          == padded("Sunday     July 4   Independence Day (journal)"), "July 4 header")
    check(header(os.path.join(workdir, "newsz.dat"), 103) == padded("Monday     October 11 (diary)"),
          "the skipped Columbus Day is on no date")
    with open(os.path.join(workdir, "displcal.dat"), "rb") as f:
        lines = f.read().split(b"\r\n")
    check(len(lines) == 39 and lines[-1] == b"", "displcal.dat has 38 CR LF lines")
    check(lines[0] == b"January" + b" " * 21 + b"February" + b" " * 20 + b"March     1993",
          "displcal.dat line 1")
    check(not [n for n in os.listdir(workdir) if n.startswith("pivextst")], "no probe file left")


def refusal(root, name, keys_before_choice, choice_screen, choice_key):
    workdir = os.path.join(root, name)
    os.mkdir(workdir)
    pane = Pane(workdir)
    try:
        check(pane.wait_for("PRESS <Q> TO QUIT INSTALLATION NOW"), name + ": title screen")
        for step in keys_before_choice:
            step(pane)
        if choice_screen:
            check(pane.wait_for(choice_screen), name + ": " + choice_screen)
        pane.key(choice_key)
        check(pane.exit_code() == 0, name + ": exit code 0")
        check(pane.wait_for("formatting not done"), name + ": verdict")
    finally:
        pane.close()
    check(os.listdir(workdir) == [], name + ": no file created")


def to_last_chance(pane):
    pane.type("C")
    pane.wait_for("(or press enter):")
    pane.answer(SENTENCE)
    pane.wait_for("What year are you formatting")
    pane.answer("2000")
    for name, _, _ in HOLIDAYS_1993:
        pane.wait_for("Enter Month # for %s:" % name)
        pane.answer("")


def wrong_sentence(pane):
    pane.type("c")
    pane.wait_for("(or press enter):")
    pane.type("I am sure I want to run this program to  reformat calendar")


def batch_arguments(root):
    workdir = os.path.join(root, "batch")
    os.mkdir(workdir)
    for args in (["--year", "2026"], ["--year", "1987", "--yes"], ["--year", "2o26", "--yes"],
                 ["--yes", "--year", "2026", "--colour"]):
        result = subprocess.run([VSK] + args + ["--dir", workdir], capture_output=True, text=True)
        check(result.returncode == 2, "exit 2 for %s" % args)
        check(result.stderr.count("\n") == 1 and result.stdout == "", "one error line for %s" % args)
    check(os.listdir(workdir) == [], "bad arguments touch nothing")
    result = subprocess.run([VSK, "--help"], capture_output=True, text=True)
    check(result.returncode == 0 and "--year YYYY --yes" in result.stdout, "--help")
    result = subprocess.run([VSK, "--year", "2026", "--yes", "--dir", workdir],
                            capture_output=True, text=True)
    check(result.returncode == 0 and len(os.listdir(workdir)) == 10, "batch run")


def main():
    if not shutil.which("tmux"):
        print("tmux is missing")
        return 1
    root = tempfile.mkdtemp(prefix="vsk-e2e-")
    try:
        scenarios = [
            lambda: full_run(root),
            lambda: refusal(root, "quit", [], None, "q"),
            lambda: refusal(root, "sentence", [wrong_sentence], None, "Enter"),
            lambda: refusal(root, "abort", [to_last_chance], "LAST CHANCE!", "A"),
            lambda: batch_arguments(root),
        ]
        for scenario in scenarios:
            try:
                scenario()
            except TimeoutError as e:
                check(False, str(e))
    finally:
        shutil.rmtree(root, ignore_errors=True)
    print("%d failure(s)" % len(FAILURES))
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
