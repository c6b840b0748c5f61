"""Keeping day pages in a real terminal: edits from the menu bar and by typed commands, the
navigation keys, and every edit on disk byte for byte before the next command."""

import os
import re
import shutil
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kaldata import MENU_BAR, open_menu, start_kal, typed_command, year_workspace  # noqa: E402

RECORD = 580


def slot(text):
    return text.encode("cp437").ljust(50, b" ")


class DayPageEditing(unittest.TestCase):
    def setUp(self):
        self.dir, _ = year_workspace(self, 2027, prefix="kal-dayedit.")

    # -- the program --

    def start(self):
        return start_kal(self, self.dir, "2027-01-10", "January 10 (appoint)")

    def wait_day(self, t, day, book="appoint"):
        t.wait_for(r"^\S+ +January %d \(%s\)" % (day, book), regex=True)

    def wait_page(self, t, entries):
        """Waits until the box shows exactly these entries, numbered, in this order."""
        rows = "".join(r"%d.  %s +.[^\n]*\n" % (i + 1, re.escape(text))
                       for i, text in enumerate(entries))
        follow = r" . +.[^\n]*\n" if len(entries) < 10 else ""
        t.wait_for(r"\n" + rows + follow, regex=True)

    def menu(self, t, description):
        t.wait_for(description)

    # -- the data --

    def record(self, day, name="calendy.dat"):
        with open(os.path.join(self.dir, name), "rb") as f:
            f.seek((day - 1) * RECORD)
            return f.read(RECORD)

    def assert_record(self, day, entries, t=None):
        """The record of day holds exactly these entries; with t, once the next command's prompt
        is up (the menu bar or the typed prompt), which comes only after the page is saved: an
        add shows each entry on the page as it is typed, before the save."""
        if t is not None:
            t.wait_for(r"(?m)(FILES|^command:$)", regex=True)
        data = self.record(day)
        block1 = b"".join(slot(e) for e in entries[:5])
        block2 = b"".join(slot(e) for e in entries[5:])
        if not entries:
            block1 = slot("-1")
        if len(entries) <= 5:
            block2 = slot("-1")
        expected = data[:80] + block1.ljust(250, b" ") + block2.ljust(250, b" ")
        self.assertEqual(data, expected)

    # -- the session --

    def test_edits_from_the_menu_bar_and_by_typed_commands(self):
        t = self.start()
        header5 = self.record(5)[:80]
        self.assertTrue(header5.startswith(b"Tuesday     January 5"))

        # The menu bar is up: MODE, Date, then the date typed.
        t.keys("Right", "Right")
        self.menu(t, "Date moves to given date")
        t.send("d")
        t.wait_for("command:")
        t.send("jan 5")
        t.keys("Enter")
        self.wait_day(t, 5)
        t.wait_for("List Empty")

        # EDIT, Add: three entries, the second highlighted.
        t.keys("Left")
        self.menu(t, "Add lines of data to current page")
        t.send("a")
        t.wait_for("new entry:")
        for text, highlight in (("dentist at 10", "n"), ("phone mary", "y"), ("lunch", "n")):
            t.send(text)
            t.keys("Enter")
            t.wait_for("highlight? <Y> <N>")
            t.send(highlight)
            t.wait_for(text)
        t.keys("Enter")
        self.wait_page(t, ["dentist at 10", "phone mary", "lunch"])
        self.assert_record(5, ["dentist at 10", "*phone mary", "lunch"], t)
        self.assertNotIn("List Empty", t.screen())

        # Insert before entry 2, chosen with the arrow.
        self.menu(t, "Add lines of data to current page")
        t.send("i")
        t.wait_for("select arrow up/dn")
        t.keys("Down", "Enter")
        t.wait_for("entry:")
        t.send("buy milk")
        t.keys("Enter")
        t.wait_for("highlight?")
        t.send("n")
        self.wait_page(t, ["dentist at 10", "buy milk", "phone mary", "lunch"])
        self.assert_record(5, ["dentist at 10", "buy milk", "*phone mary", "lunch"], t)

        # Move entry 4 before entry 1: the digit chooses, the bar travels with the arrow.
        self.menu(t, "Insert a line of data on current page")
        t.send("m")
        t.wait_for("select arrow up/dn")
        t.send("4")
        t.keys("Enter")
        t.wait_for("Move To Before")
        t.keys("Up", "Up", "Up", "Enter")
        self.wait_page(t, ["lunch", "dentist at 10", "buy milk", "phone mary"])
        self.assert_record(5, ["lunch", "dentist at 10", "buy milk", "*phone mary"], t)

        # Delete entry 4 and keep it in the clipboard, without its highlight mark.
        self.menu(t, "Move a line of data on current page")
        t.send("d")
        t.wait_for("select arrow up/dn")
        t.send("4")
        t.keys("Enter")
        t.wait_for("Are you sure ? <Y> <N>")
        t.send("y")
        t.wait_for("Store item in clipboard ? <Y> <N>")
        t.send("y")
        self.wait_page(t, ["lunch", "dentist at 10", "buy milk"])
        self.assert_record(5, ["lunch", "dentist at 10", "buy milk"], t)
        self.assertIn("phone mary", t.row(9)[55:])  # the clipboard line beside the page

        # Replace entry 2: Esc empties the field, the new text is typed.
        self.menu(t, "Delete a line of data on current page")
        t.send("r")
        t.wait_for("select arrow up/dn")
        t.send("2")
        t.keys("Enter")
        t.wait_for("edit(2)  :dentist at 10")
        t.keys("Escape")
        t.wait_gone("edit(2)  :dentist")
        t.send("dentist at 11")
        t.keys("Enter")
        t.wait_for("highlight?")
        t.send("n")
        self.wait_page(t, ["lunch", "dentist at 11", "buy milk"])
        final5 = ["lunch", "dentist at 11", "buy milk"]
        self.assert_record(5, final5, t)
        self.assertEqual(self.record(5)[:80], header5)

        # Navigation keys in the menu bar.
        self.menu(t, "Replace a line of data on current page")
        for key, day, book in (("PgDn", 6, "appoint"), ("PgUp", 5, "appoint"),
                               ("End", 12, "appoint"), ("Home", 5, "appoint"),
                               ("CtrlPgDn", 5, "diary"), ("CtrlPgUp", 5, "appoint")):
            t.keys(key)
            self.wait_day(t, day, book)
            t.wait_for("FILES")
        self.wait_page(t, final5)

        # ... and inside a command: PgDn at "new entry:" ends the add and moves on.
        t.send("a")
        t.wait_for("new entry:")
        t.keys("PgDn")
        self.wait_day(t, 6)
        t.wait_for("FILES")
        t.keys("PgUp")
        self.wait_day(t, 5)
        self.wait_page(t, final5)

        # OPTIONS, Menu bar: switched off.
        t.wait_for("FILES")
        t.keys("Right", "Right")
        self.menu(t, "Settings for searches")
        t.send("m")
        t.wait_for("Main menu system is now off")
        t.send("x")
        t.wait_for("command:")

        # The same by typed commands, on January 7.
        def command(text):
            t.wait_for(r"(?m)^command:$", regex=True)
            t.send(text)
            t.keys("Enter")

        command("jan 7")
        self.wait_day(t, 7)
        command("add")
        t.wait_for("new entry:")
        for text, highlight in (("one", "n"), ("two", "y"), ("three", "n")):
            t.send(text)
            t.keys("Enter")
            t.wait_for("highlight?")
            t.send(highlight)
            t.wait_for(text)
        t.keys("Enter")
        self.wait_page(t, ["one", "two", "three"])
        command("insert 2")
        t.wait_for("entry:")
        t.send("four")
        t.keys("Enter")
        t.wait_for("highlight?")
        t.send("n")
        self.wait_page(t, ["one", "four", "two", "three"])
        command("move 4 1")
        self.wait_page(t, ["three", "one", "four", "two"])
        command("del 4")
        t.wait_for("Are you sure")
        t.send("y")
        t.wait_for("Store item in clipboard")
        t.send("y")
        self.wait_page(t, ["three", "one", "four"])
        command("replace 3")
        t.wait_for("edit(3)  :four")
        t.keys("Escape")
        t.wait_gone("edit(3)  :four")
        t.send("4")
        t.keys("Enter")
        t.wait_for("highlight?")
        t.send("y")
        final7 = ["three", "one", "4"]
        self.wait_page(t, final7)
        self.assert_record(7, ["three", "one", "*4"], t)

        # Navigation keys at the typed prompt and inside a typed command.
        for key, day, book in (("PgDn", 8, "appoint"), ("PgUp", 7, "appoint"),
                               ("End", 14, "appoint"), ("Home", 7, "appoint"),
                               ("CtrlPgUp", 7, "journal"), ("CtrlPgDn", 7, "appoint")):
            t.wait_for("command:")
            t.keys(key)
            self.wait_day(t, day, book)
        command("delete")
        t.wait_for("# to delete:")
        t.keys("PgDn")
        self.wait_day(t, 8)
        command("-1")
        self.wait_day(t, 7)
        self.wait_page(t, final7)

        command("quit")
        self.assertEqual(t.wait_exit(), 0)
        self.assert_record(5, final5)
        self.assert_record(7, ["three", "one", "*4"])

        # A new run shows the same pages; the menu bar is on again.
        t = self.start()
        typed_command(t, "jan 5")
        self.wait_day(t, 5)
        self.wait_page(t, final5)
        typed_command(t, "jan 7")
        self.wait_day(t, 7)
        self.wait_page(t, final7)


