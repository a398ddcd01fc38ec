"""Whole-process performance figures: start to first drawn frame (headless and in a window under
Xvfb), a whole battle headless in wall time, the window's frame times on the busiest screens and
peak resident memory through a battle. Prints a Markdown table; asserts nothing.

    python3 perf.py PROG [--runs 10]"""
import argparse
import os
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fwdriver  # noqa: E402

FRAME = 1 / 60


def first_frame(prog, display=None):
    """Seconds from starting the process to the reply of its first drawn frame: headless, a
    screenshot (draw and read-back; nothing else draws there); in a window, one frame (update,
    draw, present)."""
    data = tempfile.mkdtemp(prefix="fw-perf-")
    g = fwdriver.Game(prog, data_dir=data, seed=1, display=display)
    if display is None:
        g.ok(f"screenshot {data}/first.png")
    else:
        g.ok(f"advance {FRAME}")
    took = time.monotonic() - g.started
    g.quit()
    return took


def frame_times(g, frames):
    """Wall time of each of `frames` single-frame steps in the window (ms)."""
    out = []
    for _ in range(frames):
        t = time.perf_counter()
        g.ok(f"advance {FRAME}")
        out.append((time.perf_counter() - t) * 1000)
    return out


def pct(values, p):
    s = sorted(values)
    return s[min(len(s) - 1, int(round(p / 100 * (len(s) - 1))))]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("prog")
    ap.add_argument("--runs", type=int, default=10)
    args = ap.parse_args()
    rows = []

    heads = [first_frame(args.prog) for _ in range(args.runs)]
    rows.append(("start to first drawn frame, headless (screenshot reply)", "< 150 ms",
                 f"{statistics.median(heads) * 1000:.0f} ms (min {min(heads) * 1000:.0f})"))

    # A whole battle headless, battle button to the end of the fly-in, through the protocol.
    g = fwdriver.Game(args.prog, seed=3)
    fwdriver.boot(g)
    walls, game = [], []
    for _ in range(args.runs):
        t = time.monotonic()
        game.append(fwdriver.battle(g))
        walls.append(time.monotonic() - t)
    peak_headless = g.peak_rss_kb()
    g.quit()
    rows.append(("a whole battle headless, wall time (battle button to end of fly-in)", "< 1 s",
                 f"{statistics.median(walls) * 1000:.0f} ms for {statistics.median(game):.1f} s of game time"))
    rows.append(("peak resident memory, headless, through battles", "< 150 MB",
                 f"{peak_headless / 1024:.0f} MB"))

    with fwdriver.Xvfb() as x:
        wins = [first_frame(args.prog, x.display) for _ in range(args.runs)]
        rows.append(("start to first drawn frame, window under Xvfb (one frame's reply)", "< 250 ms",
                     f"{statistics.median(wins) * 1000:.0f} ms (min {min(wins) * 1000:.0f})"))
        g = fwdriver.Game(args.prog, seed=3, display=x.display)
        fwdriver.boot(g)
        g.tap("Home.OnClickBattle", settle=0.3)
        g.wait_for("RecommendPopup.OnClickStart", timeout=10)
        g.wait_for("ItemBtn.OnClickBtn", timeout=5)
        g.advance(0.5)
        dressing = frame_times(g, 600)
        g.tap("ItemBtn.OnClickBtn", 1, settle=0.3)
        g.wait_for("GamePlay.OnClickPreview", timeout=5)
        g.tap("GamePlay.OnClickPreview", settle=0.5)
        g.wait_for("GamePlay.OnClickSend", timeout=5)
        g.tap("GamePlay.OnClickSend", settle=0.1)
        while not g.active("ScoreBattle"):
            if fwdriver.AD_CLOSE in g.buttons():
                g.tap(fwdriver.AD_CLOSE, settle=0.1)
            g.advance(0.1)
        scoring = frame_times(g, 300)
        g.wait_for("Win.OnClickNothank", timeout=15)
        g.tap("Win.OnClickNothank", settle=0.3)
        g.wait_for("Home.OnClickBattle", timeout=10)
        g.advance(2.0)
        peak_window = g.peak_rss_kb()
        g.quit()
    for name, ft in (("dressing screen (item grid, doll)", dressing), ("scoring screen (counters, comment feed)", scoring)):
        rows.append((f"window frame time at 540x960, {name}", "99 % < 8 ms",
                     f"median {statistics.median(ft):.1f} ms, p90 {pct(ft, 90):.1f}, p99 {pct(ft, 99):.1f}, "
                     f"max {max(ft):.1f}; {100 * sum(f < 8 for f in ft) / len(ft):.0f} % under 8 ms"))
    rows.append(("peak resident memory, window, through a battle", "< 150 MB", f"{peak_window / 1024:.0f} MB"))

    print("| what | goal | measured |")
    print("|---|---|---|")
    for r in rows:
        print(f"| {r[0]} | {r[1]} | {r[2]} |")


if __name__ == "__main__":
    main()
