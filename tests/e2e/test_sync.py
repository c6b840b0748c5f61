"""kal sync with real parts: kal's vdir and a phone's vdir kept in step through a Radicale server
by vdirsyncer, the phone's calendar read by khal. Entries and files go both ways, a conflict
keeps both versions, a sync with nothing to do does nothing, and a killed sync run again loses
and doubles nothing."""

import hashlib
import json
import os
import re
import signal
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kaldata import KAL, make_year, start_kal, typed_command, year_workspace  # noqa: E402
from syncworld import SyncWorld  # noqa: E402

YEAR = 2027
ZERO = ("from the vdir 0 added, 0 changed, 0 removed; to the vdir 0 added, 0 changed, "
        "0 removed; 0 conflicts kept (both versions); 0 not sent; 0 files skipped")


def counts(summary):
    """The numbers of a summary line, by what they count."""
    m = re.search(r"from the vdir (\d+) added, (\d+) changed, (\d+) removed; to the vdir (\d+) "
                  r"added, (\d+) changed, (\d+) removed; (\d+) conflicts kept", summary)
    assert m, summary
    keys = ("in_added", "in_changed", "in_removed", "out_added", "out_changed", "out_removed",
            "conflicts")
    return dict(zip(keys, map(int, m.groups())))


def phone_event(uid, date, summary, time_of_day=None):
    """A file as a phone's calendar writes one."""
    start = ("DTSTART:%sT%s00" % (date.replace("-", ""), time_of_day.replace(":", ""))
             if time_of_day else "DTSTART;VALUE=DATE:%s" % date.replace("-", ""))
    return ("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Phone//Calendar//EN\r\nBEGIN:VEVENT\r\n"
            "UID:%s\r\nDTSTAMP:20270101T000000Z\r\n%s\r\nSUMMARY:%s\r\nEND:VEVENT\r\n"
            "END:VCALENDAR\r\n" % (uid, start, summary)).encode()


