"""kal against other processes and damaged surroundings: a second kal on the same year, a kal
killed in the middle of its work, a year left incomplete, links in place of year files and a
start-up file with control bytes in its path."""

import os
import signal
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kaldata import KAL, kal_pid, start_kal, typed_command, year_workspace  # noqa: E402
from kaltmux import WAIT, KalTmux  # noqa: E402

TODAY = "2027-03-15"

# Keeps the pane alive after kal so what it printed on the restored terminal can be read.
AND_WAIT = '"$@"; echo "exit=$?"; sleep 30'


def start_kal_and_wait(test, cwd, banner=True):
    """Starts kal in cwd under a shell that shows its exit code and then waits (for the banner,
    unless told not to)."""
    t = KalTmux(["sh", "-c", AND_WAIT, "sh", KAL], cwd=cwd, env={"KAL_TODAY": TODAY})
    test.addCleanup(t.close)
    if banner:
        t.wait_for("Press any key for Kalmote")
    return t


def quit_kal(t):
    """Quits through the typed command prompt."""
    typed_command(t, "quit")


def snapshot(directory):
    """Every name in directory with its bytes."""
    files = {}
    for name in sorted(os.listdir(directory)):
        path = os.path.join(directory, name)
        if os.path.isfile(path):
            with open(path, "rb") as f:
                files[name] = f.read()
    return files


class OneWriterPerYear(unittest.TestCase):
    def test_a_second_kal_on_the_year_is_refused_until_the_first_is_gone(self):
        work, year_dir = year_workspace(self, 2027, year_subdir="y2027")
        first = start_kal(self, work, TODAY, "March 15")
        holder = kal_pid(first)

        # The second one starts elsewhere with a start-up file it would rewrite (no colours)
        # and finds an index file missing that it would create.
        other = os.path.join(work, "elsewhere")
        os.makedirs(other)
        with open(os.path.join(other, "calnew2.cfg"), "wb") as f:
            f.write(("%s/\r\nc\r\n" % year_dir).encode())
        os.remove(os.path.join(year_dir, "jorindex.dat"))
        config_before = snapshot(other)
        year_before = snapshot(year_dir)
        # Said before the banner, which would wait for a key.
        second = start_kal_and_wait(self, other, banner=False)
        second.wait_for("exit=1")
        self.assertIn("The year in %s/ is open in another kal (process %d)" % (year_dir, holder),
                      second.screen())
        self.assertNotIn("Press any key", second.screen())
        self.assertEqual(snapshot(other), config_before)
        self.assertEqual(snapshot(year_dir), year_before)

        # A killed holder leaves no lock behind.
        os.kill(holder, signal.SIGKILL)
        first.wait_exit()
        third = start_kal(self, other, TODAY, "creating indexfile")  # the one removed above
        third.send("c")
        third.wait_for("March 15")
        quit_kal(third)
        self.assertEqual(third.wait_exit(), 0)


class CleanRecovery(unittest.TestCase):
    def record(self, year_dir, day, name="calendy.dat"):
        with open(os.path.join(year_dir, name), "rb") as f:
            f.seek((day - 1) * 580)
            return f.read(580)

    def test_a_killed_kal_leaves_an_index_the_next_start_catches_up(self):
        work, year_dir = year_workspace(self, 2027)
        index = os.path.join(year_dir, "calindex.dat")
        with open(index, "wb") as f:
            f.write(b"dentist\r\n\r\n")
        t = start_kal(self, work, TODAY, "March 15")
        typed_command(t, "add")
        t.wait_for("new entry:")
        t.send("Dentist at ten")
        t.keys("Enter")
        t.wait_for("highlight?")
        t.send("n")
        t.wait_gone("highlight?")
        t.keys("Enter")  # the add ends and the page is saved
        deadline = time.time() + WAIT
        while b"Dentist at ten" not in self.record(year_dir, 74) and time.time() < deadline:
            time.sleep(0.05)
        self.assertIn(b"Dentist at ten", self.record(year_dir, 74))
        os.kill(kal_pid(t), signal.SIGKILL)
        t.wait_exit()
        with open(index, "rb") as f:
            self.assertEqual(f.read(), b"dentist\r\n\r\n")  # marks go out only at quit

        again = start_kal(self, work, TODAY, "March 15")
        with open(index, "rb") as f:
            self.assertEqual(f.read(), b"dentist\r\n 74\r\n")
        # No temporary left by the dead one; the save journal stays with the year, and the
        # mark that the indexes match the pages is made again.
        self.assertEqual(sorted(n for n in os.listdir(year_dir) if n.startswith(".")),
                         [".kalindexes", ".kaljournal"])
        quit_kal(again)
        self.assertEqual(again.wait_exit(), 0)

    def test_an_interrupted_vsk_or_a_linked_day_file_is_named_at_start(self):
        for name, damage in (("calendz.dat", "empty"), ("journaly.dat", "link")):
            with self.subTest(name=name):
                work, year_dir = year_workspace(self, 2027)
                path = os.path.join(year_dir, name)
                precious = os.path.join(work, "precious.txt")
                with open(precious, "wb") as f:
                    f.write(b"keep me")
                os.remove(path)
                if damage == "empty":
                    open(path, "wb").close()
                else:
                    os.symlink(precious, path)
                t = start_kal_and_wait(self, work)
                t.keys("x")
                t.wait_for("YEAR INCOMPLETE: ./%s" % name)
                t.send("q")
                t.wait_for("exit=0")
                with open(precious, "rb") as f:
                    self.assertEqual(f.read(), b"keep me")


class BadConfiguration(unittest.TestCase):
    def test_a_nul_in_the_data_path_is_refused_at_once(self):
        work, year_dir = year_workspace(self, 2027, year_subdir="y2027")
        with open(os.path.join(work, "calnew2.cfg"), "wb") as f:
            f.write(year_dir.encode() + b"\0/\r\nc\r\n0\r\n5\r\n6\r\n1\r\n14\r\n15\r\n")
        t = start_kal_and_wait(self, work)
        t.keys("x")
        t.wait_for("The data path holds a control character in calnew2.cfg")
        t.send("e")
        t.wait_for("exit=0")


if __name__ == "__main__":
    unittest.main()
