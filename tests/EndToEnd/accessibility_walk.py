#!/usr/bin/python3
"""Walks Morvane's accessibility tree as a screen reader sees it.

Morvane runs on an Xvfb display of its own against the local backend, with a session bus,
keyring and accessibility bus of its own. The walk visits the sign-in screen, signs in with the
keyboard, then visits each tab. It fails on any control that takes keyboard focus but has no
accessible name or no role a screen reader can speak, and on a screen that lacks a control it is
known to show (by role and name: the settings' switches as check boxes, the time fields by the time
they set).

    accessibility_walk.py MORVANE FAKE_BACKEND [SCREENSHOT_TOOL]   (WALK_DUMP=1 prints the whole tree)

With a screenshot tool, what each screen showed is kept next to the test's output.
"""

import os
import re
import select
import subprocess
import sys
import tempfile
import time

if os.environ.get("FAKETIME_DONT_FAKE_MONOTONIC") == "1":
    # faketime's clock_nanosleep refuses Python's monotonic deadlines: sleep on select's timeout.
    time.sleep = lambda seconds: select.select([], [], [], seconds)

# Roles of what a person operates; texts, headings and scroll bars (which take no keyboard focus)
# are read, not operated.
CONTROL_ROLES = {"push button", "toggle button", "check box", "radio button", "text", "password text", "entry",
                 "combo box", "slider", "spin button", "link", "menu item", "page tab", "list item", "switch",
                 "tree item", "table cell"}
# A screen reader cannot say what these are.
UNSPOKEN_ROLES = {"unknown", "invalid", "filler", "redundant object"}
# What each screen must show a screen reader (role, name), so an empty or silent tree cannot pass. A
# control that is on or off is listed by its role (check box, radio button): Qt 6.4's bridge reports no
# "checkable" state, only "checked" while it is on, so the role is what tells a reader it has a state.
EXPECTED = {
    "sign-in": [("text", "Benutzername"), ("password text", "Passwort"), ("push button", "Los geht's")],
    "Heute": [("list", "Bereiche"), ("push button", "Heute"), ("push button", "Woche"), ("push button", "Einstellungen")],
    "Woche": [("list", "Bereiche"), ("push button", "Woche")],
    "Einstellungen": [("check box", "Morgens planen"), ("text", "Morgens planen um"), ("check box", "Abends abhaken"),
                      ("text", "Abends abhaken um")],
}
PASSWORD = "walk-Geheimnis-7"