class SyncThroughAServer(unittest.TestCase):
    def setUp(self):
        self.world = SyncWorld(self, YEAR)

    def full_screen(self, date, header):
        """The full-screen kal on date's page (its header showing header), in tmux."""
        t = start_kal(self, self.world.work, "%d-03-15" % YEAR, "March 15 (appoint)")
        typed_command(t, date)
        t.wait_for(header)
        return t

    def test_an_entry_added_in_kal_reaches_the_phone_timed_where_it_has_a_time(self):
        w = self.world
        w.kal("add", "2027-03-15", "9:00 Standup with team")
        w.kal("add", "2027-03-16", "Buy milk", "--highlight")
        w.kal("add", "2027-03-15", "A quiet day", "--book", "journal")
        summary = w.from_kal()
        self.assertEqual(counts(summary)["out_added"], 3, summary)
        self.assertEqual(w.khal_list(),
                         ["2027-03-15 09:00 Standup with team", "2027-03-16 Buy milk"])
        self.assertEqual(len(w.phone_files()), 3)  # the journal entry too, as a journal
        # Back from the server, what kal sent is what kal holds: nothing comes back as new.
        self.assertIn(ZERO, w.from_phone())
        self.assertEqual(w.year_entries(), [
            ("2027-03-15", "appointments", "9:00 Standup with team", False),
            ("2027-03-15", "journal", "A quiet day", False),
            ("2027-03-16", "appointments", "Buy milk", True)])

    def test_a_file_added_changed_and_removed_on_the_phone_reaches_kal(self):
        w = self.world
        w.khal_new("2027-04-02", "10:00", "Lunch with Ann")
        w.khal_new("2027-04-03", "Library books back")
        summary = w.from_phone()
        self.assertEqual(counts(summary)["in_added"], 2, summary)
        self.assertEqual(w.year_entries(), [
            ("2027-04-02", "appointments", "10:00 Lunch with Ann", False),
            ("2027-04-03", "appointments", "Library books back", False)])

        # Changed on the phone: the text and the day.
        (name, data), = [(n, d) for n, d in w.phone_files().items() if b"Library" in d]
        data = data.replace(b"Library books back", b"Library books back\\, pay fine")
        data = data.replace(b"20270403", b"20270405").replace(b"20270404", b"20270406")
        with open(os.path.join(w.phone_vdir, name), "wb") as f:
            f.write(data)
        summary = w.from_phone()
        self.assertEqual(counts(summary)["in_changed"], 1, summary)
        self.assertEqual(w.year_entries(), [
            ("2027-04-02", "appointments", "10:00 Lunch with Ann", False),
            ("2027-04-05", "appointments", "Library books back, pay fine", False)])

        # Removed on the phone.
        os.remove(os.path.join(w.phone_vdir, name))
        summary = w.from_phone()
        self.assertEqual(counts(summary)["in_removed"], 1, summary)
        self.assertEqual(w.year_entries(),
                         [("2027-04-02", "appointments", "10:00 Lunch with Ann", False)])
        self.assertEqual(w.khal_list(), ["2027-04-02 10:00 Lunch with Ann"])

    def test_what_the_phone_changed_wins_over_kals_own_marks(self):
        w = self.world
        w.kal("add", "2027-06-01", "9.00 Standup")  # a time written as kal's export reads one
        w.from_kal()
        (name, data), = w.phone_files().items()
        self.assertIn(b"X-KALMOTE-TEXT:9.00 Standup", data)
        # The phone's calendar rewrites the summary and the start, keeping kal's own property.
        data = data.replace(b"SUMMARY:Standup", b"SUMMARY:Standup in room 4")
        data = data.replace(b"T090000", b"T100000")
        with open(os.path.join(w.phone_vdir, name), "wb") as f:
            f.write(data)
        summary = w.from_phone()
        self.assertEqual(counts(summary)["in_changed"], 1, summary)
        self.assertEqual(w.year_entries(),
                         [("2027-06-01", "appointments", "10:00 Standup in room 4", False)])

    def test_an_entry_deleted_in_the_full_screen_kal_disappears_on_the_phone(self):
        w = self.world
        w.kal("add", "2027-03-20", "Dentist at 10")
        w.kal("add", "2027-03-20", "Call the bank")
        w.from_kal()
        self.assertEqual(w.khal_list(), ["2027-03-20 Call the bank", "2027-03-20 Dentist at 10"])

        t = self.full_screen("mar 20", "March 20")
        typed_command(t, "del 1")
        t.wait_for("Are you sure")
        t.send("y")
        t.wait_for("Store item in clipboard")
        t.send("n")
        t.wait_gone("Dentist at 10")
        typed_command(t, "quit")
        self.assertEqual(t.wait_exit(), 0)

        summary = w.from_kal()
        self.assertEqual(counts(summary)["out_removed"], 1, summary)
        self.assertEqual(w.khal_list(), ["2027-03-20 Call the bank"])
        self.assertEqual(len(w.phone_files()), 1)

        # The last entry deleted: vdirsyncer will not empty the server until told to.
        t = self.full_screen("mar 20", "March 20")
        typed_command(t, "del 1")
        t.wait_for("Are you sure")
        t.send("y")
        t.wait_for("Store item in clipboard")
        t.send("n")
        t.wait_gone("Call the bank")
        typed_command(t, "quit")
        self.assertEqual(t.wait_exit(), 0)
        self.assertEqual(counts(w.sync())["out_removed"], 1)
        refused = w.run(["vdirsyncer", "-c", w.vdirsyncer_config, "sync", "kal_calendar"],
                        check=False)
        self.assertNotEqual(refused.returncode, 0)
        self.assertIn(b"completely emptied", refused.stderr + refused.stdout)
        w.vdirsyncer("sync", "--force-delete", "kal_calendar")
        # Another computer syncing with vdirsyncer meets the empty server in its turn.
        w.vdirsyncer("sync", "--force-delete", "phone_calendar")
        self.assertEqual(w.phone_files(), {})

    def test_an_entry_edited_on_both_sides_is_kept_in_both_versions(self):
        w = self.world
        w.kal("add", "2027-05-10", "Meet Bob")
        w.from_kal()
        (name, data), = w.phone_files().items()
        with open(os.path.join(w.phone_vdir, name), "wb") as f:
            f.write(re.sub(rb"SUMMARY:[^\r\n]*", b"SUMMARY:Meet Bob at the station", data))

        t = self.full_screen("may 10", "May 10")
        typed_command(t, "replace 1")
        t.wait_for("edit(1)  :Meet Bob")
        t.keys("Escape")
        t.wait_gone("edit(1)  :Meet Bob")
        t.send("Meet Bob at the cafe")
        t.keys("Enter")
        t.wait_for("highlight?")
        t.send("n")
        t.wait_for("Meet Bob at the cafe")
        typed_command(t, "quit")
        self.assertEqual(t.wait_exit(), 0)

        summary = w.from_phone()
        self.assertEqual(counts(summary)["conflicts"], 1, summary)
        w.from_kal()
        both = [("2027-05-10", "appointments", "Meet Bob at the cafe", False),
                ("2027-05-10", "appointments", "Meet Bob at the station", False)]
        self.assertEqual(w.year_entries(), both)
        self.assertEqual(w.khal_list(), ["2027-05-10 Meet Bob at the cafe",
                                         "2027-05-10 Meet Bob at the station"])

    def test_a_second_sync_with_nothing_changed_changes_nothing(self):
        w = self.world
        w.kal("add", "2027-03-15", "9:00 Standup")
        w.kal("add", "2027-03-17", "Thoughts", "--book", "diary")
        w.khal_new("2027-03-18", "Phone's own")
        w.from_phone()
        w.from_kal()

        def snapshot():
            seen = {}
            for top in (w.year_dir, w.kal_vdir, w.phone_vdir, w.state_home):
                for base, _, names in os.walk(top):
                    for name in names:
                        path = os.path.join(base, name)
                        with open(path, "rb") as f:
                            seen[path] = (hashlib.sha256(f.read()).hexdigest(),
                                          os.stat(path).st_mtime_ns)
            return seen

        before = snapshot()
        self.assertIn(ZERO, w.sync())
        self.assertIn(ZERO, w.from_phone())
        after = snapshot()
        self.assertEqual([p for p in after if after[p] != before.get(p)], [])
        self.assertEqual(sorted(after), sorted(before))


