"""The terminal backend in a real terminal: keys, glyphs, colours, resizing and every way out."""

import os
import signal
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kaltmux import KalTmux  # noqa: E402

BUILD = os.environ.get("KAL_BUILD_DIR", os.path.join(os.path.dirname(__file__), "../../build"))
PROBE = os.path.join(BUILD, "tests", "kal_keyprobe")
NO_LOCALE = ("LANG", "LC_ALL", "LC_CTYPE")


class Keys(unittest.TestCase):
    # tmux key, or ("text", literal), and the DOS codes the probe must show.
    CASES = [
        ("Up", "0 72 Up"), ("Down", "0 80 Down"), ("Left", "0 75 Left"),
        ("Right", "0 77 Right"), ("Home", "0 71 Home"), ("End", "0 79 End"),
        ("PPage", "0 73 PgUp"), ("NPage", "0 81 PgDn"), ("IC", "0 82 Ins"), ("DC", "0 83 Del"),
        ("F1", "0 59 F1"), ("F5", "0 63 F5"), ("F10", "0 68 F10"),
        ("C-Left", "0 115 Ctrl-Left"), ("C-Right", "0 116 Ctrl-Right"),
        ("C-PPage", "0 132 Ctrl-PgUp"), ("C-NPage", "0 118 Ctrl-PgDn"),
        ("BTab", "0 15 Shift-Tab"), ("Tab", "9"), ("Enter", "13"), ("BSpace", "8"),
        ("Escape", "27"),
        # No signals and no flow control from keys: these are ordinary keys.
        ("C-c", "3"), ("C-z", "26"), ("C-\\", "28"), ("C-s", "19"), ("C-q", "17"),
        (("text", "a"), "97"), (("text", "é"), "130"), (("text", "ß"), "225"),
        (("text", "€"), None),  # no glyph in the code page: the bell, nothing typed
        (("text", "—"), "45"),  # typographic dash: a plain one
        (("text", "z"), "122"),
    ]

    def run_keys(self, **session):
        with KalTmux([PROBE], **session) as t:
            t.wait_for("Key probe:")
            n = 0
            for key, shown in self.CASES:
                if isinstance(key, tuple):
                    t.send(key[1])
                else:
                    t.keys(key)
                if shown is None:
                    continue
                n += 1
                t.wait_for("Key %d: %s" % (n, shown))
            self.assertIsNone(t.exited())
            self.assertTrue(t.bell_rung(), "the euro sign went without a bell")

    def test_keys_arrive_as_dos_codes(self):
        self.run_keys()

    def test_keys_without_a_locale(self):
        self.run_keys(unset=NO_LOCALE)

    def test_keys_of_a_screen_terminal(self):
        self.run_keys(term="screen")


