"""A topic index made elsewhere with more than kal uses: 60 topics, one name of 60 characters.
Its load names the book, the topics not used and the long name once; writing the index back
keeps every line after the 50th as the file had it, and the long name whole."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kaldata import KAL, MENU_BAR, typed_command, year_workspace  # noqa: E402
from kaltmux import KalTmux  # noqa: E402

NOTICE = "THE appointments INDEX HOLDS MORE THAN KAL USES:"
LONG_NAME = b"topic3 " + b"=" * 53


def topic(n):
    name = LONG_NAME if n == 3 else b"topic%d" % n
    return name + b"\r\n " + str(n).encode() + b"\r\n"


class IndexBeyondFifty(unittest.TestCase):
    def test_told_once_and_kept_after_a_save(self):
        work, year_dir = year_workspace(self, 2027, prefix="kal-index-beyond-e2e.")
        index = os.path.join(year_dir, "calindex.dat")
        # After the 50th: line ends of another program, a nameless pair of lines and no final
        # line end.
        beyond = b"".join(topic(n) for n in range(51, 59)) + b"topic59\n 59\n\r\n\r\ntopic60"
        with open(index, "wb") as f:
            f.write(b"".join(topic(n) for n in range(1, 51)) + beyond)

        t = KalTmux([KAL], cwd=work, env={"KAL_TODAY": "2027-01-05"})
        self.addCleanup(t.close)
        t.wait_for("Press any key for Kalmote")
        t.keys("Enter")
        t.wait_for("Press any key to continue")
        screen = t.screen()
        self.assertEqual(screen.count(NOTICE), 1, screen)
        lines = screen.split("\n")
        at = lines.index(NOTICE)
        self.assertEqual(lines[at + 1:at + 6], [
            "./calindex.dat",  # the data path as the start-up file names it
            "  10 topics after the 50th not used (50 topics maximum)",
            "  1 name longer than 50 characters; the first 50 are used:",
            "    " + LONG_NAME[:50].decode() + "...",
            "The file keeps them all as they are.",
        ])
        t.keys("Enter")
        t.wait_for("January 5")

        typed_command(t, "add")
        t.wait_for("new entry:")
        t.send("topic7 meeting")
        t.keys("Enter")
        t.wait_for("highlight?")
        t.send("n")
        t.wait_for("new entry:")
        t.keys("Enter")
        t.wait_for(MENU_BAR)

        # The index utility's rebuild reloads the index: no second notice holds it up.
        t.wait_for("Appointments moves to this day")
        t.keys("Right", "Right")
        t.wait_for("Date moves to given date")
        t.keys("i")
        t.wait_for("Press Escape to main menu")
        t.keys("a")
        t.wait_for("COMMIT to this new index? <Y> <N>)")
        t.send("y")
        t.wait_for("Press Escape to main menu")
        self.assertNotIn(NOTICE, t.screen())
        t.keys("Escape")
        typed_command(t, "quit")
        t.wait_exit()

        used = b"".join((LONG_NAME if n == 3 else b"topic%d" % n) + b"\r\n" +
                        (b" 5" if n == 7 else b"") + b"\r\n" for n in range(1, 51))
        with open(index, "rb") as f:
            self.assertEqual(f.read(), used + beyond)


if __name__ == "__main__":
    unittest.main()
