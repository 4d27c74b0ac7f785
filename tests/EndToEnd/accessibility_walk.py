#!/usr/bin/python3
"""Walks Morvane's accessibility tree as a screen reader sees it.

Morvane runs on an Xvfb display of its own against the local backend, with a session bus,
keyring and accessibility bus of its own. The walk visits the onboarding up to its sign-in page,
the main window's sign-in screen, signs in with the keyboard, then visits each tab, the settings'
lower cards (scrolled to) and the sheets that the keyboard opens there (joker, confirm). A second
process walks the guard's overlay and its sick sheet against a backend with the guard on. Windows
are found by what they show, never by their order, and each step waits for what it needs (the
page's controls in the tree, the focus on the control).

It fails on a control that takes keyboard focus but has no accessible name or no role a screen
reader can speak, on a button or text that shows on the screen with an empty name (its words are
not exposed), on a row of radio buttons none of which reports its checked state, on a switch that
is on without a checked state, and on a screen that lacks a control it is known to show.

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
# What shows words: empty, its words are not exposed.
TEXT_ROLES = {"push button", "toggle button", "check box", "radio button", "label", "static", "heading", "link"}
# A screen reader cannot say what these are.
UNSPOKEN_ROLES = {"unknown", "invalid", "filler", "redundant object"}
# What each screen must show a screen reader (role, name), so an empty or silent tree cannot pass. A
# control that is on or off is listed by its role (check box, radio button): Qt 6.4's bridge reports no
# "checkable" state, only "checked" while it is on, so the role is what tells a reader it has a state.
EXPECTED = {
    "onboarding-welcome": [("heading", "Morvane für den Computer"), ("push button", "Los geht's")],
    "onboarding-how": [("heading", "So funktioniert's"), ("push button", "Weiter")],
    "onboarding-sign-in": [("heading", "Anmelden"), ("text", "Name"), ("password text", "Passwort"),
                           ("push button", "Anmelden")],
    "sign-in": [("text", "Benutzername"), ("password text", "Passwort"), ("push button", "Los geht's")],
    "Heute": [("heading", "Dein Pack für heute"), ("push button", "Joker einsetzen"), ("list", "Bereiche"),
              ("push button", "Heute"), ("push button", "Woche"), ("push button", "Einstellungen")],
    "joker sheet": [("dialog", "Joker einsetzen?"), ("heading", "Joker einsetzen?"), ("text", "Stattdessen"),
                    ("push button", "Tauschen"), ("push button", "Abbrechen")],
    "Woche": [("heading", "Serien"), ("heading", "Letzte Wochen"), ("list", "Bereiche"), ("push button", "Woche")],
    "Einstellungen": [("check box", "Morgens planen", "checked"), ("text", "Morgens planen um"),
                      ("check box", "Abends abhaken", "checked"), ("text", "Abends abhaken um")],
    "Einstellungen, unten": [("heading", "Computer"), ("check box", "Beim Login starten"), ("heading", "Konto"),
                             ("push button", "Abmelden"), ("push button", "Alle Geräte abmelden")],
    "confirm sheet": [("dialog", "Auf allen Geräten abmelden?"), ("heading", "Auf allen Geräten abmelden?"),
                      ("push button", "Alle Geräte abmelden"), ("push button", "Abbrechen")],
    "guard": [("heading", "Schon geschafft?"), ("check box", "Bad putzen", "checked"), ("push button", "Weiter"),
              ("push button", "Heute frei"), ("push button", "Krank melden"), ("push button", "Heute nicht")],
    "sick sheet": [("dialog", "Krank melden?"), ("heading", "Krank melden?"), ("panel", "Seit wann?"),
                   ("push button", "Krank melden"), ("push button", "Abbrechen")],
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
            if app is not None and (app.name or "").lower() == name:
                return app
        time.sleep(0.3)
    raise RuntimeError(f"no application {name!r} on the accessibility bus")


def wait_until(what, condition, timeout=30):
    """The condition's first true answer; fails the walk with `what` when none comes in time."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            answer = condition()
        except Exception:  # the tree changes under the walk: ask again
            answer = None
        if answer:
            return answer
        if time.monotonic() > deadline:
            raise RuntimeError(f"{what}: not in time")
        time.sleep(0.2)