class KilledInTheMiddle(unittest.TestCase):
    """A sync killed while it writes, then run again: every entry once in kal, every entry once
    in the vdir."""

    def test_a_killed_sync_run_again_doubles_and_loses_nothing(self):
        work, year_dir = year_workspace(self, YEAR, prefix="kal-sync-kill.", year_subdir="y")
        vdir = os.path.join(work, "vdir")
        os.makedirs(vdir)
        env = dict(os.environ, HOME=work, XDG_STATE_HOME=os.path.join(work, "state"),
                   XDG_CONFIG_HOME=os.path.join(work, "config"), KAL_TODAY="2027-03-15")
        texts = {}
        for day in range(1, 29):  # February: ten entries a day, to give the kill time to land
            date = "2027-02-%02d" % day
            for n in range(10):
                text = "Entry %d of %s" % (n, date)
                subprocess.run([KAL, "add", date, text], cwd=work, env=env, check=True,
                               timeout=30, capture_output=True)
                texts[(date, text)] = 1
        for day in range(1, 11):  # and files from the phone for March
            with open(os.path.join(vdir, "phone-%d.ics" % day), "wb") as f:
                f.write(phone_event("phone-%d" % day, "2027-03-%02d" % (day + 1), "From phone"))

        killed_early = False
        for delay in (0.05, 0.1, 0.2, 0.4):
            process = subprocess.Popen([KAL, "sync", vdir], cwd=work, env=env,
                                       stdout=subprocess.PIPE, stderr=subprocess.PIPE)
            deadline = time.monotonic() + 30
            # Wait for the first file kal writes, then a little more, and kill it.
            while time.monotonic() < deadline and process.poll() is None:
                if len(os.listdir(vdir)) > 10:
                    break
                time.sleep(0.005)
            time.sleep(delay)
            if process.poll() is None:
                process.send_signal(signal.SIGKILL)
                killed_early = True
            process.communicate(timeout=30)
            if killed_early:
                break
        self.assertTrue(killed_early, "every sync ended before it could be killed")

        again = subprocess.run([KAL, "sync", vdir], cwd=work, env=env, capture_output=True,
                               timeout=120)
        self.assertEqual(again.returncode, 0, again.stderr)
        self.assertIn(ZERO, subprocess.run([KAL, "sync", vdir], cwd=work, env=env,
                                           capture_output=True, timeout=120).stdout.decode())
        out = subprocess.run([KAL, "export", "--format", "json"], cwd=work, env=env,
                             capture_output=True, timeout=60, check=True).stdout
        entries = sorted((d["date"], e["text"]) for d in json.loads(out)["days"]
                         for e in d["entries"])
        expected = sorted(list(texts) + [("2027-03-%02d" % (day + 1), "From phone")
                                         for day in range(1, 11)])
        self.assertEqual(entries, expected)
        files = [n for n in os.listdir(vdir) if n.endswith(".ics")]
        self.assertEqual(len(files), len(expected))
        self.assertEqual([n for n in os.listdir(vdir) if n.startswith(".")], [])


