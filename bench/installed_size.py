#!/usr/bin/env python3
"""What `make install` puts on the disk: kal, VSK and kal-read-ics stripped, and their total. kal
and VSK against the sizes they had before kal read iCalendar files (2.9 MB and 2.3 MB); for each
program the part that is the calendar library's data (the icudt symbol, all that ICU reads from
its data table), which only kal-read-ics should carry.

    bench/installed_size.py [build-dir]
"""

import os
import subprocess
import sys
import tempfile

BEFORE_ICAL = {"kal": 2.9e6, "VSK": 2.3e6}


def stripped_size(program):
    with tempfile.TemporaryDirectory() as work:
        out = os.path.join(work, "stripped")
        subprocess.run(["strip", "-o", out, program], check=True)
        return os.path.getsize(out)


def icu_data_size(program):
    """Bytes of the ICU data package linked into program (0 when it has none)."""
    listing = subprocess.run(["nm", "-S", program], capture_output=True, text=True).stdout
    for line in listing.splitlines():
        words = line.split()
        if len(words) == 4 and words[3].startswith("icudt") and words[3].endswith("_dat"):
            return int(words[1], 16)
    return 0


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    print("installed_size: the programs as make install strips them")
    total = 0
    for name in ("kal", "VSK", "kal-read-ics"):
        program = os.path.join(build, name)
        if not os.path.exists(program):
            print("  %-12s (not built)" % name)
            continue
        size = stripped_size(program)
        total += size
        notes = []
        if name in BEFORE_ICAL:
            notes.append("%.2fx its %.1f MB before iCalendar"
                         % (size / BEFORE_ICAL[name], BEFORE_ICAL[name] / 1e6))
        icu = icu_data_size(program)
        if icu:
            notes.append("ICU data %.2f MB" % (icu / 1e6))
        print("  %-12s %6.2f MB%s" % (name, size / 1e6,
                                        "  (" + "; ".join(notes) + ")" if notes else ""))
    print("  %-12s %6.2f MB" % ("total", total / 1e6))


if __name__ == "__main__":
    main()
