"""The running app against 10 MB texts over D-Bus: Status() after a 10 MB client name was offered,
against Status() before it, and ToggleTimer from an entry with a 10 MB task, against ordinary
toggles, all in one run. Runs on the session bus it is given (dbus-run-session).
Usage: hostile_dbus.py APP WORKDIR
"""
import json
import os
import statistics
import subprocess
import sys
import time

from gi.repository import Gio, GLib

SERVICE, PATH, IFACE = "org.tallyloom.Tallyloom", "/org/tallyloom/Tallyloom", "org.tallyloom.Tallyloom1"
BIG = 10 * 1000 * 1000


class App:
    def __init__(self, app, home, document=None):
        data = os.path.join(home, "data", "Tallyloom")
        os.makedirs(data, mode=0o700, exist_ok=True)
        os.makedirs(os.path.join(home, "run"), mode=0o700, exist_ok=True)
        self.database = os.path.join(data, "database.json")
        if document is not None:
            with open(self.database, "w") as f:
                json.dump(document, f)
        env = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, "data"),
                   XDG_CONFIG_HOME=os.path.join(home, "config"), XDG_RUNTIME_DIR=os.path.join(home, "run"),
                   QT_QPA_PLATFORM="offscreen", TZ="UTC")
        self.process = subprocess.Popen([app], env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.process.stdout.readline()  # the line it prints once it runs
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        deadline = time.time() + 20
        while time.time() < deadline:
            try:
                self.call("Status")
                return
            except GLib.Error:
                time.sleep(0.05)
        raise RuntimeError("the app did not come up on the bus")

    def call(self, method, args=None):
        return self.bus.call_sync(SERVICE, PATH, IFACE, method, args, None, Gio.DBusCallFlags.NONE, 60000, None)

    def refused(self, method, args=None):
        try:
            self.call(method, args)
            return None
        except GLib.Error as error:
            return error.message

    def status_ms(self, count=200):
        times = []
        for _ in range(count):
            start = time.perf_counter()
            self.call("Status")
            times.append((time.perf_counter() - start) * 1000)
        return statistics.median(times)

    def resident_kib(self):
        with open("/proc/%d/status" % self.process.pid) as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        return -1

    def toggles(self, count=60):
        """Database growth, the app's highest and final resident growth (KiB) over `count`
        toggles, and how many were refused."""
        size, rss, refusals, highest = os.path.getsize(self.database), self.resident_kib(), 0, 0
        for _ in range(count):
            if self.refused("ToggleTimer") is not None:
                refusals += 1
            highest = max(highest, self.resident_kib() - rss)
        return os.path.getsize(self.database) - size, highest, self.resident_kib() - rss, refusals

    def close(self):
        self.process.terminate()
        self.process.wait(20)


def main():
    app, work = sys.argv[1], sys.argv[2]
    ok = True

    ordinary = App(app, os.path.join(work, "ordinary"))
    ordinary.call("StartTimer", GLib.Variant("(ssss)", ("Acme", "Website", "Design", "")))
    ordinary.call("StopTimer")
    # The app's own document with one entry; its task made 10 MB, as a hand edit could make it.
    with open(ordinary.database) as f:
        hostile_document = json.load(f)
    hostile_document["entries"][0]["task"] = "t" * BIG

    before = ordinary.status_ms()
    told = ordinary.refused("StartTimer", GLib.Variant("(ssss)", ("c" * BIG, "Website", "", "")))
    after = ordinary.status_ms()
    print("  StartTimer with a 10 MB client: %s" % (told or "ACCEPTED"))
    print("  Status() median %.3f ms before, %.3f ms after: %.2fx (anchor: before)" % (before, after, after / before))
    ok &= told is not None and after / before < 2
    base_db, base_high, base_rss, base_refused = ordinary.toggles()
    ordinary.close()

    hostile = App(app, os.path.join(work, "hostile"), hostile_document)
    db, high, rss, refused = hostile.toggles()
    told = hostile.refused("ToggleTimer")
    hostile.close()
    print("  60 toggles from an entry with a 10 MB task: %d refused (%s)" % (refused, told))
    print("    database grew %d bytes; app resident size grew at most %d KiB, %d KiB at the end" % (db, high, rss))
    print("  60 toggles from an ordinary entry (anchor): %d refused; database grew %d bytes; app at most %d KiB,"
          " %d KiB at the end" % (base_refused, base_db, base_high, base_rss))
    print("  against the anchor: database growth %.2fx, highest resident growth %.2fx"
          % (db / base_db, high / base_high if base_high else float("nan")))
    ok &= refused == 60 and db <= base_db
    print("  goal: 10 MB texts refused, Status() unchanged, toggles bounded: %s" % ("met" if ok else "NOT MET"))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
