"""iCalendar both ways between kal and real calendar programs: timed appointments read back by a
calendar library with their start, identifiers that stay when another entry is deleted in the
full-screen kal, a calcurse calendar brought in, a kal year carried into a fresh year byte for
byte, and broken input refused whole."""

import json
import os
import shutil
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kaldata import KAL, make_year, start_kal, typed_command, year_workspace  # noqa: E402

YEAR_FILES = ("calendy.dat", "calendz.dat", "journaly.dat", "journalz.dat", "newsy.dat",
              "newsz.dat")

# A calendar as calcurse keeps it: timed, all-day, several days long, weekly, and weekly until
# a date. calcurse -xical writes it with bare LF line ends and no UID or DTSTAMP.
CALCURSE_APTS = """\
03/15/2027 @ 09:00 -> 03/15/2027 @ 10:00 |Standup with team
03/15/2027 @ 14:30 -> 03/15/2027 @ 15:00 |Dentist
03/20/2027 [1] Birthday of M\u00fcller
03/21/2027 @ 00:00 -> 03/24/2027 @ 00:00 |Holiday trip
03/02/2027 @ 16:00 -> 03/02/2027 @ 17:00 {1W} |Weekly review
03/03/2027 [1] {1W -> 03/31/2027} Bins out
"""

# The calendar library comes from the system's own package, for the system's python.
SYSTEM_PYTHON = "/usr/bin/python3"

READ_ICS = r"""
import json, sys, icalendar
calendar = icalendar.Calendar.from_ical(open(sys.argv[1], "rb").read())
found = []
for c in calendar.walk():
    if c.name in ("VEVENT", "VJOURNAL"):
        start = c.decoded("DTSTART") if "DTSTART" in c else None
        end = c.decoded("DTSTART") + c.decoded("DURATION") if "DURATION" in c else None
        found.append({"kind": c.name, "uid": str(c["UID"]), "summary": str(c["SUMMARY"]),
                      "start": start.isoformat() if start is not None else None,
                      "floating": start is not None and getattr(start, "tzinfo", 1) is None,
                      "end": end.isoformat() if end is not None else None,
                      "categories": [str(x) for x in c["CATEGORIES"].cats]
                                    if "CATEGORIES" in c else []})
print(json.dumps(found))
"""


