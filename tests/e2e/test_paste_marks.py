"""kal asks its terminal to mark pastes (bracketed paste on: ESC [?2004h) and must ask it to stop
(ESC [?2004l) at every way out, or the shell after it gets pasted text wrapped in marks. Read
from the bytes kal writes to a terminal of its own."""

import os
import re
import signal
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kaldata import BUILD, KAL, year_workspace  # noqa: E402
from kalpty import KalPty  # noqa: E402

HOLDER = os.path.join(BUILD, "tests", "kal_yearholder")
TODAY = "2027-03-15"
ON, OFF = b"\x1b[?2004h", b"\x1b[?2004l"


def to_the_page(p):
    p.wait_for(b"Press any key for Kalmote")
    p.send(b"x")
    p.wait_for(b"March 15 (appoint)")


def quit_typed(p):
    to_the_page(p)
    p.send(b"\x1b")  # the menu bar becomes the typed prompt
    p.wait_for(b"command:")
    p.send(b"quit\r")


def signalled(sig):
    def end(p):
        to_the_page(p)
        p.signal(sig)
    return end


def answer_startup_dialog(p, first_key):
    """The start-up dialogue: first_key at "<C>reate ... <E>xit", the directory kept, colour."""
    p.wait_for(b"Press any key for Kalmote")
    p.send(b"x")
    p.wait_for(b"<E>xit Kalmote")
    p.send(first_key)
    p.wait_for(b"during startup:")
    p.send(b"\r")
    p.wait_for(b"(press c or m)")
    p.send(b"c")


def config_cannot_be_written(p):
    answer_startup_dialog(p, b"c")
    p.wait_for(b"PRESS ANY KEY TO EXIT")
    p.send(b"x")


def year_incomplete(p):
    p.wait_for(b"Press any key for Kalmote")
    p.send(b"x")
    p.wait_for(b"YEAR INCOMPLETE")
    p.send(b"q")


class PasteMarksOffAtEveryEnd(unittest.TestCase):
    def setUp(self):
        self.work, _ = year_workspace(self, 2027, prefix="kal-marks.")

    def hold_year(self):
        """Holds the year's lock as another kal would, until the test ends."""
        holder = subprocess.Popen([HOLDER, self.work + "/"], stdin=subprocess.PIPE,
                                  stdout=subprocess.PIPE, text=True)
        self.addCleanup(holder.stdout.close)
        self.addCleanup(holder.wait, 30)
        self.addCleanup(holder.stdin.close)
        self.assertTrue(holder.stdout.readline().startswith("held"))

    def run_kal(self, args, end):
        with KalPty([KAL] + args, cwd=self.work, env={"KAL_TODAY": TODAY}) as p:
            end(p)
            return p.wait_exit(), p.output

    def assert_marks_off_at_the_end(self, output):
        marks = re.findall(rb"\x1b\[\?2004[hl]", output)
        self.assertTrue(marks, "bracketed paste never turned on")
        # On before off, once each time the terminal is taken, and off last.
        self.assertEqual(marks, [ON, OFF] * (len(marks) // 2), marks)

    def test_every_way_out_turns_the_marks_off(self):
        cases = [
            ("quit", [], quit_typed, 0, None),
            ("SIGTERM", [], signalled(signal.SIGTERM), 0, None),
            ("SIGHUP", [], signalled(signal.SIGHUP), 0, None),
            ("SIGABRT", [], signalled(signal.SIGABRT), 128 + signal.SIGABRT, None),
            ("start-up file cannot be written", ["--config", "/dev/null/calnew2.cfg"],
             config_cannot_be_written, 0, b"PRESS ANY KEY TO EXIT"),
            ("year incomplete", [], year_incomplete, 0, b"YEAR INCOMPLETE"),
        ]
        for name, args, end, code, said in cases:
            with self.subTest(name):
                if name == "year incomplete":
                    open(os.path.join(self.work, "calendz.dat"), "wb").close()
                status, output = self.run_kal(args, end)
                self.assertEqual(status, code, output[-500:])
                self.assert_marks_off_at_the_end(output)
                if said is not None:
                    self.assertIn(said, output)

    def test_a_year_open_in_another_kal(self):
        self.hold_year()
        # Found before the terminal is taken: the refusal is one line, no mark ever sent.
        status, output = self.run_kal([], lambda p: None)
        self.assertEqual(status, 1, output)
        self.assertIn(b"is open in another kal", output)
        self.assertNotIn(ON, output)
        # After the start-up dialogue, with the terminal taken: refused, and the marks off.
        status, output = self.run_kal(["startup"], lambda p: answer_startup_dialog(p, b"\r"))
        self.assertEqual(status, 1, output[-500:])
        self.assert_marks_off_at_the_end(output)
        self.assertIn(b"is open in another kal", output[output.rfind(OFF):])


if __name__ == "__main__":
    unittest.main()
