#!/usr/bin/env python3
"""Two computers on this machine, each with its own Syncthing daemon and its own data folder,
sharing one folder over 127.0.0.1 (no discovery, relays or NAT). Entries are added, edited and
deleted on both, also while the link is paused; both must end with the same entries, nothing
lost.

--setup folder: the supported way, a sync folder apart from the data folders.
--setup naive:  the data folders themselves are shared; the safety nets must keep every entry.

Prints how long an entry took from Syncthing delivering the file to being visible."""

import argparse
import json
import os
import shutil
import signal
import socket
import statistics
import subprocess
import sys
import tempfile
import time
import urllib.request
import xml.etree.ElementTree as ET

FOLDER_ID = "tallyloom"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Daemon:
    def __init__(self, syncthing, home, name):
        self.syncthing, self.home, self.name = syncthing, home, name
        self.key = "key-" + name
        self.process = None
        subprocess.run([syncthing, "generate", f"--home={home}", "--no-default-folder"],
                       check=True, capture_output=True)
        self.device_id = subprocess.run([syncthing, "serve", f"--home={home}", "--device-id"],
                                        check=True, capture_output=True, text=True).stdout.strip()

    def configure(self):
        self.gui_port, self.listen_port = free_port(), free_port()
        path = os.path.join(self.home, "config.xml")
        tree = ET.parse(path)
        root = tree.getroot()
        gui = root.find("gui")
        gui.set("tls", "false")
        gui.find("address").text = f"127.0.0.1:{self.gui_port}"
        (gui.find("apikey") if gui.find("apikey") is not None else ET.SubElement(gui, "apikey")).text = self.key
        options = root.find("options")
        for old in options.findall("listenAddress"):
            options.remove(old)
        ET.SubElement(options, "listenAddress").text = f"tcp://127.0.0.1:{self.listen_port}"
        settings = {"globalAnnounceEnabled": "false", "localAnnounceEnabled": "false",
                    "relaysEnabled": "false", "natEnabled": "false", "startBrowser": "false",
                    "crashReportingEnabled": "false", "urAccepted": "-1", "urSeen": "3",
                    "autoUpgradeIntervalH": "0", "announceLANAddresses": "false",
                    "reconnectionIntervalS": "5"}
        for key, value in settings.items():
            element = options.find(key)
            if element is None:
                element = ET.SubElement(options, key)
            element.text = value
        tree.write(path)

    def start(self):
        env = dict(os.environ, STNORESTART="1", STNOUPGRADE="1", STNODEFAULTFOLDER="1",
                   STHASHING="standard")
        self.process = subprocess.Popen(
            [self.syncthing, "serve", f"--home={self.home}", "--no-browser", "--no-restart",
             "--no-upgrade", "--no-default-folder", f"--logfile={self.home}/syncthing.log"],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 45
        while time.monotonic() < deadline:
            try:
                self.rest("GET", "/rest/system/ping")
                return
            except OSError:
                time.sleep(0.1)
        raise RuntimeError(f"{self.name}: Syncthing did not answer")

    def rest(self, method, path, body=None, timeout=10):
        data = json.dumps(body).encode() if body is not None else None
        request = urllib.request.Request(f"http://127.0.0.1:{self.gui_port}{path}", data=data, method=method,
                                         headers={"X-API-Key": self.key, "Content-Type": "application/json"})
        with urllib.request.urlopen(request, timeout=timeout) as response:
            text = response.read()
            return json.loads(text) if text.strip() else None

    def pair(self, peer, folder):
        self.rest("POST", "/rest/config/devices",
                  {"deviceID": peer.device_id, "name": peer.name,
                   "addresses": [f"tcp://127.0.0.1:{peer.listen_port}"], "introducer": False})
        self.rest("POST", "/rest/config/folders",
                  {"id": FOLDER_ID, "label": FOLDER_ID, "path": folder, "type": "sendreceive",
                   "rescanIntervalS": 1, "fsWatcherEnabled": True, "fsWatcherDelayS": 1,
                   "devices": [{"deviceID": self.device_id}, {"deviceID": peer.device_id}]})

    def connected(self, peer):
        connections = self.rest("GET", "/rest/system/connections")["connections"]
        return connections.get(peer.device_id, {}).get("connected", False)

    def stop(self):
        if self.process is None:
            return
        try:
            self.rest("POST", "/rest/system/shutdown", timeout=3)
        except OSError:
            pass
        try:
            self.process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            # SIGTERM to the monitor reaches the daemon it runs; SIGKILL would not.
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.process.kill()
        self.process = None


class Computer:
    def __init__(self, driver, data, sync_folder, name):
        command = [driver, "--data", data, "--name", name]
        if sync_folder:
            command += ["--sync", sync_folder]
        self.name = name
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def ask(self, *fields):
        self.process.stdin.write("\t".join(fields) + "\n")
        self.process.stdin.flush()
        answer = self.process.stdout.readline().strip()
        if not answer.startswith("ok"):
            raise RuntimeError(f"{self.name}: {' '.join(fields)} -> {answer!r}")
        return answer[3:]

    def add(self, notes):
        return self.ask("add", self.name, notes)

    def entries(self):
        self.ask("scan")
        return dict(json.loads(self.ask("entries")))

    def quit(self):
        if self.process.poll() is None:
            self.process.stdin.write("quit\n")
            self.process.stdin.flush()
            self.process.wait(timeout=10)


def wait_until(what, check, timeout=120):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if check():
            return
        time.sleep(0.1)
    raise AssertionError(f"timed out waiting until {what}")


def marks(folder):
    """Name to (inode, size, mtime) of every file under `folder`, temporary names left out."""
    out = {}
    for base, dirs, files in os.walk(folder):
        dirs[:] = [d for d in dirs if d != ".stfolder"]
        for name in files:
            if name.startswith(".syncthing.") or name.startswith("~syncthing~"):
                continue
            path = os.path.join(base, name)
            try:
                info = os.stat(path)
            except FileNotFoundError:
                continue
            out[os.path.relpath(path, folder)] = (info.st_ino, info.st_size, info.st_mtime_ns)
    return out


def latency_of(writer, reader, reader_folder, notes):
    """Adds an entry on `writer`; the seconds from a file of it reaching `reader`'s folder to the
    entry being visible there."""
    before = marks(reader_folder)
    entry_id = writer.add(notes)
    delivered = None
    deadline = time.monotonic() + 180
    while time.monotonic() < deadline:
        now = marks(reader_folder)
        if delivered is None and any(before.get(name) != mark for name, mark in now.items()):
            delivered = time.monotonic()
        if entry_id in reader.entries():
            visible = time.monotonic()
            return entry_id, visible - (delivered if delivered is not None else visible)
        time.sleep(0.02)
    raise AssertionError(f"{notes} never reached {reader.name}")


def run(args):
    work = tempfile.mkdtemp(prefix="tallyloom-syncthing-")
    daemons, computers = [], []
    started = time.monotonic()
    try:
        names = ["Laptop", "Desktop"]
        for name in names:
            os.makedirs(os.path.join(work, name, "data"))
            os.makedirs(os.path.join(work, name, "sync"))
            daemons.append(Daemon(args.syncthing, os.path.join(work, name, "home"), name))
        for daemon in daemons:
            daemon.configure()
        laptop_d, desktop_d = daemons
        shared = {name: os.path.join(work, name, "sync" if args.setup == "folder" else "data") for name in names}
        for name in names:
            os.makedirs(os.path.join(shared[name], ".stfolder"), exist_ok=True)
        for daemon in daemons:
            daemon.start()
        laptop_d.pair(desktop_d, shared["Laptop"])
        desktop_d.pair(laptop_d, shared["Desktop"])
        wait_until("the daemons connect", lambda: laptop_d.connected(desktop_d) and desktop_d.connected(laptop_d))

        for name in names:
            computers.append(Computer(args.driver, os.path.join(work, name, "data"),
                                      shared[name] if args.setup == "folder" else None, name))
        laptop, desktop = computers

        # Connected: entries made on both reach both.
        latencies = []
        added = {}
        for i in range(3):
            entry_id, seconds = latency_of(laptop, desktop, shared["Desktop"], f"laptop {i}")
            added[entry_id] = f"laptop {i}"
            latencies.append(seconds)
            entry_id, seconds = latency_of(desktop, laptop, shared["Laptop"], f"desktop {i}")
            added[entry_id] = f"desktop {i}"
            latencies.append(seconds)
        ids = list(added)

        # Apart: both edit one entry (the desktop later), each deletes one, each adds one.
        for daemon, peer in ((laptop_d, desktop_d), (desktop_d, laptop_d)):
            daemon.rest("POST", f"/rest/system/pause?device={peer.device_id}")
        wait_until("the link is paused", lambda: not laptop_d.connected(desktop_d) and not desktop_d.connected(laptop_d))
        laptop.ask("edit", ids[0], "edited on the laptop")
        laptop.ask("delete", ids[1])
        added[laptop.add("laptop, while apart")] = "laptop, while apart"
        time.sleep(0.05)
        desktop.ask("edit", ids[0], "edited on the desktop")
        desktop.ask("delete", ids[3])
        added[desktop.add("desktop, while apart")] = "desktop, while apart"
        desktop.ask("edit", ids[2], "desktop's other edit")
        for daemon, peer in ((laptop_d, desktop_d), (desktop_d, laptop_d)):
            daemon.rest("POST", f"/rest/system/resume?device={peer.device_id}")
        resumed = time.monotonic()

        deleted = {ids[1], ids[3]}
        kept = set(added) - deleted
        if args.setup == "folder":
            wait_until("both show the same entries", lambda: laptop.entries() == desktop.entries(), timeout=180)
            final = laptop.entries()
            assert set(final) == kept, f"entries differ from what was made: {sorted(set(final) ^ kept)}"
            assert final[ids[0]] == "edited on the desktop", final[ids[0]]
            assert final[ids[2]] == "desktop's other edit", final[ids[2]]
        else:
            # Without stamps a deletion on one side may come back from the other's copy, and
            # of two edits of one entry either may stand; what must hold is that nothing made
            # is lost and both end with the same entries.
            wait_until("both hold every entry", lambda: kept <= set(laptop.entries()) and
                       set(laptop.entries()) == set(desktop.entries()), timeout=180)
            backups = os.path.join(work, "Laptop", "data", "backups")
            copies = [n for n in os.listdir(backups)] if os.path.isdir(backups) else []
            print(f"conflict copies kept in backups/: {len([c for c in copies if 'conflict' in c])}")
        converged = time.monotonic() - resumed

        print(f"{args.setup}: converged {converged:.1f} s after resuming; whole run {time.monotonic() - started:.1f} s")
        print("delivered -> visible: min {:.0f} ms, median {:.0f} ms, max {:.0f} ms".format(
            1000 * min(latencies), 1000 * statistics.median(latencies), 1000 * max(latencies)))
        return 0
    finally:
        for computer in computers:
            try:
                computer.quit()
            except Exception:
                computer.process.kill()
        for daemon in daemons:
            daemon.stop()
        shutil.rmtree(work, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--driver", required=True)
    parser.add_argument("--syncthing", default="syncthing")
    parser.add_argument("--setup", choices=["folder", "naive"], default="folder")
    return run(parser.parse_args())


if __name__ == "__main__":
    sys.exit(main())
