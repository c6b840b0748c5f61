"""The clipboard, the text file viewer and the directory listing in a real terminal: a page
carried to another day and another book, lines of a UTF-8 text file imported onto a day, and a
directory of 30 files listed, each checked on disk byte for byte."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kaldata import open_menu, start_kal, year_workspace  # noqa: E402

RECORD = 580
MARCH_15 = 31 + 28 + 15  # record of March 15, 2026 in the first-half files


def slot(text):
    return text.ljust(50, b" ")


def blocks(entries):
    first = b"".join(slot(e) for e in entries[:5]) or slot(b"-1")
    second = b"".join(slot(e) for e in entries[5:]) or slot(b"-1")
    return first.ljust(250, b" ") + second.ljust(250, b" ")


class Clipboard(unittest.TestCase):
    def setUp(self):
        self.dir, _ = year_workspace(self, 2026, prefix="kal-clip.")

    def path(self, name):
        return os.path.join(self.dir, name)

    def record(self, day, name="calendy.dat"):
        with open(self.path(name), "rb") as f:
            f.seek((day - 1) * RECORD)
            return f.read(RECORD)

    def put_entries(self, day, entries, name="calendy.dat"):
        header = self.record(day, name)[:80]
        with open(self.path(name), "r+b") as f:
            f.seek((day - 1) * RECORD)
            f.write(header + blocks(entries))

    def start(self):
        return start_kal(self, self.dir, "2026-03-15", "March 15 (appoint)")

    def open_clipboard(self, t):
        """From the menu bar, which opens on the menu used last: MODE, then Clip."""
        open_menu(t, "MODE")
        t.send("c")
        t.wait_for("Press Escape to main menu")

    def test_a_page_goes_to_another_day_and_another_book(self):
        self.put_entries(MARCH_15, [b"dentist at 10", b"*phone mary"])
        self.put_entries(MARCH_15 + 1, [b"old"], "journaly.dat")
        t = self.start()
        t.wait_for("phone mary")
        self.open_clipboard(t)
        t.send("g")
        t.wait_gone("Press Escape to main menu")

        t.keys("PgDn")
        t.wait_for("March 16 (appoint)")
        self.open_clipboard(t)
        t.send("a")  # an empty page: no question
        t.wait_for("phone mary")
        self.assertEqual(self.record(MARCH_15 + 1)[80:], blocks([b"dentist at 10", b"*phone mary"]))

        t.keys("C-PPage")  # to the journal, same day
        t.wait_for("March 16 (journal)")
        t.wait_for("old")
        self.open_clipboard(t)
        t.send("a")
        t.wait_for("Are you sure ? <Y> <N>")
        t.send("y")
        t.wait_for("phone mary")
        self.assertEqual(self.record(MARCH_15 + 1, "journaly.dat")[80:],
                         blocks([b"dentist at 10", b"*phone mary"]))

    def test_lines_of_a_text_file_are_imported(self):
        text = os.path.join(self.dir, "notes.txt")
        with open(text, "wb") as f:
            f.write("first line\r\n\r\ncafé au lait\r\n\tindented\r\nnot clipped\r\n".encode())
        t = self.start()
        self.open_clipboard(t)
        t.send("f")
        t.wait_for("TEXT FILE PATHNAME TO DISPLAY:")
        t.send(text)
        t.keys("Enter")
        t.wait_for("café au lait")
        t.keys("Enter")
        t.wait_for("Free lines: 9")
        t.keys("Down", "Down", "Enter")
        t.wait_for("Free lines: 8")
        t.keys("Down", "Enter")
        t.wait_for("Free lines: 7")
        t.keys("Escape")
        t.wait_gone("TEXT IMPORT")

        self.open_clipboard(t)
        t.send("i")
        t.wait_for("café au lait")
        self.assertEqual(self.record(MARCH_15)[80:],
                         blocks([b"first line", b"caf\x82 au lait", b"        indented"]))

    def test_a_directory_of_thirty_files(self):
        listed = tempfile.mkdtemp(prefix="kal-dir.")
        self.addCleanup(lambda: [os.remove(os.path.join(listed, n)) for n in os.listdir(listed)]
                        and os.rmdir(listed))
        for i in range(1, 31):
            open(os.path.join(listed, "file%02d.txt" % i), "w").close()
        t = self.start()
        t.wait_for("FILES")
        t.send("f")  # FILES, File dir
        t.wait_for("DIRECTORY TO SEARCH:")
        t.send(listed)
        t.keys("Enter")
        t.wait_for("more...press space to continue")
        screen = t.screen()
        self.assertIn("file13.txt", screen)
        self.assertNotIn("file14.txt", screen)
        t.send(" ")
        t.wait_for("file26.txt")
        # A key typed while names still go by is taken as a wish to stop (only Esc stops): the
        # space waits for the prompt of the second pause.
        t.wait_for("more...press space to continue")
        t.send(" ")
        t.wait_for("finished:press any key to exit")
        self.assertIn("file30.txt", t.screen())
        t.send("x")
        t.wait_for("March 15 (appoint)")
        t.wait_gone("finished:press")


if __name__ == "__main__":
    unittest.main()
