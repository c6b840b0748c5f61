"""Years kept side by side (kal/2026/ beside kal/2027/): PgDn past December 31 into the next
year and back, a missing year offered and formatted as VSK formats it, start-up on today's
year, the command line across years, and every refusal with nothing changed."""

import fcntl
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kaldata import KAL, MENU_BAR, VSK, make_year, start_kal, typed_command, write_config  # noqa: E402
from kaltmux import KalTmux  # noqa: E402

YEAR_FILES = ["calendy.dat", "calendz.dat", "journaly.dat", "journalz.dat", "newsy.dat",
              "newsz.dat", "displcal.dat"]
INDEX_FILES = ["calindex.dat", "jorindex.dat", "newindex.dat"]


def record(path, number):
    with open(path, "rb") as f:
        f.seek((number - 1) * 580)
        return f.read(580)


def tree(root):
    """Every name under root with its bytes (links as their target), to show nothing changed.
    Left out: the mark kal keeps that the topic indexes match the pages, made on any visit."""
    seen = {}
    for folder, dirs, files in os.walk(root):
        for name in dirs + files:
            if name == ".kalindexes":
                continue
            path = os.path.join(folder, name)
            if os.path.islink(path):
                seen[path] = "link " + os.readlink(path)
            elif os.path.isfile(path):
                with open(path, "rb") as f:
                    seen[path] = f.read()
            else:
                seen[path] = "dir"
    return seen


