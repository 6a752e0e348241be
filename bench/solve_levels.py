#!/usr/bin/env python3
"""Times the level solver on the shipped levels (a benchmark, run by hand; nothing asserts it).

For each level it runs `grubdelve level solve` with the given budget and jobs, plays the
script it wrote once more from a fresh data folder, apart from the solver, and plays the level's
shipped replay for comparison; then it prints one line per level and a summary (a level with no
win also shows the solver's own words):

    level  found  first win s  search s  states  solution s  replayed s  replay s
        1    yes         0.82      0.82      97        4.42        4.42      5.76
    ...
    found 29 of 30 within 120 s (4 jobs); levels 1-14 with a win within 10 s: 14 of 14; found
    scripts that win when played again: 29 of 29
    solutions against the replays (where both exist): 12.99 s against 22.51 s on average

"first win s" is the search time to its first win; "search s" includes the time it then spends
looking for a quicker one. Pass --assets and --replays when the solver runs from a copy.

    bench/solve_levels.py [N ...] [--seconds 120] [--jobs 4] [--bin build/bin/grubdelve]
"""

import argparse
import json
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def replay_seconds(args, n, script=None):
    """The game time at which a script wins level n from a fresh data folder, or None."""
    with tempfile.TemporaryDirectory(prefix="grubdelve-bench-") as data:
        cmd = [args.bin, "--headless", "--level", str(n), "--assets", args.assets, "--data-dir", data,
               "--script", script or os.path.join(args.replays, "%d.txt" % n), "--trace", "-"]
        r = subprocess.run(cmd, capture_output=True, text=True)
        for line in r.stdout.splitlines():
            e = json.loads(line)
            if e["ev"] == "menu" and e.get("state") == "Win":
                return e["t"]
    return None


def solve(args, n):
    with tempfile.TemporaryDirectory(prefix="grubdelve-bench-") as work:
        cmd = [args.bin, "level", "solve", os.path.join(args.assets, "%d.txt" % n), "--seconds", str(args.seconds),
               "--jobs", str(args.jobs), "--out", os.path.join(work, "solution.txt")]
        r = subprocess.run(cmd, capture_output=True, text=True)
        found = r.returncode == 0
        # The solver checks its script itself; play it once more here, apart from the solver.
        replayed = replay_seconds(args, n, os.path.join(work, "solution.txt")) if found else None
    first = r.stdout.splitlines()[0] if r.stdout else r.stderr.strip()
    length = re.search(r"a win in ([0-9.]+) s of play", first)
    states = re.search(r"\(([0-9]+) states tried in ([0-9.]+) s", first)
    first_win = re.search(r"the first win after ([0-9.]+) s", first)
    return {
        "found": found,
        "length": float(length.group(1)) if length else None,
        "states": int(states.group(1)) if states else 0,
        "search": float(states.group(2)) if states else None,
        "first": float(first_win.group(1)) if first_win else None,
        "replayed": replayed,
        "code": r.returncode,
        "text": first,
    }


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("levels", nargs="*", type=int)
    p.add_argument("--seconds", type=float, default=120.0)
    p.add_argument("--jobs", type=int, default=4)
    p.add_argument("--bin", default=os.path.join(ROOT, "build/bin/grubdelve"))
    p.add_argument("--assets", default=os.path.join(ROOT, "assets/levels"))
    p.add_argument("--replays", default=os.path.join(ROOT, "assets/replays"))
    args = p.parse_args()
    levels = args.levels or list(range(1, 31))
    print("level  found  first win s  search s  states  solution s  replayed s  replay s")
    rows = []
    for n in levels:
        s = solve(args, n)
        replay = replay_seconds(args, n)
        rows.append((n, s, replay))
        print("%5d  %5s  %11s  %8s  %6d  %10s  %10s  %8s" % (
            n, "yes" if s["found"] else "no (%d)" % s["code"], "%.2f" % s["first"] if s["first"] is not None else "-",
            "%.2f" % s["search"] if s["search"] is not None else "-", s["states"],
            "%.2f" % s["length"] if s["length"] is not None else "-",
            "%.2f" % s["replayed"] if s["replayed"] else "-", "%.2f" % replay if replay else "-"))
        if not s["found"]:
            print("       " + s["text"])
        sys.stdout.flush()
    found = [r for r in rows if r[1]["found"]]
    quick = [r for r in rows if r[0] <= 14]
    quick_ok = [r for r in quick if r[1]["found"] and r[1]["first"] is not None and r[1]["first"] <= 10.0]
    replayed = [r for r in found if r[1]["replayed"]]
    both = [r for r in found if r[2]]
    print("found %d of %d within %g s (%d jobs); levels 1-14 with a win within 10 s: %d of %d; "
          "found scripts that win when played again: %d of %d" % (
              len(found), len(rows), args.seconds, args.jobs, len(quick_ok), len(quick), len(replayed), len(found)))
    if both:
        print("solutions against the replays (where both exist): %.2f s against %.2f s on average" % (
            sum(r[1]["length"] for r in both) / len(both), sum(r[2] for r in both) / len(both)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