class YearsSideBySide(unittest.TestCase):
    def test_each_year_takes_its_own_files_and_leaves_the_others_alone(self):
        work, year_dir = year_workspace(self, 2026, prefix="kal-sync-years.", year_subdir="2026")
        make_year(os.path.join(work, "2027"), 2027)
        vdir = os.path.join(work, "vdir")
        os.makedirs(vdir)
        env = dict(os.environ, HOME=work, XDG_STATE_HOME=os.path.join(work, "state"),
                   XDG_CONFIG_HOME=os.path.join(work, "config"), KAL_TODAY="2026-06-01")

        def kal(*args):
            return subprocess.run([KAL] + list(args), cwd=work, env=env, capture_output=True,
                                  timeout=60)

        for uid, date in (("old", "2026-12-30"), ("new", "2027-01-05"), ("newyear", "2027-01-01")):
            with open(os.path.join(vdir, uid + ".ics"), "wb") as f:
                f.write(phone_event(uid, date, "Event " + uid))
        self.assertEqual(kal("add", "2027-02-01", "Kal in 2027").returncode, 0)

        # The data year alone: 2027's files stay in the vdir, untouched and not taken.
        out = kal("sync", vdir).stdout.decode()
        self.assertIn("from the vdir 1 added", out)
        self.assertIn("to the vdir 0 added", out)
        self.assertEqual(sorted(os.listdir(vdir)), ["new.ics", "newyear.ics", "old.ics"])

        out = kal("sync", vdir, "--years", "2026-2027").stdout.decode()
        self.assertIn("from the vdir 1 added", out)
        self.assertIn("to the vdir 1 added", out)
        export = json.loads(kal("export", "--format", "json", "--years", "2026-2027").stdout)
        entries = sorted((d["date"], e["text"]) for d in export["days"] for e in d["entries"])
        self.assertEqual(entries, [("2026-12-30", "Event old"), ("2027-01-05", "Event new"),
                                   ("2027-02-01", "Kal in 2027")])
        self.assertEqual(len(os.listdir(os.path.join(work, "state", "kalmote"))), 2)
        self.assertIn(ZERO, kal("sync", vdir, "--years", "all").stdout.decode())


