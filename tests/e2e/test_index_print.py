"""The topic index from the menu bar: a topic added and committed, the status screen's list of
topics, and the book printed by topic to a file through KAL_PRINTER."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kaldata import KAL, year_workspace  # noqa: E402
from kaltmux import KalTmux  # noqa: E402

RECORD = 580
EOL = "\r\n"


def put_day(path, record, entries):
    """Writes entries (at most five) into a record of a year file, keeping its header."""
    slots = "".join(e.ljust(50) for e in entries)
    block1 = slots + " " * 50 * (5 - len(entries))
    block2 = "-1".ljust(250)
    with open(path, "r+b") as f:
        f.seek((record - 1) * RECORD + 80)
        f.write((block1 + block2).encode("cp437"))


class IndexAndPrint(unittest.TestCase):
    def setUp(self):
        self.work, year_dir = year_workspace(self, 2027, prefix="kal-index-e2e.")
        self.index = os.path.join(year_dir, "calindex.dat")
        self.printer = os.path.join(self.work, "printer.txt")
        calendy = os.path.join(year_dir, "calendy.dat")
        put_day(calendy, 5, ["Dentist at nine", "call the bank"])
        put_day(calendy, 45, ["dentist again", "Call Anna"])
        self.t = KalTmux([KAL], cwd=self.work,
                         env={"KAL_TODAY": "2027-01-05", "KAL_PRINTER": self.printer})
        self.addCleanup(self.t.close)
        self.t.wait_for("Press any key for Kalmote")
        self.t.keys("Enter")
        self.t.wait_for("January 5")

    def open_index(self):
        t = self.t
        t.wait_for("Appointments moves to this day")
        t.keys("Right", "Right")
        t.wait_for("Date moves to given date")
        t.keys("i")
        t.wait_for("Press Escape to main menu")

    def add_topic(self, typed):
        t = self.t
        t.keys("t")
        t.wait_for("Topic name to index:")
        t.send(typed)
        t.keys("Enter")
        t.wait_for("COMMIT to this new index? <Y> <N>)")
        t.send("y")
        t.wait_for("Press Escape to main menu")

    def test_topic_added_committed_shown_and_printed(self):
        t = self.t
        self.open_index()
        self.add_topic("Dentist")
        with open(self.index, "rb") as f:
            self.assertEqual(f.read(), b"dentist\r\n 5 45\r\n")
        self.add_topic("CALL")
        with open(self.index, "rb") as f:
            self.assertEqual(f.read(), b"call\r\n 5 45\r\ndentist\r\n 5 45\r\n")

        t.keys("F10")
        t.wait_for("Current Index topics for 2027 appointments")
        self.assertIn("call", t.screen())
        self.assertIn("dentist", t.screen())
        t.send("x")
        t.wait_gone("Current Index topics")

        t.keys("p")
        t.wait_for("<C>ontinue  <A>bort print")
        t.send("c")
        t.wait_for("AND PRESS <C>")
        t.send("c")
        t.wait_for("PRESS ANY KEY TO EXIT")
        self.assertIn("TABLE OF CONTENTS FOR 2027  appointments  INDEX", t.screen())

        def header(topic, page):
            return EOL * 5 + "2027" + " " * 14 + "appointments:  " + topic + " " * 22 + \
                str(page) + EOL + EOL
        expected = "\f" + EOL
        expected += header("call", 1)
        expected += " " * 12 + "jan  5: " + "call the bank".ljust(50) + EOL
        expected += " " * 12 + "feb 14: " + "Call Anna".ljust(50) + EOL
        expected += EOL * 2 + header("dentist", 2)
        expected += " " * 12 + "jan  5: " + "Dentist at nine".ljust(50) + EOL
        expected += " " * 12 + "feb 14: " + "dentist again".ljust(50) + EOL
        expected += "\f" + EOL + EOL * 5
        expected += " " * 15 + "TABLE OF CONTENTS FOR 2027  appointments  INDEX" + EOL
        expected += " " * 8 + "call" + " " * 16 + "1" + EOL
        expected += " " * 8 + "dentist" + " " * 13 + "2" + EOL
        with open(self.printer, "rb") as f:
            self.assertEqual(f.read().decode("cp437"), expected)

        t.send("x")
        t.wait_for("Press Escape to main menu")
        t.keys("Escape")
        t.wait_for("Index to speed searches")  # the menu bar again, where it was left


if __name__ == "__main__":
    unittest.main()
