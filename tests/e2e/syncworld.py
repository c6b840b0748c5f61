"""A small world for kal sync, made of real parts: a Radicale server on 127.0.0.1 with its own
storage folder and no passwords, vdirsyncer with two pairs (kal's vdir and a second vdir that
plays the phone, each with the same calendar on the server), and khal reading the phone's vdir.

    world = SyncWorld(self, 2027)          # everything under one temporary home, removed after
    world.kal("add", "2027-03-15", "9:00 Standup")
    world.from_kal()                        # kal sync, then vdirsyncer carries it to the phone
    world.khal_list()                       # what the phone's calendar program shows
    world.from_phone()                      # vdirsyncer carries the phone's files, then kal sync

The server and every program run with a time bound (coreutils' timeout), so nothing outlives a
test that dies; the server is also stopped when the test ends.
"""

import base64
import http.client
import json
import os
import socket
import subprocess
import time

from kaldata import KAL, year_workspace

SERVER_SECONDS = 600  # the longest a server may run, even if nothing stops it
RUN_SECONDS = 120     # the longest any one program run may take
CALENDAR = "/user/kal/"

MKCALENDAR = """<?xml version="1.0" encoding="utf-8"?>
<C:mkcalendar xmlns:D="DAV:" xmlns:C="urn:ietf:params:xml:ns:caldav"><D:set><D:prop>
<D:displayname>kal</D:displayname>
<C:supported-calendar-component-set><C:comp name="VEVENT"/><C:comp name="VJOURNAL"/>
</C:supported-calendar-component-set></D:prop></D:set></C:mkcalendar>"""


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Radicale:
    """A Radicale server of its own on a free port, with a calendar made for the test."""

    def __init__(self, storage, log_path):
        self.process = None
        for _ in range(5):  # another program may take the port between the choice and the bind
            self.port = free_port()
            with open(log_path, "ab") as log:
                self.process = subprocess.Popen(
                    ["timeout", str(SERVER_SECONDS), "radicale", "--config", "",
                     "--server-hosts", "127.0.0.1:%d" % self.port,
                     "--storage-filesystem-folder", storage, "--auth-type", "none"],
                    stdout=log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
            if self._wait_listening():
                return
            self.stop()
        raise AssertionError("radicale did not start; see " + log_path)

    def _wait_listening(self):
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                return False
            try:
                with socket.create_connection(("127.0.0.1", self.port), timeout=1):
                    return True
            except OSError:
                time.sleep(0.05)
        return False

    def url(self, path=CALENDAR):
        return "http://127.0.0.1:%d%s" % (self.port, path)

    def make_calendar(self, path=CALENDAR):
        """What a person does once in the server's web page: a calendar for journals and events."""
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=30)
        try:
            connection.request("MKCALENDAR", path, MKCALENDAR.encode(), {
                "Content-Type": "application/xml",
                "Authorization": "Basic " + base64.b64encode(b"user:any").decode()})
            response = connection.getresponse()
            response.read()
            if response.status != 201:
                raise AssertionError("MKCALENDAR %s: %d" % (path, response.status))
        finally:
            connection.close()

    def stop(self):
        if self.process is not None and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait(timeout=10)


VDIRSYNCER_CONFIG = """[general]
status_path = "{status}/"

[pair kal_calendar]
a = "kal_vdir"
b = "server"
collections = null

[pair phone_calendar]
a = "phone_vdir"
b = "server"
collections = null

[storage kal_vdir]
type = "filesystem"
path = "{kal_vdir}/"
fileext = ".ics"

[storage phone_vdir]
type = "filesystem"
path = "{phone_vdir}/"
fileext = ".ics"

[storage server]
type = "caldav"
url = "{url}"
username = "user"
password = "any"
"""

KHAL_CONFIG = """[calendars]
[[phone]]
path = {phone_vdir}/
type = calendar

[locale]
timeformat = %H:%M
dateformat = %Y-%m-%d
longdateformat = %Y-%m-%d
datetimeformat = %Y-%m-%d %H:%M
longdatetimeformat = %Y-%m-%d %H:%M
default_timezone = UTC
local_timezone = UTC

[default]
default_calendar = phone
"""