class Years(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="kal-years.")
        self.addCleanup(shutil.rmtree, self.work, ignore_errors=True)
        self.kal = os.path.join(self.work, "kal")
        make_year(self.dir(2026), 2026)
        make_year(self.dir(2027), 2027)
        write_config(self.work, self.dir(2026))
        with open(os.path.join(self.work, "calnew2.cfg"), "rb") as f:
            self.config = f.read()

    def dir(self, year):
        return os.path.join(self.kal, str(year)) + "/"

    def start(self, today, page):
        return start_kal(self, self.work, today, page)

    def test_pgdn_goes_on_into_the_next_year_and_pgup_comes_back(self):
        before2026 = tree(self.dir(2026))
        t = self.start("2026-12-31", "December 31 (appoint)")
        t.keys("PageDown")
        t.wait_for("2027 General List")
        self.assertEqual(t.row(2).split()[0], "2027")
        typed_command(t, "add")
        t.wait_for("new entry:")
        t.send("plans for the new year")
        t.keys("Enter")
        t.wait_for("highlight?")
        t.send("n")
        t.wait_for("plans for the new year")
        t.keys("Enter")
        t.wait_for(MENU_BAR)
        self.assertIn(b"plans for the new year", record(self.dir(2027) + "calendy.dat", 1))

        t.keys("PageUp")
        t.wait_for("December 31 (appoint)")
        self.assertEqual(t.row(2).split()[0], "2026")
        typed_command(t, "+5")  # a move of days lands on the day it names
        t.wait_for("January 5 (appoint)")
        self.assertEqual(t.row(2).split()[0], "2027")
        typed_command(t, "-10")
        t.wait_for("December 26 (appoint)")
        self.assertEqual(t.row(2).split()[0], "2026")
        typed_command(t, "quit")
        self.assertEqual(t.wait_exit(), 0)
        self.assertEqual(tree(self.dir(2026)), before2026)

    def test_a_missing_year_is_offered_and_formatted_as_vsk_formats_it(self):
        with open(self.dir(2027) + "calindex.dat", "wb") as f:
            f.write(b"dentist\r\n 5 40\r\nbank\r\n 300\r\n")
        with open(self.dir(2027) + "newindex.dat", "wb") as f:
            f.write(b"garden\r\n 100\r\n")
        t = self.start("2027-12-31", "December 31 (appoint)")
        t.keys("PageDown")
        t.wait_for("2028 is not formatted yet. Format %s now? <Y> <N>" % self.dir(2028))
        t.send("n")
        t.wait_for("(OUT OF RANGE)")
        self.assertFalse(os.path.exists(self.dir(2028)))
        t.send("x")
        t.wait_for("December 31 (appoint)")

        t.keys("PageDown")
        t.wait_for("2028 is not formatted yet")
        t.send("y")
        t.wait_for("2028 General List")
        typed_command(t, "quit")
        self.assertEqual(t.wait_exit(), 0)

        reference = os.path.join(self.work, "by-vsk", "2028")
        make_year(reference, 2028)
        for name in YEAR_FILES:
            self.assertTrue(filecmp.cmp(self.dir(2028) + name, os.path.join(reference, name),
                                        shallow=False), name)
        with open(self.dir(2028) + "calindex.dat", "rb") as f:
            self.assertEqual(f.read(), b"dentist\r\n\r\nbank\r\n\r\n")
        with open(self.dir(2028) + "newindex.dat", "rb") as f:
            self.assertEqual(f.read(), b"garden\r\n\r\n")
        self.assertEqual(os.path.getsize(self.dir(2028) + "jorindex.dat"), 0)

    def test_start_up_opens_todays_year_and_keeps_the_start_up_file(self):
        # Last year still open in another kal is no hindrance: this one opens today's.
        last_year = open(self.dir(2026) + "calendy.dat", "rb")
        self.addCleanup(last_year.close)
        fcntl.flock(last_year, fcntl.LOCK_EX | fcntl.LOCK_NB)
        t = self.start("2027-01-04", "January 4 (appoint)")
        self.assertEqual(t.row(2).split()[0], "2027")
        t.keys("F10")
        t.wait_for(self.dir(2027))
        t.keys("Escape")
        t.wait_for("January 4 (appoint)")
        last_year.close()
        typed_command(t, "-5")
        t.wait_for("December 30 (appoint)")
        typed_command(t, "today")
        t.wait_for("January 4 (appoint)")
        self.assertEqual(t.row(2).split()[0], "2027")
        typed_command(t, "quit")
        self.assertEqual(t.wait_exit(), 0)
        with open(os.path.join(self.work, "calnew2.cfg"), "rb") as f:
            self.assertEqual(f.read(), self.config)

        # Without today's year beside it, the configured year opens as ever.
        shutil.rmtree(self.dir(2027))
        t = self.start("2027-01-04", "January 4 (appoint)")
        self.assertEqual(t.row(2).split()[0], "2026")
        typed_command(t, "quit")
        self.assertEqual(t.wait_exit(), 0)

    def refused(self, t, key, says):
        t.keys(key)
        t.wait_for("(OUT OF RANGE)")
        t.wait_for(says)
        t.send("x")
        t.wait_gone("(OUT OF RANGE)")

    def test_every_unusable_neighbour_is_named_and_left_as_it_is(self):
        os.makedirs(self.dir(2028))  # holds no year
        make_year(self.dir(2025), 2024)  # its General List names 2024
        os.symlink(self.dir(2027), os.path.join(self.kal, "2029"))
        make_year(os.path.join(self.work, "elsewhere"), 2030)

        with open(self.dir(2026) + "calindex.dat", "wb") as f:
            f.write(b"dentist\r\n\r\n")
        before = tree(self.kal)

        t = self.start("2026-01-01", "General List")
        self.refused(t, "PageUp", "holds the year 2024, not 2025")
        typed_command(t, "dec 31")
        t.wait_for("December 31 (appoint)")
        typed_command(t, "add")
        t.wait_for("new entry:")
        t.send("dentist")
        t.keys("Enter")
        t.wait_for("highlight?")
        t.send("n")
        t.wait_for("1║  dentist")
        t.keys("Enter")
        t.wait_for(MENU_BAR)
        after_add = tree(self.kal)
        with open(self.dir(2027) + "calendy.dat", "rb") as held:
            fcntl.flock(held, fcntl.LOCK_EX | fcntl.LOCK_NB)
            self.refused(t, "PageDown", "is open in another kal")
        t.wait_for("December 31 (appoint)")
        # Refused before anything was written: the day's new topic mark is still to come.
        self.assertEqual(tree(self.kal), after_add)
        self.assertEqual(t.row(2).split()[0], "2026")
        t.keys("PageDown")
        t.wait_for("2027 General List")
        typed_command(t, "dec 31")
        t.wait_for("December 31 (appoint)")
        self.refused(t, "PageDown", "2028/ holds no year")
        typed_command(t, "quit")
        self.assertEqual(t.wait_exit(), 0)
        changed = {path for path in before if tree(self.kal)[path] != before[path]}
        self.assertEqual(changed, {self.dir(2026) + "calendz.dat",
                                   self.dir(2026) + "calindex.dat"})

        # A year reached through a link is never used either.
        shutil.rmtree(self.dir(2028))
        os.symlink(os.path.join(self.work, "elsewhere"), os.path.join(self.kal, "2028"))
        t = self.start("2027-12-31", "December 31 (appoint)")
        self.refused(t, "PageDown", "2028/ is a symbolic link")
        typed_command(t, "quit")
        self.assertEqual(t.wait_exit(), 0)

    def test_a_first_run_offers_to_format_the_year_of_its_directory(self):
        empty = os.path.join(self.work, "new", "2031")
        os.makedirs(empty)
        write_config(self.work, empty)
        t = KalTmux([KAL], cwd=self.work, env={"KAL_TODAY": "2031-02-03"})
        self.addCleanup(t.close)
        t.wait_for("Press any key for Kalmote")
        t.send("x")
        t.wait_for("<F>ormat 2031 here, <C>ontinue or <Q>uit?")
        t.send("f")
        t.wait_for("February 3 (appoint)")
        typed_command(t, "quit")
        self.assertEqual(t.wait_exit(), 0)
        reference = os.path.join(self.work, "by-vsk")
        make_year(reference, 2031)
        for name in YEAR_FILES + INDEX_FILES:
            self.assertTrue(filecmp.cmp(os.path.join(empty, name), os.path.join(reference, name),
                                        shallow=False), name)

    def run_kal(self, *args, today="2026-12-30"):
        env = dict(os.environ, KAL_TODAY=today, HOME=self.work,
                   XDG_CONFIG_HOME=os.path.join(self.work, "config"))
        return subprocess.run([KAL, *args], cwd=self.work, env=env, capture_output=True,
                              text=True, timeout=60)

    def test_the_command_line_reads_and_writes_across_the_years(self):
        added = self.run_kal("add", "2027-01-05", "dentist", "at", "ten")
        self.assertEqual(added.returncode, 0, added.stderr)
        self.assertIn(b"dentist at ten", record(self.dir(2027) + "calendy.dat", 5))
        self.assertEqual(self.run_kal("add", "+2", "dentist", "again").returncode, 0)

        agenda = self.run_kal("agenda", "--days", "8")
        self.assertEqual(agenda.returncode, 0, agenda.stderr)
        self.assertLess(agenda.stdout.index("December 30"), agenda.stdout.index("dentist again"))
        self.assertLess(agenda.stdout.index("dentist again"),
                        agenda.stdout.index("dentist at ten"))

        found = self.run_kal("search", "dentist", "--years", "all")
        self.assertEqual(found.returncode, 0, found.stderr)
        lines = found.stdout.splitlines()
        self.assertEqual([line.split()[0] for line in lines], ["2027-01-01", "2027-01-05"])
        self.assertEqual(self.run_kal("search", "dentist").returncode, 1)  # 2026 alone

        exported = self.run_kal("export", "--format", "txt", "--years", "2026-2027")
        self.assertEqual(exported.returncode, 0, exported.stderr)
        self.assertIn("dentist at ten", exported.stdout)

        missing = self.run_kal("add", "2028-03-01", "x")
        self.assertEqual(missing.returncode, 1)
        self.assertEqual(missing.stderr,
                         "kal add: 2028 is not formatted yet; make it with: VSK --year 2028 "
                         "--yes --dir %s\n" % self.dir(2028))
        self.assertFalse(os.path.exists(self.dir(2028)))
        made = subprocess.run([VSK, "--year", "2028", "--yes", "--dir", self.dir(2028)],
                              capture_output=True, timeout=60)
        self.assertEqual(made.returncode, 0)
        self.assertEqual(self.run_kal("add", "2028-03-01", "x").returncode, 0)


if __name__ == "__main__":
    unittest.main()
