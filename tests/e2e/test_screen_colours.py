"""The screens' colours as a user sees them in a real terminal: the journal and the screens
opened from it readable with the starting colours on 256 and 24-bit colours, brown drawn as
brown, monochrome with no colour at all, every hot key marked without colour, and terminals of
8 colours drawn as they always were."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sgr  # noqa: E402
from kaldata import KAL, MENU_BAR, MENU_BAR_ROW, write_config, year_workspace  # noqa: E402
from kaltmux import KalTmux  # noqa: E402

MENU_COLUMNS = {"FILES": 7, "EDIT": 27, "MODE": 47, "OPTIONS": 67}
JOURNAL_DAY = 74  # March 15


def put_journal(year_dir, day_of_year, entries):
    """Writes entries into the journal page of a first-half day."""
    block = b"".join(e.encode().ljust(50) for e in entries).ljust(250)
    with open(os.path.join(year_dir, "journaly.dat"), "r+b") as f:
        f.seek((day_of_year - 1) * 580 + 80)
        f.write(block)


def unreadable(ansi):
    """Every letter of the screen that reads at less than 4.5:1: (row, column, letter, ratio)."""
    found = []
    for r, row in enumerate(sgr.screen_cells(ansi), 1):
        for c, (ch, style) in enumerate(row, 1):
            if ch.strip() and not style.hidden and sgr.contrast(style) < 4.5:
                found.append((r, c, ch, round(sgr.contrast(style), 2)))
    return found


def coloured(ansi):
    """Every cell drawn with a colour that is not black, grey or white: (row, column, letter)."""
    found = []
    for r, row in enumerate(sgr.screen_cells(ansi), 1):
        for c, (ch, style) in enumerate(row, 1):
            drawn = [sgr._rgb(colour, None) for colour in style.colours()]
            if any(not sgr.grey(rgb) for rgb in drawn):
                found.append((r, c, ch))
    return found


class ScreenColours(unittest.TestCase):
    def start(self, term="tmux-256color", colour="c", env=None):
        """kal on its own fresh year, past the banner, on today's page."""
        work, _ = year_workspace(self, 2027, prefix="kal-colours.")
        put_journal(work, JOURNAL_DAY, ["met the new neighbours", "*paid the plumber"])
        write_config(work, "./", colour)
        t = KalTmux([KAL], cwd=work, env=dict({"KAL_TODAY": "2027-03-15"}, **(env or {})),
                    term=term)
        self.addCleanup(t.close)
        t.wait_for("Press any key for Kalmote")
        t.keys("x")
        t.wait_for("March 15")
        return t

    def to_journal(self, t):
        t.wait_for(MENU_BAR)
        t.keys("C-PPage")
        t.wait_for("(journal)")
        t.wait_for("paid the plumber")
        t.wait_for(MENU_BAR)

    def test_the_journal_and_its_status_screen_read_on_256_and_24_bit_colours(self):
        for term, brown in (("tmux-256color", ("256", 130)), ("tmux-direct", ("rgb", (170, 85, 0)))):
            with self.subTest(term=term):
                t = self.start(term)
                self.to_journal(t)
                page = t.screen_ansi()
                self.assertEqual(unreadable(page), [])
                header = sgr.screen_cells(page)[0]
                self.assertEqual(header[0][1].bg, brown)  # the journal's brown, not dark yellow
                self.assertEqual(header[0][1].bg_dos(), sgr.BROWN)
                t.keys("F10")
                t.wait_for("any key to exit")
                status = t.screen_ansi()
                self.assertEqual(unreadable(status), [])
                self.assertEqual(sgr.screen_cells(status)[4][5][1].bg, brown)  # inside the frame

    def test_monochrome_draws_black_grey_and_white_only(self):
        for term in ("tmux-256color", "tmux-direct", "screen"):
            with self.subTest(term=term):
                t = self.start(term, colour="m")
                t.wait_for(MENU_BAR)
                t.keys("Right")  # an open pull-down: EDIT
                t.wait_for("Add lines of data to current page")
                screens = {"day page and pull-down": t.screen_ansi()}
                t.keys("F1")
                t.wait_for("Kalmote Help")
                screens["help"] = t.screen_ansi()
                t.keys("Escape")
                t.wait_gone("Kalmote Help")
                self.to_journal(t)
                t.keys("Escape")
                t.wait_for("command:")
                t.send("search")
                t.keys("Enter")
                t.wait_for("Search for:")
                t.send("plumber")
                t.keys("Enter")
                t.wait_for("Start month: jan")
                t.keys("Enter")
                t.wait_for("Search Now Over")
                t.wait_for("paid the plumber")
                screens["search hit list"] = t.screen_ansi()
                for name, ansi in screens.items():
                    self.assertEqual(coloured(ansi), [], name)

    def pull_down(self, t, title):
        """The open pull-down's rows of cells: (row number, cells from column c - 1 to c + 10)."""
        c = MENU_COLUMNS[title]
        rows = sgr.screen_cells(t.screen_ansi())
        return [(r, rows[r - 1][c - 2:c + 10]) for r in range(MENU_BAR_ROW + 1, MENU_BAR_ROW + 8)]

    def test_without_colour_every_hot_key_is_underlined_and_the_current_item_inverse(self):
        t = self.start(env={"NO_COLOR": "1"})
        t.wait_for(MENU_BAR)
        for title in ("FILES", "EDIT", "MODE", "OPTIONS"):
            with self.subTest(title=title):
                if title != "FILES":
                    t.keys("Right")
                t.wait_for(MENU_BAR)
                t.keys("Down")  # the second item becomes the current one
                current_rows = []
                for row, cells in self.pull_down(t, title):
                    text = "".join(ch for ch, _ in cells)
                    self.assertTrue(text[2].isalpha(), (row, text))
                    for i, (ch, style) in enumerate(cells):
                        if ch.strip():
                            self.assertEqual(style.underline, i == 2, (row, text, i))
                    if cells[2][1].reverse:
                        current_rows.append(row)
                        self.assertTrue(all(s.reverse for _, s in cells[1:11]), (row, text))
                    else:
                        self.assertFalse(any(s.reverse for _, s in cells), (row, text))
                self.assertEqual(len(current_rows), 1)
                t.keys("Up")

    def test_eight_colour_terminals_keep_their_ansi_colours(self):
        # The journal's header on ANSI 3 (brown's old stand-in), white text in bold (as 15 has
        # always been drawn on 8 colours), and no colour of the 256 or 24-bit kinds anywhere.
        t = self.start("xterm")
        self.to_journal(t)
        page = t.screen_ansi()
        self.assertNotRegex(page, r"\x1b\[[34]8;")
        self.assertIn("\x1b[1m\x1b[37m\x1b[43mMonday     March 15 (journal)", page)
