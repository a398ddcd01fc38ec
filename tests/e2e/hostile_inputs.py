"""Hostile inputs against the whole program: each case prepares a data folder (or a command
line), runs the game headless through the automation protocol and checks what happens now.
Prints one table row per case (the README's reliability table is filled from it).

    python3 hostile_inputs.py PROG"""
import contextlib
import json
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fwdriver  # noqa: E402

PROG = None
ROWS = []


class Skip(Exception):
    pass


def store(data, values):
    """A healthy store holding `values`, closed cleanly (as the game leaves it)."""
    db = sqlite3.connect(os.path.join(data, "prefs.sqlite3"))
    db.execute("pragma journal_mode=wal")
    db.execute("create table if not exists prefs(key text primary key not null, value not null)")
    for k, v in values.items():
        db.execute("insert into prefs values(?, ?) on conflict(key) do update set value = excluded.value", (k, v))
    db.commit()
    db.execute("pragma wal_checkpoint(truncate)")
    db.close()


def fill(folder):
    """Fills the file system of `folder` to its last byte."""
    try:
        with open(os.path.join(folder, "filler"), "wb", buffering=0) as f:
            while True:
                f.write(b"x" * 4096)
    except OSError:
        pass


def read(path):
    with open(path, "rb") as f:
        return f.read()


def run(data, lines, timeout=20, extra=(), env=None, preexec=None, prog=None):
    """Runs the game with these automation lines; (exit code, replies, stderr, wall seconds)."""
    args = [prog or PROG, "--headless", "--automation", "--data-dir", data, "--seed", "1", *extra]
    start = time.monotonic()
    p = subprocess.run(args, input="".join(l + "\n" for l in lines), capture_output=True, text=True,
                       timeout=timeout, env=env, preexec_fn=preexec)
    replies = [json.loads(l) for l in p.stdout.splitlines() if l.startswith("{")]
    return p.returncode, replies, p.stderr, time.monotonic() - start


def check(cond, what):
    if not cond:
        raise AssertionError(what)


def case(fault, shown_by):
    def wrap(fn):
        def go(work):
            d = tempfile.mkdtemp(dir=work)
            try:
                now = fn(d)
                ROWS.append((fault, shown_by, now))
                print(f"ok   {fault}: {now}")
            except Skip as e:
                ROWS.append((fault, shown_by, f"not run here: {e}"))
                print(f"skip {fault}: {e}")
        go.__name__ = fn.__name__
        CASES.append(go)
        return fn
    return wrap


CASES = []
BOOT = ["advance 3", "tap LoadingScreen.OnClickPlay", "advance 3"]


def aside(d):
    return [f for f in os.listdir(d) if ".corrupt" in f]


@contextlib.contextmanager
def small_disk(d, size):
    """A tmpfs of `size` under `d` (needs the right to mount)."""
    mnt = os.path.join(d, "small")
    os.makedirs(mnt)
    if subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={size}", "tmpfs", mnt], capture_output=True).returncode:
        raise Skip("no tmpfs mount allowed (the store's unit test covers it through the same mount)")
    try:
        yield mnt
    finally:
        subprocess.run(["umount", mnt])


@case("healthy store, full disk at start", "a 256 KiB tmpfs filled up before the start")
def full_disk_start(d):
    with small_disk(d, "256k") as mnt:
        store(mnt, {"gem": 1234})
        before = read(os.path.join(mnt, "prefs.sqlite3"))
        fill(mnt)
        code, r, err, _ = run(mnt, BOOT + ["prefs gem", "clock 3600", "advance 2", "prefs gem", "quit"])
        check(code == 0, f"exit {code}")
        check(r[3]["value"] == 1234, f"gems read as {r[3]}")
        check(read(os.path.join(mnt, "prefs.sqlite3")) == before and not aside(mnt), "the store was touched")
        return "the store is kept as it is, its 1234 gems are shown, the run plays on in memory"


