#!/usr/bin/python3
"""Prints the control of Morvane that holds the keyboard focus, as a screen reader hears it.

    focused_control.py          prints "ROLE<TAB>NAME<TAB>checked|unchecked" of the focused control

The accessibility bus is found through DBUS_SESSION_BUS_ADDRESS (the run's own session bus).
Prints an empty line when nothing of Morvane has the focus (or Morvane is not on the bus yet).
"""

import sys


def focused(node, depth=0):
    import pyatspi

    if node is None or depth > 60:
        return None
    try:
        states = node.getState()
        if not states.contains(pyatspi.STATE_SHOWING) and depth > 1:
            return None
        # The deepest focused node: a focus scope around a control reports the focus too.
        for i in range(node.childCount):
            found = focused(node.getChildAtIndex(i), depth + 1)
            if found is not None:
                return found
        if states.contains(pyatspi.STATE_FOCUSED):
            return node
    except Exception:  # a node that went away while the walk ran
        return None
    return None


def main():
    import pyatspi

    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is None or (app.name or "").lower() != "morvane":
            continue
        node = focused(app)
        if node is not None:
            checked = "checked" if node.getState().contains(pyatspi.STATE_CHECKED) else "unchecked"
            name = (node.name or "").replace("\t", " ").replace("\n", " ")
            print(f"{node.getRoleName()}\t{name}\t{checked}")
            return 0
    print("")
    return 0


if __name__ == "__main__":
    sys.exit(main())
