"""The setup screen through the accessibility interface alone, as a screen
reader sees it: its controls are found by name and role, and pressing "Start"
through AT-SPI starts a battle.

usage: atspi_start_check.py SHOTS ZENTRIK BIN_DIR"""

import os
import sys
import tempfile

import pyatspi

from desktop_driver import Failure, main, prepare_home

GAME = "zentrik"
SETUP_CONTROLS = [
    ("A.I. files", "list"), ("Arena", "combo box"), ("Click Limit", "text"), ("Click Limit", "slider"),
    ("Army of slot 1", "slider"), ("2D", "radio button"), ("3D", "radio button"),
    ("Use Tournament Battle Settings", "check box"), ("Start", "push button"), ("Clear", "push button"),
    ("Back", "push button"), ("Load scenario", "push button"), ("Other settings  \u25b8", "push button"),
]


def press(node):
    actions = node.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i) in ("Press", "press", "click"):
            actions.doAction(i)
            return
    raise Failure("%r has no press action" % node.name)


def check(d, args):
    zentrik, bin_dir = args[0], args[1]
    home = os.path.join(tempfile.mkdtemp(prefix="atspi-check-"), "home")
    prepare_home(bin_dir, home)
    d.start([zentrik, "--home", home])
    setup = d.wait("the title's Battle Setup", lambda: d.find(GAME, "Battle Setup", "push button"), 60)
    press(setup)
    d.wait("the setup screen", lambda: d.find(GAME, "A.I. files", "list"))
    missing = [c for c in SETUP_CONTROLS if d.find(GAME, *c) is None]
    if missing:
        raise Failure("not found by name and role: %r" % missing)
    # Two programs into the roster: the list's chosen program, added with Enter.
    d.expect_focus(GAME, "A.I. files", "list")
    d.key("Return", "Down", "Return")
    start = d.wait("Start enabled", lambda: (lambda s: s if s and s.getState().contains(pyatspi.STATE_ENABLED) else None)(
        d.find(GAME, "Start", "push button")))
    d.shot("atspi-setup")
    press(start)
    d.wait("the battle", lambda: d.find(GAME, "Cancel battle", "push button"))
    d.wait("the battle's news", lambda: d.find(GAME, "Click", "label", exact=False))
    d.shot("atspi-battle")


if __name__ == "__main__":
    sys.exit(main(check))
