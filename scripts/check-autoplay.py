#!/usr/bin/env python3
"""Checks the JSON lines of `spindle --autoplay N`: every level finished, the
accuracy was high often enough, the coins moved exactly as the results
screen's reward table says, and every kept piece reads back.

usage: check-autoplay.py LINES.jsonl --levels N [--data-dir DIR --check-kept PROGRAM]
                         [--good-percent 80 --min-good 2]
"""
import argparse
import json
import struct
import subprocess
import sys


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def percent(accuracy):
    # accuracy x 100 in single precision, to nearest with halves to even.
    return int(round(f32(f32(accuracy) * f32(100.0))))


def reward(offer, accuracy):
    p = percent(accuracy)
    if p <= 30:
        return 0
    if p >= 100:
        return offer
    return int(round(f32(f32(offer) * f32(accuracy))))


PAID = {"claim": 1, "claimx3": 3, "keep": 0, "next": 0}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("lines")
    ap.add_argument("--levels", type=int, required=True)
    ap.add_argument("--good-percent", type=int, default=80)
    ap.add_argument("--min-good", type=int, default=2)
    ap.add_argument("--data-dir")
    ap.add_argument("--check-kept")
    args = ap.parse_args()

    problems = []
    levels = []
    with open(args.lines) as f:
        for raw in f:
            raw = raw.strip()
            if raw.startswith("{"):
                levels.append(json.loads(raw))
    if len(levels) != args.levels:
        problems.append(f"expected {args.levels} level lines, got {len(levels)}")

    good = 0
    kept = []
    for i, lv in enumerate(levels):
        name = f"level {lv.get('level', i + 1)}"
        if not lv.get("finished"):
            problems.append(f"{name}: did not finish (stuck in {lv.get('stuck_in')})")
            continue
        p = percent(lv["accuracy"])
        if p != lv["accuracy_percent"]:
            problems.append(f"{name}: accuracy {lv['accuracy']} is {p}%, the line says {lv['accuracy_percent']}%")
        if p >= args.good_percent:
            good += 1
        action = lv["action"]
        if action not in PAID:
            problems.append(f"{name}: unknown action {action!r}")
            continue
        expected = PAID[action] * reward(lv["offer"], lv["accuracy"])
        paid = lv["coins_after"] - lv["coins_before"]
        if paid != expected:
            problems.append(
                f"{name}: {action} at {p}% of an offer of {lv['offer']} should pay {expected}, paid {paid}")
        if i > 0 and levels[i - 1].get("finished") and lv["coins_before"] != levels[i - 1]["coins_after"]:
            problems.append(f"{name}: starts with {lv['coins_before']} coins, the last level ended with "
                            f"{levels[i - 1]['coins_after']}")
        for stage in ("turning", "grinding", "painting", "evaluating"):
            if lv["stage_frames"].get(stage, 0) <= 0:
                problems.append(f"{name}: no frames in {stage}")
        if action == "keep":
            if lv["kept_slot"] < 0:
                problems.append(f"{name}: kept without a slot")
            else:
                kept.append(lv["kept_slot"])
        elif lv["kept_slot"] >= 0:
            problems.append(f"{name}: a slot ({lv['kept_slot']}) without keeping")
    if good < min(args.min_good, args.levels):
        problems.append(f"only {good} of {len(levels)} levels reached {args.good_percent}%")

    if kept and args.check_kept:
        run = subprocess.run([args.check_kept, args.data_dir] + [str(s) for s in kept],
                             capture_output=True, text=True)
        sys.stdout.write(run.stdout)
        if run.returncode != 0:
            problems.append(f"kept pieces do not read back: {run.stdout.strip()} {run.stderr.strip()}")

    for lv in levels:
        print(f"level {lv.get('level')}: pattern {lv.get('pattern')}, {lv.get('accuracy_percent')}%, "
              f"{lv.get('action')}, coins {lv.get('coins_before')} -> {lv.get('coins_after')}, "
              f"{lv.get('frames')} frames, cpu median {lv.get('frame_cpu_ms', {}).get('median')} ms")
    if problems:
        for p in problems:
            print("check-autoplay: " + p, file=sys.stderr)
        return 1
    print(f"check-autoplay: {len(levels)} levels ok, {good} at {args.good_percent}% or more")
    return 0


if __name__ == "__main__":
    sys.exit(main())
