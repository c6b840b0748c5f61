"""Moving around a leap year in a real terminal: dates, moves, books, the list, the error box
and the command summary, each checked on the painted page."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kaldata import start_kal, typed_command, year_workspace  # noqa: E402


class Navigation(unittest.TestCase):
    def setUp(self):
        self.dir, _ = year_workspace(self, 2028, prefix="kal-nav.")

    def test_dates_moves_books_and_errors(self):
        t = start_kal(self, self.dir, "2028-02-29", "February 29 (appoint)")
        self.assertTrue(t.row(1).startswith("Tuesday    February 29 (appoint)"))
        self.assertEqual(t.row(2).strip().split()[0], "2028")
        self.assertIn("2028 Kalmote", t.row(7))
        self.assertIn("appointments", t.row(8))
        self.assertIn("List Empty", t.row(7))

        typed_command(t, "December 31")
        t.wait_for("December 31 (appoint)")

        typed_command(t, "+1")
        t.wait_for("(OUT OF RANGE)")
        self.assertEqual(t.row(22).strip(), "ERROR")
        self.assertEqual(t.row(24).strip(), "Press any key to continue")
        t.send("x")
        t.wait_gone("(OUT OF RANGE)")
        t.wait_for("December 31 (appoint)")

        typed_command(t, "jou")
        t.wait_for("December 31 (journal)")
        self.assertIn("journal", t.row(8))

        typed_command(t, "-306")
        t.wait_for("February 29 (journal)")

        typed_command(t, "list")
        t.wait_for("General List")
        self.assertTrue(t.row(1).startswith(" 2028 General List"))
        self.assertEqual(t.row(9)[70:75], "Jan 1")

        typed_command(t, "help")
        t.wait_for("Kalmote   Help")
        t.keys("Down")  # any key closes it, and does nothing else
        t.wait_for("General List")
        self.assertNotIn("Kalmote   Help", t.screen())

        typed_command(t, "quit")
        self.assertEqual(t.wait_exit(), 0)

    def test_days_named_from_today(self):
        # Today is Tuesday, February 29: each word counts from today, not from the page shown.
        t = start_kal(self, self.dir, "2028-02-29", "February 29 (appoint)")
        for word, page in (("tomorrow", "Wednesday  March 1 (appoint)"),
                           ("yesterday", "Monday     February 28 (appoint)"),
                           ("Fri", "Friday     March 3 (appoint)"),
                           ("tue", "Tuesday    March 7 (appoint)")):
            with self.subTest(word=word):
                typed_command(t, word)
                t.wait_for(page)
        typed_command(t, "quit")
        self.assertEqual(t.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()
