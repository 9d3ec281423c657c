#!/usr/bin/python3
"""The desktop app as a screen reader's software reads it: through AT-SPI, with pyatspi.

Starts a private X server, a private session bus with the accessibility bus on it and the real
`tallyloom` over a data folder of its own, then checks the workspace's tree (every focusable node
names its purpose, the tab switch reads as tabs, pickers are labelled) and runs the timer task
(client, project, start, stop) through accessible text and actions alone.

Usage: accessibility_tree_test.py TALLYLOOM
Exits 77 (skipped) with a message when the AT-SPI packages are missing.
"""

import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77


def skip(why):
    print("SKIP: " + why)
    sys.exit(SKIP)


try:
    import gi

    gi.require_version("Atspi", "2.0")
    import pyatspi
except (ImportError, ValueError) as error:
    skip("the AT-SPI client libraries are missing (python3-pyatspi, gir1.2-atspi-2.0): %s" % error)

LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
for program in ("Xvfb", "dbus-daemon"):
    if shutil.which(program) is None:
        skip(program + " is missing")
if not os.path.exists(LAUNCHER):
    skip("at-spi-bus-launcher is missing (at-spi2-core)")

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL: " + what)


def wait_for(condition, seconds, what):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.1)
    raise SystemExit("timed out waiting for " + what)


