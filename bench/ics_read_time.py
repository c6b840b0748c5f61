#!/usr/bin/env python3
"""Wall time of the two commands that read iCalendar files, on a formatted year of its own:
`kal import` of one calendar of 1,000 events and `kal sync` of a vdir of 1,000 files (one
event each), both as dry runs so every run reads the same input and writes nothing. Medians of
several runs of the real program; figures only.

    bench/ics_read_time.py [build-dir] [runs]
"""

import os
import statistics
import subprocess
import sys
import tempfile
import time

YEAR = 2026
EVENTS = 1000


def event(number):
    day = 1 + number % 365
    month_days = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]
    month = 1
    while day > month_days[month - 1]:
        day -= month_days[month - 1]
        month += 1
    date = "%04d%02d%02d" % (YEAR, month, day)
    start = ("DTSTART;VALUE=DATE:" + date if number % 2 else
             "DTSTART:%sT%02d%02d00" % (date, 8 + number % 10, 15 * (number % 4)))
    return ("BEGIN:VEVENT\r\nUID:bench-%d@example.org\r\nDTSTAMP:20260101T000000Z\r\n%s\r\n"
            "SUMMARY:Event number %d\r\nEND:VEVENT\r\n" % (number, start, number))


def calendar(events):
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//bench//EN\r\n" + "".join(events) + \
        "END:VCALENDAR\r\n"


def median_ms(argv, env, runs):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        done = subprocess.run(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        times.append((time.perf_counter() - start) * 1e3)
        if done.returncode not in (0, 1):
            sys.exit("%s failed: %s" % (" ".join(argv), done.stderr.decode(errors="replace")))
    return statistics.median(times)


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 7
    kal = os.path.join(build, "kal")
    with tempfile.TemporaryDirectory() as work:
        env = dict(os.environ, HOME=work, XDG_CONFIG_HOME=os.path.join(work, "config"),
                   XDG_STATE_HOME=os.path.join(work, "state"), TZ="UTC")
        data = os.path.join(work, str(YEAR))
        subprocess.run([os.path.join(build, "VSK"), "--year", str(YEAR), "--yes", "--dir", data],
                       env=env, check=True, stdout=subprocess.DEVNULL)
        ics = os.path.join(work, "calendar.ics")
        with open(ics, "w", newline="") as f:
            f.write(calendar(event(n) for n in range(EVENTS)))
        vdir = os.path.join(work, "vdir")
        os.mkdir(vdir)
        for n in range(EVENTS):
            with open(os.path.join(vdir, "bench-%d.ics" % n), "w", newline="") as f:
                f.write(calendar([event(n)]))

        print("ics_read_time: medians of %d runs, dry runs on a year of its own" % runs)
        version = median_ms([kal, "--version"], env, runs)
        imported = median_ms([kal, "import", ics, "--dir", data, "--dry-run"], env, runs)
        synced = median_ms([kal, "sync", vdir, "--dir", data, "--dry-run"], env, runs)
        print("  kal --version                          %8.1f ms" % version)
        print("  kal import, one file of %d events    %8.1f ms" % (EVENTS, imported))
        print("  kal sync, a vdir of %d files         %8.1f ms" % (EVENTS, synced))


if __name__ == "__main__":
    main()