def showing(node, depth=0):
    """(role, name) -> nodes of what shows below `node`."""
    import pyatspi

    seen = {}
    if node is None or depth > 60:
        return seen
    try:
        if depth > 0 and not node.getState().contains(pyatspi.STATE_SHOWING):
            return seen
        seen.setdefault((node.getRoleName(), node.name or ""), []).append(node)
        for i in range(node.childCount):
            for key, nodes in showing(node.getChildAtIndex(i), depth + 1).items():
                seen.setdefault(key, []).extend(nodes)
    except Exception:  # a node that went away while the walk ran
        pass
    return seen


def window_with(app, *controls):
    """The application's window that shows every one of `controls` (role, name), found by what it
    is: the onboarding's sign-in can lie over the main window's sign-in screen, both named Morvane."""
    for i in range(app.childCount):
        window = app.getChildAtIndex(i)
        if window is None:
            continue
        seen = showing(window)
        if all(control in seen for control in controls):
            return window
    return None


def window_showing(app, screen, report):
    """The window that shows what `screen` must show, once it does. When none does in time, what
    each window lacks goes into the report before the walk stops."""
    try:
        return wait_until(f"the {screen} screen", lambda: window_with(app, *expected(screen)))
    except RuntimeError:
        for i in range(app.childCount):
            check(f"{screen} (window {i})", app.getChildAtIndex(i), report, expect=screen)
        raise


def node_of(root, role, name):
    nodes = showing(root).get((role, name))
    return nodes[0] if nodes else None


def focused_control(app):
    sys.dont_write_bytecode = True  # nothing lands in the source tree
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import focused_control as fc

    return fc.focused(app)


def extents(node):
    import pyatspi

    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def x_window(env, window):
    """The X window of an accessible window: the visible one named Morvane with its geometry."""
    x, y, width, height = extents(window)
    ids = run(env, "xdotool", "search", "--onlyvisible", "--name", "^Morvane$").split()
    matches = []
    for wid in ids:
        geometry = dict(line.split("=", 1) for line in run(env, "xdotool", "getwindowgeometry", "--shell", wid).split())
        if (int(geometry["X"]), int(geometry["Y"]), int(geometry["WIDTH"]), int(geometry["HEIGHT"])) == (x, y, width, height):
            matches.append(wid)
    if len(matches) != 1:
        raise RuntimeError(f"{len(matches)} X windows at {x},{y} {width}x{height} among {ids}")
    return matches[0]


def tab_to(env, app, role, name=None, presses=60):
    """Tab until the focus is on the control (Tab reaches every control), each time waiting for the
    focus to move."""
    for _ in range(presses):
        before = focused_control(app)
        run(env, "xdotool", "key", "Tab")

        def moved():
            now = focused_control(app)
            return now if now is not None and now != before else None
        try:
            node = wait_until("the focus to move", moved, 3)
        except RuntimeError:
            continue
        if node.getRoleName() == role and (name is None or (node.name or "") == name):
            return
    if os.environ.get("WALK_DUMP"):
        walk(app, "at the end of Tab", [], {})
    raise RuntimeError(f"Tab never reached {role} {name!r}; at {describe(focused_control(app))}")