class Child:
    """A child process whose output is followed as it comes."""

    def __init__(self, name, argv, env, stdin=None):
        self.name = name
        self.output = b""
        self.process = subprocess.Popen(argv, env=env, stdin=subprocess.PIPE if stdin else subprocess.DEVNULL,
                                        stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        if stdin:
            self.process.stdin.write(stdin)
            self.process.stdin.close()
        os.set_blocking(self.process.stdout.fileno(), False)

    def pump(self, timeout=0.1):
        ready, _, _ = select.select([self.process.stdout], [], [], timeout)
        if ready:
            chunk = self.process.stdout.read()
            if chunk:
                self.output += chunk

    def wait_for(self, pattern, timeout=30):
        deadline = time.monotonic() + timeout
        regex = re.compile(pattern.encode(), re.MULTILINE)
        while time.monotonic() < deadline:
            match = regex.search(self.output)
            if match:
                return (match.group(1) if regex.groups else match.group(0)).decode()
            if self.process.poll() is not None:
                self.pump(0)
                break
            self.pump()
        match = regex.search(self.output)
        if match:
            return (match.group(1) if regex.groups else match.group(0)).decode()
        raise RuntimeError(f"{self.name}: no {pattern!r} in time; its output:\n{self.output.decode(errors='replace')}")

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait(5)


def run(env, *argv):
    return subprocess.run(argv, env=env, check=True, capture_output=True, timeout=30).stdout.decode()


def find_application(name, timeout=30):
    import pyatspi

    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name.lower() == name:
                return app
        time.sleep(0.3)
    raise RuntimeError(f"no application {name!r} on the accessibility bus")


def walk(node, path, problems, found, depth=0):
    import pyatspi

    if node is None or depth > 60:
        return
    try:
        states = node.getState()
        role = node.getRoleName()
        name = node.name or ""
        focusable = states.contains(pyatspi.STATE_FOCUSABLE) and states.contains(pyatspi.STATE_SHOWING)
        if states.contains(pyatspi.STATE_SHOWING):
            found.add((role, name))
        if focusable and role in CONTROL_ROLES:
            # Qt Quick 6.4 reports no name for a password field; a screen reader says the name
            # of the group around it as the focus enters.
            spoken = name
            if not spoken and role == "password text" and node.parent is not None \
                    and node.parent.getRoleName() in ("grouping", "panel"):
                spoken = node.parent.name or ""
            if not spoken.strip() and not labelled(node):
                problems.append(f"{path}/{role}: focusable without a name")
        elif focusable and role in UNSPOKEN_ROLES and actions(node) > 0:
            problems.append(f"{path}/{role} {name!r}: operable with no spoken role")
        label = f"{role}[{name}]" if name else role
        if os.environ.get("WALK_DUMP"):
            print("  " * depth + label, "focusable" if states.contains(pyatspi.STATE_FOCUSABLE) else "")
        for i in range(node.childCount):
            walk(node.getChildAtIndex(i), f"{path}/{label}", problems, found, depth + 1)
    except Exception as error:  # a node that went away while the walk ran
        if "disposed" not in str(error).lower():
            problems.append(f"{path}: could not be read ({error})")


def actions(node):
    try:
        return node.queryAction().nActions
    except NotImplementedError:
        return 0


def labelled(node):
    import pyatspi

    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY and relation.getNTargets() > 0:
            return True
    return False


def check(screen, app, report, env=None, screenshot_tool=None):
    if screenshot_tool:
        subprocess.run([screenshot_tool, os.path.abspath(f"EndToEnd.AccessibilityWalk-{screen}.png")], env=env,
                       capture_output=True, timeout=30)
    problems = []
    found = set()
    walk(app, screen, problems, found)
    for role, name in EXPECTED.get(screen, []):
        if (role, name) not in found:
            problems.append(f"{screen}: no {role} {name!r}")
    report.extend(problems)
    print(f"{screen}: {len(problems)} problem(s)", flush=True)


def main():
    morvane, backend_tool = sys.argv[1], sys.argv[2]
    screenshot_tool = sys.argv[3] if len(sys.argv) > 3 else None
    children = []
    report = []
    with tempfile.TemporaryDirectory(prefix="morvane-walk.") as home:
        try:
            xvfb = Child("Xvfb", ["Xvfb", "-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
                         os.environ.copy())
            children.append(xvfb)
            display = ":" + xvfb.wait_for(r"^(\d+)\s*$")

            # A Saturday: the same day whenever the walk runs, without a working day's sign-in prompt.
            backend = Child("backend", [backend_tool, "--password", PASSWORD, "--now", "2026-03-07T09:00:00Z", "0"],
                            os.environ.copy())
            children.append(backend)
            port = backend.wait_for(r"listening on http://127\.0\.0\.1:(\d+)")

            env = os.environ.copy()
            env.pop("WAYLAND_DISPLAY", None)
            runtime = os.path.join(home, "runtime")
            os.makedirs(runtime, mode=0o700)
            # The walk starts past the onboarding.
            settings = os.path.join(home, ".config", "Morvane")
            os.makedirs(settings)
            with open(os.path.join(settings, os.environ["MORVANE_BUNDLE_ID"] + ".json"), "w") as f:
                f.write('{"onboardingDone": true}\n')
            env.update({
                "DISPLAY": display, "QT_QPA_PLATFORM": "xcb", "HOME": home,
                "XDG_CONFIG_HOME": os.path.join(home, ".config"), "XDG_DATA_HOME": os.path.join(home, ".local/share"),
                "XDG_CACHE_HOME": os.path.join(home, ".cache"), "XDG_RUNTIME_DIR": runtime,
                "MORVANE_BASE_URL": f"http://127.0.0.1:{port}",
                # Qt's bridge to AT-SPI stays off unless a screen reader is on, or this says so.
                "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "QT_ACCESSIBILITY": "1", "NO_AT_BRIDGE": "0",
            })
            bus = Child("dbus-daemon", ["dbus-daemon", "--session", "--nofork", "--print-address=1"], env)
            children.append(bus)
            env["DBUS_SESSION_BUS_ADDRESS"] = bus.wait_for(r"^(unix:\S+)\s*$")
            keyring = Child("gnome-keyring-daemon",
                            ["gnome-keyring-daemon", "--foreground", "--unlock", "--components=secrets"], env,
                            stdin=b"morvane-walk")
            children.append(keyring)
            # The walk itself reads the application's accessibility bus through this session bus.
            os.environ.update({k: env[k] for k in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS")})
            subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                            "org.a11y.Bus.GetAddress"],
                           env=env, check=True, capture_output=True, timeout=30)
            time.sleep(1)  # the keyring comes up beside the accessibility bus

            app = Child("morvane", [morvane], env)
            children.append(app)
            app.wait_for("The main window opens on the sign-in screen")
            window = run(env, "xdotool", "search", "--sync", "--onlyvisible", "--name", "^Morvane$").split()[-1]
            time.sleep(1)
            tree = find_application("morvane")
            check("sign-in", tree, report, env, screenshot_tool)

            run(env, "xdotool", "windowfocus", "--sync", window)
            run(env, "xdotool", "key", "Tab")
            run(env, "xdotool", "type", "--delay", "20", "anna")
            run(env, "xdotool", "key", "Tab")
            run(env, "xdotool", "type", "--delay", "20", PASSWORD)
            run(env, "xdotool", "key", "Return")
            app.wait_for("The main window shows the tabs")
            backend.wait_for(r"GET /api/v1/today -> 200")
            for tab, keys in (("Heute", "ctrl+1"), ("Woche", "ctrl+2"), ("Einstellungen", "ctrl+comma")):
                run(env, "xdotool", "windowfocus", "--sync", window)
                run(env, "xdotool", "key", keys)
                time.sleep(2)  # the tab's content loads and settles
                check(tab, find_application("morvane"), report, env, screenshot_tool)
        finally:
            for child in reversed(children):
                child.stop()
                if os.environ.get("WALK_DUMP"):
                    print(f"--- {child.name} ---\n{child.output.decode(errors='replace')}")
    if report:
        print("What a screen reader cannot hear:", *report, sep="\n  ")
        return 1
    print("Every focusable control has a name and a role, every screen its controls.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
