"""Drives the game through its automation protocol: one command a line in, one JSON reply out.

Headless, a tap goes through the protocol's `tap`. In a window (pass `display`), a tap asks
`where` for the button's centre and clicks it with a real X pointer event (xdotool); the event
reaches the game at the next frame, so every wait is measured in game time from the replies.
"""
import json
import os
import shutil
import subprocess
import tempfile
import time

AD_CLOSE = "AdOverlay.OnClickClose"
RATING_CLOSE = "RatingPopup.OnClickClose"


class Game:
    def __init__(self, exe, data_dir=None, seed=7, extra=(), env=None, display=None,
                 stderr=None):
        self.data_dir = data_dir or tempfile.mkdtemp(prefix="fw-")
        self.display = display
        self.window = None
        self.time = 0.0
        args = [exe, "--automation", "--data-dir", self.data_dir, "--seed", str(seed)]
        if display is None:
            args.insert(1, "--headless")
        args += list(extra)
        env = dict(env or os.environ)
        if display is not None:
            env["DISPLAY"] = display
        self.started = time.monotonic()
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=stderr or subprocess.DEVNULL, text=True, bufsize=1,
                                     env=env)

    @property
    def pid(self):
        return self.proc.pid

    def cmd(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        reply = self.proc.stdout.readline()
        if not reply:
            raise RuntimeError("game closed its output after: " + line)
        r = json.loads(reply)
        if "time" in r:
            self.time = r["time"]
        return r

    def ok(self, line):
        r = self.cmd(line)
        if not r.get("ok", False):
            raise AssertionError(f"{line!r} failed: {r}")
        return r

    # ---- time

    def advance(self, seconds):
        """Runs at least `seconds` of game time. Headless frames are fixed 1/60 s; window frames
        take their real length, so the window keeps stepping until the clock has moved enough."""
        target = self.time + seconds
        self.ok(f"advance {seconds}")
        while self.time < target - 1e-3:
            self.ok(f"advance {min(0.25, max(1 / 60, target - self.time))}")
        return self.time

    # ---- input

    def _window_id(self):
        if self.window is None:
            for _ in range(100):
                out = subprocess.run(["xdotool", "search", "--name", "Fernwhistle"],
                                     capture_output=True, text=True,
                                     env={**os.environ, "DISPLAY": self.display}).stdout.split()
                if out:
                    self.window = out[0]
                    break
                time.sleep(0.05)
            else:
                raise RuntimeError("no Fernwhistle window on " + self.display)
        return self.window

    def pointer(self, x, y, *then):
        """Moves the X pointer to window pixels and runs xdotool's `then` there (click 1...).
        The game's window is raised first: a window opened at the same moment by another program
        (perf.py's floor) may have been mapped over it, and a click there would go to that one."""
        wid = self._window_id()
        subprocess.run(["xdotool", "windowraise", wid, "mousemove", "--window", wid, str(x), str(y), *then],
                       check=True, env={**os.environ, "DISPLAY": self.display})

    def click(self, x, y):
        """A real pointer press and release at window pixels, then one frame to deliver it."""
        self.pointer(x, y, "click", "1")
        # The X server has the events once xdotool returns; let the game pump them.
        time.sleep(0.05)
        self.advance(1 / 60)

    def key(self, name):
        """A real key press in the window (xdotool's key names: Escape), then one frame."""
        env = {**os.environ, "DISPLAY": self.display}
        subprocess.run(["xdotool", "key", "--window", self._window_id(), name], check=True, env=env)
        time.sleep(0.05)
        self.advance(1 / 60)

    def where(self, handler, n=0):
        r = self.ok(f"where {handler} {n}")
        return r["x"], r["y"]

    def tap(self, handler, n=0, settle=0.5):
        if self.display is None:
            r = self.ok(f"tap {handler} {n}")
        else:
            before = self.buttons()
            if handler not in before:
                raise AssertionError(f"{handler} is not tappable now: {before}")
            x, y = self.where(handler, n)
            self.click(x, y)
            r = {"ok": True, "handler": handler, "x": x, "y": y}
        if settle:
            self.advance(settle)
        return r

    def tap_reachable(self, handler, settle=0.5):
        """Taps the first button bound to `handler` that is on the screen and uncovered."""
        self.wait_for(handler)
        for n in range(40):
            r = self.cmd(f"tap {handler} {n}")
            if r.get("ok"):
                if settle:
                    self.advance(settle)
                return r
        raise AssertionError(f"no {handler} button can be tapped: {r}")

    def buttons(self):
        return self.ok("buttons").get("buttons", [])

    def wait_for(self, handler, timeout=15.0, step=0.1, close_ads=True):
        """Steps until `handler` can be tapped, closing any house ad (its close button wakes up
        after 2 s) and the rating prompt on the way. Returns the game time waited."""
        start = self.time
        while self.time - start <= timeout:
            now = self.buttons()
            if handler in now:
                return self.time - start
            if close_ads and AD_CLOSE in now:
                self.tap(AD_CLOSE, settle=0.2)
                continue
            if close_ads and RATING_CLOSE in now and handler != RATING_CLOSE:
                self.tap(RATING_CLOSE, settle=0.5)
                continue
            self.advance(step)
        raise AssertionError(f"{handler} not tappable after {timeout} s; buttons: {self.buttons()}")

    # ---- state

    def prefs(self, key):
        return self.ok(f"prefs {key}").get("value")

    def text(self, path):
        return self.ok(f"text {path}").get("text")

    def active(self, path):
        return self.ok(f"active {path}").get("active", False)

    def screenshot(self, path):
        return self.ok(f"screenshot {path}")

    def rss_kb(self):
        with open(f"/proc/{self.pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        return 0

    def peak_rss_kb(self):
        with open(f"/proc/{self.pid}/status") as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
        return 0

    def kill(self):
        self.proc.kill()
        self.proc.wait()

    def quit(self):
        try:
            self.cmd("quit")
        except (RuntimeError, BrokenPipeError, ValueError):
            pass
        return self.proc.wait(timeout=30)


# ---- flows shared by the whole-program checks, the soak and the crash-safety driver

def boot(g):
    """Loading screen → home."""
    g.wait_for("LoadingScreen.OnClickPlay", timeout=5)
    if g.display is not None:
        g.advance(0.5)   # a click before the new window is mapped would be lost
    g.tap("LoadingScreen.OnClickPlay", settle=0.3)
    g.wait_for("Home.OnClickBattle", timeout=5)


def battle(g, shots=None, reward=False):
    """Home → roll → dressing → preview → send → showcase → scoring → result → home.
    `shots(name)` is called at each step (screenshots). Returns the game time the battle took."""
    shot = shots or (lambda name: None)
    start = g.time
    battle_to_result(g, shot)
    g.tap("Win.OnClickReward" if reward else "Win.OnClickNothank", settle=0.3)
    if reward:
        g.wait_for(AD_CLOSE, timeout=5, close_ads=False)
        g.advance(5.2)   # the rewarded countdown
        g.tap(AD_CLOSE, settle=0.3)
    g.wait_for("Home.OnClickBattle", timeout=10)
    g.advance(2.0)   # the reward fly-in
    shot("home")
    close_rating(g)
    return g.time - start


def battle_to_result(g, shot=lambda name: None):
    """Home → roll → dressing → preview → send → showcase → scoring → the result's buttons."""
    g.tap("Home.OnClickBattle", settle=0.3)
    shot("roll")
    g.wait_for("RecommendPopup.OnClickStart", timeout=10)
    shot("recommend")
    g.wait_for("ItemBtn.OnClickBtn", timeout=5)
    g.tap("ItemBtn.OnClickBtn", 1, settle=0.3)   # a real item: preview needs one
    shot("dressed")
    g.wait_for("GamePlay.OnClickPreview", timeout=5)
    g.tap("GamePlay.OnClickPreview", settle=0.5)
    shot("preview")
    g.wait_for("GamePlay.OnClickSend", timeout=5)
    g.tap("GamePlay.OnClickSend", settle=1.0)
    shot("showcase")
    g.wait_for("Win.OnClickNothank", timeout=15)
    shot("result")


def close_rating(g):
    if "RatingPopup.OnClickClose" in g.buttons():
        g.tap("RatingPopup.OnClickClose", settle=0.5)


def dress_up_and_save(g, shots=None, item=2):
    shot = shots or (lambda name: None)
    g.tap("Home.OnClickDressUp", settle=0.5)
    g.wait_for("ItemBtn.OnClickBtn", timeout=5)
    shot("dressup")
    g.tap("ItemBtn.OnClickBtn", item, settle=0.3)
    shot("dressup-item")
    g.tap("GamePlay.OnClickSaveSkin", settle=0.3)
    g.wait_for("Home.OnClickBattle", timeout=10)
    g.advance(0.5)
    shot("dressup-saved")


# ---- X server

class Xvfb:
    """A private X server for one run; stopped on exit."""

    def __init__(self, width=1280, height=1024):
        if not shutil.which("Xvfb"):
            raise RuntimeError("Xvfb is not installed (scripts/setup.sh installs it)")
        # The server picks a free display number and writes it to the pipe, so runs started at
        # the same moment never share a display.
        read_end, write_end = os.pipe()
        self.proc = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                                      f"{width}x{height}x24", "-nolisten", "tcp"],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                     pass_fds=(write_end,))
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            line = pipe.readline().strip()
        if not line.isdigit():
            self.stop()
            raise RuntimeError("Xvfb did not start")
        self.number = int(line)
        self.display = f":{self.number}"

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()


def read_events(data_dir):
    path = os.path.join(data_dir, "events.jsonl")
    if not os.path.exists(path):
        return []
    with open(path) as f:
        return [json.loads(line) for line in f if line.strip()]
