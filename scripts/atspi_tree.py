#!/usr/bin/python3
"""Prints the accessible tree of a running Zumlo as a screen reader sees it over AT-SPI: every
showing object's role, name and description, indented by depth. Environment: TYPE, a line to type
into the window first (with Enter); KEY, a key to press first (xdotool syntax, e.g. F4).

Run under a session bus of its own, on a virtual display, with Qt's bridge switched on:

    dbus-run-session -- bash -c '
      Xvfb :97 -screen 0 1400x900x24 & export DISPLAY=:97
      /usr/libexec/at-spi-bus-launcher --launch-immediately &
      QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 build/zumlo tests/data/project/veza.zpf &
      sleep 3; /usr/bin/python3 scripts/atspi_tree.py'

Needs python3-pyatspi, at-spi2-core, dbus, xvfb and (for TYPE and KEY) xdotool.
"""
import os
import subprocess
import sys
import time

import pyatspi


def find_zumlo():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app and app.name and "zumlo" in app.name.lower():
            return app
    return None


def walk(node, depth, lines):
    try:
        role, name, description = node.getRoleName(), node.name or "", node.description or ""
        showing = node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return
    if not showing and depth >= 2:
        return
    line = "  " * depth + f'[{role}] "{name}"'
    if description:
        line += " — " + description.replace("\n", "\n" + "  " * (depth + 2))
    lines.append(line)
    for i in range(node.childCount):
        try:
            walk(node.getChildAtIndex(i), depth + 1, lines)
        except Exception:
            pass


def main():
    app = None
    for _ in range(40):
        app = find_zumlo()
        if app:
            break
        time.sleep(0.25)
    if not app:
        print("no Zumlo on the accessibility bus", file=sys.stderr)
        return 1
    if os.environ.get("TYPE") or os.environ.get("KEY"):
        subprocess.run("xdotool search --onlyvisible --name . windowfocus --sync", shell=True)
    if os.environ.get("TYPE"):
        subprocess.run(["xdotool", "type", "--delay", "15", os.environ["TYPE"]])
        subprocess.run(["xdotool", "key", "Return"])
        time.sleep(2)
    if os.environ.get("KEY"):
        subprocess.run(["xdotool", "key", os.environ["KEY"]])
        time.sleep(1)
    lines = []
    walk(app, 0, lines)
    print("\n".join(lines))
    return 0


if __name__ == "__main__":
    sys.exit(main())
