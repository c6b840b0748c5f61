"""The menu bar as a user meets it when kal starts: moving about, hot letters, the navigation
keys, the description line, the colours of the bar and the menu remembered between commands."""

import os
import re
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kaldata import MENU_BAR_ROW, menu_title, start_kal, year_workspace  # noqa: E402



class MenuBar(unittest.TestCase):
    def setUp(self):
        self.work, _ = year_workspace(self, 2027, prefix="kal-menu-e2e.", year_subdir="y2027")
        self.t = start_kal(self, self.work, "2027-03-15", "March 15", key="Enter")  # a Monday

    def description(self, text):
        """Waits for the description line to read text."""
        self.t.wait_for(r"\n {15}%s *$" % re.escape(text), regex=True)

    def current_title(self):
        return menu_title(self.t)

    def test_moving_about_the_bar(self):
        t = self.t
        self.assertIn(" FILES    ", t.row(MENU_BAR_ROW))
        self.description("Appointments moves to this day in appointment file")
        self.assertEqual(self.current_title(), "FILES")

        t.keys("Left")  # from the first menu round to the last
        self.description("Settings for searches (print and export options)")
        self.assertEqual(self.current_title(), "OPTIONS")
        t.keys("Right", "Tab", "BTab", "Up")  # FILES again, wrapped to its last item
        self.description("Quit exits Kalmote")
        t.keys("Down")
        self.description("Appointments moves to this day in appointment file")

        t.keys("Tab", "Tab", "Down")
        self.description("Search the 2027 appointments file")
        self.assertEqual(self.current_title(), "MODE")
        t.keys("Ins")
        t.wait_for("i on")
        t.keys("Ins")
        t.wait_for("i off")

        # Key note does nothing: the bar comes back on the menu and item it was left on.
        t.keys("Right")
        t.send("K")
        self.description("HOME/END=new week PGUP/PGDN=new day CTRL-PGDN=file")
        self.assertEqual(self.current_title(), "OPTIONS")

        # Esc leaves the bar for the typed prompt; Esc on the empty prompt brings it back.
        t.keys("Escape")
        t.wait_for("command:")
        t.wait_gone(" OPTIONS  ")
        t.keys("Escape")
        self.description("HOME/END=new week PGUP/PGDN=new day CTRL-PGDN=file")

    def test_navigation_keys_and_hot_letters(self):
        t = self.t
        t.keys("PgDn")
        t.wait_for("March 16")
        t.keys("Home")
        t.wait_for("March 9")
        t.keys("CtrlPgDn")
        t.wait_for("(diary)")
        t.keys("Tab", "Tab", "Down")  # the description names the book now shown
        self.description("Search the 2027 diary file")
        t.keys("Left", "Left")
        t.send("a")  # FILES, Appoint: back to the appointments
        t.wait_for("(appoint)")
        t.keys("Up")
        self.description("Quit exits Kalmote")
        t.send("Q")
        self.assertEqual(t.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
