#!/usr/bin/env python3
"""What `make install` puts on the disk: kal and VSK stripped, against the sizes they had before
kal read iCalendar files (2.9 MB and 2.3 MB), and the part of kal that is the calendar library's
data (the icudt symbol, all that ICU reads from its data table).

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
    for name in ("kal", "VSK"):
        program = os.path.join(build, name)
        size = stripped_size(program)
        note = ""
        if name == "kal":
            note = "; ICU data %.2f MB" % (icu_data_size(program) / 1e6)
        print("  %-4s %6.2f MB  (%.2fx its %.1f MB before iCalendar%s)"
              % (name, size / 1e6, size / BEFORE_ICAL[name], BEFORE_ICAL[name] / 1e6, note))


if __name__ == "__main__":
    main()
