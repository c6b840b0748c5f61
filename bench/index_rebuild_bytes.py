#!/usr/bin/env python3
"""The bytes kal sends to the terminal while the index utility rebuilds a book's whole index
("All") on a full year (365 pages of 10 entries, 50 topics), from the key that starts it to the
question whether to commit. Medians of a few rebuilds on an 80 x 25 pseudo-terminal.

    bench/index_rebuild_bytes.py [build-dir] [rebuilds]
"""

import os
import select
import shutil
import signal
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import first_frame  # noqa: E402

RIGHT = b"\x1b[C"


def rebuild(build, cwd):
    pid, fd = first_frame.spawn(build, cwd)
    seen = bytearray()
    deadline = time.monotonic() + 60
    first_frame.run_until(fd, first_frame.BANNER, deadline, seen)
    os.write(fd, b"x")
    first_frame.run_until(fd, first_frame.PAGE, deadline, seen)
    first_frame.run_until(fd, b"moves to this day", deadline, seen)
    os.write(fd, RIGHT + RIGHT)
    first_frame.run_until(fd, b"Date moves to given date", deadline, seen)
    os.write(fd, b"i")
    first_frame.run_until(fd, b"Press Escape to main menu", deadline, seen)
    while select.select([fd], [], [], 0.3)[0]:
        seen += os.read(fd, 65536)
    before = len(seen)
    os.write(fd, b"a")
    first_frame.run_until(fd, b"COMMIT", deadline, seen)
    while select.select([fd], [], [], 0.3)[0]:
        seen += os.read(fd, 65536)
    sent = len(seen) - before
    os.kill(pid, signal.SIGKILL)
    first_frame.finish(pid, fd)
    return sent


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
    rebuilds = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    root = tempfile.mkdtemp(prefix="kal-rebuild.")
    try:
        first_frame.make_year(build, root, True)
        sent = [rebuild(build, root) for _ in range(rebuilds)]
        print("index_rebuild_bytes: index utility \"All\" on a full book, median of %d" % rebuilds)
        print("  %d bytes to the terminal from the key to the commit question (goal <= 2,048)"
              % statistics.median(sent))
    finally:
        shutil.rmtree(root)


if __name__ == "__main__":
    main()
