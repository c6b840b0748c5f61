"""A newcomer's first minutes: the command lines of kal and VSK, where kal finds its start-up
file, a terminal that cannot show a screen, typed characters the code page lacks, the demo year
of `make run`, and test results that fit the terminal."""

import os
import pty
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kaldata import KAL, VSK, make_year, open_menu, start_kal, write_config  # noqa: E402
from kaltmux import KalTmux  # noqa: E402

SOURCE = os.environ.get("KAL_SOURCE_DIR",
                        os.path.join(os.path.dirname(os.path.abspath(__file__)), "../.."))
RECORD = 580


def temp_dir(test):
    path = tempfile.mkdtemp(prefix="kal-first.")
    test.addCleanup(shutil.rmtree, path, ignore_errors=True)
    return path


class CommandLines(unittest.TestCase):
    def run_program(self, argv, cwd=None):
        return subprocess.run(argv, capture_output=True, text=True, timeout=30, cwd=cwd,
                              stdin=subprocess.DEVNULL)

    def test_help_version_and_refused_options(self):
        cases = [
            ([KAL, "-h"], 0, "Usage: kal", ""),
            ([KAL, "--help"], 0, "$XDG_CONFIG_HOME/kalmote/calnew2.cfg", ""),
            ([KAL, "-V"], 0, "kal (Kalmote)", ""),
            ([KAL, "--version"], 0, "kal (Kalmote)", ""),
            ([KAL, "--bogus"], 2, None, "kal: unknown option '--bogus'; usage: kal"),
            ([KAL, "startup", "now"], 2, None, "kal: unexpected argument 'now'"),
            ([VSK, "-h"], 0, "usage: VSK", ""),
            ([VSK, "-V"], 0, "VSK (Kalmote)", ""),
            ([VSK, "--version"], 0, "VSK (Kalmote)", ""),
            ([VSK, "--bogus"], 2, None, "VSK: unknown argument '--bogus'"),
        ]
        for argv, code, out, err in cases:
            with self.subTest(argv=argv[1:], program=os.path.basename(argv[0])):
                r = self.run_program(argv)
                self.assertEqual(r.returncode, code, r.stderr)
                if out is None:
                    self.assertEqual(r.stdout, "")
                else:
                    self.assertIn(out, r.stdout)
                if err:
                    self.assertEqual(len(r.stderr.splitlines()), 1, r.stderr)
                    self.assertIn(err, r.stderr)
                else:
                    self.assertEqual(r.stderr, "")

    def test_vsk_makes_the_directory_and_its_parents(self):
        base = temp_dir(self)
        target = os.path.join(base, "a", "b", "2027")
        r = self.run_program([VSK, "--year", "2027", "--yes", "--dir", target])
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertTrue(os.path.isfile(os.path.join(target, "calendy.dat")))


class DumbTerminal(unittest.TestCase):
    def run_on_pty(self, argv, term):
        """Runs argv on a pseudo-terminal of its own; returns (exit code, everything it sent)."""
        cwd = temp_dir(self)
        pid, fd = pty.fork()
        if pid == 0:
            os.chdir(cwd)
            env = dict(os.environ, TERM=term, LANG="C.UTF-8")
            os.execve(argv[0], argv, env)
        out = b""
        while True:
            try:
                chunk = os.read(fd, 4096)
            except OSError:
                break
            if not chunk:
                break
            out += chunk
        _, status = os.waitpid(pid, 0)
        os.close(fd)
        return os.waitstatus_to_exitcode(status), out.decode("utf-8", "replace")

    def test_refused_with_one_line_before_the_terminal_is_touched(self):
        for argv in ([KAL], [VSK]):
            for term in ("dumb", "no-such-terminal-type"):
                with self.subTest(program=os.path.basename(argv[0]), term=term):
                    code, out = self.run_on_pty(argv, term)
                    self.assertEqual(code, 1, out)
                    self.assertEqual(len(out.strip().splitlines()), 1, repr(out))
                    self.assertIn("needs a full-screen terminal", out)
                    self.assertIn(term, out)
                    self.assertNotIn("\x1b", out)  # not a byte of screen control


class StartupFileLookup(unittest.TestCase):
    def setUp(self):
        self.base = temp_dir(self)
        self.year_dir = os.path.join(self.base, "2027")
        make_year(self.year_dir, 2027)
        self.start_dir = os.path.join(self.base, "elsewhere")
        os.mkdir(self.start_dir)

    def start(self, argv, env):
        t = KalTmux(argv, cwd=self.start_dir, env=dict(env, KAL_TODAY="2027-03-15"))
        self.addCleanup(t.close)
        t.wait_for("Press any key for Kalmote")
        t.send("x")
        t.wait_for("March 15 (appoint)")
        return t

    def test_users_own_file_when_the_start_directory_has_none(self):
        xdg = os.path.join(self.base, "xdg")
        os.makedirs(os.path.join(xdg, "kalmote"))
        write_config(os.path.join(xdg, "kalmote"), self.year_dir)
        self.start([KAL], {"XDG_CONFIG_HOME": xdg, "HOME": self.base})
        self.assertFalse(os.path.exists(os.path.join(self.start_dir, "calnew2.cfg")))

    def test_home_config_without_xdg(self):
        os.makedirs(os.path.join(self.base, ".config", "kalmote"))
        write_config(os.path.join(self.base, ".config", "kalmote"), self.year_dir)
        t = KalTmux([KAL], cwd=self.start_dir, unset=("XDG_CONFIG_HOME",),
                    env={"HOME": self.base, "KAL_TODAY": "2027-03-15"})
        self.addCleanup(t.close)
        t.wait_for("Press any key for Kalmote")
        t.send("x")
        t.wait_for("March 15 (appoint)")

    def test_config_option_names_the_file(self):
        named = os.path.join(self.base, "named")
        os.mkdir(named)
        write_config(named, self.year_dir)
        xdg = os.path.join(self.base, "empty-xdg")
        self.start([KAL, "--config", os.path.join(named, "calnew2.cfg")],
                   {"XDG_CONFIG_HOME": xdg, "HOME": self.base})