class Display(unittest.TestCase):
    GLYPHS = "Glyphs: ╔═╗ ░▒▓█ ↑↓→← äüß ☺♪"

    def test_code_page_glyphs_with_and_without_a_locale(self):
        for unset in ((), NO_LOCALE):
            with self.subTest(unset=unset), KalTmux([PROBE], unset=unset) as t:
                t.wait_for("Key probe:")
                self.assertEqual(t.row(6), self.GLYPHS)

    def test_colours_vga_eight_and_none(self):
        # Yellow (14) on blue, then blinking light red (12 + 128) on black.
        eight = ["\x1b[1m\x1b[33m\x1b[44mYellow on blue\x1b[5m\x1b[31m\x1b[40m"]
        vga = ["\x1b[38;5;227m\x1b[48;5;19mYellow on blue", "\x1b[5m\x1b[38;5;203m\x1b[48;5;16m"]
        cases = [
            # 256 colours: the VGA colours, the nearest of the palette.
            ({}, "tmux-256color", vga),
            # 8 colours: the ANSI colours, bright in bold, as they have always been drawn.
            ({}, "screen", eight),
            ({}, "xterm", eight),
            # COLORTERM says more than the description: the same terminal's 256-colour one.
            ({"COLORTERM": "truecolor"}, "screen", vga),
            # The monochrome adapter: a light background is inverse, bright is bold.
            ({"NO_COLOR": "1"}, "tmux-256color", ["\x1b[1;7mYellow on blue", "\x1b[0;1;5m"]),
        ]
        for env, term, wanted in cases:
            with self.subTest(env=env, term=term), KalTmux([PROBE], env=env, term=term) as t:
                t.wait_for("Key probe:")
                row = t.screen_ansi().split("\n")[6]
                for piece in wanted:
                    self.assertIn(piece, row)
                if "NO_COLOR" in env:
                    self.assertNotRegex(row, r"\x1b\[(3|4|9)[0-7]m")

    def test_cursor_placed_shown_and_hidden(self):
        with KalTmux([PROBE]) as t:
            t.wait_for("Key probe:")
            t.send("C")
            t.wait_for("Key 1: 67")
            self.assertEqual(t.cursor(), (10, 4, False))  # just after the text written
            t.send("C")
            t.wait_for("Key 2: 67")
            self.assertEqual(t.cursor(), (10, 4, True))

    def test_small_terminal_notice_then_repaint(self):
        with KalTmux([PROBE]) as t:
            t.wait_for("Key probe:")
            t.resize(60, 20)
            t.wait_for("at least 80 x 25 (it is 60 x 20)")
            self.assertNotIn("Key probe:", t.screen())
            self.assertIn("Keys do nothing until then.", t.screen())
            t.keys("F1")  # not acted on blind: only the bell tells of it
            t.wait_bell()
            t.resize(100, 30)
            t.wait_for("Key probe:")  # tmux resizes the pane a moment after the window
            t.send("z")
            t.wait_for("Key 1: 122")
            lines = t.screen().split("\n")
            self.assertTrue(lines[0].startswith("Key probe:"))
            self.assertEqual(lines[24], " " * 79 + "#")  # placed at the top left
            self.assertEqual(lines[25], "")
            self.assertNotIn("at least", t.screen())


    def test_ctrl_l_repaints_the_terminal(self):
        # Another program writes on the screen and shows or hides the cursor or leaves a
        # colour on; Ctrl-L brings back the cells, the cursor and the attributes the program has.
        cases = [
            ("cursor hidden by another", {}, None, "\x1b[?25l", True),
            ("cursor shown by another", {}, "C", "\x1b[?25h", False),
            ("a colour left on, no colours here", {"NO_COLOR": "1"}, None, "\x1b[44m", True),
        ]
        for name, env, key, noise, shown in cases:
            with self.subTest(name), KalTmux([PROBE], env=env) as t:
                t.wait_for("Key probe:")
                if key:
                    t.send(key)
                    t.wait_for("Key 1: 67")
                with open(t.pane_tty(), "w") as tty:
                    tty.write("\x1b[10;10HNOISE FROM ELSEWHERE" + noise)
                # The probe's clock may tick while the noise is on the screen; its
                # update is drawn where the program believes the cursor is, which
                # can land on the tail of the noise. Only the head is certain.
                t.wait_for("NOISE FROM")
                t.keys("C-l")
                t.wait_gone("NOISE FROM")
                self.assertTrue(t.row(1).startswith("Key probe:"))
                self.assertEqual(t.cursor()[2], shown)
                if env:
                    self.assertNotRegex(t.screen_ansi(), r"\x1b\[4[0-7]m")
                t.send("z")
                # Ctrl-L itself never reached the program
                t.wait_for("Key %d: 122" % (2 if key else 1))


class Endings(unittest.TestCase):
    """The shell's terminal is back after every end: modes, cursor, main screen."""

    WRAPPER = ('stty -g >"$0.before"; "$@"; echo "exit=$?"; stty -g >"$0.after"; '
               'cmp -s "$0.before" "$0.after" && echo "modes restored"; sleep 30')

    def run_ending(self, args, end, expected_exit):
        with tempfile.TemporaryDirectory() as tmp, \
                KalTmux(["sh", "-c", self.WRAPPER, os.path.join(tmp, "stty"), PROBE] + args) as t:
            pid = int(t.wait_for(r"pid (\d+)", regex=True).group(1))
            self.assertTrue(t.alternate_screen())
            end(t, pid)
            t.wait_for("exit=%d" % expected_exit)
            t.wait_for("modes restored")
            self.assertFalse(t.alternate_screen())
            self.assertTrue(t.cursor()[2], "cursor hidden after the end")

    def test_every_way_out_restores_the_terminal(self):
        def key_q(t, pid):
            t.send("Q")

        def sig(s):
            return lambda t, pid: os.kill(pid, s)

        cases = [
            ("normal end", [], key_q, 7),
            ("SIGTERM", [], sig(signal.SIGTERM), 0),
            ("SIGHUP", [], sig(signal.SIGHUP), 0),
            ("SIGTERM with a handler", ["--terminate-code", "5"], sig(signal.SIGTERM), 5),
            ("SIGSEGV", [], sig(signal.SIGSEGV), 128 + signal.SIGSEGV),
            ("SIGABRT", [], sig(signal.SIGABRT), 128 + signal.SIGABRT),
        ]
        for name, args, end, code in cases:
            with self.subTest(name):
                self.run_ending(args, end, code)

    def test_exit_code_reaches_the_harness(self):
        with KalTmux([PROBE]) as t:
            t.wait_for("Key probe:")
            t.send("Q")
            self.assertEqual(t.wait_exit(), 7)


if __name__ == "__main__":
    unittest.main(verbosity=2)
