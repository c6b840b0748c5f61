#!/usr/bin/env python3
"""kal's start on a pseudo-terminal of 80 x 25: the time and the bytes it sends up to the first
usable frame (the banner, passed with a key at once, then the day page). On an empty year,
and on a full one (3 books of 365 pages of 10 entries, 50 topics in each index) that it has
started on once before, so that the mark that its indexes match the pages is there; the time as
a ratio to the empty year measured in the same run, the bytes as a ratio to calcurse's first
frame on the same terminal (an empty calendar, and one of 10 appointments a day all year), where
calcurse is installed. Medians of many starts.

    bench/first_frame.py [build-dir] [starts]
"""

import datetime
import fcntl
import os
import pty
import select
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import time

YEAR = 2026
BANNER = b"Press any key"
PAGE = b"(appoint)"


def run_until(fd, marker, deadline, seen):
    """Reads what kal sends until marker shows in it; the bytes read are added to seen."""
    while marker not in seen[-4096 - len(marker):] if len(seen) > 4096 else marker not in seen:
        left = deadline - time.monotonic()
        if left <= 0:
            raise RuntimeError("kal did not show %r" % marker)
        ready, _, _ = select.select([fd], [], [], left)
        if ready:
            seen += os.read(fd, 65536)


def spawn(build, cwd):
    """kal started in cwd on a pseudo-terminal of 80 x 25: its pid and the terminal's fd."""
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(cwd)
        os.environ.update({"TERM": "xterm-256color", "KAL_TODAY": "%d-03-15" % YEAR,
                           "LANG": "C.UTF-8"})
        os.execv(os.path.join(build, "kal"), ["kal"])
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    os.kill(pid, signal.SIGWINCH)
    return pid, fd


def finish(pid, fd):
    """Reads what is left until kal is gone, and waits for it."""
    try:
        while os.read(fd, 65536):
            pass
    except OSError:
        pass
    os.waitpid(pid, 0)
    os.close(fd)


def start(build, cwd):
    """One start, its banner passed at once: seconds and bytes up to the day page."""
    began = time.monotonic()
    pid, fd = spawn(build, cwd)
    seen = bytearray()
    deadline = time.monotonic() + 30
    run_until(fd, BANNER, deadline, seen)
    os.write(fd, b"x")
    run_until(fd, PAGE, deadline, seen)
    page = time.monotonic() - began
    drain(fd, seen, 0.2)  # the rest of the same burst
    os.kill(pid, signal.SIGTERM)
    finish(pid, fd)
    return page, len(seen)


def drain(fd, seen, quiet):
    """Adds to seen what fd sends until it has been quiet for quiet seconds."""
    while select.select([fd], [], [], quiet)[0]:
        try:
            seen += os.read(fd, 65536)
        except OSError:
            break


def anchor_bytes(root, full):
    """calcurse's first frame on the same terminal: the bytes it sends until it waits for a key."""
    data = os.path.join(root, "calcurse-full" if full else "calcurse-empty")
    os.makedirs(data, exist_ok=True)
    if full:
        words = ["Dentist", "meeting", "budget", "lunch", "bank", "birthday", "gym", "train"]
        year = datetime.date.today().year
        day, lines = datetime.date(year, 1, 1), []
        while day.year == year:
            date = day.strftime("%m/%d/%Y")
            r = day.timetuple().tm_yday
            for slot in range(10):
                lines.append("%s @ %02d:00 -> %s @ %02d:30 |%s %d" % (
                    date, slot + 8, date, slot + 8, words[(r + slot) % len(words)], r))
            day += datetime.timedelta(days=1)
        with open(os.path.join(data, "apts"), "w") as f:
            f.write("\n".join(lines) + "\n")
    sent = []
    for _ in range(4):  # the first start makes calcurse's files
        pid, fd = pty.fork()
        if pid == 0:
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
            os.environ.update({"TERM": "xterm-256color", "LANG": "C.UTF-8", "HOME": root})
            os.execvp("calcurse", ["calcurse", "-D", data])
        seen = bytearray()
        drain(fd, seen, 0.5)
        os.kill(pid, signal.SIGKILL)
        finish(pid, fd)
        sent.append(len(seen))
    return statistics.median(sent[1:])


def make_year(build, root, full):
    year_dir = os.path.join(root, str(YEAR))
    subprocess.run([os.path.join(build, "VSK"), "--year", str(YEAR), "--yes", "--dir", year_dir],
                   check=True, capture_output=True, timeout=120)
    with open(os.path.join(root, "calnew2.cfg"), "wb") as f:
        f.write(("%s/\r\nc\r\n0\r\n5\r\n6\r\n1\r\n14\r\n15\r\n" % year_dir).encode())
    if not full:
        return
    words = ["Dentist", "meeting", "budget", "lunch", "bank", "birthday", "gym", "train"]
    for name in ("calendy.dat", "calendz.dat", "journaly.dat", "journalz.dat", "newsy.dat",
                 "newsz.dat"):
        path = os.path.join(year_dir, name)
        data = bytearray(open(path, "rb").read())
        for r in range(len(data) // 580):
            for slot in range(10):
                text = ("%02d:00 %s %d" % (slot + 8, words[(r + slot) % len(words)], r)).encode()
                at = r * 580 + 80 + slot * 50
                data[at:at + 50] = text.ljust(50)
        open(path, "wb").write(bytes(data))
    index = b"".join(b"%s\r\n\r\n" % (words[t].lower().encode() if t < len(words) else
                                       b"topic %d" % t) for t in range(50))
    for name in ("calindex.dat", "jorindex.dat", "newindex.dat"):
        open(os.path.join(year_dir, name), "wb").write(index)


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
    starts = int(sys.argv[2]) if len(sys.argv) > 2 else 21
    root = tempfile.mkdtemp(prefix="kal-frame.")
    try:
        empty, full = os.path.join(root, "empty"), os.path.join(root, "full")
        os.mkdir(empty)
        os.mkdir(full)
        make_year(build, empty, False)
        make_year(build, full, True)
        start(build, empty)
        start(build, full)  # the first start on the full year catches the indexes up
        figures = {"empty": [], "full": []}
        for _ in range(starts):
            figures["empty"].append(start(build, empty))
            figures["full"].append(start(build, full))
        anchor = statistics.median(s for s, _ in figures["empty"])
        calcurse = shutil.which("calcurse") is not None
        print("first_frame: kal on an 80 x 25 pseudo-terminal, median of %d starts" % starts)
        for name in ("empty", "full"):
            seconds = statistics.median(s for s, _ in figures[name])
            sent = statistics.median(b for _, b in figures[name])
            against = "calcurse not installed"
            if calcurse:
                theirs = anchor_bytes(root, name == "full")
                against = "%.2fx calcurse's first frame, %d bytes" % (sent / theirs, theirs)
            print("  %-6s year: day page after %7.2f ms (%.2fx the empty year), %6d bytes up "
                  "to it (%s)" % (name, seconds * 1e3, seconds / anchor, sent, against))
    finally:
        shutil.rmtree(root)


if __name__ == "__main__":
    main()
