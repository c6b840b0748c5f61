"""The search, export and print options as a user sets them: the settings screen from the typed
prompt, the printer page length from the menu bar, both seen on the status screen, and the start
values back at the next start."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kaldata import start_kal, year_workspace  # noqa: E402


class SearchOptions(unittest.TestCase):
    def setUp(self):
        self.work, _ = year_workspace(self, 2027, prefix="kal-options-e2e.")

    def start(self):
        return start_kal(self, self.work, "2027-03-15", "March 15", key="Enter")

    def status(self, t, text):
        """Opens the status screen, waits for text on it and closes it."""
        t.keys("F10")
        t.wait_for("press any key to exit")
        t.wait_for(text)
        t.send("x")
        t.wait_gone("press any key to exit")

    def test_options_set_seen_and_forgotten_at_the_next_start(self):
        t = self.start()
        self.status(t, "SEARCH:BOOLEAN LINE,")

        t.keys("Escape")
        t.wait_for("command:")
        t.send("set")
        t.keys("Enter")
        t.wait_for("OPTION SETTINGS FOR A SEARCH")
        t.send("f")
        t.send("s")
        t.send("p")
        t.wait_for(r"\[X\]  Print", regex=True)
        t.keys("Escape")
        t.wait_gone("OPTION SETTINGS FOR A SEARCH")
        # The menu bar, which is back after the options.
        t.wait_for("Appointments moves to this day in appointment file")
        self.status(t, "SEARCH:BOOLEAN FUZZY,  PRINTING (66)  TEXT DUMP SINGLE SPACED")

        # The printer page length from the menu bar: OPTIONS, Printset.
        t.wait_for("Appointments moves to this day in appointment file")
        t.keys("Left", "Down", "Enter")
        t.wait_for("Number of lines on printer page?:")
        t.send("300")
        t.keys("Enter")
        t.wait_for("MUST BE A NUMBER BETWEEN 7 AND 255")
        t.send("40")
        t.keys("Enter")
        t.wait_for("PRINTER LINES NOW SET TO: 40")
        t.send("x")
        t.wait_gone("PRINT OPTION")
        t.wait_for("Print set adjusts number page lines for printing")  # the bar, on Printset
        self.status(t, "PRINTING (40)")
        t.wait_for("Print set adjusts number page lines for printing")
        t.keys("Escape")
        t.wait_for("command:")
        t.send("quit")
        t.keys("Enter")
        t.wait_exit()

        t = self.start()
        self.status(t, "SEARCH:BOOLEAN LINE,  ")
        self.assertNotIn("PRINTING", t.screen())


if __name__ == "__main__":
    unittest.main()
