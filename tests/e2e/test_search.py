"""Searching a book in a real terminal: entries added on several days, a search from the menu bar
and one typed at the prompt, the hits listed with their dates, one opened with the arrow and
Enter going to its day; then the hits sent to "caldump.txt" and to a printer that is a file,
both checked byte for byte."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kaldata import KAL, open_menu, typed_command, year_workspace  # noqa: E402
from kaltmux import KalTmux  # noqa: E402


def slot(text):
    return text.ljust(50)


class Search(unittest.TestCase):
    def setUp(self):
        self.dir, _ = year_workspace(self, 2026, prefix="kal-search.")
        self.printer = os.path.join(self.dir, "printer.out")
        self.dump_dir = os.path.join(self.dir, "dumps")
        os.mkdir(self.dump_dir)
        # Started as start_kal does, with the printer sent to a file.
        self.t = KalTmux([KAL], cwd=self.dir,
                         env={"KAL_TODAY": "2026-01-10", "KAL_PRINTER": self.printer,
                              "HOME": self.dir})
        self.addCleanup(self.t.close)
        self.t.wait_for("Press any key for Kalmote")
        self.t.keys("x")
        self.t.wait_for("January 10 (appoint)")

    def add(self, day, entry, highlight=False):
        typed_command(self.t, day)
        self.t.wait_for(day.split()[1] + " (appoint)")
        typed_command(self.t, "add")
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
        open_menu(t, "MODE")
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
        typed_command(self.t, "search lunch or (dentist and 10)")
        screen = self.month_and_wait("")
        self.assertIn("jan 10: Dentist at 10", screen)
        self.assertIn("mar 15: lunch with Anna", screen)
        self.assertNotIn("dentist again", screen)
        t.keys("Escape")
        t.wait_gone("Search Now Over")
        t.wait_for("December 31 (appoint)")

        # Nothing found, and a request that cannot be taken.
        typed_command(self.t, "search zebra")
        self.month_and_wait("", "Value not found")
        t.keys("Escape")
        t.wait_gone("Value not found")
        typed_command(self.t, "search zebra and")
        t.wait_for("YOUR REQUEST ILLOGICAL")
        t.keys("Escape")
        t.wait_gone("YOUR REQUEST ILLOGICAL")
        t.wait_for("December 31 (appoint)")

    def test_dump_and_print(self):
        t = self.t
        self.add("jan 10", "Dentist at 10")
        self.add("feb 3", "Doctor, then DENTIST", highlight=True)

        # Single-spaced export and printing on, from the settings screen.
        typed_command(self.t, "settings")
        t.wait_for("OPTION SETTINGS FOR A SEARCH")
        t.send("s")
        t.send("p")
        t.send("e")
        t.wait_gone("OPTION SETTINGS FOR A SEARCH")

        typed_command(self.t, "search dentist")
        t.wait_for("Start month: jan")
        t.keys("Enter")
        t.wait_for("Enter directory path to create textfile:")
        t.send("~/dumps")
        t.keys("Enter")
        t.wait_for("Ready to Print?")
        t.send("c")
        t.wait_for("Search Now Over")
        self.assertIn("CREATING TEXTFILE", t.screen())
        self.assertIn("PRINTING", t.screen())
        t.keys("Escape")
        t.wait_gone("Search Now Over")

        lines = [b"01/10/26     (appoint)      " + slot("Dentist at 10").encode(),
                 b"02/03/26     (appoint)      " + slot("*Doctor, then DENTIST").encode()]
        with open(os.path.join(self.dump_dir, "caldump.txt"), "rb") as f:
            self.assertEqual(f.read(), b"".join(line + b"\r\n" for line in lines))
        self.assertEqual(os.listdir(self.dump_dir), ["caldump.txt"])
        title = b"2026              appointments:  dentist  1"
        with open(self.printer, "rb") as f:
            self.assertEqual(f.read(),
                             b"\r\n\r\n" + b"\r\n\r\n\r\n" + title + b"\r\n\r\n" +
                             b"jan 10  " + slot("Dentist at 10").encode() + b"\r\n" +
                             b"feb  3  " + slot("*Doctor, then DENTIST").encode() + b"\r\n" +
                             b"\f\r\n")


class SlowSpooler(unittest.TestCase):
    """A spooler that takes its time to end once the job is sent: the search's end waits for it,
    and the screen shows the search's last state meanwhile, not the printer test before it."""

    def test_screen_current_while_the_spooler_ends(self):
        directory, _ = year_workspace(self, 2026, prefix="kal-spooler.")
        go = os.path.join(directory, "go")
        spooler = '|sh -c "cat >/dev/null; while [ ! -e %s ]; do sleep 0.1; done"' % go
        t = KalTmux([KAL], cwd=directory,
                    env={"KAL_TODAY": "2026-01-10", "KAL_PRINTER": spooler, "HOME": directory})
        self.addCleanup(t.close)
        t.wait_for("Press any key for Kalmote")
        t.keys("x")
        t.wait_for("January 10 (appoint)")
        typed_command(t, "settings")
        t.wait_for("OPTION SETTINGS FOR A SEARCH")
        t.send("p")
        t.send("e")
        t.wait_gone("OPTION SETTINGS FOR A SEARCH")
        typed_command(t, "search zebra")
        t.wait_for("Start month: jan")
        t.keys("Enter")
        t.wait_for("Ready to Print?")
        t.send("c")
        t.wait_for("dec 31")
        screen = t.screen()
        self.assertIn("PRINTING", screen)
        self.assertNotIn("Testing Printer", screen)
        self.assertNotIn("Search Now Over", screen)
        open(go, "w").close()
        t.wait_for("Search Now Over")


if __name__ == "__main__":
    unittest.main()