def open_sheet(env, app, window, button, dialog, screen, report, screenshot_tool):
    """Opens a sheet with the keyboard (Tab to its button, Space), walks it, and closes it with Escape."""
    tab_to(env, app, "push button", button)
    run(env, "xdotool", "key", "space")
    sheet = wait_until(f"the sheet {dialog!r}", lambda: node_of(window, "dialog", dialog))
    wait_until(f"the sheet {dialog!r} shows its controls", lambda: all(c in showing(sheet) for c in expected(screen)))
    check(screen, sheet, report, env, screenshot_tool)
    run(env, "xdotool", "key", "Escape")
    wait_until(f"the sheet {dialog!r} to close", lambda: node_of(window, "dialog", dialog) is None)


def within(node, window):
    """Whether all of `node` lies inside the window's visible area."""
    if node is None:
        return False
    x, y, width, height = extents(node)
    wx, wy, wwidth, wheight = extents(window)
    return wx <= x and wy <= y and x + width <= wx + wwidth and y + height <= wy + wheight


def sign_in(env, app, tree):
    """Signs in on the main window's sign-in screen with the keyboard; its X window."""
    app.wait_for("The main window opens on the sign-in screen")
    main_window = window_showing(tree(), "sign-in", [])
    window = x_window(env, main_window)
    run(env, "xdotool", "windowfocus", "--sync", window)
    tab_to(env, tree(), "text", "Benutzername")
    run(env, "xdotool", "type", "--delay", "20", "anna")
    tab_to(env, tree(), "password text")
    run(env, "xdotool", "type", "--delay", "20", PASSWORD)
    run(env, "xdotool", "key", "Return")
    app.wait_for("The main window shows the tabs")
    return main_window, window


def describe(node):
    return f"{node.getRoleName()} {node.name!r}" if node is not None else "nothing"


def walk(node, path, problems, found, depth=0):
    import pyatspi

    if node is None or depth > 60:
        return
    try:
        states = node.getState()
        role = node.getRoleName()
        name = node.name or ""
        shows = states.contains(pyatspi.STATE_SHOWING)
        focusable = states.contains(pyatspi.STATE_FOCUSABLE) and shows
        if shows:
            checked = states.contains(pyatspi.STATE_CHECKED)
            found[(role, name)] = found.get((role, name), False) or checked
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
        if shows and role in TEXT_ROLES and not name.strip() and not labelled(node) and drawn(node):
            # A button or text on the screen whose words do not reach the bridge.
            problems.append(f"{path}/{role}: shows on the screen with an empty name")
        label = f"{role}[{name}]" if name else role
        if os.environ.get("WALK_DUMP"):
            flags = [flag for flag, state in (("focusable", pyatspi.STATE_FOCUSABLE), ("checked", pyatspi.STATE_CHECKED),
                                              ("focused", pyatspi.STATE_FOCUSED),
                                              ("showing", pyatspi.STATE_SHOWING)) if states.contains(state)]
            print("  " * depth + label, *flags)
        radios = []
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            walk(child, f"{path}/{label}", problems, found, depth + 1)
            if child is not None and child.getRoleName() == "radio button" \
                    and child.getState().contains(pyatspi.STATE_SHOWING):
                radios.append(child.getState().contains(pyatspi.STATE_CHECKED))
        # One of a row of choices is always the chosen one.
        if len(radios) > 1 and not any(radios):
            problems.append(f"{path}/{label}: {len(radios)} radio buttons, none reported checked")
    except Exception as error:  # a node that went away while the walk ran
        if "disposed" not in str(error).lower():
            problems.append(f"{path}: could not be read ({error})")


def drawn(node):
    try:
        _, _, width, height = extents(node)
        return width > 1 and height > 1
    except Exception:
        return False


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


def expected(screen):
    return [(role, name) for role, name, *_ in EXPECTED[screen]]


