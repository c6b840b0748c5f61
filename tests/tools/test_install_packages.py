"""tools/install-packages.sh against stand-ins for dpkg-query, apt-get, sudo and id: what it
installs for each goal, how it becomes root, and the one line it stops with when it cannot."""

import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

SOURCE = pathlib.Path(os.environ.get("KAL_SOURCE_DIR", pathlib.Path(__file__).parents[2]))
SCRIPT = SOURCE / "tools" / "install-packages.sh"

LIST = """\
# a comment, then a blank line

compiler   run
harness    test
linter     ci
"""

# Each stand-in appends its arguments to the log; dpkg-query knows the packages in INSTALLED.
STUBS = {
    "dpkg-query": """\
name="${@: -1}"
for p in $INSTALLED; do [ "$p" = "$name" ] && { printf installed; exit 0; }; done
exit 1
""",
    "apt-get": 'echo "apt-get $*" >>"$LOG"; exit "${APT_STATUS:-0}"\n',
    "sudo": """\
[ -n "$SUDO_WORKS" ] && [ "$1" = -n ] || exit 1
shift
[ "$1" = true ] || echo "sudo -n $*" >>"$LOG"
exec "$@"
""",
    "id": 'echo "$FAKE_UID"\n',
}


class InstallPackages(unittest.TestCase):
    def setUp(self):
        self.dir = pathlib.Path(tempfile.mkdtemp(prefix="kal-install-"))
        bin_dir = self.dir / "bin"
        bin_dir.mkdir()
        for name, body in STUBS.items():
            stub = bin_dir / name
            stub.write_text("#!/bin/bash\n" + body)
            stub.chmod(0o755)
        (self.dir / "packages.txt").write_text(LIST)
        self.log = self.dir / "log"
        self.env = {
            "PATH": f"{bin_dir}:/usr/bin:/bin",
            "KAL_PACKAGES": str(self.dir / "packages.txt"),
            "LOG": str(self.log),
            "INSTALLED": "",
            "FAKE_UID": "0",
            "SUDO_WORKS": "",
        }

    def tearDown(self):
        subprocess.run(["rm", "-rf", str(self.dir)])

    def run_script(self, goal, **env):
        result = subprocess.run([str(SCRIPT), goal], env=dict(self.env, **env),
                                capture_output=True, text=True)
        log = self.log.read_text().splitlines() if self.log.exists() else []
        return result, log

    def test_each_goal_installs_its_missing_packages_and_those_of_the_goals_before(self):
        for goal, installed, expected in [
            ("run", "", "compiler"),
            ("test", "", "compiler harness"),
            ("test", "compiler", "harness"),
            ("ci", "harness", "compiler linter"),
        ]:
            with self.subTest(goal=goal, installed=installed):
                self.log.unlink(missing_ok=True)
                result, log = self.run_script(goal, INSTALLED=installed)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(log, [
                    "apt-get update -q",
                    f"apt-get install -y --no-install-recommends {expected}",
                ])

    def test_nothing_missing_runs_nothing_and_says_nothing(self):
        result, log = self.run_script("ci", INSTALLED="compiler harness linter")
        self.assertEqual((result.returncode, result.stdout, result.stderr, log), (0, "", "", []))

    def test_a_user_goes_through_sudo_where_it_needs_no_password(self):
        result, log = self.run_script("run", FAKE_UID="1000", SUDO_WORKS="1")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("sudo -n env DEBIAN_FRONTEND=noninteractive apt-get install -y "
                      "--no-install-recommends compiler", log)
        self.assertIn("apt-get install -y --no-install-recommends compiler", log)

    def test_without_root_or_sudo_it_stops_with_the_command_to_type(self):
        result, log = self.run_script("test", FAKE_UID="1000")
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr.splitlines(),
                         ["Missing packages; install them with: sudo apt-get install compiler harness"])
        self.assertEqual(log, [])

    def test_a_failed_install_fails_the_script(self):
        result, _ = self.run_script("run", APT_STATUS="100")
        self.assertNotEqual(result.returncode, 0)

    def test_an_unknown_goal_is_a_usage_error(self):
        result, log = self.run_script("everything")
        self.assertEqual((result.returncode, log), (2, []))

    def test_every_line_of_the_real_list_names_a_known_goal(self):
        for line in (SOURCE / "tools" / "packages.txt").read_text().splitlines():
            if line.strip() and not line.startswith("#"):
                with self.subTest(line=line):
                    self.assertRegex(line, r"^[a-z0-9.+-]+ +(run|test|ci)$")


if __name__ == "__main__":
    sys.exit(unittest.main())
