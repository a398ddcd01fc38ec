"""The desktop build in a real window under Xvfb, played with real X pointer events: play, a
battle to the result, no-thanks, back home; then dress-up and save. Checks the store and the
event log at the end and keeps a screenshot of every step. Two windows play at once: a 9:16 one
and a 20:9 phone's shape (540x1200), each on its own X server."""
import os
import shutil
import sqlite3
import sys
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fwdriver  # noqa: E402


def play(prog, build, size, x, results):
    try:
        results[size] = run(prog, build, size, x)
    except Exception as e:   # reported with the window's shape
        results[size] = [f"{type(e).__name__}: {e}"]
    finally:
        x.stop()


def main():
    prog, build = sys.argv[1], sys.argv[2]
    results = {}
    sizes = ("540x960", "540x1200")
    servers = [fwdriver.Xvfb(1280, 1400) for _ in sizes]   # each server picks its own free display
    threads = [threading.Thread(target=play, args=(prog, build, size, x, results)) for size, x in zip(sizes, servers)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    failures = [f"{size}: {f}" for size, fs in sorted(results.items()) for f in fs]
    if failures:
        sys.exit("FAIL:\n  " + "\n  ".join(failures))
    print("ok: both windows played through")


def run(prog, build, size, x):
    art = os.path.join(build, "e2e-artifacts", "real_window", size)
    shutil.rmtree(art, ignore_errors=True)   # a fresh data folder every run
    os.makedirs(art)
    data = os.path.join(art, "data")
    step = [0]

    g = fwdriver.Game(prog, data_dir=data, seed=11, display=x.display, extra=["--size", size],
                      stderr=open(os.path.join(art, "stderr.log"), "w"))

    def shot(name):
        step[0] += 1
        g.screenshot(os.path.join(art, f"{step[0]:02d}-{name}.png"))

    try:
        g.advance(0.5)
        shot("loading")
        fwdriver.boot(g)
        g.advance(0.5)
        shot("home")
        # Escape closes the top popup through its own close button.
        g.tap("Home.OnClickSetting", settle=1.0)
        g.key("Escape")
        g.advance(1.0)
        escape_closed = not g.active("SettingPopup")
        fwdriver.battle(g, shots=shot)
        fwdriver.dress_up_and_save(g, shots=shot)
        saved = g.prefs("playerSkin")
    finally:
        code = g.quit()
    if code != 0:
        return [f"exit code {code}"]

    db = sqlite3.connect(f"file:{data}/prefs.sqlite3?mode=ro", uri=True)
    stored = dict(db.execute("select key, value from prefs"))
    assert db.execute("pragma integrity_check").fetchone()[0] == "ok"
    db.close()
    failures = []

    def expect(key, want):
        if stored.get(key) != want:
            failures.append(f"{key}: stored {stored.get(key)!r}, expected {want!r}")

    if not escape_closed:
        failures.append("Escape left the settings popup open")
    expect("gem", 40)        # no-thanks pays 40 gems
    expect("heart", 100)     # and 100 hearts
    expect("numWin", 1)
    expect("numMatches", 1)
    expect("saveDressUpCount", 1)
    skin = stored.get("playerSkin")
    if not isinstance(skin, str) or len(skin) != 24 or skin != saved:
        failures.append(f"playerSkin: stored {skin!r}, game said {saved!r}")

    names = [e["name"] for e in fwdriver.read_events(data)]
    for want in ("start_battle_1", "preview_battle", "dress_up", "save_dress_up"):
        if want not in names:
            failures.append(f"events.jsonl lacks {want}")
    seqs = [e["seq"] for e in fwdriver.read_events(data)]
    if seqs != sorted(seqs) or len(set(seqs)) != len(seqs):
        failures.append("events.jsonl sequence numbers are not increasing")
    return failures


if __name__ == "__main__":
    main()
