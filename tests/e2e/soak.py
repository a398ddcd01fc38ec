"""Soak: many battles in a row in one headless process. Reports the wall time of each battle and
the resident memory after each, and checks that memory stays flat after the first battles, the
counters add up, the process quits cleanly and its log has no sanitizer report.

    python3 soak.py PROG [--battles 200] [--warmup 50] [--max-growth-mb 4]"""
import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fwdriver  # noqa: E402


def sanitized(prog):
    """True for an AddressSanitizer build: its quarantine holds freed memory, so resident memory
    says nothing about leaks there (LeakSanitizer's report at quit does)."""
    out = subprocess.run(["ldd", prog], capture_output=True, text=True).stdout
    return "libasan" in out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("prog")
    ap.add_argument("--battles", type=int, default=200)
    ap.add_argument("--warmup", type=int, default=50)
    ap.add_argument("--max-growth-mb", type=float, default=4.0)
    ap.add_argument("--seed", type=int, default=5)
    args = ap.parse_args()
    data = tempfile.mkdtemp(prefix="fw-soak-")
    err_path = os.path.join(data, "stderr.log")
    g = fwdriver.Game(args.prog, data_dir=data, seed=args.seed, stderr=open(err_path, "w"))
    fwdriver.boot(g)
    rss, walls = [], []
    started = time.monotonic()
    for i in range(1, args.battles + 1):
        t = time.monotonic()
        fwdriver.battle(g)
        walls.append(time.monotonic() - t)
        rss.append(g.rss_kb())
        if i % 25 == 0 or i == args.battles:
            print(f"battle {i}: {walls[-1] * 1000:.0f} ms, rss {rss[-1] / 1024:.1f} MB", flush=True)
    total = time.monotonic() - started
    n = args.battles
    counters = {k: g.prefs(k) for k in ("numWin", "numMatches", "completedLevel", "heart", "gem")}
    peak = g.peak_rss_kb()
    code = g.quit()

    failures = []
    for key, want in (("numWin", n), ("numMatches", n), ("completedLevel", n), ("heart", 100 * n),
                      ("gem", 40 * n)):
        if counters[key] != want:
            failures.append(f"{key} is {counters[key]}, expected {want}")
    if code != 0:
        failures.append(f"exit code {code}")
    with open(err_path, errors="replace") as f:
        err = f.read()
    reports = re.findall(r"(ERROR: (?:Address|Leak)Sanitizer[^\n]*|runtime error[^\n]*)", err)
    if reports:
        failures.append("sanitizer reports: " + "; ".join(reports[:3]))
    warm = min(args.warmup, n - 1)
    growth_mb = (max(rss[warm:]) - rss[warm - 1]) / 1024 if warm >= 1 else 0.0
    if sanitized(args.prog):
        print("sanitizer build: memory growth not checked, leak report checked at quit")
    elif growth_mb > args.max_growth_mb:
        failures.append(f"resident memory grew {growth_mb:.1f} MB after battle {warm}")

    ms = sorted(w * 1000 for w in walls)
    print(f"soak: {n} battles in {total:.1f} s; per battle median {statistics.median(ms):.0f} ms, "
          f"max {ms[-1]:.0f} ms; rss after battle 1 {rss[0] / 1024:.1f} MB, after {warm} "
          f"{rss[warm - 1] / 1024:.1f} MB, after {n} {rss[-1] / 1024:.1f} MB "
          f"(growth after warm-up {growth_mb:+.1f} MB); peak rss {peak / 1024:.1f} MB; "
          f"counters {counters}")
    if failures:
        sys.exit("FAIL:\n  " + "\n  ".join(failures))
    print("ok")


if __name__ == "__main__":
    main()