class NoKeystrokeLost(unittest.TestCase):
    """Text pasted or typed ahead into the entry fields: the highlight question between two
    entries never takes a character of the next one."""

    def setUp(self):
        self.dir, _ = year_workspace(self, 2027, prefix="kal-paste.")

    def entries(self, day):
        with open(os.path.join(self.dir, "calendy.dat"), "rb") as f:
            f.seek((day - 1) * RECORD)
            data = f.read(RECORD)
        entries = []
        for i in range(10):
            slot_bytes = data[80 + i * 50:130 + i * 50]
            if slot_bytes.startswith(b"-1 ") or not slot_bytes.strip():
                break
            entries.append(slot_bytes.rstrip(b" ").decode("cp437"))
        return entries

    def test_a_pasted_list_becomes_one_entry_per_line(self):
        t = start_kal(self, self.dir, "2027-01-10", "January 10 (appoint)")
        typed_command(t, "add")
        t.wait_for("new entry:")
        t.paste("12:30 Lunch: Zo\u00eb\nPasted line two\nthird \u2014 \u201cquoted\u201d\n")
        # The questions met inside the paste said N; the last one waits for the user.
        t.wait_for("third - \"quoted\"")
        t.wait_for("highlight?")
        t.send("y")
        t.wait_for("new entry:")
        t.keys("Enter")
        t.wait_for(MENU_BAR)
        self.assertEqual(self.entries(10),
                         ["12:30 Lunch: Zo\u00eb", "Pasted line two", "*third - \"quoted\""])

    def start_at_typed_prompt(self):
        """kal on January 10 with the menu bar off, as the user left it: the typed prompt takes
        the commands."""
        config = tempfile.mkdtemp(prefix="kal-paste-config.")
        self.addCleanup(shutil.rmtree, config, ignore_errors=True)
        os.makedirs(os.path.join(config, "kalmote"))
        with open(os.path.join(config, "kalmote", "settings"), "w") as f:
            f.write("menu-bar = off\n")
        t = start_kal(self, self.dir, "2027-01-10", "January 10 (appoint)",
                      env={"XDG_CONFIG_HOME": config})
        t.wait_for("command:")
        return t

    def test_a_pasted_series_of_commands_at_the_typed_prompt(self):
        t = self.start_at_typed_prompt()
        t.paste("jan 5\nadd\nlunch\n\n")
        # Each line typed where the user would have typed it: the date, the edit, the entry,
        # the empty entry that ends the add. The prompt back means the page is saved.
        t.wait_for("January 5 (appoint)")
        t.wait_for("1\u2551  lunch")
        t.wait_for(r"(?m)^command:$", regex=True)
        self.assertEqual(self.entries(5), ["lunch"])
        self.assertEqual(self.entries(10), [])

    def test_a_paste_at_the_menu_bar_is_typed_at_the_command_prompt(self):
        # Its letters are not menu keys ("e" for EDIT, "a" for Add ...): the paste leaves the
        # menus for the typed prompt, line by line.
        t = start_kal(self, self.dir, "2027-01-10", "January 10 (appoint)")
        t.wait_for(MENU_BAR)
        t.paste("jan 5\nadd\nlunch\n\n")
        t.wait_for("January 5 (appoint)")
        t.wait_for("1\u2551  lunch")
        t.wait_for(MENU_BAR)
        self.assertEqual(self.entries(5), ["lunch"])
        self.assertEqual(self.entries(10), [])

    def test_an_error_in_a_paste_waits_for_the_user_then_the_paste_goes_on(self):
        t = self.start_at_typed_prompt()
        t.paste("jan 55\nadd\nlunch\n\n")
        # The error box takes no pasted key: it waits for the user's own.
        t.wait_for("Press any key to continue")
        t.send("x")
        # Then the rest of the paste, whole, on the day still shown.
        t.wait_for("1\u2551  lunch")
        t.wait_for(r"(?m)^command:$", regex=True)
        self.assertEqual(self.entries(10), ["lunch"])

    def test_a_notice_met_in_a_paste_waits_for_the_user_then_the_paste_goes_on(self):
        t = start_kal(self, self.dir, "2027-01-10", "January 10 (appoint)")
        open_menu(t, "OPTIONS")
        t.send("h")
        t.wait_for("highlight prompts are now off")
        t.paste("add\nlunch\n\n")
        time.sleep(0.5)  # the paste has come; the notice still waits for the user's key
        self.assertIn("press any key to continue", t.screen())
        t.send("x")
        t.wait_for("1\u2551  lunch")
        t.wait_for(MENU_BAR)
        self.assertEqual(self.entries(10), ["lunch"])

    def test_a_key_that_answers_nothing_rings_and_the_question_waits(self):
        t = start_kal(self, self.dir, "2027-01-10", "January 10 (appoint)")
        typed_command(t, "add")
        t.wait_for("new entry:")
        t.send("Dentist")
        t.keys("Enter")
        t.wait_for("highlight?")
        t.send("x")
        t.wait_bell()
        self.assertIn("highlight?", t.screen())
        t.send("n")
        t.wait_for("new entry:")
        t.keys("Enter")
        t.wait_for(MENU_BAR)
        self.assertEqual(self.entries(10), ["Dentist"])


if __name__ == "__main__":
    unittest.main()
