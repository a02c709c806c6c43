"""Plays the desktop game as a player without a mouse would, on an X display
of its own (Xvfb) with a D-Bus session: keys go in through xdotool only, what
the game shows is read back through its accessibility interface (AT-SPI),
and screenshots of the whole screen are kept for a person to look at.

Run by Debian's own /usr/bin/python3, which has the pyatspi bindings."""

import os
import shutil
import subprocess
import sys
import time

import pyatspi

# What the game's program directory holds besides the programs: the files a
# fresh game starts from, never the ones a game writes.
SHIPPED = (".map", ".dat", ".ini", ".bmp", ".wav", ".mid", ".rtf", ".txt", ".ai")
WRITTEN = ("3DBattle.dat", "settings.dat", "print.txt")


def prepare_home(bin_dir, home):
    """A program directory for one walk: the build's game files, pictures and
    sample programs, and the viewer beside them as the game looks for it."""
    os.makedirs(home)
    for name in os.listdir(bin_dir):
        path = os.path.join(bin_dir, name)
        if os.path.isfile(path) and name.endswith(SHIPPED) and name not in WRITTEN:
            shutil.copy(path, home)
    for folder in ("pictures", "sprites"):
        shutil.copytree(os.path.join(bin_dir, folder), os.path.join(home, folder))
    os.symlink(os.path.join(bin_dir, "zentq3d"), os.path.join(home, "zentq3d"))


class Failure(Exception):
    pass


class Desktop:
    def __init__(self, shots):
        self.shots = shots
        self.presses = 0
        self.log = []
        self.started = []
        os.makedirs(shots, exist_ok=True)

    # ---- the programs ----
    def start(self, argv):
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
                   QT_ACCESSIBILITY="1", ASAN_OPTIONS="detect_leaks=0")
        process = subprocess.Popen(argv, env=env)
        self.started.append(process)
        return process

    def stop_all(self):
        for pid in self.window_pids("3D Battle Viewer"):
            try:
                os.kill(pid, 15)
            except OSError:
                pass
        for process in self.started:
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()

    def window_pids(self, name):
        found = subprocess.run(["xdotool", "search", "--name", name], capture_output=True, text=True).stdout.split()
        pids = set()
        for window in found:
            pid = subprocess.run(["xdotool", "getwindowpid", window], capture_output=True, text=True).stdout.strip()
            if pid.isdigit():
                pids.add(int(pid))
        return pids

    # ---- keys, the only way in ----
    def key(self, *chords):
        """Presses each chord (xdotool's names: Return, ctrl+n, alt+s)."""
        for chord in chords:
            subprocess.run(["xdotool", "key", chord], check=True)
            self.presses += 1
            self.log.append(chord)
            time.sleep(0.25)

    def type(self, text):
        """Types a text; its letters are writing, not moves, and are not counted."""
        subprocess.run(["xdotool", "type", "--delay", "30", text], check=True)
        self.log.append("type %r" % text)
        time.sleep(0.3)

    def shot(self, name):
        time.sleep(0.4)
        subprocess.run(["import", "-window", "root", os.path.join(self.shots, name + ".png")], check=True)

    # ---- what shows, read back through AT-SPI ----
    def application(self, name):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and (app.name or "").lower().startswith(name):
                return app
        return None

    def showing(self, node, depth=0):
        """Every showing object under `node`, depth first."""
        if node is None or depth > 40:
            return
        yield node
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            if child is None:
                continue
            states = child.getState()
            if states.contains(pyatspi.STATE_SHOWING) or child.getRole() == pyatspi.ROLE_FRAME:
                yield from self.showing(child, depth + 1)

    def find(self, app_name, name, role=None, exact=True):
        app = self.application(app_name)
        for node in self.showing(app):
            n = node.name or ""
            if (n == name if exact else n.startswith(name)) and (role is None or node.getRoleName() == role):
                return node
        return None

    def focused(self, app_name):
        app = self.application(app_name)
        for node in self.showing(app):
            if node.getState().contains(pyatspi.STATE_FOCUSED) and node.getRole() != pyatspi.ROLE_FRAME:
                return (node.name or "", node.getRoleName())
        return None

    def wait(self, what, check, seconds=30):
        end = time.time() + seconds
        last = None
        while time.time() < end:
            try:
                last = check()
            except Exception as error:  # the tree changes under the reader
                last = error
            if last and not isinstance(last, Exception):
                return last
            time.sleep(0.25)
        raise Failure("%s: not seen in %s s (last: %r)" % (what, seconds, last))

    def expect_focus(self, app_name, name, role=None, exact=True):
        def at():
            f = self.focused(app_name)
            ok = f and (f[0] == name if exact else f[0].startswith(name)) and (role is None or f[1] == role)
            return f if ok else None
        return self.wait("focus on %r" % name, at)


def main(walk):
    """Runs `walk(desktop, args)` with the command line's arguments and
    reports what failed; the exit status tells CTest."""
    shots = sys.argv[1]
    desktop = Desktop(shots)
    try:
        walk(desktop, sys.argv[2:])
    except Failure as failure:
        print("FAILED:", failure, file=sys.stderr)
        print("keys so far:", " ".join(desktop.log), file=sys.stderr)
        desktop.shot("failure")
        return 1
    finally:
        desktop.stop_all()
    print("key presses: %d" % desktop.presses)
    print("keys:", " ".join(desktop.log))
    return 0