class Session:
    """Xvfb, a session bus and the accessibility bus, all private to this test."""

    def __init__(self, folder):
        self.processes = []
        self.env = dict(os.environ)
        runtime = os.path.join(folder, "runtime")
        os.mkdir(runtime, 0o700)
        self.env.update(
            {
                "XDG_RUNTIME_DIR": runtime,
                "XDG_DATA_HOME": os.path.join(folder, "data"),
                "XDG_CONFIG_HOME": os.path.join(folder, "config"),
                "HOME": folder,
                "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
                "QT_ACCESSIBILITY": "1",
                "QT_QPA_PLATFORM": "xcb",
                "NO_AT_BRIDGE": "0",
                "TZ": "UTC",
            }
        )
        self.env.pop("WAYLAND_DISPLAY", None)
        # Xvfb picks a free display and writes its number on this pipe.
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x900x24", "-nolisten", "tcp"],
            pass_fds=(write_end,),
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )
        self.processes.append(xvfb)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            display = pipe.readline().strip()
        if not display:
            raise SystemExit("Xvfb did not start")
        self.env["DISPLAY"] = ":" + display
        bus = subprocess.run(
            ["dbus-daemon", "--session", "--fork", "--print-address=1", "--print-pid=1"],
            env=self.env,
            capture_output=True,
            text=True,
            check=True,
        )
        address, pid = bus.stdout.split("\n")[:2]
        self.bus_pid = int(pid)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        self.processes.append(
            subprocess.Popen([LAUNCHER, "--launch-immediately"], env=self.env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        )
        # pyatspi in this process talks to the buses above.
        os.environ.update(self.env)
        # A program asks the session bus for the accessibility bus once, as it starts: the bus
        # must be there first, or the program stays out of the tree for good.
        from gi.repository import Gio

        flags = (Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
                 | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
        session = Gio.DBusConnection.new_for_address_sync(address, flags, None, None)

        def a11y_bus():
            try:
                reply = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                          None, None, Gio.DBusCallFlags.NONE, 2000, None)
                return reply.unpack()[0]
            except Exception:  # noqa: BLE001 - not there yet
                return None

        wait_for(a11y_bus, 30, "the accessibility bus")
        wait_for(lambda: pyatspi.Registry.getDesktop(0) is not None, 30, "the accessibility registry")

    def start(self, argv):
        process = subprocess.Popen(argv, env=self.env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        self.processes.append(process)
        return process

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
        try:
            os.kill(self.bus_pid, signal.SIGTERM)
        except (ProcessLookupError, AttributeError):
            pass


def application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == name:
            return app
    return None


def walk(node, depth=0):
    yield node
    if depth > 40:
        return
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def states(node):
    return node.getState()


def showing(node):
    s = states(node)
    return s.contains(pyatspi.STATE_SHOWING) and s.contains(pyatspi.STATE_VISIBLE)


def labelled_by(node):
    names = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            for i in range(relation.getNTargets()):
                names.append(relation.getTarget(i).name)
    return [n for n in names if n]


def describe(node):
    return "%s %r" % (node.getRoleName(), node.name)


def find(root, role, name=None, only_showing=True):
    for node in walk(root):
        if node.getRoleName() == role and (name is None or node.name == name):
            if not only_showing or showing(node):
                return node
    return None


def do_action(node, name):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == name:
            return action.doAction(i)
    raise SystemExit("%s offers no action %r" % (describe(node), name))


def check_workspace(app):
    window = wait_for(lambda: find(app, "frame", "Tallyloom"), 20, "the workspace window")
    # Every control the keyboard reaches says what it is for.
    controls = 0
    for node in walk(window):
        if not showing(node) or not states(node).contains(pyatspi.STATE_FOCUSABLE):
            continue
        controls += 1
        role = node.getRoleName()
        name = node.name.strip()
        if role in ("combo box",):
            # A picker's name is its value; its purpose comes from the label linked to it.
            check(bool(labelled_by(node)), "the picker showing %r has no label linked to it" % name)
            continue
        check(bool(name), "a focusable %s has no name" % role)
        check(not name.isdigit() or role == "table cell", "%s is named only %r" % (role, name))
        description = node.description.strip()
        check(description != name or not name, "%s repeats its name as its description" % describe(node))
    check(controls > 10, "only %d focusable controls found" % controls)

    # The tab switch reads as tabs, the chosen one selected.
    tabs = find(window, "page tab list")
    check(tabs is not None, "no page tab list for the tab switch")
    if tabs is not None:
        pages = [tabs.getChildAtIndex(i) for i in range(tabs.childCount)]
        check([p.getRoleName() for p in pages] == ["page tab"] * 5,
              "tab roles: %s" % [describe(p) for p in pages])
        check([p.name for p in pages] == ["Time Log", "Invoice", "Business", "Reports", "Invoices"],
              "tab names: %s" % [p.name for p in pages])
        selected = [p.name for p in pages if states(p).contains(pyatspi.STATE_SELECTED)]
        check(selected == ["Time Log"], "selected tabs: %s" % selected)

    menu_bar = find(window, "menu bar")
    check(menu_bar is not None and bool(menu_bar.name), "the menu bar has no name")
    return window


def check_tabs(window):
    """Each page's pickers and fields, reached through the tab switch's own action."""
    tabs = find(window, "page tab list")
    for name in ("Invoice", "Business", "Reports"):
        page = find(tabs, "page tab", name)
        do_action(page, "Press") if "Press" in [page.queryAction().getName(i)
                                                for i in range(page.queryAction().nActions)] \
            else page.queryAction().doAction(0)
        wait_for(lambda: states(page).contains(pyatspi.STATE_SELECTED), 10, name + " selected")
        time.sleep(0.3)
        for node in walk(window):
            if not showing(node) or not states(node).contains(pyatspi.STATE_FOCUSABLE):
                continue
            role = node.getRoleName()
            if role == "combo box":
                check(bool(labelled_by(node)), "%s: the picker showing %r has no label" % (name, node.name))
            elif role in ("text", "entry", "password text"):
                check(bool(node.name.strip()) and not node.name.strip().isdigit(),
                      "%s: a text field is named %r" % (name, node.name))
            if node.name.strip():
                check(node.description.strip() != node.name.strip(),
                      "%s: %s repeats its name as its description" % (name, describe(node)))
        if name == "Reports":
            # The summary cards read their caption once, then their figure, which it labels.
            for caption in ("Total Hours", "Billable Amount"):
                named = [n for n in walk(window) if showing(n) and n.name == caption]
                figures = [n for n in walk(window) if showing(n) and caption in labelled_by(n)]
                check(len(named) == 1, "the %s caption is read %d times" % (caption, len(named)))
                check(len(figures) == 1 and any(c.isdigit() for c in figures[0].name),
                      "the %s figure reads %s" % (caption, [n.name for n in figures]))


def run_timer_task(session, app, tallyloom):
    """Client and project typed through the text interface, Start and Stop & Save pressed
    through actions: the saved entry is the one asked for."""
    focused = []
    pyatspi.Registry.registerEventListener(lambda event: focused.append(event.source), "object:state-changed:focused")
    subprocess.run([tallyloom, "show", "--panel"], env=session.env, check=True, timeout=30)

    def panel_field():
        for source in focused:
            try:
                if source.getRoleName() == "text" and source.name == "Client":
                    return source
            except Exception:  # noqa: BLE001 - a node gone since its event
                continue
        return None

    # The panel is a window of the application, found by browsing as well as through focus.
    def panel_window():
        for i in range(app.childCount):
            child = app.getChildAtIndex(i)
            if child is not None and child.name == "Timer Panel" and showing(child):
                return child
        return None

    deadline = time.monotonic() + 20
    client = None
    browsed = None
    while (client is None or browsed is None) and time.monotonic() < deadline:
        pyatspi.Registry.pumpQueuedEvents() if hasattr(pyatspi.Registry, "pumpQueuedEvents") else None
        browsed = panel_window()
        client = (find(browsed, "text", "Client") if browsed is not None else None) or panel_field()
        time.sleep(0.1)
    if client is None:
        raise SystemExit("the timer panel's client field was not found")
    check(browsed is not None, "the timer panel is not among the application's windows")
    panel = client
    # The panel's own root: the node under the application.
    while panel.parent is not None and panel.parent.getRoleName() != "application":
        panel = panel.parent
    check(panel.getIndexInParent() >= 0, "the timer panel's index in its parent is %d" % panel.getIndexInParent())
    check(panel.getRoleName() in ("frame", "window", "dialog"), "the timer panel reads as %s" % describe(panel))
    project = find(panel, "text", "Project")
    if project is None:
        chain, node = [], client
        while node is not None:
            chain.append(describe(node))
            node = node.parent
        raise SystemExit("no project field beside the client field; its ancestors: %s; in %s: %s"
                         % (chain, describe(panel), [describe(n) for n in walk(panel)][:40]))
    client.queryEditableText().setTextContents("Acme Corp")
    project.queryEditableText().setTextContents("Website")
    start = find(panel, "push button", "Start Timer")
    check(start is not None, "no Start Timer button")
    start.queryAction().doAction(0)

    def status():
        out = subprocess.run([tallyloom, "status", "--json"], env=session.env, capture_output=True,
                             text=True, timeout=30)
        return json.loads(out.stdout) if out.returncode == 0 else {}

    running = wait_for(lambda: status().get("running") and status(), 15, "the timer to start")
    check(running.get("client") == "Acme Corp" and running.get("project") == "Website",
          "the timer runs for %r / %r" % (running.get("client"), running.get("project")))
    stop = wait_for(lambda: find(panel, "push button", "Stop & Save"), 10, "Stop & Save")
    stop.queryAction().doAction(0)
    wait_for(lambda: status().get("running") is False, 15, "the timer to stop")
    data = os.path.join(session.env["XDG_DATA_HOME"], "Tallyloom", "database.json")

    def saved_entries():
        # The status answers from memory; the save of the stop may still be on its way to disk.
        with open(data, encoding="utf-8") as file:
            return json.load(file)["entries"]

    entries = wait_for(saved_entries, 15, "the stopped timer's entry on disk")
    check(len(entries) == 1 and entries[0]["client"] == "Acme Corp" and entries[0]["project"] == "Website",
          "the saved entries: %s" % [(e["client"], e["project"]) for e in entries])


def run_row_actions(window, session):
    """The Time Log's rows offer their commands as actions: mark invoiced, then delete."""
    data = os.path.join(session.env["XDG_DATA_HOME"], "Tallyloom", "database.json")

    def entries():
        with open(data, encoding="utf-8") as file:
            return json.load(file)["entries"]

    tabs = find(window, "page tab list")
    log_tab = find(tabs, "page tab", "Time Log")
    log_tab.queryAction().doAction(0)
    wait_for(lambda: states(log_tab).contains(pyatspi.STATE_SELECTED), 20, "Time Log selected")
    entry_list = wait_for(lambda: find(window, "list", "Time entries"), 20, "the Time Log's list")
    row = wait_for(lambda: entry_list.childCount == 1 and entry_list.getChildAtIndex(0), 20, "one row")
    check(row.getRoleName() == "list item", "a Time Log row reads as %s" % describe(row))
    check("Acme Corp" in row.name, "the row is named %r" % row.name)
    action = row.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    check(names == ["Edit Entry", "Mark as Invoiced", "Delete Entry"], "the row's actions: %s" % names)
    if "Mark as Invoiced" not in names:
        return
    do_action(row, "Mark as Invoiced")
    wait_for(lambda: entries() and entries()[0]["invoiced"], 15, "the entry to be marked invoiced")
    row = wait_for(lambda: entry_list.childCount == 1 and entry_list.getChildAtIndex(0), 20, "the row")
    action = row.queryAction()
    check("Mark as Open" in [action.getName(i) for i in range(action.nActions)], "no Mark as Open once invoiced")
    do_action(row, "Delete Entry")
    wait_for(lambda: entries() == [], 15, "the entry to be deleted")
    wait_for(lambda: entry_list.childCount == 0, 20, "the row to go")


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    tallyloom = sys.argv[1]
    folder = tempfile.mkdtemp(prefix="tallyloom-atspi-")
    session = Session(folder)
    app_process = None
    try:
        app_process = session.start([tallyloom])
        app = wait_for(lambda: application("tallyloom") or application("Tallyloom"), 30, "the app on the bus")
        window = check_workspace(app)
        check_tabs(window)
        run_timer_task(session, app, tallyloom)
        run_row_actions(window, session)
    finally:
        session.close()
        if app_process is not None and app_process.stdout is not None:
            output = app_process.stdout.read()
            if failures and output:
                print("--- tallyloom said:\n" + output)
        shutil.rmtree(folder, ignore_errors=True)
    if failures:
        print("%d failures" % len(failures))
        sys.exit(1)
    print("PASS")


if __name__ == "__main__":
    main()
