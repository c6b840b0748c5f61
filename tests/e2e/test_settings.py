"""The choices a user makes in kal are there at the next start: OPTIONS → High set, Ins, the
menu bar, `set` and `set print`, kept in $XDG_CONFIG_HOME/kalmote/settings."""

import os
import sys
import tempfile
import shutil
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kaldata import MENU_BAR, start_kal, typed_command, year_workspace  # noqa: E402

TODAY = "2027-03-15"


class SettingsThatLast(unittest.TestCase):
    def setUp(self):
        self.work, _ = year_workspace(self, 2027, prefix="kal-settings.", year_subdir="y2027")
        self.config = tempfile.mkdtemp(prefix="kal-settings-config.")
        self.addCleanup(shutil.rmtree, self.config, ignore_errors=True)
        self.settings = os.path.join(self.config, "kalmote", "settings")

    def start(self):
        return start_kal(self, self.work, TODAY, "March 15", key="Enter",
                         env={"XDG_CONFIG_HOME": self.config})

    def quit(self, t):
        typed_command(t, "quit")
        self.assertEqual(t.wait_exit(), 0)

    def test_choices_made_in_one_run_are_there_in_the_next(self):
        t = self.start()
        t.wait_for(MENU_BAR)
        t.keys("Left")  # OPTIONS
        t.wait_for("Settings for searches")
        t.send("H")  # High set: the highlight question off
        t.wait_for("highlight prompts are now off")
        t.keys("Enter")
        t.wait_for(MENU_BAR)
        t.keys("Ins")
        t.wait_for("i on")
        typed_command(t, "set print")
        t.wait_for("Number of lines on printer page?")
        t.send("72")
        t.keys("Enter")
        t.wait_for("PRINTER LINES NOW SET TO: 72")
        t.keys("Enter")
        self.quit(t)
        with open(self.settings) as f:
            kept = f.read()
        for line in ("highlight = off", "insert = on", "printer-lines = 72", "menu-bar = on"):
            self.assertIn(line + "\n", kept)
        self.assertEqual(os.listdir(os.path.dirname(self.settings)), ["settings"])

        # The next morning: insert on, no highlight question after an entry.
        t = self.start()
        t.wait_for("i on")
        typed_command(t, "add")
        t.wait_for("new entry:")
        t.send("Coffee")
        t.keys("Enter")
        t.wait_for("Coffee")
        self.assertNotIn("highlight?", t.screen())
        t.keys("Enter")
        t.keys("Left")
        t.wait_for("Settings for searches")
        t.keys("Down", "Down")
        t.wait_for("High set keeps \"highlight\" prompts on")  # says what it switches to
        t.keys("Escape")  # the bar gives way to the typed prompt
        t.wait_for("command:")
        t.keys("F10")
        t.wait_for("SEARCH:")
        t.keys("Enter")
        t.wait_gone("SEARCH:")
        t.send("quit")
        t.keys("Enter")
        self.assertEqual(t.wait_exit(), 0)

    def test_a_damaged_file_is_named_on_the_status_screen_and_never_stops_kal(self):
        os.makedirs(os.path.dirname(self.settings))
        with open(self.settings, "w") as f:
            f.write("insert = on\nhighlight = sometimes\n")
        t = self.start()
        t.wait_for("i on")
        t.keys("F10")
        t.wait_for("Settings file line 2: \"sometimes\" is no value of highlight")
        t.keys("Enter")
        self.quit(t)
        with open(self.settings) as f:
            self.assertEqual(f.read(), "insert = on\nhighlight = sometimes\n")  # nothing changed


if __name__ == "__main__":
    unittest.main()
