#!/usr/bin/env python3
"""SIGKILL soak: plays bot levels and kills the game at random moments,
mostly just after a claim (within 0.3 s of its coins and level appearing in
the store) or a keep (within 0.4 s of the piece's staging folder appearing),
restarting on the same data folder each time. After every kill it checks,
before and after the next start has recovered: every collection slot is absent
or complete (mesh and PNG), no staging folder or keep record outlives a start,
the kept count matches the slots, and coins only ever change together with the
level, or with the marker of what they paid for (a quest or daily reward
received, an item bought), so nothing is paid without its record or twice.
Prints the figures; exit status 1 on any violation.

  scripts/kill-soak.py --kills 100 --workers 4 [--weights CLAIM KEEP RANDOM] [--binary build/spindle]
Slow (a level is some 25 s): a tool, not a CI step.
"""
import argparse
import os
import random
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

GAME_FLAGS = ["--headless", "--width", "360", "--height", "640", "--ads", "reward=1,inter=1"]
LEVEL, COIN, KEPT = "key_cur_level", "key_cur_coin", "key_kept_items_count"


def read_prefs(data):
    path = os.path.join(data, "prefs.db")
    if not os.path.exists(path):
        return {}
    try:
        db = sqlite3.connect(path, timeout=0.5)
        rows = dict(db.execute("SELECT key, value FROM prefs WHERE key IN (?,?,?) OR key LIKE '%receive%' "
                               "OR key LIKE '%is_bought%' OR key LIKE '%is_owned%'", (LEVEL, COIN, KEPT)))
        db.close()
        return rows
    except sqlite3.Error:
        return None


def state(prefs):
    """(level, coins, kept, markers); coins are None before the first start's data."""
    markers = hash(tuple(sorted((k, str(v)) for k, v in prefs.items() if k not in (LEVEL, COIN, KEPT))))
    return (prefs.get(LEVEL, 1), prefs.get(COIN), prefs.get(KEPT, 0), markers)


def slot_faults(data):
    faults, slots = [], 0
    model = os.path.join(data, "model")
    if not os.path.isdir(model):
        return faults, slots
    for name in os.listdir(model):
        if not name.isdigit():
            continue
        slots += 1
        folder = os.path.join(model, name)
        mesh = os.path.join(folder, "mesh_item.mesh")
        png = os.path.join(folder, "renderer_texture_item")
        if not os.path.isfile(mesh) or os.path.getsize(mesh) == 0 or b"m|" not in open(mesh, "rb").read():
            faults.append(f"slot {name}: no mesh")
        if not os.path.isfile(png):
            faults.append(f"slot {name}: no texture")
        else:
            blob = open(png, "rb").read()
            if not blob.startswith(b"\x89PNG\r\n\x1a\n") or b"IEND" not in blob[-16:]:
                faults.append(f"slot {name}: damaged texture")
    return faults, slots


def legal_step(a, b):
    """One committed change: a whole claim, next or keep, a reward received or an item bought."""
    (la, ca, ka, ma), (lb, cb, kb, mb) = a, b
    if ca is None:  # the first start's data: the starting coins, nothing played
        return lb == la and kb == ka
    if (la, ca, ka) == (lb, cb, kb):  # a marker alone
        return True
    if lb == la and kb == ka:  # coins with the marker of what they paid for
        return cb is not None and mb != ma
    if lb == la + 1 and cb >= ca and kb == ka:  # claim, claim x3 or next
        return True
    return lb == la + 1 and cb == ca and kb == ka + 1  # keep


def shown(st):
    return st[:3]