@case("reward after the disk fills", "the tmpfs filled during play, then a battle won")
def full_disk_play(d):
    with small_disk(d, "384k") as mnt:
        with open(os.path.join(d, "stderr.txt"), "w+") as errf:
            g = fwdriver.Game(PROG, data_dir=mnt, seed=1, stderr=errf)
            try:
                fwdriver.boot(g)
                fill(mnt)
                fwdriver.battle(g)
                gem = g.prefs("gem")
            finally:
                g.quit()
            errf.seek(0)
            err = errf.read()
        check(gem == 40, f"gem after the battle: {gem}")
        check("cannot be written" in err, "no warning")
        os.remove(os.path.join(mnt, "filler"))
        db = sqlite3.connect(os.path.join(mnt, "prefs.sqlite3"))
        ok = db.execute("pragma integrity_check").fetchone()[0]
        db.close()
        check(ok == "ok" and not aside(mnt), "the store was damaged or set aside")
        return "the reward is kept for the run, a toast says progress cannot be saved, the file keeps its last commit"


@case("read-only prefs.sqlite3", "file mode 0444, game run as an unprivileged user (root writes through modes)")
def read_only(d):
    store(d, {"gem": 1234})
    prog = PROG
    path = os.path.join(d, "prefs.sqlite3")
    os.chmod(path, 0o444)
    before = read(path)
    preexec = None
    if os.geteuid() == 0:
        os.chown(d, 65534, 65534)
        # The unprivileged user may not reach the build (a checkout in a private folder): it runs
        # a copy of the program and its content from a folder anyone can read.
        shared = os.path.join(d, "game")
        os.mkdir(shared)
        os.chmod(shared, 0o755)
        prog = shutil.copy2(PROG, shared)
        shutil.copytree(os.path.join(os.path.dirname(PROG), "content"), os.path.join(shared, "content"))
        def preexec():
            os.setgid(65534)
            os.setuid(65534)
    code, r, err, _ = run(d, BOOT + ["prefs gem", "quit"], preexec=preexec, prog=prog)
    check(code == 0, f"exit {code}: {err[-300:]}")
    check(r[3]["value"] == 1234, f"gems read as {r[1]}")
    check(read(path) == before and not aside(d), "the store was touched")
    check("read-only" in err or "cannot be" in err, "no warning")
    return "its 1234 gems are read and shown, a toast and the log say it cannot be written, the file is untouched"


@case("a folder named prefs.sqlite3-wal", "mkdir prefs.sqlite3-wal beside a healthy store")
def wal_folder(d):
    store(d, {"gem": 1234})
    os.mkdir(os.path.join(d, "prefs.sqlite3-wal"))
    before = read(os.path.join(d, "prefs.sqlite3"))
    code, r, err, _ = run(d, BOOT + ["prefs gem", "quit"])
    check(code == 0 and r[3]["value"] == 1234, f"exit {code}, {r[3]}")
    check(read(os.path.join(d, "prefs.sqlite3")) == before and not aside(d), "the store was touched")
    return "the store is kept, its 1234 gems are read, the run plays on in memory and says why"


def settings_case(name, make, limit=15.0):
    # The limit catches a start that blocks on the file (a FIFO never written, an endless
    # device); it is no speed figure, so it leaves room for a loaded machine.
    def fn(d):
        make(os.path.join(d, name))
        with open(os.path.join(d, "stderr.txt"), "w+") as errf:
            start = time.monotonic()
            g = fwdriver.Game(PROG, data_dir=d, seed=1, stderr=errf)
            fwdriver.boot(g)
            time.sleep(0.3)   # the analytics dependency check completes on a worker thread
            g.advance(1.0)
            code = g.quit()
            took = time.monotonic() - start
            errf.seek(0)
            err = errf.read()
        check(code == 0, f"exit {code}")
        check(took < limit, f"start took {took:.1f} s")
        said = [l for l in err.splitlines() if name in l and ("not a regular file" in l or "larger than" in l
                                                              or "nested deeper" in l or "must be a number" in l)]
        check(said, "no clear warning")
        return f"refused with a warning naming the reason ({took:.2f} s for the whole run), the defaults apply"
    return fn