class SyncWorld:
    def __init__(self, test, year, today=None):
        self.test = test
        self.year = year
        self.work, self.year_dir = year_workspace(test, year, prefix="kal-sync.",
                                                  year_subdir=str(year))
        w = self.work
        self.kal_vdir = os.path.join(w, "vdir")
        self.phone_vdir = os.path.join(w, "phone")
        self.state_home = os.path.join(w, "state")
        for d in (self.kal_vdir, self.phone_vdir, self.state_home, os.path.join(w, "config"),
                  os.path.join(w, "data"), os.path.join(w, "cache"),
                  os.path.join(w, "vdirsyncer-status"), os.path.join(w, "radicale")):
            os.makedirs(d, exist_ok=True)
        self.env = dict(os.environ, HOME=w, XDG_CONFIG_HOME=os.path.join(w, "config"),
                        XDG_STATE_HOME=self.state_home, XDG_DATA_HOME=os.path.join(w, "data"),
                        XDG_CACHE_HOME=os.path.join(w, "cache"), TZ="UTC", LANG="C.UTF-8",
                        KAL_TODAY=today or "%d-03-15" % year)
        self.env.pop("PYTHONPATH", None)  # the system's programs use the system's own python

        self.server = Radicale(os.path.join(w, "radicale"), os.path.join(w, "radicale.log"))
        test.addCleanup(self.server.stop)
        self.server.make_calendar()
        self.vdirsyncer_config = os.path.join(w, "vdirsyncer.conf")
        with open(self.vdirsyncer_config, "w") as f:
            f.write(VDIRSYNCER_CONFIG.format(status=os.path.join(w, "vdirsyncer-status"),
                                             kal_vdir=self.kal_vdir, phone_vdir=self.phone_vdir,
                                             url=self.server.url()))
        self.khal_config = os.path.join(w, "khal.conf")
        with open(self.khal_config, "w") as f:
            f.write(KHAL_CONFIG.format(phone_vdir=self.phone_vdir))
        self.vdirsyncer("discover")

    def run(self, argv, check=True, input=None):
        result = subprocess.run(["timeout", str(RUN_SECONDS)] + argv, cwd=self.work,
                                env=self.env, capture_output=True, timeout=RUN_SECONDS + 30,
                                input=input)
        if check and result.returncode != 0:
            raise AssertionError("%s: exit %d\n%s%s" % (" ".join(argv), result.returncode,
                                                         result.stdout.decode(errors="replace"),
                                                         result.stderr.decode(errors="replace")))
        return result

    def kal(self, *args, check=True):
        return self.run([KAL] + list(args), check=check)

    def sync(self, *args, check=True):
        """kal sync of kal's vdir: its summary line."""
        result = self.kal("sync", self.kal_vdir, *args, check=check)
        return result.stdout.decode().strip()

    def vdirsyncer(self, *args):
        return self.run(["vdirsyncer", "-c", self.vdirsyncer_config] + list(args))

    def from_kal(self, *sync_args):
        """kal's changes to the phone: kal sync, then vdirsyncer up from kal and down to the phone."""
        summary = self.sync(*sync_args)
        self.vdirsyncer("sync", "kal_calendar")
        self.vdirsyncer("sync", "phone_calendar")
        return summary

    def from_phone(self, *sync_args):
        """The phone's changes to kal: vdirsyncer up from the phone and down to kal, then kal sync."""
        self.vdirsyncer("sync", "phone_calendar")
        self.vdirsyncer("sync", "kal_calendar")
        return self.sync(*sync_args)

    def khal_list(self):
        """Every event of the year on the phone, as khal lists them: "date [time] title"."""
        out = self.run(["khal", "-c", self.khal_config, "list", "--day-format", "",
                        "--format", "{start} {title}", "%d-01-01" % self.year, "366d"])
        return sorted(line for line in out.stdout.decode().splitlines() if line.strip())

    def khal_new(self, *words):
        """An event made on the phone by khal (its own UID, its own file)."""
        self.run(["khal", "-c", self.khal_config, "new", "-a", "phone"] + list(words))

    def phone_files(self):
        """The phone's files: name -> bytes."""
        found = {}
        for name in sorted(os.listdir(self.phone_vdir)):
            if name.endswith(".ics"):
                with open(os.path.join(self.phone_vdir, name), "rb") as f:
                    found[name] = f.read()
        return found

    def year_entries(self):
        """Every entry of the year in kal: sorted (date, book, text, highlighted)."""
        out = self.kal("export", "--format", "json")
        return sorted((d["date"], d["book"], e["text"], e["highlighted"])
                      for d in json.loads(out.stdout)["days"] for e in d["entries"])
