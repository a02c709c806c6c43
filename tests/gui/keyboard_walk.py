"""The keyboard-only walk: title -> setup -> two programs into the roster ->
a 2D battle -> its summary -> back -> editor -> a new program typed and
saved -> closed -> the viewer on the battle's script, stepped and sought.
Keys only (xdotool), no pointer; after every stage the screen's state is read
back and a screenshot kept.

usage: keyboard_walk.py SHOTS ZENTRIK BIN_DIR [TEXT_PERCENT]"""

import os
import sys
import tempfile
import time

from desktop_driver import Failure, main, prepare_home

GAME = "zentrik"
VIEWER = "zentq3d"
# The whole walk, closing the viewer included, in at most this many presses.
MOST_PRESSES = 25
PROGRAM = "name Walker\nstart:\nmove forward\nturn right\ngoto start\n"


def walk(d, args):
    zentrik, bin_dir = args[0], args[1]
    percent = args[2] if len(args) > 2 else "100"
    home = os.path.join(tempfile.mkdtemp(prefix="keyboard-walk-"), "home")
    prepare_home(bin_dir, home)
    d.start([zentrik, "--home", home, "--text-size", percent])

    # The title screen: the first command has the focus.
    d.wait("the game", lambda: d.application(GAME), 60)
    d.expect_focus(GAME, "Battle Setup", "push button")
    d.shot("01-title")

    d.key("Return")
    d.expect_focus(GAME, "A.I. files", "list")
    d.shot("02-setup")
    # The first program is chosen from the start: Enter adds it, Down and Enter the next.
    d.key("Return", "Down", "Return")
    d.wait("two programs in the roster", lambda: d.find(GAME, "02 ", "push button", exact=False)
           and len(d.find(GAME, "02 ", "push button", exact=False).name) > 3)
    d.shot("03-roster")

    # Alt+2 watches the battle in 2D, Alt+S starts it.
    d.key("alt+2", "alt+s")
    d.wait("the battle", lambda: d.find(GAME, "Cancel battle", "push button"))
    d.expect_focus(GAME, "Arena")
    d.shot("04-battle")
    time.sleep(1.5)
    # Escape ends the battle after its click; its end takes the focus.
    d.key("Escape")
    d.expect_focus(GAME, "Battle complete, click here to see summary", "push button")
    d.shot("05-battle-end")
    d.key("Return")
    d.expect_focus(GAME, "BATTLE SUMMARY")
    if not os.path.exists(os.path.join(home, "Last Battle Completed.r3d")):
        raise Failure("the battle was not recorded")
    d.shot("06-summary")

    # Escape goes back: to the setup, then to the title.
    d.key("Escape")
    d.expect_focus(GAME, "A.I. files", "list")
    d.key("Escape")
    d.expect_focus(GAME, "Battle Setup", "push button")
    d.key("Tab")
    d.expect_focus(GAME, "A.I. Editor", "push button")
    d.key("Return")
    d.wait("the editor", lambda: d.find(GAME, "Tank A.I. File Builder", exact=False))
    d.shot("07-editor")

    # A new program's window has the caret in its text.
    d.key("ctrl+n")
    d.expect_focus(GAME, "Program text")
    d.write_lines(PROGRAM)
    d.shot("08-typed")
    d.key("ctrl+s")
    d.wait("the save dialog", lambda: d.find(GAME, "Save As", exact=False))
    # The proposed name is chosen in the dialog: typing replaces it.
    saved = os.path.join(home, "walker.ai")
    d.type(saved)
    d.key("Return")
    d.wait("the saved program", lambda: os.path.exists(saved))
    d.shot("09-saved")
    windows = count(d, "Program text")
    d.key("ctrl+w")
    d.wait("the window closed", lambda: count(d, "Program text") == windows - 1)
    d.key("ctrl+q")
    d.expect_focus(GAME, "A.I. Editor", "push button")
    d.shot("10-title-again")

    # The recorder replays the battle's recording in the viewer.
    d.key("shift+Tab", "Return")
    d.expect_focus(GAME, "A.I. files", "list")
    d.key("alt+r")
    d.expect_focus(GAME, "Recorded battles", "list")
    d.shot("11-recorder")
    d.key("Return")
    d.wait("the viewer", lambda: d.application(VIEWER), 60)
    d.wait("the viewer's window", lambda: d.window_pids("3D Battle Viewer"), 60)
    time.sleep(1.0)
    d.shot("12-viewer")
    d.key("space", "Right")
    first = d.wait("a click shown", lambda: click_shown(d))
    d.key("End")
    d.wait("the end shown", lambda: click_shown(d) == "the end")
    if first == "the end":
        raise Failure("Right did not step: %r" % first)
    d.shot("13-viewer-end")
    d.key("ctrl+q")
    d.wait("the viewer gone", lambda: not d.window_pids("3D Battle Viewer"), 20)
    if d.presses > MOST_PRESSES:
        raise Failure("the walk took %d key presses, more than %d" % (d.presses, MOST_PRESSES))


def count(d, name):
    return sum(1 for node in d.showing(d.application(GAME)) if node.name == name)


def click_shown(d):
    """The viewer's click label under its arena: "click N", "the start" or "the end"."""
    app = d.application(VIEWER)
    for node in d.showing(app):
        name = node.name or ""
        if node.getRoleName() == "label" and (name.startswith("click ") or name.startswith("the ")):
            return name
    return None


if __name__ == "__main__":
    sys.exit(main(walk))
