"""The prompt input on a real terminal: editing keys, the insert mark, help and resizing."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kaltmux import KalTmux  # noqa: E402

BUILD = os.environ.get("KAL_BUILD_DIR", os.path.join(os.path.dirname(__file__), "../../build"))
PROBE = os.path.join(BUILD, "tests", "kal_promptprobe")


class PromptLine(unittest.TestCase):
    def setUp(self):
        self.t = KalTmux([PROBE])
        self.addCleanup(self.t.close)
        self.t.wait_for("answer:")
        self.round = 0

    def answer(self, *steps):
        """Types text (str) and presses keys (tuples of key names), then Enter; returns the
        answer the probe shows."""
        for step in steps:
            if isinstance(step, tuple):
                self.t.keys(*step)
            else:
                self.t.send(step)
        self.t.keys("Enter")
        return self.result()

    def result(self):
        self.round += 1
        found = self.t.wait_for(r"result %d: \[(.*)\]" % self.round, regex=True)
        return found.group(1)

    def test_editing_keys(self):
        cases = [
            (("hello", ("Left", "Left"), "X"), "helXo"),
            (("caf\u00e9 \u00fcber",), "caf\u00e9 \u00fcber"),
            (("one two three", ("C-Left",), "X", ("C-Right",), "!"), "one two Xhree!"),
            (("one two", ("C-Left", "C-Left", "Right", "DC")), "oe two"),
            # Backspace before the end blanks the character left of the cursor.
            (("abcd", ("Left",) * 3, ("BSpace",)), " bcd"),
        ]
        for steps, expected in cases:
            with self.subTest(steps=steps):
                self.assertEqual(self.answer(*steps), expected)

    def test_escape_clears_the_field(self):
        self.t.send("abcd")
        self.t.wait_for("answer: abcd")
        self.t.keys("Escape")
        self.t.wait_gone("abcd")
        self.assertEqual(self.answer("new"), "new")
        # Escape on the empty field ends the input with an empty answer.
        self.t.keys("Escape")
        self.assertEqual(self.result(), "")

    def test_insert_key_and_its_mark(self):
        self.t.wait_for("i off")
        self.assertEqual(self.answer("abc", ("Left", "Left", "IC"), "Z"), "aZbc")
        self.assertEqual(self.t.row(2)[73:78], "i on")
        # Insert stays on for the next field.
        self.assertEqual(self.answer("xy", ("Left",), "-"), "x-y")
        self.assertEqual(self.answer(("IC",), "ab", ("Left",), "c"), "ac")
        self.t.wait_for("i off")

    def test_help_comes_and_goes(self):
        self.t.send("keep")
        self.t.wait_for("answer: keep")
        before = self.t.screen()
        self.t.keys("F1")
        self.t.wait_for("Kalmote Help")
        self.t.send("x")
        self.t.wait_gone("Kalmote Help")
        self.assertEqual(self.t.screen(), before)
        self.assertEqual(self.answer("!"), "keep!")

    def test_page_key_is_a_command(self):
        self.t.send("ab")
        self.t.keys("NPage")
        self.assertEqual(self.result(), "+1")

    def test_resize_repaints(self):
        self.t.send("wide")
        self.t.wait_for("answer: wide")  # typed on the full-size screen
        self.t.resize(60, 20)
        self.t.wait_gone("answer: wide")
        self.t.resize(80, 25)
        self.t.wait_for("answer: wide")
        self.assertEqual(self.answer("r"), "wider")

    def test_quit_ends_the_program(self):
        self.t.send("quit")
        self.t.keys("Enter")
        self.assertEqual(self.t.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
