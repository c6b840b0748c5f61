#!/usr/bin/env python3
"""Idle CPU of a key wait: runs the key probe untouched in tmux for a while and reports the CPU
seconds its process used (utime + stime from /proc/<pid>/stat).

    bench/idle_cpu.py [build-dir] [seconds]
"""

import os
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
from kaltmux import KalTmux  # noqa: E402


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # Fields 14 and 15 of the whole line: user and system time in clock ticks.
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build")
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 10.0
    probe = os.path.join(build, "tests", "kal_keyprobe")
    with KalTmux([probe]) as t:
        pid = int(t.wait_for(r"pid (\d+)", regex=True).group(1))
        start = cpu_seconds(pid)
        time.sleep(seconds)
        used = cpu_seconds(pid) - start
        if t.exited() is not None:
            sys.exit("the probe ended during the measurement")
    print("idle key wait: %.3f CPU seconds in %.0f s (%.2f%% of one core)"
          % (used, seconds, 100.0 * used / seconds))


if __name__ == "__main__":
    main()
