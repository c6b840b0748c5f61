"""kal from start to end in a real terminal: the first run's dialog, today's page of a year made
by VSK, a data disk that is not the one kal opened, and every way out."""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kaldata import KAL, kal_pid, make_year, typed_command, write_config  # noqa: E402
from kaltmux import KalTmux  # noqa: E402

TODAY = {"KAL_TODAY": "2027-03-15"}  # a Monday


# Runs kal and then reports its exit status and whether the terminal modes came back.
WRAPPER = ('stty -g >"$0.before"; "$@"; echo "exit=$?"; stty -g >"$0.after"; '
           'cmp -s "$0.before" "$0.after" && echo "modes restored"; sleep 30')


class KalShell(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="kal-shell-e2e.")
        self.year_dir = os.path.join(self.work, "y2027")
        make_year(self.year_dir, 2027)

    def tearDown(self):
        shutil.rmtree(self.work, ignore_errors=True)

    def start(self, *args, cwd=None):
        argv = ["sh", "-c", WRAPPER, os.path.join(self.work, "stty"), KAL, *args]
        t = KalTmux(argv, cwd=cwd or self.work, env=TODAY)
        self.addCleanup(t.close)
        t.wait_for("Press any key for Kalmote")
        return t

    def open_today(self, t):
        t.keys("Enter")
        t.wait_for("March 15")

    def assert_ended(self, t, code=0):
        t.wait_for("exit=%d" % code)
        t.wait_for("modes restored")
        self.assertFalse(t.alternate_screen())
        self.assertTrue(t.cursor()[2], "cursor shown again")

    def quit(self, t):
        typed_command(t, "quit")
        self.assert_ended(t)

    def test_first_run_asks_and_writes_the_configuration(self):
        t = self.start()
        t.keys("Enter")
        t.wait_for("calnew2.cfg startup file not found in current directory")
        self.assertIn("data-file startup default is ./", t.screen())
        t.send("c")
        t.wait_for("for data-files during startup:")
        t.send(self.year_dir)
        t.keys("Enter")
        t.wait_for("<C>olor or <M>onochrome")
        t.send("c")
        t.wait_for("March 15")
        with open(os.path.join(self.work, "calnew2.cfg"), "rb") as f:
            lines = f.read().split(b"\r\n")
        self.assertEqual(lines, [self.year_dir.encode() + b"/", b"c", b"0", b"5", b"6", b"1",
                                 b"14", b"15", b""])
        self.quit(t)

    def test_starts_on_todays_page_and_ends_cleanly(self):
        write_config(self.work, self.year_dir)
        t = self.start()
        self.open_today(t)
        screen = t.screen()
        self.assertIn("Monday", screen)
        self.assertIn("2027", screen)
        for name in ("calindex.dat", "jorindex.dat", "newindex.dat"):
            self.assertTrue(os.path.exists(os.path.join(self.year_dir, name)))
        self.quit(t)
        self.assertNotIn("INDEX MAY NOT BE UPDATED", t.screen())

    def test_no_data_set_at_start_up_asks_for_another_path(self):
        foreign = os.path.join(self.work, "foreign")
        os.makedirs(foreign)
        with open(os.path.join(foreign, "calendy.dat"), "wb") as f:
            f.write(b"not a year" * 10)
        write_config(self.work, foreign)
        t = self.start()
        t.keys("Enter")
        t.wait_for("DATAFILE NOT FOUND IN %s/" % foreign)
        t.send("c")
        t.wait_for("ENTER NEW FULL PATH:")
        t.send(self.year_dir)
        t.keys("Enter")
        t.wait_for("March 15")
        self.quit(t)

    def test_quit_in_the_directory_dialog_is_an_orderly_end(self):
        write_config(self.work, os.path.join(self.work, "nowhere"))
        t = self.start()
        t.keys("Enter")
        t.wait_for("DATAFILE NOT FOUND IN")
        t.send("q")
        self.assert_ended(t)
        self.assertNotIn("INDEX MAY NOT BE UPDATED", t.screen())

    def test_another_years_disk_is_noticed_before_the_next_page(self):
        write_config(self.work, self.year_dir)
        other = os.path.join(self.work, "y2026")
        make_year(other, 2026)
        t = self.start()
        self.open_today(t)
        shutil.copy(os.path.join(other, "calendy.dat"), os.path.join(self.year_dir, "calendy.dat"))
        typed_command(t, "jan 5")
        t.wait_for("INCORRECT OR NO DISK IN DRIVE")
        self.assertIn("MUST CONTAIN DISK FOR 2027", t.screen())
        t.send("A")
        self.assert_ended(t)
        self.assertIn("THE INDEX MAY NOT BE UPDATED FOR THIS SESSION", t.screen())

    def test_a_stop_signal_keeps_the_edit_in_progress_and_its_index(self):
        for sig in (signal.SIGTERM, signal.SIGQUIT):
            with self.subTest(signal=sig.name):
                make_year(self.year_dir, 2027, replace=True)
                write_config(self.work, self.year_dir)
                index = os.path.join(self.year_dir, "calindex.dat")
                with open(index, "wb") as f:
                    f.write(b"dentist\r\n\r\n")
                t = self.start()
                self.open_today(t)
                typed_command(t, "add")
                t.wait_for("new entry:")
                t.send("dentist at ten")
                t.keys("Enter")
                t.wait_for("highlight?")
                t.send("n")
                t.wait_gone("highlight?")  # add mode now asks for the next entry
                os.kill(kal_pid(t), sig)
                self.assert_ended(t)
                self.assertNotIn("INDEX MAY NOT BE UPDATED", t.screen())
                with open(index, "rb") as f:
                    self.assertEqual(f.read(), b"dentist\r\n 74\r\n")
                with open(os.path.join(self.year_dir, "calendy.dat"), "rb") as f:
                    f.seek(73 * 580 + 80)
                    self.assertEqual(f.read(14), b"dentist at ten")
                t.close()

    def test_help_and_version(self):
        for flag in ("--help", "--version"):
            r = subprocess.run([KAL, flag], capture_output=True, text=True, timeout=10)
            self.assertEqual(r.returncode, 0)
            self.assertTrue(r.stdout.strip())
            self.assertLessEqual(len(r.stdout.strip().split("\n")), 20)  # one screen


if __name__ == "__main__":
    unittest.main()
