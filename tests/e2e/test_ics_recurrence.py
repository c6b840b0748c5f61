"""Recurrence rules expanded by the installed kal itself: the statically linked program carries
only the part of the calendar library's data that the rules use, so each kind of rule (Gregorian
by day, month, year and week number, counted and bounded, with exceptions, in a time zone across
its clock change, and in another calendar scale) is read into a year and exported again."""

import os
import re
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kaldata import KAL, year_workspace  # noqa: E402

# The file's own zone rules for Berlin: its clock goes forward on March 26, 2028 at 2:00.
BERLIN = """BEGIN:VTIMEZONE
TZID:Europe/Berlin
BEGIN:DAYLIGHT
TZOFFSETFROM:+0100
TZOFFSETTO:+0200
DTSTART:19700329T020000
RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU
END:DAYLIGHT
BEGIN:STANDARD
TZOFFSETFROM:+0200
TZOFFSETTO:+0100
DTSTART:19701025T030000
RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU
END:STANDARD
END:VTIMEZONE"""

# Each event's rule and the entries it gives in 2028 ("MM/DD time"), kal running in Berlin.
CASES = [
    ("weekly", "DTSTART:20280103T090000\nRRULE:FREQ=WEEKLY;BYDAY=MO,WE,FR;COUNT=10",
     "01/03 9:00,01/05 9:00,01/07 9:00,01/10 9:00,01/12 9:00,01/14 9:00,01/17 9:00,01/19 9:00,"
     "01/21 9:00,01/24 9:00"),
    ("on-the-31st", "DTSTART;VALUE=DATE:20280131\nRRULE:FREQ=MONTHLY;BYMONTHDAY=31",
     "01/31,03/31,05/31,07/31,08/31,10/31,12/31"),
    ("leap-day", "DTSTART;VALUE=DATE:20200229\nRRULE:FREQ=YEARLY", "02/29"),
    ("until-utc", "DTSTART:20280301T230000Z\nRRULE:FREQ=DAILY;UNTIL=20280310T230000Z",
     "03/02 0:00,03/03 0:00,03/04 0:00,03/05 0:00,03/06 0:00,03/07 0:00,03/08 0:00,"
     "03/09 0:00,03/10 0:00,03/11 0:00"),
    ("berlin-clock-change",
     "DTSTART;TZID=Europe/Berlin:20280320T020000\nDURATION:PT1H\nRRULE:FREQ=DAILY;COUNT=12\n"
     "EXDATE;TZID=Europe/Berlin:20280323T020000",
     "03/20 2:00,03/21 2:00,03/22 2:00,03/24 2:00,03/25 2:00,03/26 3:00,03/27 3:00,03/28 2:00,"
     "03/29 2:00,03/30 2:00,03/31 2:00"),
    # A zone the file does not describe: the library's own rules for it.
    ("new-york", "DTSTART;TZID=America/New_York:20281101T233000\nRRULE:FREQ=DAILY;COUNT=8",
     "11/02 4:30,11/03 4:30,11/04 4:30,11/05 4:30,11/06 5:30,11/07 5:30,11/08 5:30,11/09 5:30"),
    ("last-weekday",
     "DTSTART;VALUE=DATE:20280131\nRRULE:FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1",
     "01/31,02/29,03/31,04/28,05/31,06/30,07/31,08/31,09/29,10/31,11/30,12/29"),
    ("week-20-from-sunday",
     "DTSTART;VALUE=DATE:20280103\nRRULE:FREQ=YEARLY;BYWEEKNO=20;BYDAY=SU;WKST=SU", "01/03,05/14"),
    ("exdate-utc", "DTSTART:20280601T100000Z\nRRULE:FREQ=WEEKLY;COUNT=4\nEXDATE:20280608T100000Z",
     "06/01 12:00,06/15 12:00,06/22 12:00"),
    ("gregorian-skip-back",
     "DTSTART;VALUE=DATE:20280131\nRRULE:RSCALE=GREGORIAN;FREQ=MONTHLY;SKIP=BACKWARD;COUNT=5",
     "01/31,02/29,03/31,04/30,05/31"),
    ("hebrew-leap-month",
     "DTSTART;VALUE=DATE:20280101\n"
     "RRULE:RSCALE=HEBREW;FREQ=YEARLY;BYMONTH=5L;BYMONTHDAY=8;SKIP=FORWARD", "01/01,03/06"),
    ("chinese-months", "DTSTART;VALUE=DATE:20280126\nRRULE:RSCALE=CHINESE;FREQ=MONTHLY;COUNT=4",
     "01/26,02/25,03/26,04/25"),
]


def calendar():
    lines = ["BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//test//test//EN", *BERLIN.split("\n")]
    for name, rule, _ in CASES:
        lines += ["BEGIN:VEVENT", "UID:" + name, "SUMMARY:" + name, *rule.split("\n"),
                  "END:VEVENT"]
    return "\r\n".join(lines + ["END:VCALENDAR", ""])


class IcsRecurrence(unittest.TestCase):
    def test_each_kind_of_rule_gives_its_days_in_the_installed_program(self):
        work, year = year_workspace(self, 2028, prefix="kal-rrule.", year_subdir="y")
        env = dict(os.environ, TZ="Europe/Berlin", KAL_TODAY="2028-03-01", HOME=work,
                   XDG_CONFIG_HOME=os.path.join(work, "config"),
                   XDG_STATE_HOME=os.path.join(work, "state"))
        ics = os.path.join(work, "rules.ics")
        with open(ics, "w", newline="") as f:
            f.write(calendar())

        def kal(*args):
            result = subprocess.run([KAL, *args, "--dir", year], cwd=work, env=env,
                                    capture_output=True, timeout=60)
            self.assertEqual(result.returncode, 0, result.stderr.decode())
            return result.stdout.decode()

        kal("import", ics)
        found = {}
        for line in kal("export", "--format", "txt").splitlines():
            date, _, text = line.split(None, 2)
            match = re.fullmatch(r"(?:(\d+:\d\d) )?(\S+)\s*", text)
            when = date[:5] + (" " + match.group(1) if match.group(1) else "")
            found.setdefault(match.group(2), []).append(when)
        for name, _, expected in CASES:
            with self.subTest(name):
                self.assertEqual(",".join(found.get(name, [])), expected)


if __name__ == "__main__":
    unittest.main()
