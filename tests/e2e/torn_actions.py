"""Kills between the writes of every multi-key player action: each action runs once with the
store's write log on (FW_KILL_AT_WRITE=0) to learn which write steps it makes, then once per
step with FW_KILL_AT_WRITE=N, which kills the game with SIGKILL just before step N. After each
kill, the action's keys must all hold their values from before the action or all from after it.

    python3 torn_actions.py PROG [--only NAME]"""
import argparse
import os
import re
import shutil
import sqlite3
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fwdriver  # noqa: E402

ITEMS = ["skinData", "hairData", "eyesData", "dressData", "topData", "coatData", "bottomData",
         "socksData", "shoesData", "headAccessoryData", "accessoryData", "handData"]
CLOCKS = {"timeFreeGem", "timeDailyReward", "dailyRewardTime"}
WRITE = re.compile(r"prefs: write (\d+) (.*)$")


def rewarded_ad(g):
    g.wait_for(fwdriver.AD_CLOSE, timeout=5, close_ads=False)
    g.advance(5.2)   # the rewarded countdown
    g.tap(fwdriver.AD_CLOSE, settle=0.3)


def nothing(g):
    pass


def first_start(g):
    g.advance(0.5)


def home(g):
    fwdriver.boot(g)


def to_result(g):
    fwdriver.boot(g)
    fwdriver.battle_to_result(g)


def battle_no_thanks(g):
    g.tap("Win.OnClickNothank", settle=3.0)


def battle_wheel(g):
    g.tap("Win.OnClickReward", settle=0.3)
    rewarded_ad(g)
    g.advance(3.0)


def to_mission(g):
    fwdriver.boot(g)
    g.tap_reachable("Home.OnClickMission")
    g.tap_reachable("Mission.OnClickReward")


def mission_claim(g):
    g.tap_reachable("MissionRewardPopup.OnClickNoThanks", settle=3.0)


def to_calendar(g):
    fwdriver.boot(g)
    g.tap_reachable("Home.OnClickDailyReward")


def calendar_claim(g):
    g.tap_reachable("DailyRewardPopup.OnClickClaim", settle=2.0)


def calendar_double(g):
    g.tap_reachable("DailyRewardPopup.OnClickClaimX2", settle=0.3)
    rewarded_ad(g)
    g.advance(2.0)


def to_shop(g):
    fwdriver.boot(g)
    g.tap_reachable("Home.OnClickShop")


def shop_free_gems(g):
    g.tap_reachable("ShopPopup.OnClickTimeReward", settle=2.0)


def shop_offer(g):
    g.tap_reachable("ShopPopup.OnClickDailyReward", settle=0.3)
    rewarded_ad(g)
    g.advance(1.0)   # a tap while the popup opens is ignored
    g.tap_reachable("ShopRewardPopup.OnClickClaim", settle=2.0)


def to_locked_item(g):
    fwdriver.boot(g)
    g.tap_reachable("Home.OnClickDressUp", settle=1.0)
    g.wait_for("ItemBtn.OnClickBtn")
    g.tap("ItemBtn.OnClickBtn", 6, settle=0.5)   # skin 6 is reward-locked in a new profile


def purchase(g):
    g.tap_reachable("UnlockItemPopup.OnClickUseGem", settle=1.0)


# name, stored values before the game starts (None: no store yet), the way to the action, the
# action, the keys it writes together.
ACTIONS = [
    ("first start", None, nothing, first_start, ITEMS),
    ("battle reward", {}, to_result, battle_no_thanks, ["gem", "heart"]),
    ("battle reward with the wheel", {}, to_result, battle_wheel, ["gem", "heart"]),
    ("mission claim", {"heart": 100000}, to_mission, mission_claim, ["gem", "missionData"] + ITEMS),
    ("7th calendar claim", {"dailyRewardCount": 6}, to_calendar, calendar_claim,
     ["dailyRewardCount", "dailyRewardTime"] + ITEMS),
    ("calendar claim x2", {}, to_calendar, calendar_double, ["dailyRewardCount", "dailyRewardTime"] + ITEMS),
    ("shop free gems", {}, to_shop, shop_free_gems, ["gem", "timeFreeGem"]),
    ("shop daily offer", {}, to_shop, shop_offer, ["gem", "timeDailyReward"] + ITEMS),
    ("unlock purchase", {"gem": 1000}, to_locked_item, purchase, ["gem"] + ITEMS),
]


