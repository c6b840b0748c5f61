"""The colour settings, the year calendar and the week at a glance as a user meets them: a
journal colour chosen and kept across a restart, the calendar of this year and of another, and
a week of entries left with PgDn."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sgr  # noqa: E402
from kaldata import MENU_BAR, start_kal, year_workspace  # noqa: E402



def red_texts(t):
    """The texts of the first row drawn on red."""
    return sgr.texts_on(sgr.screen_cells(t.screen_ansi())[0], sgr.RED)


def black_on_green(style):
    return style.fg_dos() == sgr.BLACK and style.bg_dos() == sgr.GREEN


def put_entries(year_dir, day_of_year, entries):
    """Writes entries (up to five) into the appointments page of a first-half day."""
    path = os.path.join(year_dir, "calendy.dat")
    block = b"".join(e.encode().ljust(50) for e in entries).ljust(250)
    with open(path, "r+b") as f:
        f.seek((day_of_year - 1) * 580 + 80)
        f.write(block)


class ColoursAndViews(unittest.TestCase):
    def setUp(self):
        self.work, self.year_dir = year_workspace(self, 2027, prefix="kal-views-e2e.",
                                                  year_subdir="y2027")

    def start(self, today="2027-03-15", page="March 15"):
        return start_kal(self, self.work, today, page, key="Enter")

    def test_a_journal_colour_is_kept_across_a_restart(self):
        t = self.start()
        t.keys("Left", "Up")  # OPTIONS, its last item: Color
        t.wait_for("You can decide what colors Kalmote displays")
        t.keys("Enter")
        t.wait_for(" Appoint   Diary     Journal   Back      Prompt")
        t.wait_for("Sample message")
        note = sgr.screen_cells(t.screen_ansi())[12][59]  # the N of NOTE! blinks
        self.assertEqual((note[0], note[1].blink, note[1].fg_dos(), note[1].bg_dos()),
                         ("N", True, 14, sgr.RED))
        t.keys("Right", "Right", "Right", "Up", "Up")
        t.wait_for("Set the Journal backgrnd to  red       (ESC=exit)")
        t.keys("Enter")
        t.wait_for("journal")  # the sample switched to the journal's colours
        self.assertTrue(red_texts(t)[0].startswith("MONDAY"))
        t.keys("Escape")
        t.wait_for("WRITE YOUR CHANGES TO DISK?")
        t.send("y")
        t.wait_for("You can decide what colors Kalmote displays")  # back on OPTIONS, Color
        with open(os.path.join(self.work, "calnew2.cfg"), "rb") as f:
            self.assertEqual(f.read().split(b"\r\n")[2:8], [b"0", b"5", b"4", b"1", b"14", b"15"])
        t.keys("Right")
        t.send("q")
        self.assertEqual(t.wait_exit(), 0)
        t.close()

        t = self.start()
        t.keys("CtrlPgUp")
        t.wait_for("(journal)")
        self.assertTrue(red_texts(t)[0].startswith("Monday"))

    def calendar(self, t):
        t.send("c")  # FILES, Calendar
        t.wait_for("press enter for more or <ESC>")
        first = t.screen_ansi()
        t.keys("Enter")
        t.wait_for("<ESC> to exit")
        self.assertIn("December", t.screen())
        t.keys("Escape")
        t.wait_for("March 15")
        t.wait_for(MENU_BAR)  # taking keys again
        return first

    def test_the_calendar_marks_today_in_this_years_data_only(self):
        t = self.start()
        first = self.calendar(t)
        self.assertIn("January", first)
        marked = [text for row in sgr.screen_cells(first)
                  for text in sgr.texts_where(row, black_on_green)]
        self.assertEqual(marked, ["15"])

        t.send("q")  # the bar reopens on FILES
        self.assertEqual(t.wait_exit(), 0)
        t.close()
        t = self.start(today="2026-03-15")
        self.assertNotIn("42m", self.calendar(t))

    def test_a_week_of_entries_and_pgdn(self):
        put_entries(self.year_dir, 75, ["dentist at nine", "call the bank"])  # March 16
        t = self.start()
        t.keys("Right", "Right")  # MODE
        t.send("w")
        t.wait_for("to continue")
        screen = t.screen().split("\n")
        self.assertEqual(screen[4][20:38], "Tue:dentist at n..")
        self.assertEqual(screen[5][20:38], "+1  call the ban..")
        self.assertEqual(screen[14][60:64], "Sun:")
        t.keys("PgDn")  # the day after the one the week began on
        t.wait_for("Tuesday    March 16")
        t.wait_for("dentist at nine")

        # PgDn pressed while the week is drawn ends it after its first day, then acts alike.
        t.keys("PgUp")
        t.wait_for("Monday     March 15")
        t.wait_for("Week shows a week's data from current day")  # the bar is back on MODE, Week
        t._tmux("send-keys", "-t", "kal", "w", "NPage")
        t.wait_for("Tuesday    March 16")
        self.assertNotIn("to continue", t.screen())


if __name__ == "__main__":
    unittest.main()