def check(screen, root, report, env=None, screenshot_tool=None, expect=None):
    """Walks what shows below `root` (a window or a sheet) and holds it to what `screen` (or
    `expect`) must show."""
    if screenshot_tool:
        subprocess.run([screenshot_tool, os.path.abspath(f"EndToEnd.AccessibilityWalk-{screen}.png")], env=env,
                       capture_output=True, timeout=30)
    problems = []
    found = {}
    walk(root, screen, problems, found)
    for role, name, *state in EXPECTED[expect or screen]:
        if (role, name) not in found:
            problems.append(f"{screen}: no {role} {name!r}")
        elif state and state[0] == "checked" and not found[(role, name)]:
            problems.append(f"{screen}: {role} {name!r} is on, but no checked state is reported")
    report.extend(problems)
    print(f"{screen}: {len(found)} things shown, {len(problems)} problem(s)", flush=True)


def desktop(children, home, display, backend_tool, *backend_args):
    """A backend, home, session bus and unlocked keyring of their own; the environment for Morvane."""
    # A Saturday: the same day whenever the walk runs.
    backend = Child("backend", [backend_tool, *backend_args, "--password", PASSWORD, "--now", "2026-03-07T09:00:00Z",
                                "0"], os.environ.copy())
    children.append(backend)
    port = backend.wait_for(r"listening on http://127\.0\.0\.1:(\d+)")

    env = os.environ.copy()
    env.pop("WAYLAND_DISPLAY", None)
    runtime = os.path.join(home, "runtime")
    os.makedirs(runtime, mode=0o700)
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
    keyring = Child("gnome-keyring-daemon", ["gnome-keyring-daemon", "--foreground", "--unlock", "--components=secrets"],
                    env, stdin=b"morvane-walk")
    children.append(keyring)
    # The walk itself reads the application's accessibility bus through this session bus.
    os.environ.update({k: env[k] for k in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS")})
    subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                    "org.a11y.Bus.GetAddress"], env=env, check=True, capture_output=True, timeout=30)
    wait_until("the keyring on the session bus", lambda: subprocess.run(
        ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
         "org.freedesktop.DBus.GetNameOwner", "string:org.freedesktop.secrets"], env=env, capture_output=True,
        timeout=30).returncode == 0)
    return env, backend


def past_onboarding(home):
    settings = os.path.join(home, ".config", "Morvane")
    os.makedirs(settings, exist_ok=True)
    with open(os.path.join(settings, os.environ["MORVANE_BUNDLE_ID"] + ".json"), "w") as f:
        f.write('{"onboardingDone": true}\n')