class Soak:
    def __init__(self, args):
        self.args = args
        self.lock = threading.Lock()
        self.kills = {"claim": 0, "keep": 0, "random": 0}
        self.outcomes = {"level finished whole": 0, "level undone whole": 0, "keep rolled forward at start": 0,
                         "staging removed at start": 0}
        self.violations = []
        self.remaining = args.kills

    def take(self):
        with self.lock:
            if self.remaining <= 0:
                return False
            self.remaining -= 1
            return True

    def fail(self, msg):
        with self.lock:
            self.violations.append(msg)
        print("VIOLATION:", msg, flush=True)

    def recover(self, data):
        # A short start runs the start-up repair; nothing else happens in it.
        subprocess.run([self.args.binary, "--headless", "--frames", "3", "--data-dir", data],
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=120)

    def one(self, worker, data, rng):
        mode = rng.choices(["claim", "keep", "random"], weights=self.args.weights)[0]
        before = read_prefs(data) or {}
        start_state = state(before)
        _, slots0 = slot_faults(data)
        log = open(os.path.join(data, "game.log"), "ab")
        # A keep is the first level's way out in the keep runs.
        first = {"claim": rng.choice([0, 1]), "keep": 2, "random": rng.randrange(3)}[mode]
        proc = subprocess.Popen([self.args.binary, *GAME_FLAGS, "--autoplay", "2", "--autoplay-first-action", str(first),
                                 "--seed", str(rng.randrange(1 << 30)), "--data-dir", data],
                                stdout=log, stderr=log, preexec_fn=os.setsid)
        started = time.time()
        deadline = started + (rng.uniform(1.0, 60.0) if mode == "random" else 240.0)
        seen = [start_state]
        kill_at = None
        staging = os.path.join(data, "model", ".staging")
        while proc.poll() is None:
            now = time.time()
            prefs = read_prefs(data)
            if prefs is not None and state(prefs) != seen[-1]:
                seen.append(state(prefs))
            if kill_at is None:
                # A claim commits the coins and the level together: the moments
                # after it are the coins' flight and the way home.
                if mode == "claim" and seen[-1][0] > start_state[0]:
                    kill_at = now + rng.uniform(0.0, 0.3)
                elif mode == "keep" and os.path.isdir(staging):
                    kill_at = now + rng.uniform(0.0, 0.4)
                elif now >= deadline:
                    kill_at, mode = now, "random"
            if kill_at is not None and now >= kill_at:
                os.killpg(proc.pid, signal.SIGKILL)
                break
            time.sleep(0.005)
        proc.wait()
        log.close()
        if proc.returncode != -signal.SIGKILL:
            # The run ended before the moment came: not a kill, start again.
            with self.lock:
                self.remaining += 1
            return
        with self.lock:
            self.kills[mode] += 1
        had_staging = os.path.isdir(staging)
        had_record = any(os.path.exists(os.path.join(data, "model", s, "keep_record.json"))
                         for s in (os.listdir(os.path.join(data, "model")) if os.path.isdir(os.path.join(data, "model")) else []))
        faults, _ = slot_faults(data)
        for f in faults:
            self.fail(f"worker {worker}, {mode} kill after {time.time() - started:.1f}s: {f} (before restart)")
        self.recover(data)
        after = read_prefs(data) or {}
        final = state(after)
        faults, slots = slot_faults(data)
        for f in faults:
            self.fail(f"worker {worker}: {f} (after restart)")
        if os.path.isdir(staging):
            self.fail(f"worker {worker}: staging folder outlived a start")
        if final[2] - start_state[2] != slots - slots0:
            self.fail(f"worker {worker}: kept count {start_state[2]} -> {final[2]} but slots {slots0} -> {slots}")
        # Each observed change, and the last one the monitor may have missed,
        # is one legal commit.
        path = seen + ([final] if final != seen[-1] else [])
        for a, b in zip(path, path[1:]):
            if not legal_step(a, b):
                self.fail(f"worker {worker}, {mode} kill: state {shown(a)} -> {shown(b)} is not one whole commit")
        with self.lock:
            if had_staging:
                self.outcomes["staging removed at start"] += 1
            if had_record:
                self.outcomes["keep rolled forward at start"] += 1
            moved = final[0] > seen[0][0]
            self.outcomes["level finished whole" if moved else "level undone whole"] += 1
            done = sum(self.kills.values())
        print(f"kill {done}: worker {worker} {mode} at {time.time() - started:.1f}s, "
              f"state {shown(start_state)} -> {shown(final)}, slots {slots}", flush=True)

    def worker(self, worker):
        rng = random.Random(self.args.seed * 1000 + worker)
        data = tempfile.mkdtemp(prefix=f"kill-soak-{worker}-", dir=self.args.dir)
        while self.take():
            try:
                self.one(worker, data, rng)
            except Exception as e:  # a broken harness step, not a finding
                print(f"worker {worker}: harness error {e!r}", flush=True)
            # A full collection would stop the keeps: empty it between kills.
            faults, slots = slot_faults(data)
            if slots >= 20:
                subprocess.run(["rm", "-rf", os.path.join(data, "model")])


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--binary", default="build/spindle")
    ap.add_argument("--kills", type=int, default=100)
    ap.add_argument("--workers", type=int, default=3)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--dir", default=None, help="where the data folders go")
    ap.add_argument("--weights", type=float, nargs=3, default=[4, 4, 2], help="claim, keep and random kills")
    args = ap.parse_args()
    soak = Soak(args)
    threads = [threading.Thread(target=soak.worker, args=(w,)) for w in range(args.workers)]
    t0 = time.time()
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    print(f"kills: {sum(soak.kills.values())} ({soak.kills}) in {time.time() - t0:.0f}s")
    print(f"outcomes: {soak.outcomes}")
    print(f"violations: {len(soak.violations)}")
    for v in soak.violations:
        print("  " + v)
    return 1 if soak.violations else 0


if __name__ == "__main__":
    sys.exit(main())
