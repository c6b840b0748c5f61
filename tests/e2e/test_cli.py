"""kal's command-line mode from a shell: entries added from scripts reach the full-screen kal
and its topic index, the year read back by a real calendar library and a JSON parser, one writer
at a time, and a reader that stops reading."""

import json
import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kaldata import BUILD, KAL, start_kal, typed_command, year_workspace  # noqa: E402

HOLDER = os.path.join(BUILD, "tests", "kal_yearholder")
# The calendar library comes from the system's own package, for the system's python.
SYSTEM_PYTHON = "/usr/bin/python3"

READ_ICS = r"""
import json, sys, icalendar
calendar = icalendar.Calendar.from_ical(open(sys.argv[1], "rb").read())
found = []
for component in calendar.walk():
    if component.name in ("VEVENT", "VJOURNAL"):
        start = component.decoded("DTSTART").isoformat() if "DTSTART" in component else None
        found.append([component.name, str(component["UID"]), start, str(component["SUMMARY"])])
print(json.dumps(found))
"""

ENTRIES = [  # (date, book, text, highlighted)
    ("2027-01-01", "appointments", "Renew the passport", False),
    ("2027-01-05", "appointments", "Dentist at 10; bring card, form", False),
    ("2027-01-05", "appointments", "Call the bank", True),
    ("2027-06-30", "journal", "Half the year: café with Müller", False),
    ("2027-07-01", "diary", "Back slash \\ and 50% off", False),
    ("2027-12-31", "appointments", "Party " + "x" * 43, False),
]


