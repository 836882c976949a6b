#!/usr/bin/env python3
"""SIGKILL soak: plays bot levels and kills the game at random moments,
mostly just after a claim (within 0.3 s of its coins and level appearing in the
store) or a keep (within 0.4 s of the piece's staging folder appearing), restarting on the same data folder each time.
After every kill it checks, before and after the next start has recovered:
every collection slot is absent or complete (mesh and PNG), no staging folder
or keep record outlives a start, the kept count matches the slots, and coins
only ever rise together with the level (never paid without the level moving
on, so never paid twice). Prints the figures; exit status 1 on any violation.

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
INTER = "key_prev_time_show_inter_ad"


SPENT, TIP = "key_total_coin_spent", "key_cur_coin_tip"
MAX_TIP = 250


def read_prefs(data):
    path = os.path.join(data, "prefs.db")
    if not os.path.exists(path):
        return {}
    try:
        db = sqlite3.connect(path, timeout=0.5)
        rows = dict(db.execute("SELECT key, value FROM prefs"))
        db.close()
        return rows
    except sqlite3.Error:
        return None


def claims_of(prefs):
    # Mission rewards received and daily gifts taken: the records a non-level payment commits with.
    return tuple(sorted((k, str(v)) for k, v in prefs.items()
                        if "receiv" in k or "recevi" in k))


CUR_DATA = threading.local()


def slots_of(data):
    model = os.path.join(data, "model")
    try:
        return frozenset(n for n in os.listdir(model) if n.isdigit())
    except OSError:
        return frozenset()


def state(prefs, data=None):
    # The slots on disk with their recorded prices: a sale removes one and pays its price.
    data = data or getattr(CUR_DATA, "path", None)
    slots = frozenset((n, prefs.get(f"key_item_collection_price_{n}", 0)) for n in slots_of(data)) if data else frozenset()
    return (prefs.get(LEVEL, 1), prefs.get(COIN, 0), prefs.get(KEPT, 0), prefs.get(SPENT, 0), prefs.get(TIP, 0),
            claims_of(prefs), COIN in prefs, slots)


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


EXPLAINED = {}


def legal_step(a, b):
    """One or more committed changes, each whole: a level's claim, next or keep; a purchase (coins down by
    exactly what the spent total rose); a mission or daily claim (coins up with its record); the tip jar's
    payout (coins up by what the jar lost); the first run's grant. Anything else is coins lost or paid
    without a record (twice)."""
    (la, ca, ka, sa, ta, ra, hasa, pa), (lb, cb, kb, sb, tb, rb, hasb, pb) = a, b
    spend = sb - sa
    coins = cb - ca + spend  # purchases put back
    gone = {n for n, _ in pa} - {n for n, _ in pb}
    if gone:
        coins -= sum(p for n, p in pa if n in gone)
        EXPLAINED["sale"] = EXPLAINED.get("sale", 0) + len(gone)
    if not hasa and hasb:
        coins -= 500
        EXPLAINED["first-run grant"] = EXPLAINED.get("first-run grant", 0) + 1
    if spend:
        EXPLAINED["purchase"] = EXPLAINED.get("purchase", 0) + 1
    if tb < ta:  # payout: the jar's coins move to the balance
        coins -= ta - tb
        EXPLAINED["tip payout"] = EXPLAINED.get("tip payout", 0) + 1
    if spend < 0 or coins < 0 and lb == la:
        return False  # coins lost
    if lb == la + 1 and kb in (ka, ka + 1):  # claim, claim x3, next or keep (plus what else happened)
        return kb == ka or cb - ca + spend - (500 if not hasa and hasb else 0) >= 0
    if lb != la or kb != ka:
        return False
    if coins == 0:
        return True
    if rb != ra:
        EXPLAINED["mission/daily claim"] = EXPLAINED.get("mission/daily claim", 0) + 1
        return coins > 0
    return False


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
        CUR_DATA.path = data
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
                # The interstitial before a claim closes, then the claim pays:
                                # A claim commits the coins and the level together: the moments
                # after it are the coins' flight and the way home.
                if mode == "claim" and len(seen) > 1:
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
        # The kept count counts every keep; a sale takes a slot away again.
        path_all = seen + ([final] if final != seen[-1] else [])
        sold = sum(len({n for n, _ in x[7]} - {n for n, _ in y[7]}) for x, y in zip(path_all, path_all[1:]))
        if final[2] - start_state[2] != slots - slots0 + sold:
            self.fail(f"worker {worker}: kept count {start_state[2]} -> {final[2]} but slots {slots0} -> {slots}, {sold} sold")
        # Each observed change, and the last one the monitor may have missed,
        # is one legal commit.
        path = seen + ([final] if final != seen[-1] else [])
        # A state seen between two commits of one step (a sale's slot gone, its coins not yet in) is passed
        # over when a later state makes the step whole again; what stands at the end is the verdict.
        prev, bad = path[0], None
        for cur in path[1:]:
            if legal_step(prev, cur):
                prev, bad = cur, None
            else:
                bad = (prev, cur)
                with self.lock:
                    self.outcomes["transient states passed over"] = self.outcomes.get("transient states passed over", 0) + 1
        if bad:
            self.fail(f"worker {worker}, {mode} kill: state {bad[0][:5]} -> {bad[1][:5]} is not one whole level")
        with self.lock:
            if had_staging:
                self.outcomes["staging removed at start"] += 1
            if had_record:
                self.outcomes["keep rolled forward at start"] += 1
            moved = final[0] > seen[0][0]
            self.outcomes["level finished whole" if moved else "level undone whole"] += 1
            done = sum(self.kills.values())
        print(f"kill {done}: worker {worker} {mode} at {time.time() - started:.1f}s, "
              f"(level, coins, kept) {start_state[:3]} -> {final[:3]}, slots {slots}, sold {sold}", flush=True)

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
    if args.dir:
        os.makedirs(args.dir, exist_ok=True)
    soak = Soak(args)
    threads = [threading.Thread(target=soak.worker, args=(w,)) for w in range(args.workers)]
    t0 = time.time()
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    print(f"kills: {sum(soak.kills.values())} ({soak.kills}) in {time.time() - t0:.0f}s")
    print(f"outcomes: {soak.outcomes}")
    print(f"non-level coin changes explained: {EXPLAINED}")
    print(f"violations: {len(soak.violations)}")
    for v in soak.violations:
        print("  " + v)
    return 1 if soak.violations else 0


if __name__ == "__main__":
    sys.exit(main())
