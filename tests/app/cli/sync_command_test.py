#!/usr/bin/env python3
"""`tallyloom sync` while no app runs: it acts on the data folder's files with the app's checks."""
import json
import os
import subprocess
import sys
import tempfile


def main():
    app = sys.argv[1]
    with tempfile.TemporaryDirectory() as home:
        env = dict(os.environ, XDG_DATA_HOME=os.path.join(home, "data"),
                   DBUS_SESSION_BUS_ADDRESS="unix:path=" + os.path.join(home, "no-bus"),
                   XDG_RUNTIME_DIR=os.path.join(home, "runtime"))
        shared = os.path.join(home, "shared")
        os.makedirs(shared)
        data = os.path.join(home, "data", "Tallyloom")

        def run(*args):
            done = subprocess.run([app, "sync", *args], env=env, capture_output=True, text=True,
                                  timeout=60, cwd=home)
            return done.returncode, done.stdout, done.stderr

        failures = []
        cases = [
            # (arguments, exit code, a text the output holds)
            (["status"], 0, "Syncing is off."),
            (["enable"], 2, "needs the folder"),
            (["enable", "shared", "--name"], 2, "--name needs a value"),
            (["enable", os.path.join(home, "missing")], 1, "does not exist"),
            (["enable", data], 1, "data folder"),
            (["frobnicate"], 2, "not 'frobnicate'"),
            (["status", "--yaml"], 2, "does not take '--yaml'"),
            # Relative to the caller's working folder.
            (["enable", "shared", "--name", "Laptop"], 0, "Syncing through " + shared),
            (["disable"], 0, "Syncing is off."),
        ]
        for args, code, text in cases:
            got, out, err = run(*args)
            if got != code or text not in out + err:
                failures.append(f"sync {' '.join(args)}: exit {got}, {out!r} {err!r}")

        got, out, _ = run("enable", shared)
        status = json.loads(run("status", "--json")[1])
        if got != 0 or status["folder"] != shared or status["computer"]["name"] != "Laptop":
            failures.append(f"status --json after enable: {status}")
        own = os.path.join(shared, "Tallyloom", status["computer"]["id"])
        if not os.path.isfile(os.path.join(own, "snapshot.json")):
            failures.append("enable wrote no snapshot into the sync folder")
        if not any(name.endswith("-before-sync.json") for name in os.listdir(os.path.join(data, "backups"))):
            failures.append("enable kept no copy of the data before syncing")
        if failures:
            print("\n".join(failures))
            return 1
        return 0


if __name__ == "__main__":
    sys.exit(main())
