"""Crash safety: play through reward claims (battles, the daily calendar, the shop's free gems),
kill the game with SIGKILL at a random moment, restart it on the same data folder and check that
every write the game acknowledged (a `prefs KEY` reply) is still there and the store is sound.

    python3 crash_safety.py PROG --kills 50 [--seed N] [--data DIR]

Counters only grow in this play (no gem is spent), and wardrobe ownership only ever grows, so
"still there" means: the stored counter is at least the acknowledged one, and every item that
was acknowledged as owned is still owned."""
import argparse
import os
import random
import sqlite3
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fwdriver  # noqa: E402

COUNTERS = ["gem", "heart", "numWin", "numMatches", "completedLevel", "dailyRewardCount",
            "startBattleCount"]
ITEMS = ["skinData", "hairData", "eyesData", "dressData", "topData", "coatData", "bottomData",
         "socksData", "shoesData", "headAccessoryData", "accessoryData", "handData"]


class Acks:
    """The newest value of each key that a `prefs` reply acknowledged."""

    def __init__(self):
        self.lock = threading.Lock()
        self.values = {}

    def record(self, g):
        for key in COUNTERS + ITEMS:
            v = g.prefs(key)
            if v is None:
                continue
            with self.lock:
                self.values[key] = v


def play(g, acks, rng, stop, errors):
    """Reward claims in a random order until the process is killed (or `stop` is set)."""
    try:
        fwdriver.boot(g)
        acks.record(g)
        while not stop.is_set():
            what = rng.choice(["battle", "battle", "daily", "shop"])
            if what == "battle":
                fwdriver.battle(g)
            elif what == "daily":
                g.ok("clock 90000")   # a day and a bit later: the next slot is due
                g.wait_for("Home.OnClickBattle", timeout=5)
                if "Home.OnClickDailyReward" not in g.buttons():
                    continue   # seven claims finish the calendar and remove its button
                g.tap("Home.OnClickDailyReward", settle=0.5)
                if "DailyRewardPopup.OnClickClaim" in g.buttons():
                    g.tap("DailyRewardPopup.OnClickClaim", settle=1.0)
                if "DailyRewardPopup.OnClickClose" in g.buttons():
                    g.tap("DailyRewardPopup.OnClickClose", settle=0.5)
            else:
                g.ok("clock 3600")    # the free gems are due again
                g.wait_for("Home.OnClickShop", timeout=5)
                g.tap("Home.OnClickShop", settle=0.5)
                if "ShopPopup.OnClickTimeReward" in g.buttons():
                    g.tap("ShopPopup.OnClickTimeReward", settle=1.0)
                if "ShopPopup.OnClickClose" in g.buttons():
                    g.tap("ShopPopup.OnClickClose", settle=0.5)
            fwdriver.close_rating(g)
            acks.record(g)
    except (RuntimeError, BrokenPipeError, ValueError, OSError):
        pass   # killed mid-command: what was replied before counts, nothing after
    except AssertionError as e:
        if g.proc.poll() is None:   # a flow that broke while the game was still alive
            errors.append(str(e))


def stored(db_path):
    """(integrity_check result, the table's contents); a store the game had not yet created
    reads as empty."""
    if not os.path.exists(db_path):
        return "ok", {}
    db = sqlite3.connect(f"file:{db_path}?mode=rw", uri=True)
    try:
        check = db.execute("pragma integrity_check").fetchone()[0]
        has = db.execute("select 1 from sqlite_master where type='table' and name='prefs'").fetchone()
        values = dict(db.execute("select key, value from prefs")) if has else {}
    finally:
        db.close()
    return check, values


def lost_writes(acked, values):
    lost = []
    for key, v in acked.items():
        s = values.get(key)
        if key in COUNTERS:
            if not isinstance(s, int) or s < v:
                lost.append(f"{key}: acknowledged {v}, stored {s!r}")
        else:
            if not isinstance(s, str) or len(s) < len(v) or any(
                    a == "1" and b != "1" for a, b in zip(v, s)):
                lost.append(f"{key}: acknowledged {v}, stored {s!r}")
    return lost


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("prog")
    ap.add_argument("--kills", type=int, default=50)
    ap.add_argument("--seed", type=int, default=int(time.time()))
    ap.add_argument("--data", default=None)
    ap.add_argument("--max-life", type=float, default=2.0,
                    help="longest run before the kill, in wall seconds")
    args = ap.parse_args()
    rng = random.Random(args.seed)
    data = args.data or fwdriver.tempfile.mkdtemp(prefix="fw-crash-")
    os.makedirs(data, exist_ok=True)
    db_path = os.path.join(data, "prefs.sqlite3")
    acks = Acks()
    started = time.monotonic()
    print(f"crash safety: {args.kills} kills, seed {args.seed}, data {data}")
    for n in range(1, args.kills + 1):
        g = fwdriver.Game(args.prog, data_dir=data, seed=rng.randrange(1 << 30))
        stop = threading.Event()
        errors = []
        t = threading.Thread(target=play, args=(g, acks, random.Random(rng.random()), stop, errors))
        t.start()
        time.sleep(rng.uniform(0.05, args.max_life))
        g.kill()
        stop.set()
        t.join(timeout=30)
        if t.is_alive():
            sys.exit(f"FAIL: kill {n}: the driver thread hangs")
        if errors:
            sys.exit(f"FAIL: run {n}: a flow broke before the kill: {errors[0]}")
        with acks.lock:
            acked = dict(acks.values)
        check, values = stored(db_path)
        if check != "ok":
            sys.exit(f"FAIL: kill {n}: integrity_check says {check}")
        lost = lost_writes(acked, values)
        if lost:
            sys.exit(f"FAIL: kill {n}: acknowledged writes lost:\n  " + "\n  ".join(lost))
        aside = [f for f in os.listdir(data) if ".corrupt" in f]
        if aside:
            sys.exit(f"FAIL: kill {n}: the store was moved aside: {aside}")

    # A clean start after the last kill reads back what the file holds.
    g = fwdriver.Game(args.prog, data_dir=data, seed=1)
    g.advance(0.1)
    check, values = stored(db_path)
    for key in COUNTERS + ITEMS:
        if key in values and g.prefs(key) != values[key]:
            sys.exit(f"FAIL: restarted game reads {key} as {g.prefs(key)!r}, file holds {values[key]!r}")
    if g.quit() != 0:
        sys.exit("FAIL: the last clean run did not exit 0")
    took = time.monotonic() - started
    summary = ", ".join(f"{k}={acks.values.get(k)}" for k in ("heart", "gem", "numWin", "dailyRewardCount"))
    print(f"ok: {args.kills} kills in {took:.1f} s; last acknowledged {summary}")


if __name__ == "__main__":
    main()
