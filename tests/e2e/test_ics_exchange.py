"""iCalendar both ways between kal and real calendar programs: timed appointments read back by a
calendar library with their start, identifiers that stay when another entry is deleted in the
full-screen kal."""

import json
import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kaldata import KAL, start_kal, typed_command, year_workspace  # noqa: E402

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


if __name__ == "__main__":
    unittest.main()