def read_store(path):
    if not os.path.exists(path):
        return {}
    db = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
    try:
        if db.execute("pragma integrity_check").fetchone()[0] != "ok":
            raise AssertionError("integrity check failed")
        has = db.execute("select 1 from sqlite_master where name='prefs'").fetchone()
        return dict(db.execute("select key, value from prefs")) if has else {}
    finally:
        db.close()


def write_steps(data):
    path = os.path.join(data, "log.txt")
    if not os.path.exists(path):
        return []
    with open(path, errors="replace") as f:
        return [m.group(2) for m in (WRITE.search(line) for line in f) if m]


def start(prog, data, kill_at):
    return fwdriver.Game(prog, data_dir=data, seed=11, env={**os.environ, "FW_KILL_AT_WRITE": str(kill_at)})


def state_of(keys, values, before, after):
    """'before', 'after', or a description of the tear."""
    changed = [k for k in keys if before.get(k) != after.get(k)]
    now = {k: values.get(k) for k in changed}
    if all(now[k] == before.get(k) for k in changed):
        return "before"
    # Clocks differ from run to run: any new time, or a restarted countdown, counts as after.
    if all(now[k] == after.get(k) or (k in CLOCKS and now[k] is not None) for k in changed):
        return "after"
    return "torn: " + ", ".join(f"{k}={now[k]!r} (before {before.get(k)!r}, after {after.get(k)!r})"
                                for k in changed)


def run_action(prog, work, name, stored, way, act, keys):
    seed_dir = os.path.join(work, "seed")
    shutil.rmtree(seed_dir, ignore_errors=True)
    os.makedirs(seed_dir)
    if stored is not None:
        g = fwdriver.Game(prog, data_dir=seed_dir, seed=11)
        fwdriver.boot(g)
        g.quit()
        db = sqlite3.connect(os.path.join(seed_dir, "prefs.sqlite3"))
        for k, v in {"isShowTut": 0, **stored}.items():
            db.execute("insert into prefs values(?, ?) on conflict(key) do update set value = excluded.value", (k, v))
        db.commit()
        db.close()
        os.remove(os.path.join(seed_dir, "log.txt"))

    # The traced run: the steps before the action, the steps of it, the values before and after.
    data = os.path.join(work, "run")
    shutil.rmtree(data, ignore_errors=True)
    shutil.copytree(seed_dir, data)
    db_path = os.path.join(data, "prefs.sqlite3")
    g = start(prog, data, 0)
    way(g)
    first = len(write_steps(data)) + 1
    before = read_store(db_path)
    act(g)
    steps = write_steps(data)
    after = read_store(db_path)
    if g.quit() != 0:
        raise AssertionError(f"{name}: the traced run did not quit cleanly")
    changed = [k for k in keys if before.get(k) != after.get(k)]
    if len(changed) < 2:
        raise AssertionError(f"{name}: the action changed {changed}, expected several of {keys}")

    kills = 0
    for n in range(first, len(steps) + 1):
        shutil.rmtree(data)
        shutil.copytree(seed_dir, data)
        g = start(prog, data, n)
        try:
            way(g)
            act(g)
        except (RuntimeError, BrokenPipeError, ValueError, OSError, AssertionError):
            pass
        g.proc.wait(timeout=30)
        if g.proc.returncode != -9:
            raise AssertionError(f"{name}: no kill at write step {n} ({steps[n - 1]}); exit {g.proc.returncode}")
        seen = write_steps(data)
        if len(seen) != n or seen[-1] != steps[n - 1]:
            raise AssertionError(f"{name}: step {n} was {seen[-1:]} here, {steps[n - 1]} in the traced run")
        kills += 1
        verdict = state_of(keys, read_store(db_path), before, after)
        if verdict.startswith("torn"):
            raise AssertionError(f"{name}: killed before step {n} ({steps[n - 1]}): {verdict}")
    return kills, len(changed)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("prog")
    ap.add_argument("--only", default=None)
    args = ap.parse_args()
    work = tempfile.mkdtemp(prefix="fw-torn-")
    started = time.monotonic()
    total = 0
    try:
        for name, stored, way, act, keys in ACTIONS:
            if args.only and args.only != name:
                continue
            try:
                kills, nkeys = run_action(args.prog, work, name, stored, way, act, keys)
            except AssertionError as e:
                sys.exit(f"FAIL: {e}")
            total += kills
            print(f"  {name}: {nkeys} keys, {kills} kills, none torn")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print(f"ok: {total} kills between the writes of {len(ACTIONS) if not args.only else 1} actions "
          f"in {time.monotonic() - started:.1f} s, 0 lost or torn")


if __name__ == "__main__":
    main()