class BadInput(unittest.TestCase):
    def setUp(self):
        self.work, self.year_dir = year_workspace(self, YEAR, prefix="kal-sync-bad.",
                                                  year_subdir="y")
        self.vdir = os.path.join(self.work, "vdir")
        os.makedirs(self.vdir)
        self.env = dict(os.environ, HOME=self.work, KAL_TODAY="2027-03-15",
                        XDG_STATE_HOME=os.path.join(self.work, "state"),
                        XDG_CONFIG_HOME=os.path.join(self.work, "config"))

    def kal(self, *args):
        return subprocess.run([KAL] + list(args), cwd=self.work, env=self.env,
                              capture_output=True, timeout=60)

    def test_files_that_are_no_single_component_are_named_skipped_and_counted(self):
        bad = {
            "garbage.ics": b"\x00\x01 not a calendar at all",
            "two.ics": phone_event("a", "2027-03-01", "One").replace(
                b"END:VCALENDAR", b"BEGIN:VEVENT\r\nUID:b\r\nDTSTART;VALUE=DATE:20270302\r\n"
                b"SUMMARY:Two\r\nEND:VEVENT\r\nEND:VCALENDAR"),
            "nouid.ics": phone_event("x", "2027-03-03", "No UID").replace(b"UID:x\r\n", b""),
            "huge.ics": phone_event("h", "2027-03-04", "Huge " + "x" * (2 << 20)),
        }
        for name, data in bad.items():
            with open(os.path.join(self.vdir, name), "wb") as f:
                f.write(data)
        with open(os.path.join(self.vdir, "good.ics"), "wb") as f:
            f.write(phone_event("good", "2027-03-05", "Good one"))
        result = self.kal("sync", self.vdir)
        self.assertEqual(result.returncode, 1)
        err = result.stderr.decode()
        for name in bad:
            self.assertIn(name, err)
        self.assertIn("4 files skipped", result.stdout.decode())
        self.assertIn("from the vdir 1 added", result.stdout.decode())
        for name, data in bad.items():  # left as they were
            with open(os.path.join(self.vdir, name), "rb") as f:
                self.assertEqual(f.read(), data)

    def test_a_missing_or_unwritable_vdir_changes_nothing(self):
        self.kal("add", "2027-03-15", "Kept")
        with open(os.path.join(self.year_dir, "calendy.dat"), "rb") as f:
            before = f.read()
        result = self.kal("sync", os.path.join(self.work, "missing"))
        self.assertEqual(result.returncode, 1)
        self.assertEqual(len(result.stderr.decode().splitlines()), 1, result.stderr)
        self.assertIn("missing", result.stderr.decode())

        os.chmod(self.vdir, 0o500)
        try:
            if os.access(self.vdir, os.W_OK):  # root writes anywhere: the check cannot be made
                self.skipTest("running as root")
            result = self.kal("sync", self.vdir)
            self.assertEqual(result.returncode, 1)
            self.assertEqual(len(result.stderr.decode().splitlines()), 1, result.stderr)
        finally:
            os.chmod(self.vdir, 0o700)
        self.assertFalse(os.path.exists(os.path.join(self.work, "state")))
        with open(os.path.join(self.year_dir, "calendy.dat"), "rb") as f:
            self.assertEqual(f.read(), before)

    def test_dry_run_says_what_it_would_do_and_changes_nothing(self):
        self.kal("add", "2027-03-15", "Kept")
        with open(os.path.join(self.vdir, "p.ics"), "wb") as f:
            f.write(phone_event("p", "2027-03-05", "From the phone"))
        result = self.kal("sync", self.vdir, "--dry-run")
        self.assertEqual(result.returncode, 0, result.stderr)
        out = result.stdout.decode()
        self.assertIn("dry run", out)
        self.assertIn("from the vdir 1 added", out)
        self.assertIn("to the vdir 1 added", out)
        self.assertEqual(os.listdir(self.vdir), ["p.ics"])
        self.assertFalse(os.path.exists(os.path.join(self.work, "state")))


if __name__ == "__main__":
    unittest.main()