class TypedCharacters(unittest.TestCase):
    def test_typographic_characters_stored_plain(self):
        work = temp_dir(self)
        make_year(work, 2027)
        write_config(work, "./")
        t = start_kal(self, work, "2027-01-10", "January 10 (appoint)")
        open_menu(t, "EDIT", key="Left")
        t.wait_for("Add lines of data to current page")
        t.send("a")
        t.wait_for("new entry:")
        t.send("Dr. Müller — “bring” X‑rays’")
        t.keys("Enter")
        t.wait_for("highlight? <Y> <N>")
        t.send("n")
        t.keys("Enter")
        t.wait_for('Dr. Müller - "bring" X-rays\'')
        with open(os.path.join(work, "calendy.dat"), "rb") as f:
            f.seek(9 * RECORD + 80)
            self.assertEqual(f.read(50), "Dr. Müller - \"bring\" X-rays'".encode("cp437").ljust(50))


class DemoYear(unittest.TestCase):
    def make_demo(self, demo, year):
        subprocess.run([os.path.join(SOURCE, "tools", "make-demo.sh"), os.path.dirname(VSK), demo],
                       check=True, capture_output=True, timeout=60,
                       env=dict(os.environ, DEMO_YEAR=str(year)))

    def config(self, demo):
        with open(os.path.join(demo, "calnew2.cfg"), "rb") as f:
            return f.read().decode().split("\r\n")

    def test_a_new_year_gets_its_own_directory_and_the_old_one_stays(self):
        demo = os.path.join(temp_dir(self), "demo")
        self.make_demo(demo, 2026)
        self.assertEqual(self.config(demo)[0], os.path.realpath(demo) + "/2026/")
        # The user's page and colours, which the next year must not touch.
        with open(os.path.join(demo, "2026", "calendy.dat"), "r+b") as f:
            f.seek(80)
            f.write(b"my entry".ljust(50))
        lines = self.config(demo)
        lines[2] = "3"
        with open(os.path.join(demo, "calnew2.cfg"), "wb") as f:
            f.write("\r\n".join(lines).encode())
        before = os.path.getmtime(os.path.join(demo, "2026", "calendy.dat"))

        self.make_demo(demo, 2026)  # the same year again: nothing changes
        self.make_demo(demo, 2027)
        cfg = self.config(demo)
        self.assertEqual(cfg[0], os.path.realpath(demo) + "/2027/")
        self.assertEqual(cfg[1:9], ["c", "3", "5", "6", "1", "14", "15", ""])
        self.assertTrue(os.path.isfile(os.path.join(demo, "2027", "calendy.dat")))
        with open(os.path.join(demo, "2026", "calendy.dat"), "rb") as f:
            f.seek(80)
            self.assertEqual(f.read(8), b"my entry")
        self.assertEqual(os.path.getmtime(os.path.join(demo, "2026", "calendy.dat")), before)


class TestOutput(unittest.TestCase):
    def test_each_result_on_one_line_of_80_columns(self):
        bin_dir = temp_dir(self)
        fake = os.path.join(bin_dir, "ctest")
        long_name = "Cases/EditEngineTable.KeysGiveTextAndCursor/" + "x" * 120
        lines = [
            "Test project /somewhere",
            "      Start  5: %s" % long_name,
            "  1/3 Test  #5: %s ...   Passed    0.12 sec" % long_name,
            "  2/3 Test  #6: Short.Name %s***Failed    1.50 sec" % ("." * 150),
            "the failed test's own output, %s" % ("y" * 100),
            "  3/3 Test  #7: Other.Name %s   ***Exception: SegFault  0.01 sec" % ("." * 150),
            "67% tests passed, 2 tests failed out of 3",
        ]
        with open(fake, "w") as f:
            f.write("#!/bin/sh\ncat <<'END'\n%s\nEND\nexit 8\n" % "\n".join(lines))
        os.chmod(fake, 0o755)
        r = subprocess.run([os.path.join(SOURCE, "tools", "ctest-brief.sh")], capture_output=True,
                           text=True, timeout=30, stdin=subprocess.DEVNULL,
                           env=dict(os.environ, PATH=bin_dir + ":" + os.environ["PATH"],
                                    TERM="dumb"))
        self.assertEqual(r.returncode, 8)
        out = r.stdout.splitlines()
        self.assertEqual(out, [
            "Test project /somewhere",
            "    1/3 Passed      0.12s  ..." + long_name[-(80 - 1 - 27 - 3):],
            "    2/3 ***Failed   1.50s  Short.Name",
            lines[4],
            "    3/3 ***Exception: SegFault   0.01s  Other.Name",
            lines[6],
        ])


if __name__ == "__main__":
    unittest.main(verbosity=2)
