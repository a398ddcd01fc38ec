"""Drives the game through its automation protocol: one command a line in, one JSON reply out."""
import json
import os
import subprocess
import tempfile


class Game:
    def __init__(self, exe, data_dir=None, seed=7, extra=(), env=None):
        self.data_dir = data_dir or tempfile.mkdtemp(prefix="fw-")
        args = [exe, "--headless", "--automation", "--data-dir", self.data_dir, "--seed", str(seed)]
        args += list(extra)
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True, bufsize=1,
                                     env=env or os.environ.copy())

    def cmd(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        reply = self.proc.stdout.readline()
        if not reply:
            raise RuntimeError("game closed its output after: " + line)
        return json.loads(reply)

    def ok(self, line):
        r = self.cmd(line)
        if not r.get("ok", False):
            raise AssertionError(f"{line!r} failed: {r}")
        return r

    def tap(self, handler, n=0, settle=0.5):
        r = self.ok(f"tap {handler} {n}")
        if settle:
            self.ok(f"advance {settle}")
        return r

    def buttons(self):
        return self.ok("buttons").get("buttons", [])

    def prefs(self, key):
        return self.ok(f"prefs {key}").get("value")

    def kill(self):
        self.proc.kill()
        self.proc.wait()

    def quit(self):
        try:
            self.cmd("quit")
        except (RuntimeError, BrokenPipeError, ValueError):
            pass
        return self.proc.wait(timeout=30)
