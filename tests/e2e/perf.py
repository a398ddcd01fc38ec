"""Whole-process performance figures beside a floor measured in the same run: start to the first
drawn frame (headless and in a window under Xvfb), a whole battle headless, the window's frame
times at 540x960 and 1080x1920 on home, dressing, scoring, the home screen's popups' first openings
and every wardrobe tab's first visit, and the window's peak resident memory after 2 and after many battles.
Prints a Markdown table; asserts nothing.

The floor is render_floor: a bare SDL program on the same renderer, answering the same kind of
line protocol, that fills the target with copies of a picture (or, headless, draws one and writes
a PNG). Each window figure carries its ratio to the floor filling as much as that screen's frames
do: the game reports what each frame filled (`advance` replies `drawn`, in screens of blended and
of opaque pixels), and after each of its frames the floor fills as much the same way, in a window
of the same size on the same display, so both run under the same load.
Frame figures are wall time (neither waits for the display's refresh: the game turns that off, and
the floor does likewise) and processor time of all the process's threads (the software rasteriser
draws on several). The one-picture floor is reported too. Two comparisons are given for each frame
row (see LEGEND): every figure against the floor's median frame, as the first figures always were,
and the median, p99 and worst frame each against the same quantile of the floor's frames (as many as
the game's, each filling what the game's frame before it filled), which sets the game's spread
beside the renderer's own.

    python3 perf.py PROG FLOOR PICTURE [--runs 5] [--battles 100] [--frames-only WxH ...]"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fwdriver  # noqa: E402

FRAME = 1 / 60
SIZES = ("540x960", "1080x1920")
SCREEN = (2400, 2000)   # the X server's: the largest window and the floor's beside it
TABS = 12   # wardrobe categories
# The home screen's other popups, opened one after another after the shop: name, opening button, closing button.
HOME_POPUPS = (("daily reward", "Home.OnClickDailyReward", "DailyRewardPopup.OnClickClose"),
               ("profile", "Home.OnClickChangeAvatar", "ProfilePopup.OnClickClose"),
               ("missions", "Home.OnClickMission", "MissionPopup.OnClickClose"),
               ("settings", "Home.OnClickSetting", "SettingPopup.OnClickClose"))
# A game too old to say what its frames fill is compared with a floor filling one screen.
ONE_SCREEN = {"blended": 1.0, "opaque": 0.0}


def cpu_ns(pid):
    """Processor time of all the process's threads so far (ns)."""
    total = 0
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/schedstat") as f:
                total += int(f.read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            pass   # a thread that ended meanwhile
    return total


class Frames:
    """Wall and processor time of frames (ms) and what each filled (screens); with a floor, the
    floor's times for a frame filling as much, run right after each."""

    def __init__(self):
        self.wall, self.cpu, self.blended, self.opaque = [], [], [], []
        self.floor_wall, self.floor_cpu = [], []

    def add(self, wall, cpu, drawn=None):
        self.wall.append(wall)
        self.cpu.append(cpu)
        self.blended.append((drawn or {}).get("blended", 0.0))
        self.opaque.append((drawn or {}).get("opaque", 0.0))

    def __iadd__(self, other):
        for k, v in vars(other).items():
            getattr(self, k).extend(v)
        return self


class Floor:
    """The bare program, driven like the game."""

    def __init__(self, exe, picture, size, display=None):
        env = dict(os.environ)
        args = [exe, "--picture", picture, "--size", size]
        if display is None:
            args.append("--headless")
        else:
            env["DISPLAY"] = display
        self.started = time.monotonic()
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                                     bufsize=1, env=env)

    def ok(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        r = json.loads(self.proc.stdout.readline())
        if not r.get("ok"):
            raise AssertionError(f"floor: {line!r} failed")
        return r

    def frame(self, blended=1.0, opaque=0.0):
        """One frame filling `blended` and `opaque` screens: its wall and processor time (ms)."""
        t, c = time.perf_counter(), cpu_ns(self.proc.pid)
        self.ok(f"frame {blended:.3f} {opaque:.3f}")
        return (time.perf_counter() - t) * 1000, (cpu_ns(self.proc.pid) - c) / 1e6

    def frames(self, n, blended=1.0, opaque=0.0):
        out = Frames()
        for _ in range(n):
            out.add(*self.frame(blended, opaque))
        return out

    def peak_rss_kb(self):
        with open(f"/proc/{self.proc.pid}/status") as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
        return 0

    def quit(self):
        self.ok("quit")
        self.proc.wait(timeout=10)


def first_frame(prog, display=None, size="540x960"):
    """Seconds from starting the process to the reply of its first drawn frame: headless, a
    screenshot (draw and read-back; nothing else draws there); in a window, one frame (update,
    draw, present)."""
    data = tempfile.mkdtemp(prefix="fw-perf-")
    g = fwdriver.Game(prog, data_dir=data, seed=1, display=display, extra=("--size", size))
    if display is None:
        g.ok(f"screenshot {data}/first.png")
    else:
        g.ok(f"advance {FRAME}")
    took = time.monotonic() - g.started
    g.quit()
    return took


def floor_first_frame(floor, picture, display=None, size="540x960"):
    data = tempfile.mkdtemp(prefix="fw-floor-")
    f = Floor(floor, picture, size, display)
    if display is None:
        f.ok(f"shot {data}/first.png")
    else:
        f.ok("frame 1")
    took = time.monotonic() - f.started
    f.quit()
    return took


def frame_times(g, frames, floor=None):
    """Each of `frames` single-frame steps in the window: its Frames. With a floor, each is
    followed by a floor frame filling what it filled, so both run under the same load."""
    out = Frames()
    for _ in range(frames):
        t, c = time.perf_counter(), cpu_ns(g.pid)
        r = g.ok(f"advance {FRAME}")
        out.add((time.perf_counter() - t) * 1000, (cpu_ns(g.pid) - c) / 1e6, r.get("drawn", ONE_SCREEN))
        if floor is not None:
            fw, fc = floor.frame(out.blended[-1], out.opaque[-1])
            out.floor_wall.append(fw)
            out.floor_cpu.append(fc)
    return out


def click_timed(g, handler, n=0, frames=60, floor=None):
    """A real click on the button, then the times of the frames that deliver and follow it."""
    g.pointer(*g.where(handler, n), "click", "1")
    time.sleep(0.05)
    out = frame_times(g, frames, floor)
    g.time += frames * FRAME
    return out


def pct(values, p):
    s = sorted(values)
    return s[min(len(s) - 1, int(round(p / 100 * (len(s) - 1))))]


def ratio(value, floor):
    return f"×{value / floor:.1f}" if floor > 0 else "×?"


def describe(ft, floor_median):
    over8 = 100 * sum(f > 8 for f in ft) / len(ft)
    over16 = 100 * sum(f > 1000 / 60 for f in ft) / len(ft)
    return (f"median {statistics.median(ft):.1f} ms ({ratio(statistics.median(ft), floor_median)}), "
            f"p99 {pct(ft, 99):.1f} ({ratio(pct(ft, 99), floor_median)}), "
            f"worst {max(ft):.1f} ({ratio(max(ft), floor_median)}); "
            f"{over8:.1f} % over 8 ms, {over16:.1f} % over 16.7 ms")


def quantiles(values, floor):
    """Median, p99 and worst of `values`, each beside the same quantile of `floor` with its ratio."""
    return ", ".join(f"{name} {q(values):.1f} ({q(floor):.1f}, {ratio(q(values), q(floor))})"
                     for name, q in (("median", statistics.median), ("p99", lambda v: pct(v, 99)), ("worst", max)))


def against_floor(fr):
    """The frames beside the floor frames that filled as much: wall and processor times with
    their ratios to the floor's medians, the median area, and then each of the median, p99 and
    worst frame beside the same one of the floor's frames."""
    fw, fc = statistics.median(fr.floor_wall), statistics.median(fr.floor_cpu)
    cpu = statistics.median(fr.cpu)
    return (describe(fr.wall, fw) +
            f"; processor median {cpu:.1f} ms ({ratio(cpu, fc)}), p99 {pct(fr.cpu, 99):.1f} "
            f"({ratio(pct(fr.cpu, 99), fc)}); fills {statistics.median(fr.blended):.2f} screens blended + "
            f"{statistics.median(fr.opaque):.2f} opaque (floor filling as much: median {fw:.1f} ms, "
            f"processor {fc:.1f} ms); against the floor's own {len(fr.floor_wall)} frames (floor's figure, ratio): "
            f"wall {quantiles(fr.wall, fr.floor_wall)}; processor {quantiles(fr.cpu, fr.floor_cpu)}")


def side_by_side(g, display, width):
    """The game's window at the left of the screen and the floor's right of it, both wholly
    visible: the X server copies every frame of both whole (a window under another costs it
    almost nothing to show)."""
    env = {**os.environ, "DISPLAY": display}
    floor_window = subprocess.run(["xdotool", "search", "--name", "render_floor"], capture_output=True, text=True,
                                  check=True, env=env).stdout.split()[0]
    subprocess.run(["xdotool", "windowmove", g._window_id(), "0", "0"], check=True, env=env)
    subprocess.run(["xdotool", "windowmove", floor_window, str(width), "0"], check=True, env=env)


def window_screens(prog, floor, picture, size, display):
    """Frame times of the screens at one window size, frame by frame beside the floor at the
    same size filling as much."""
    f = Floor(floor, picture, size, display)
    f.frames(30)   # its window is up before the game's opens over it, so no click lands on it
    g = fwdriver.Game(prog, seed=3, display=display, extra=("--size", size))
    fwdriver.boot(g)
    side_by_side(g, display, int(size.split("x")[0]))
    f.frames(30)
    one = f.frames(300)
    rows = [(f"{size}: floor, one full-screen picture a frame", "",
             f"median {statistics.median(one.wall):.1f} ms, p99 {pct(one.wall, 99):.1f}, worst {max(one.wall):.1f}; "
             f"processor median {statistics.median(one.cpu):.1f} ms")]
    g.advance(1.0)
    rows.append((f"{size}: home", "< 1 % over 8 ms", against_floor(frame_times(g, 300, f))))
    fwdriver.close_rating(g)
    shop = click_timed(g, "Home.OnClickShop", frames=60, floor=f)
    rows.append((f"{size}: the shop popup's first opening (1 s from the click)", "no frame > 16.7 ms",
                 against_floor(shop)))
    g.wait_for("ShopPopup.OnClickClose", timeout=5)
    g.tap("ShopPopup.OnClickClose", settle=0.5)
    openings, worst = Frames(), []
    for _, opener, closer in HOME_POPUPS:
        g.wait_for(opener, timeout=5)
        g.advance(0.5)
        opening = click_timed(g, opener, frames=60, floor=f)
        worst.append(max(opening.wall))
        openings += opening
        g.wait_for(closer, timeout=5)
        g.tap(closer, settle=0.5)
    names = ", ".join(name for name, _, _ in HOME_POPUPS)
    rows.append((f"{size}: the home screen's other popups' first openings ({names}; 1 s from each click)",
                 "no frame > 16.7 ms", against_floor(openings) + f"; worst frame of {names}: " +
                 ", ".join(f"{w:.1f}" for w in worst)))
    g.wait_for("Home.OnClickBattle", timeout=5)
    entering = click_timed(g, "Home.OnClickBattle", frames=60, floor=f)
    g.wait_for("RecommendPopup.OnClickStart", timeout=10)
    g.wait_for("ItemBtn.OnClickBtn", timeout=5)
    entering += frame_times(g, 30, f)
    rows.append((f"{size}: entering the dressing screen (battle click to the grid up)", "no frame > 16.7 ms",
                 against_floor(entering)))
    g.advance(0.5)
    rows.append((f"{size}: dressing screen (doll, item grid)", "< 1 % over 8 ms", against_floor(frame_times(g, 300, f))))
    firsts, worst = Frames(), []
    width = int(size.split("x")[0])
    for tab in range(TABS):
        g.wait_for("CatalogueBtn.OnClickCatalogueBtn", timeout=10)   # closes an ad that came up
        for _ in range(10):   # the tab bar scrolls: wheel it along until the tab is on the screen
            x, y = g.where("CatalogueBtn.OnClickCatalogueBtn", tab)
            if 0 < x < width:
                break
            x0, y0 = g.where("CatalogueBtn.OnClickCatalogueBtn", 0 if x >= width else TABS - 1)
            g.pointer(width // 2, y0, "click", "--repeat", "3", "5" if x >= width else "4")
            time.sleep(0.05)
            g.advance(0.5)
        visit = click_timed(g, "CatalogueBtn.OnClickCatalogueBtn", tab, frames=30, floor=f)
        worst.append(max(visit.wall))
        firsts += visit
    g.wait_for("ItemBtn.OnClickBtn", timeout=10)
    rows.append((f"{size}: each wardrobe tab's first visit (12 tabs, 0.5 s from each click)",
                 "no frame > 16.7 ms", against_floor(firsts) + "; worst frame of tabs 0-11: " +
                 ", ".join(f"{w:.1f}" for w in worst)))
    g.tap("ItemBtn.OnClickBtn", 1, settle=0.3)
    g.wait_for("GamePlay.OnClickPreview", timeout=5)
    g.tap("GamePlay.OnClickPreview", settle=0.5)
    g.wait_for("GamePlay.OnClickSend", timeout=5)
    g.tap("GamePlay.OnClickSend", settle=0.1)
    while not g.active("ScoreBattle"):
        if fwdriver.AD_CLOSE in g.buttons():
            g.tap(fwdriver.AD_CLOSE, settle=0.1)
        g.advance(0.1)
    rows.append((f"{size}: scoring screen (counters, comment feed, two dolls)", "< 1 % over 8 ms",
                 against_floor(frame_times(g, 300, f))))
    g.quit()
    f.quit()
    return rows


def window_memory(prog, floor, picture, display, battles):
    """Peak resident memory of the window at 540x960 after 2 and after `battles` battles."""
    f = Floor(floor, picture, "540x960", display)
    f.frames(60)
    floor_kb = f.peak_rss_kb()
    f.quit()
    g = fwdriver.Game(prog, seed=3, display=display)
    fwdriver.boot(g)
    after = {}
    for n in range(1, battles + 1):
        fwdriver.battle(g)
        if n in (2, battles):
            after[n] = g.peak_rss_kb()
        # progress on stderr: a long run shows where the peak grows
        print(f"battle {n}: peak {g.peak_rss_kb() / 1024:.1f} MB, resident {g.rss_kb() / 1024:.1f} MB",
              file=sys.stderr, flush=True)
    g.quit()
    mb = lambda kb: kb / 1024  # noqa: E731
    return [(f"peak resident memory, window 540x960, after 2 / {battles} battles", "< 150 MB, flat",
             f"{mb(after[2]):.1f} / {mb(after[battles]):.1f} MB ({ratio(after[battles], floor_kb)}; "
             f"floor {mb(floor_kb):.1f} MB)")]


LEGEND = ("Frame rows: wall times of one `advance` of one frame; the ratio after each of the first median, p99 "
          "and worst is to the MEDIAN frame of the floor filling as much. \"Against the floor's own N frames\" "
          "sets the game's median, p99 and worst frame beside the floor's median, p99 and worst over its N frames "
          "(one after each of the game's, filling as many screens blended and opaque as that frame did): "
          "game (floor, game/floor). Processor time is of all threads. The floor's window lies beside the game's, "
          "both wholly visible, so the X server copies every frame of both whole (in runs before this wording the "
          "floor's window lay under the game's, and showing its frames cost the X server almost nothing: about 1 ms "
          "less of wall time a frame than the game's at 1080x1920).")


class Rows(list):
    """The table, printed row by row as the figures come in (a long run shows its progress)."""

    def __init__(self):
        super().__init__()
        print(LEGEND)
        print()
        print("| what | goal | measured |")
        print("|---|---|---|", flush=True)

    def append(self, r):
        super().append(r)
        print(f"| {r[0]} | {r[1]} | {r[2]} |", flush=True)

    def __iadd__(self, more):
        for r in more:
            self.append(r)
        return self


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("prog")
    ap.add_argument("floor")
    ap.add_argument("picture")
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--battles", type=int, default=100)
    ap.add_argument("--frames-only", metavar="SIZE", action="append",
                    help="only the window's frame figures at this size (repeatable)")
    args = ap.parse_args()
    rows = Rows()
    if args.frames_only:
        with fwdriver.Xvfb(width=SCREEN[0], height=SCREEN[1]) as x:
            for size in args.frames_only:
                rows += window_screens(args.prog, args.floor, args.picture, size, x.display)
        return

    heads = statistics.median(first_frame(args.prog) for _ in range(args.runs)) * 1000
    fheads = statistics.median(floor_first_frame(args.floor, args.picture) for _ in range(args.runs)) * 1000
    rows.append(("start to first drawn frame, headless (screenshot reply)", "< 1.5× floor",
                 f"{heads:.1f} ms ({ratio(heads, fheads)}; floor {fheads:.1f} ms)"))

    g = fwdriver.Game(args.prog, seed=3)
    fwdriver.boot(g)
    walls, game = [], []
    for _ in range(args.runs):
        t = time.monotonic()
        game.append(fwdriver.battle(g))
        walls.append(time.monotonic() - t)
    peak_headless = g.peak_rss_kb()
    g.quit()
    rows.append(("a whole battle headless through the protocol, wall time", "< 1 s",
                 f"{statistics.median(walls) * 1000:.1f} ms for {statistics.median(game):.1f} s of game time"))
    rows.append((f"peak resident memory, headless, through {args.runs} battles", "< 150 MB",
                 f"{peak_headless / 1024:.1f} MB"))

    with fwdriver.Xvfb(width=SCREEN[0], height=SCREEN[1]) as x:
        wins = statistics.median(first_frame(args.prog, x.display) for _ in range(args.runs)) * 1000
        fwins = statistics.median(floor_first_frame(args.floor, args.picture, x.display)
                                  for _ in range(args.runs)) * 1000
        rows.append(("start to first drawn frame, window 540x960 (one frame's reply)", "< 1.1× floor",
                     f"{wins:.1f} ms ({ratio(wins, fwins)}; floor {fwins:.1f} ms)"))
        for size in SIZES:
            rows += window_screens(args.prog, args.floor, args.picture, size, x.display)
        if args.battles >= 2:
            rows += window_memory(args.prog, args.floor, args.picture, x.display, args.battles)



if __name__ == "__main__":
    main()