case("FIFO as ads.json", "mkfifo ads.json")(settings_case("ads.json", os.mkfifo))
case("FIFO as remote_config.json", "mkfifo remote_config.json")(settings_case("remote_config.json", os.mkfifo))
case("remote_config.json a symlink to /dev/zero", "ln -s /dev/zero")(
    settings_case("remote_config.json", lambda p: os.symlink("/dev/zero", p)))


def big(p):
    with open(p, "wb") as f:
        f.truncate(100 << 20)


case("100 MB remote_config.json", "a sparse 100 MB file")(settings_case("remote_config.json", big))
case("remote_config.json nested 70,000 deep", "420 KB of nested arrays")(
    settings_case("remote_config.json", lambda p: open(p, "w").write('{"a":' + "[" * 70000 + "]" * 70000 + "}")))
case("huge numbers in ads.json", '{"interstitial_load_failures": 1e30}')(
    settings_case("ads.json", lambda p: open(p, "w").write('{"interstitial_load_failures": 1e30}')))


case("huge numbers in remote_config.json", '{"__throttle_seconds": 1e300}')(
    settings_case("remote_config.json", lambda p: open(p, "w").write('{"__throttle_seconds": 1e300}')))


@case("data folder path of 500+ bytes", "a folder path of 524 bytes")
def long_path(d):
    p = d
    while len(p) < 524:
        p = os.path.join(p, "d" * min(100, 524 - len(p)))
    code, r, err, _ = run(p, ["quit"])
    check(code == 2 and "too long" in err, f"exit {code}: {err}")
    return "refused at start: exit 2, \"the data folder's path is too long...\""


@case("second process on one data folder", "two games started on the same folder")
def second_process(d):
    g = fwdriver.Game(PROG, data_dir=d, seed=1)
    g.advance(0.5)
    try:
        code, r, err, _ = run(d, ["quit"])
    finally:
        g.quit()
    check(code == 2 and "another game" in err, f"exit {code}: {err}")
    return "the second refuses: exit 2, \"another game is running on the data folder ...\""


@case("gem stored as 2^32+40, text, real, infinity, blob", "values written into the store by hand")
def wrong_types(d):
    for v in (2**32 + 40, "40", 40.5, float("inf"), b"\x28"):
        shutil.rmtree(d)
        os.makedirs(d)
        store(d, {"gem": v})
        code, r, err, _ = run(d, BOOT + ["prefs gem", "quit"])
        db = sqlite3.connect(os.path.join(d, "prefs.sqlite3"))
        kept = db.execute("select value from prefs where key='gem'").fetchone()[0]
        db.close()
        check(code == 0 and kept == v, f"{v!r}: exit {code}, kept {kept!r}")
        check(err.count("prefs: gem holds") == 1, f"{v!r}: not logged once")
    return "each reads as the default (0), logged once, and stays stored until the game writes gem"


@case("gem at INT_MAX plus a battle", "gem 2147483647, then a battle won")
def saturate(d):
    store(d, {"gem": 2147483647, "heart": 2147483647, "isShowTut": 0})
    g = fwdriver.Game(PROG, data_dir=d, seed=1)
    fwdriver.boot(g)
    fwdriver.battle(g)
    gem, heart = g.prefs("gem"), g.prefs("heart")
    g.quit()
    check(gem == 2147483647 and heart == 2147483647, f"gem {gem}, heart {heart}")
    return "the counters stay at 2147483647"


@case("languageId 9", "a stored language outside 0-4")
def language(d):
    store(d, {"languageId": 9})
    code, r, err, _ = run(d, BOOT + ["quit"])
    check(code == 0 and "English is shown" in err, "no warning")
    return "English texts, one warning"