class CommandLine(unittest.TestCase):
    def setUp(self):
        self.work, self.year = year_workspace(self, 2027, prefix="kal-cli.", year_subdir="y")
        self.env = dict(os.environ, KAL_TODAY="2027-03-15", HOME=self.work,
                        XDG_CONFIG_HOME=os.path.join(self.work, "config"))

    def kal(self, *args, check=True):
        result = subprocess.run([KAL, *args], cwd=self.work, env=self.env, capture_output=True,
                                timeout=30)
        if check:
            self.assertEqual(result.returncode, 0, result.stderr)
        return result

    def add_entries(self):
        for date, book, text, highlighted in ENTRIES:
            self.kal("add", date, text, "--book", book, *(["--highlight"] if highlighted else []))

    def test_the_exported_year_reads_back_in_a_calendar_library_and_a_json_parser(self):
        self.add_entries()
        ics = os.path.join(self.work, "year.ics")
        self.kal("export", "--format", "ics", "--output", ics)
        with open(ics, "rb") as f:
            raw = f.read()
        self.assertTrue(all(len(line) <= 75 for line in raw.split(b"\r\n")))
        self.assertNotIn(b"\n", raw.replace(b"\r\n", b""))
        read = subprocess.run([SYSTEM_PYTHON, "-c", READ_ICS, ics], capture_output=True,
                              timeout=60)
        self.assertEqual(read.returncode, 0, read.stderr.decode())
        found = sorted((date or "", text) for _, _, date, text in json.loads(read.stdout))
        # The General List has no date: its entries come without DTSTART.
        dated = sorted((d if d != "2027-01-01" else "", t) for d, b, t, _ in ENTRIES)
        self.assertEqual(found, dated)
        kinds = {text: kind for kind, _, _, text in json.loads(read.stdout)}
        self.assertEqual(kinds["Call the bank"], "VEVENT")
        self.assertEqual(kinds["Half the year: café with Müller"], "VJOURNAL")

        exported = self.kal("export", "--format", "json").stdout
        tool = subprocess.run([sys.executable, "-m", "json.tool"], input=exported,
                              capture_output=True, timeout=30)
        self.assertEqual(tool.returncode, 0, tool.stderr)
        days = json.loads(exported)["days"]
        got = sorted((d["date"], d["book"], e["text"], e["highlighted"])
                     for d in days for e in d["entries"])
        self.assertEqual(got, sorted(ENTRIES))
        self.assertEqual([d["general_list"] for d in days if d["date"] == "2027-01-01"], [True])

    def test_an_added_entry_is_on_the_full_screen_page_and_in_its_topic_index(self):
        index = os.path.join(self.year, "calindex.dat")
        with open(index, "wb") as f:
            f.write(b"dentist\r\n\r\n")
        self.kal("add", "mar 20", "Dentist at 10")  # day 79
        with open(index, "rb") as f:
            self.assertEqual(f.read(), b"dentist\r\n 79\r\n")

        t = start_kal(self, self.work, "2027-03-15", "March 15 (appoint)")
        typed_command(t, "mar 20")
        t.wait_for("Dentist at 10")
        t.keys("F10")
        t.wait_for("Datapath")
        self.assertIn("dentist", t.screen())
        t.keys("Escape")
        t.wait_gone("Datapath")
        # A second mark made by the full-screen kal: its index has the first one too.
        typed_command(t, "mar 21")
        t.wait_for("March 21 (appoint)")
        typed_command(t, "add")
        t.wait_for("new entry:")
        t.send("dentist again")
        t.keys("Enter")
        t.wait_for("highlight? <Y> <N>")
        t.send("n")
        t.wait_for("dentist again")
        t.keys("Enter")
        typed_command(t, "quit")
        self.assertEqual(t.wait_exit(), 0)
        with open(index, "rb") as f:
            self.assertEqual(f.read(), b"dentist\r\n 79 80\r\n")
        out = self.kal("search", "dentist").stdout.decode()
        self.assertEqual(out.splitlines(),
                         ["2027-03-20  appointments  1   Dentist at 10",
                          "2027-03-21  appointments  1   dentist again"])

    def test_add_is_refused_while_another_writer_holds_the_year(self):
        data = os.path.join(self.year, "calendy.dat")
        with open(data, "rb") as f:
            before = f.read()
        holder = subprocess.Popen([HOLDER, self.year + "/"], stdin=subprocess.PIPE,
                                  stdout=subprocess.PIPE)
        self.addCleanup(holder.stdout.close)
        self.addCleanup(holder.kill)
        line = holder.stdout.readline().decode().split()
        self.assertEqual(line[0], "held")
        refused = self.kal("add", "jan 5", "Dentist", check=False)
        self.assertEqual(refused.returncode, 1)
        self.assertEqual(refused.stderr.decode(),
                         "kal add: the year %s/ is open in another kal (process %s); "
                         "nothing was added\n" % (self.year, line[1]))
        with open(data, "rb") as f:
            self.assertEqual(f.read(), before)
        # Readers take no lock and are not held up.
        self.assertEqual(self.kal("agenda", "jan 5").returncode, 0)

        holder.stdin.close()
        self.assertEqual(holder.wait(timeout=10), 0)
        self.kal("add", "jan 5", "Dentist")
        self.assertIn(b"1   Dentist", self.kal("agenda", "jan 5").stdout)

    def test_add_waits_for_the_full_screen_kal_to_let_the_year_go(self):
        data = os.path.join(self.year, "calendy.dat")
        with open(data, "rb") as f:
            before = f.read()
        t = start_kal(self, self.work, "2027-03-15", "March 15 (appoint)")
        refused = self.kal("add", "mar 15", "Dentist", check=False)
        self.assertEqual(refused.returncode, 1)
        self.assertRegex(refused.stderr.decode(),
                         r"^kal add: the year .*/y/ is open in another kal \(process \d+\); "
                         r"nothing was added\n$")
        with open(data, "rb") as f:
            self.assertEqual(f.read(), before)
        typed_command(t, "quit")
        self.assertEqual(t.wait_exit(), 0)
        self.kal("add", "mar 15", "Dentist")
        self.assertIn(b"1   Dentist", self.kal("agenda").stdout)

    def test_export_never_writes_over_a_file_of_the_year(self):
        self.add_entries()
        def contents():
            found = {}
            for name in sorted(os.listdir(self.year)):
                with open(os.path.join(self.year, name), "rb") as f:
                    found[name] = f.read()
            return found
        os.symlink(os.path.join(self.year, "calendz.dat"), os.path.join(self.work, "soft.json"))
        os.link(os.path.join(self.year, "journaly.dat"), os.path.join(self.work, "hard.json"))
        targets = ["y/calendy.dat", os.path.join(self.year, "calendy.dat"), "y/../y/newsz.dat",
                   "soft.json", "hard.json", "calnew2.cfg"]

        def refused_each():
            before = contents()
            for target in targets:
                with self.subTest(target=target):
                    result = self.kal("export", "--format", "json", "--output", target,
                                      check=False)
                    self.assertEqual(result.returncode, 1)
                    self.assertEqual(result.stdout, b"")
                    message = result.stderr.decode()
                    self.assertTrue(message.startswith("kal export: will not write "), message)
                    self.assertEqual(message.count("\n"), 1, message)
            self.assertEqual(contents(), before)

        refused_each()
        # The same while a full-screen kal holds the year, which goes on unharmed.
        t = start_kal(self, self.work, "2027-01-05", "January 5 (appoint)")
        refused_each()
        typed_command(t, "jan 5")
        t.wait_for("Dentist at 10")
        typed_command(t, "quit")
        self.assertEqual(t.wait_exit(), 0)

    def test_a_reader_that_stops_early_gets_no_error_message(self):
        self.add_entries()
        for _ in range(30):
            self.kal("add", "jan 9", "x", check=False)
        run = subprocess.run("'%s' export --format txt | head -1; exit ${PIPESTATUS[0]}" % KAL,
                             shell=True, executable="/bin/bash", cwd=self.work, env=self.env,
                             capture_output=True, timeout=30)
        self.assertEqual(run.stderr, b"")
        self.assertIn(run.returncode, (0, 141))  # done, or ended by SIGPIPE
        self.assertEqual(run.stdout.count(b"\n"), 1)

    def test_help_names_the_subcommands(self):
        usage = self.kal("--help").stdout.decode()
        for name in ("agenda", "search", "add", "export", "import"):
            self.assertIn("kal %s" % name, usage)
            self.assertIn("Usage: kal %s" % name, self.kal(name, "--help").stdout.decode())


if __name__ == "__main__":
    unittest.main()
