"""Searching a book in a real terminal: entries added on several days, a search from the menu bar
and one typed at the prompt, the hits listed with their dates, one opened with the arrow and
Enter going to its day."""

import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kaldata import start_kal, year_workspace  # noqa: E402


class Search(unittest.TestCase):
    def setUp(self):
        self.dir, _ = year_workspace(self, 2026, prefix="kal-search.")
        self.t = start_kal(self, self.dir, "2026-01-10", "January 10 (appoint)")

    def command(self, text):
        self.t.keys("Escape")
        self.t.wait_for("command:")
        self.t.send(text)
        self.t.keys("Enter")

    def add(self, day, entry, highlight=False):
        self.command(day)
        self.t.wait_for(day.split()[1] + " (appoint)")
        self.command("add")
        self.t.wait_for("new entry:")
        self.t.send(entry)
        self.t.keys("Enter")
        self.t.wait_for("highlight?")
        self.t.send("y" if highlight else "n")
        self.t.wait_for("new entry:")
        self.t.keys("Enter")
        self.t.wait_for(entry)

    def month_and_wait(self, month, waited="Search Now Over"):
        """Answers "Start month:" and waits for the end of the search; the screen then."""
        self.t.wait_for("Start month: jan")
        if month:
            self.t.send(month)
        self.t.keys("Enter")
        self.t.wait_for(waited)
        return self.t.screen()

    def test_find_browse_and_jump(self):
        t = self.t
        self.add("jan 10", "Dentist at 10")
        self.add("feb 3", "Doctor, then DENTIST", highlight=True)
        self.add("mar 15", "lunch with Anna")
        self.add("dec 31", "dentist again")

        # From the menu bar (which comes back on the menu it was left on): MODE, Search.
        t.wait_for("FILES")
        for _ in range(4):
            before = t.screen()
            if "Date moves to given date" in before:
                break
            t.keys("Right")
            deadline = time.time() + 10
            while t.screen() == before and time.time() < deadline:
                time.sleep(0.05)
        t.keys("Down")
        t.wait_for("Search the 2026 appointments file")
        t.keys("Enter")
        t.wait_for("Search for:")
        t.send("dentist")
        t.keys("Enter")
        screen = self.month_and_wait("feb")
        self.assertIn("feb  3: Doctor, then DENTIST", screen)
        self.assertIn("dec 31: dentist again", screen)
        self.assertNotIn("Dentist at 10", screen)  # January is before the start month

        # The second hit's day opened with the arrow; Enter goes there.
        t.keys("Down", "Right")
        t.wait_for("Enter =to this day")
        t.keys("Enter")
        t.wait_for("December 31 (appoint)")
        t.wait_gone("Search Now Over")

        # Typed at the prompt, in a Boolean request; Esc ends the wait on the same day.
        self.command("search lunch or (dentist and 10)")
        screen = self.month_and_wait("")
        self.assertIn("jan 10: Dentist at 10", screen)
        self.assertIn("mar 15: lunch with Anna", screen)
        self.assertNotIn("dentist again", screen)
        t.keys("Escape")
        t.wait_gone("Search Now Over")
        t.wait_for("December 31 (appoint)")

        # Nothing found, and a request that cannot be taken.
        self.command("search zebra")
        self.month_and_wait("", "Value not found")
        t.keys("Escape")
        t.wait_gone("Value not found")
        self.command("search zebra and")
        t.wait_for("YOUR REQUEST ILLOGICAL")
        t.keys("Escape")
        t.wait_gone("YOUR REQUEST ILLOGICAL")
        t.wait_for("December 31 (appoint)")


if __name__ == "__main__":
    unittest.main()