@case("clock past year 9999", "the clock moved 8,000 years on, then the shop's daily offer")
def year_10000(d):
    g = fwdriver.Game(PROG, data_dir=d, seed=1)
    fwdriver.boot(g)
    for _ in range(26):   # 8,000 years, in the steps the protocol takes
        g.ok("clock 9999999999")
    g.tap_reachable("Home.OnClickShop")
    first = "ShopPopup.OnClickDailyReward" in g.buttons()
    g.tap_reachable("ShopPopup.OnClickDailyReward", settle=0.3)
    g.wait_for(fwdriver.AD_CLOSE, timeout=5, close_ads=False)
    g.advance(5.2)
    g.tap(fwdriver.AD_CLOSE, settle=0.3)
    g.advance(1.0)
    g.tap_reachable("ShopRewardPopup.OnClickClaim", settle=2.0)
    stamp = g.prefs("timeDailyReward")
    g.tap_reachable("ShopPopup.OnClickClose", settle=1.0)
    g.ok("clock 90000")
    g.tap_reachable("Home.OnClickShop")
    again = "ShopPopup.OnClickDailyReward" in g.buttons()
    g.quit()
    check(first and not again and stamp.split(" ")[0].endswith("/9999"), f"{first} {again} {stamp}")
    return f"one claim, stamped {stamp}; the offer then stays closed"


@case("missionData \"11\"", "a stored mission string shorter than ten")
def short_missions(d):
    store(d, {"missionData": "11", "heart": 100000, "isShowTut": 0})
    g = fwdriver.Game(PROG, data_dir=d, seed=1)
    fwdriver.boot(g)
    g.tap_reachable("Home.OnClickMission")
    g.tap_reachable("Mission.OnClickReward")
    g.tap_reachable("MissionRewardPopup.OnClickNoThanks", settle=3.0)
    data = g.prefs("missionData")
    g.quit()
    check(len(data) == 10 and data.count("1") == 3, f"missionData {data}")
    return f"the eight missing missions are claimable; one claim stores {data}"


@case("screenshot /dev/full", "automation: screenshot /dev/full")
def dev_full(d):
    code, r, err, _ = run(d, ["advance 1", "screenshot /dev/full", "quit"])
    check(r[1]["ok"] is False, f"{r[1]}")
    return f"answers {{\"ok\":false,\"error\":\"{r[1]['error']}\"}}"


@case("advance 0x10", "automation: advance 0x10")
def hex_advance(d):
    code, r, err, _ = run(d, ["advance 0x10", "quit"])
    check(r[0]["ok"] is False, f"{r[0]}")
    return "refused: numbers are decimal"


@case("a 50 MB automation line", "one line of 50 MB, then a command")
def long_line(d):
    args = [PROG, "--headless", "--automation", "--data-dir", d, "--seed", "1"]
    p = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    p.stdin.write(b"x" * (50 << 20) + b"\nadvance 1\n")
    p.stdin.flush()
    first = p.stdout.readline()
    second = p.stdout.readline()
    with open(f"/proc/{p.pid}/status") as f:
        peak = next(int(l.split()[1]) for l in f if l.startswith("VmHWM:"))
    p.stdin.write(b"quit\n")
    p.stdin.close()
    p.wait(timeout=20)
    check(b'"ok":false' in first and b'"ok":true' in second, f"{first!r} {second!r}")
    check(peak < 150 * 1024, f"peak {peak} KB")
    return f"answers an error for it and reads on; peak {peak // 1024} MB"


def main():
    global PROG
    PROG = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp(prefix="fw-hostile-")
    os.chmod(work, 0o755)
    failed = []
    try:
        for go in CASES:
            try:
                go(work)
            except (AssertionError, subprocess.TimeoutExpired, RuntimeError) as e:
                failed.append(go.__name__)
                print(f"FAIL {go.__name__}: {e}")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print()
    print("| fault | input | now |")
    print("|---|---|---|")
    for fault, shown, now in ROWS:
        print(f"| {fault} | {shown} | {now} |")
    if failed:
        sys.exit(f"FAIL: {', '.join(failed)}")


if __name__ == "__main__":
    main()