class IcsExchange(unittest.TestCase):
    def setUp(self):
        self.work, self.year = year_workspace(self, 2027, prefix="kal-ics.", year_subdir="y")
        self.env = dict(os.environ, KAL_TODAY="2027-03-15", HOME=self.work,
                        XDG_CONFIG_HOME=os.path.join(self.work, "config"),
                        XDG_DATA_HOME=os.path.join(self.work, "data"))

    def kal(self, *args, check=True):
        result = subprocess.run([KAL, *args], cwd=self.work, env=self.env, capture_output=True,
                                timeout=60)
        if check:
            self.assertEqual(result.returncode, 0, result.stderr)
        return result

    def exported(self, *options):
        path = os.path.join(self.work, "out.ics")
        self.kal("export", "--format", "ics", "--output", path, *options)
        read = subprocess.run([SYSTEM_PYTHON, "-c", READ_ICS, path], capture_output=True,
                              timeout=60)
        self.assertEqual(read.returncode, 0, read.stderr.decode())
        return json.loads(read.stdout)

    def test_timed_appointments_start_at_their_time_in_a_calendar_library(self):
        for text in ("Call the bank", "14:30 Dentist", "9.00 Standup", "2:30 pm Tea",
                     "23:45 Last train", "9:000 is no time"):
            self.kal("add", "mar 15", text)
        self.kal("add", "mar 15", "9:00 a journal line", "--book", "journal", "--highlight")
        got = {c["summary"]: c for c in self.exported()}
        self.assertEqual(got["Call the bank"]["start"], "2027-03-15")
        self.assertIsNone(got["Call the bank"]["end"])
        for summary, start, end in (("Dentist", "2027-03-15T14:30:00", "2027-03-15T15:30:00"),
                                    ("Standup", "2027-03-15T09:00:00", "2027-03-15T10:00:00"),
                                    ("Tea", "2027-03-15T14:30:00", "2027-03-15T15:30:00"),
                                    ("Last train", "2027-03-15T23:45:00", "2027-03-16T00:00:00")):
            self.assertEqual((got[summary]["start"], got[summary]["end"]), (start, end), summary)
            self.assertTrue(got[summary]["floating"], summary)  # local time, no zone
        self.assertEqual(got["9:000 is no time"]["start"], "2027-03-15")
        journal = got["9:00 a journal line"]
        self.assertEqual((journal["kind"], journal["start"]), ("VJOURNAL", "2027-03-15"))
        self.assertEqual(journal["categories"], ["journal", "Highlighted"])

        # For calendar programs that show no journal entries: all-day events naming the book.
        events = {c["summary"]: c for c in self.exported("--journal-as", "events")}
        journal = events["9:00 a journal line"]
        self.assertEqual((journal["kind"], journal["start"]), ("VEVENT", "2027-03-15"))
        self.assertEqual(journal["uid"], got["9:00 a journal line"]["uid"])

    def test_other_entries_keep_their_uids_when_one_is_deleted_in_kal(self):
        for text in ("Dentist", "9:00 Standup", "Lunch", "Lunch"):
            self.kal("add", "mar 15", text)
        before = [(c["summary"], c["uid"]) for c in self.exported()]
        self.assertEqual(len(set(uid for _, uid in before)), 4)

        t = start_kal(self, self.work, "2027-03-15", "March 15 (appoint)")
        t.wait_for("Dentist")
        typed_command(t, "del 1")
        t.wait_for("Are you sure")
        t.send("y")
        t.wait_for("Store item in clipboard")
        t.send("n")
        t.wait_gone("Dentist")
        typed_command(t, "quit")
        self.assertEqual(t.wait_exit(), 0)

        after = [(c["summary"], c["uid"]) for c in self.exported()]
        self.assertEqual(after, before[1:])

    def pages(self, year_dir):
        pages = {}
        for name in YEAR_FILES:
            with open(os.path.join(year_dir, name), "rb") as f:
                pages[name] = f.read()
        return pages

    def agenda(self, date, days, book="appointments", directory=None):
        out = self.kal("agenda", date, "--days", str(days), "--book", book,
                       *(["--dir", directory] if directory else [])).stdout.decode()
        return [line for line in out.splitlines() if line.strip()]

    def test_a_calcurse_calendar_comes_in_with_every_occurrence_on_its_day(self):
        home = os.path.join(self.work, "calcurse-home")
        data = os.path.join(self.work, "calcurse")
        os.makedirs(home)
        os.makedirs(data)
        with open(os.path.join(data, "apts"), "w") as f:
            f.write(CALCURSE_APTS)
        env = dict(self.env, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_DATA_HOME=os.path.join(home, ".local", "share"))
        exported = subprocess.run(["calcurse", "-D", data, "-xical"], env=env,
                                  capture_output=True, timeout=60)
        self.assertEqual(exported.returncode, 0, exported.stderr)
        ics = os.path.join(self.work, "calcurse.ics")
        with open(ics, "wb") as f:
            f.write(exported.stdout)
        self.assertNotIn(b"\r\n", exported.stdout)
        self.assertNotIn(b"UID:", exported.stdout)

        done = self.kal("import", ics)
        self.assertEqual(done.stdout.decode(),
                         "kal import: 55 added, 0 already there, 0 cut to 49 characters, "
                         "0 characters as \"?\", 0 not imported, 0 components skipped\n")
        self.assertEqual(self.agenda("mar 15", 1),
                         ["Monday March 15 (appoint)", "  1   9:00 Standup with team",
                          "  2   14:30 Dentist"])
        # Several days long from midnight: all-day on each day, the end day left out; on a
        # day, all-day entries come first, then the timed ones by their time.
        for date in ("mar 21", "mar 22"):
            self.assertEqual(self.agenda(date, 1)[1:], ["  1   Holiday trip"])
        self.assertEqual(self.agenda("mar 23", 1)[1:],
                         ["  1   Holiday trip", "  2   16:00 Weekly review"])
        self.assertEqual(self.agenda("mar 24", 1)[1:], ["  1   Bins out"])
        self.assertEqual(self.agenda("mar 20", 1)[1:], ["  1   Birthday of M\u00fcller"])
        # Weekly: every Tuesday from March 2; every Wednesday from March 3 to March 31 only.
        self.assertEqual(self.agenda("mar 30", 2)[1:],
                         ["  1   16:00 Weekly review", "Wednesday March 31 (appoint)",
                          "  1   Bins out"])
        self.assertEqual(self.agenda("apr 7", 1)[1:], [])
        # The weekly review has no end: it goes on to December 28 and no further.
        self.assertEqual(self.agenda("dec 28", 1)[1:], ["  1   16:00 Weekly review"])
        self.assertEqual(self.agenda("apr 7", 1)[1:], [])

        again = self.kal("import", ics)
        self.assertTrue(again.stdout.decode().startswith("kal import: 0 added, 55 already there"))

    def test_a_year_exported_and_imported_gives_the_same_pages_byte_for_byte(self):
        entries = [("mar 15", "appointments", "9:00 Standup", False),
                   ("mar 15", "appointments", "9.00 standup", False),
                   ("mar 15", "appointments", "2:30 pm Tea", True),
                   ("mar 15", "appointments", "Lunch", False),
                   ("mar 15", "appointments", "Lunch", True),
                   ("mar 15", "appointments", "  indented; with, marks\\", False),
                   ("mar 15", "appointments", "23:30 Late call", False),
                   ("list", "appointments", "Renew the passport", False),
                   ("list", "journal", "Books to read", True),
                   ("jun 30", "journal", "9:00 Caf\u00e9 with M\u00fcller \u00bd", False),
                   ("jul 1", "diary", "x" * 49, True),
                   ("dec 31", "diary", "- the last \"word\" \u00a3", False)]
        for date, book, text, highlighted in entries:
            self.kal("add", date, "--book", book, *(["--highlight"] if highlighted else []),
                     "--", text)
        fresh = os.path.join(self.work, "fresh")
        for journal_as in ("journals", "events"):
            shutil.rmtree(fresh, ignore_errors=True)
            make_year(fresh, 2027)
            ics = os.path.join(self.work, "year-%s.ics" % journal_as)
            self.kal("export", "--format", "ics", "--journal-as", journal_as, "--output", ics)
            done = self.kal("import", ics, "--dir", fresh)
            self.assertTrue(done.stdout.decode().startswith("kal import: 12 added,"), done.stdout)
            self.assertEqual(self.pages(fresh), self.pages(self.year), journal_as)
            again = self.kal("import", ics, "--dir", fresh)
            self.assertTrue(again.stdout.decode().startswith("kal import: 0 added, 12 already"))
            self.assertEqual(self.pages(fresh), self.pages(self.year), journal_as)

    def test_a_full_page_takes_what_fits_and_the_rest_is_counted_with_its_date(self):
        for i in range(8):
            self.kal("add", "mar 15", "Entry %d" % i)
        ics = os.path.join(self.work, "in.ics")
        with open(ics, "w") as f:
            f.write("BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//t//t//EN\n" +
                    "".join("BEGIN:VEVENT\nUID:%d\nDTSTART;VALUE=DATE:20270315\n"
                            "SUMMARY:New %d\nEND:VEVENT\n" % (i, i) for i in range(4)) +
                    "BEGIN:VEVENT\nUID:old\nDTSTART;VALUE=DATE:20190315\nSUMMARY:Old\n"
                    "END:VEVENT\nBEGIN:VTODO\nUID:t\nSUMMARY:Do it\nEND:VTODO\n"
                    "BEGIN:VEVENT\nUID:long\nDTSTART;VALUE=DATE:20270316\nSUMMARY:" +
                    "\u00bd\u20ac " + "y" * 60 + "\nEND:VEVENT\nEND:VCALENDAR\n")
        before = self.pages(self.year)
        dry = self.kal("import", ics, "--dry-run", check=False)
        self.assertEqual(dry.returncode, 1)
        self.assertEqual(self.pages(self.year), before)
        done = self.kal("import", ics, check=False)
        self.assertEqual(done.returncode, 1)
        self.assertEqual(done.stdout.decode(),
                         "kal import: 3 added, 0 already there, 1 cut to 49 characters, "
                         "1 characters as \"?\", 3 not imported (day full: 2027-03-15 (2); "
                         "no formatted year: 2019-03-15), 1 components skipped\n")
        self.assertEqual(dry.stdout.decode(), done.stdout.decode().replace(
            "3 added", "3 to add").replace("skipped\n", "skipped; nothing was written (dry "
                                                          "run)\n"))
        self.assertEqual(self.agenda("mar 15", 1)[-2:], ["  9   New 0", " 10   New 1"])
        self.assertEqual(self.agenda("mar 16", 1)[1:], ["  1   \u00bd? " + "y" * 46])

    def test_broken_input_is_refused_whole_with_one_line(self):
        cases = {
            "text.ics": (b"Dear diary,\ntoday nothing.\n",
                         "text.ics line 1: not iCalendar: it does not begin with "
                         "BEGIN:VCALENDAR"),
            "cut.ics": (b"BEGIN:VCALENDAR\nVERSION:2.0\nBEGIN:VEVENT\nSUMMARY:x\n",
                        "cut.ics line 3: BEGIN:VEVENT is not ended (the file is cut short)"),
            "broken.ics": (b"BEGIN:VCALENDAR\nVERSION:2.0\nBEGIN:VEVENT\nUID:a\n"
                           b"DTSTART;VALUE=DATE:20270315\nSUMMARY:fine\nEND:VEVENT\n"
                           b"BEGIN:VEVENT\nUID:b\nDTSTART;VALUE=DATE:20270316\n"
                           b"THIS LINE IS BROKEN\nSUMMARY:x\nEND:VEVENT\nEND:VCALENDAR\n",
                           "broken.ics line 8: VEVENT \"x\": Got a data line, but could not "
                           "find a property name or component begin tag: THIS LINE IS BROKEN"),
            "date.ics": (b"BEGIN:VCALENDAR\nVERSION:2.0\nBEGIN:VEVENT\nUID:a\n"
                         b"DTSTART;VALUE=DATE:20271345\nSUMMARY:when\nEND:VEVENT\n"
                         b"END:VCALENDAR\n",
                         "date.ics line 3: VEVENT \"when\": a bad date in DTSTART"),
            "endless.ics": (b"BEGIN:VCALENDAR\nVERSION:2.0\nBEGIN:VEVENT\nUID:a\n"
                            b"DTSTART:00010101T000000\nRRULE:FREQ=SECONDLY\nSUMMARY:tick\n"
                            b"END:VEVENT\nEND:VCALENDAR\n",
                            "endless.ics line 3: VEVENT \"tick\": it repeats more than 3660 "
                            "times within 2027, more than its pages can hold"),
            "counted.ics": (b"BEGIN:VCALENDAR\nVERSION:2.0\nBEGIN:VEVENT\nUID:a\n"
                            b"DTSTART:00010101T000000\nRRULE:FREQ=MINUTELY;COUNT=2000000000\n"
                            b"SUMMARY:tock\nEND:VEVENT\nEND:VCALENDAR\n",
                            "counted.ics line 3: VEVENT \"tock\": its RRULE takes more than "
                            "200000 steps to reach 2027"),
        }
        before = self.pages(self.year)
        for name, (data, says) in cases.items():
            path = os.path.join(self.work, name)
            with open(path, "wb") as f:
                f.write(data)
            refused = self.kal("import", path, check=False)
            self.assertEqual((refused.returncode, refused.stdout), (1, b""), name)
            self.assertEqual(refused.stderr.decode(),
                             "kal import: %s/%s; nothing was imported\n" % (self.work, says),
                             name)
            self.assertEqual(self.pages(self.year), before, name)
        # A hundred megabytes are refused before they are read whole.
        big = subprocess.run("head -c 100000000 /dev/zero | tr '\\0' 'x' | '%s' import -" % KAL,
                             shell=True, cwd=self.work, env=self.env, capture_output=True,
                             timeout=60)
        self.assertEqual(big.returncode, 1)
        self.assertEqual(big.stderr.decode(),
                         "kal import: standard input: more than 16 MB, more than a calendar of "
                         "day pages holds; nothing was imported\n")
        self.assertEqual(self.pages(self.year), before)


if __name__ == "__main__":
    unittest.main()