def main_walk(children, report, home, display, morvane, backend_tool, screenshot_tool):
    """The onboarding, the sign-in screen, every tab and their sheets."""
    env, backend = desktop(children, home, display, backend_tool)

            # A first start: the onboarding window, up to its sign-in page.
    app = Child("morvane (first start)", [morvane], env)
    children.append(app)
    app.wait_for("The onboarding window opens at page 0")
    tree = find_application("morvane")
    for page, screen in enumerate(("onboarding-welcome", "onboarding-how", "onboarding-sign-in")):
        if page > 0:
            app.wait_for(f"The onboarding shows page {page}")
        onboarding = window_showing(tree, screen, report)
        check(screen, onboarding, report, env, screenshot_tool)
        if page < 2:
            # The onboarding keeps its own focus (no focused state reaches the bridge): Tab and Return
            # until the next page comes, as the buttons grow into view.
            run(env, "xdotool", "windowfocus", "--sync", x_window(env, onboarding))
            for _ in range(10):
                run(env, "xdotool", "key", "Tab")
                run(env, "xdotool", "key", "Return")
                try:
                    app.wait_for(f"The onboarding shows page {page + 1}", 3)
                    break
                except RuntimeError:
                    pass
    app.stop()
    children.remove(app)

    # Past the onboarding, signed out: the main window's sign-in screen (on a working day
    # morning the onboarding's sign-in lies over it).
    past_onboarding(home)
    app = Child("morvane", [morvane], env)
    children.append(app)
    app.wait_for("The main window opens on the sign-in screen")
    tree = find_application("morvane")
    check("sign-in", window_showing(tree, "sign-in", report), report, env,
          screenshot_tool)
    main_window, window = sign_in(env, app, lambda: tree)
    backend.wait_for(r"GET /api/v1/today -> 200")
    for tab, keys in (("Heute", "ctrl+1"), ("Woche", "ctrl+2"), ("Einstellungen", "ctrl+comma")):
        run(env, "xdotool", "windowfocus", "--sync", window)
        run(env, "xdotool", "key", keys)
        # The tab's page is in the tree once what it must show is.
        window_showing(tree, tab, report)
        check(tab, main_window, report, env, screenshot_tool)
        if tab == "Heute":
            open_sheet(env, tree, main_window, "Joker einsetzen", "Joker einsetzen?", "joker sheet", report,
                       screenshot_tool)

    # The settings' lower cards, scrolled to with the wheel.
    x, y, width, height = extents(main_window)
    run(env, "xdotool", "mousemove", str(x + width * 2 // 3), str(y + height // 2))
    run(env, "xdotool", "click", "--repeat", "30", "--delay", "30", "5")
    wait_until("the account card in view", lambda: within(node_of(main_window, "push button", "Abmelden"),
                                                           main_window))
    check("Einstellungen, unten", main_window, report, env, screenshot_tool)
    open_sheet(env, tree, main_window, "Alle Geräte abmelden", "Auf allen Geräten abmelden?", "confirm sheet",
               report, screenshot_tool)


def guard_walk(children, report, home, display, morvane, backend_tool, screenshot_tool):
    """The guard's overlay and its sick sheet: signed in on a start before, the guard on."""
    env, backend = desktop(children, home, display, backend_tool, "--guard")
    past_onboarding(home)
    app = Child("morvane (signing in)", [morvane], env)
    children.append(app)
    sign_in(env, app, lambda: find_application("morvane"))
    app.stop()
    children.remove(app)

    app = Child("morvane", [morvane], env)
    children.append(app)
    app.wait_for("Guard showing")
    backend.wait_for(r"GET /api/v1/today -> 200")
    tree = find_application("morvane")
    overlay = window_showing(tree, "guard", report)
    check("guard", overlay, report, env, screenshot_tool)
    app.wait_for("Guard holds the keyboard")
    open_sheet(env, tree, overlay, "Krank melden", "Krank melden?", "sick sheet", report, screenshot_tool)


def main():
    morvane, backend_tool = sys.argv[1], sys.argv[2]
    screenshot_tool = sys.argv[3] if len(sys.argv) > 3 else None
    # The guard's walk runs in a process of its own: the accessibility bus is read through the
    # session bus the walk saw first.
    part = guard_walk if os.environ.get("WALK_PART") == "guard" else main_walk
    children = []
    report = []
    with tempfile.TemporaryDirectory(prefix="morvane-walk.") as home:
        try:
            display = os.environ.get("WALK_DISPLAY")
            if not display:
                xvfb = Child("Xvfb", ["Xvfb", "-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
                             os.environ.copy())
                children.append(xvfb)
                display = ":" + xvfb.wait_for(r"^(\d+)\s*$")
            part(children, report, home, display, morvane, backend_tool, screenshot_tool)
            if part is main_walk:
                for child in reversed(children[1:]):
                    child.stop()
                del children[1:]
                guard = subprocess.run([sys.executable, *sys.argv], env={**os.environ, "WALK_PART": "guard",
                                                                         "WALK_DISPLAY": display})
                if guard.returncode != 0:
                    report.append("the guard's walk failed (above)")
        except Exception as error:
            report.append(f"the walk stopped: {error}")
        finally:
            for child in reversed(children):
                child.stop()
                if os.environ.get("WALK_DUMP") or report:
                    print(f"--- {child.name} ---\n{child.output.decode(errors='replace')}")
    if report:
        print("What a screen reader cannot hear:", *report, sep="\n  ")
        return 1
    print("Every focusable control has a name and a role, every screen its controls.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
