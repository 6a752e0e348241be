#!/usr/bin/env python3
"""Collect the game's traces from a build, and compare two collections byte for byte.

The trace is an interface: a change that should not alter the game's story must leave every
trace as it was. This tool keeps the traces of one build in a folder:

    scripts/traces.py collect BUILD OUT   the shipped replays, played by BUILD/bin/grubdelve
                                          from fresh data folders (OUT/replays/N.jsonl), and
                                          every trace the test suite reads (OUT/scenarios/,
                                          written by the tests' trace reader when
                                          GRUBDELVE_KEEP_TRACES names a folder)
    scripts/traces.py compare A B         counts the traces that are identical, differ, or are
                                          in one collection only; exit status 1 if any differ

Two things in a trace name the machine rather than the game: the tests' temporary folders carry
their process's id (/tmp/grubdelve-level-problem-1234/...), and log lines about fixture files
carry the source folder the build was made from (collect keeps it in OUT/source-folder). Traces
that differ only there count as identical, said apart as "same but the folder names".

Options for collect: --assets DIR (the level files, default assets/levels), --replays DIR
(default assets/replays), --jobs N (ctest's -j, default 8), --no-tests (the replays only).
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def replay_levels(replays):
    names = [f[:-4] for f in os.listdir(replays) if f.endswith(".txt") and f[:-4].isdigit()]
    return sorted(int(n) for n in names)


def collect_replays(args, out):
    os.makedirs(out, exist_ok=True)
    game = os.path.join(args.build, "bin", "grubdelve")
    failed = 0
    for n in replay_levels(args.replays):
        with tempfile.TemporaryDirectory(prefix="grubdelve-traces-") as data:
            trace = os.path.join(out, "%d.jsonl" % n)
            cmd = [game, "--headless", "--level", str(n), "--assets", args.assets, "--data-dir", data,
                   "--script", os.path.join(args.replays, "%d.txt" % n), "--trace", trace]
            r = subprocess.run(cmd, capture_output=True, text=True)
            if r.returncode != 0:
                failed += 1
                print("replay %d: exit %d: %s" % (n, r.returncode, r.stderr.strip()), file=sys.stderr)
    return failed


def collect_scenarios(args, out):
    os.makedirs(out, exist_ok=True)
    env = dict(os.environ, GRUBDELVE_KEEP_TRACES=os.path.abspath(out))
    r = subprocess.run(["ctest", "--test-dir", args.build, "-j%d" % args.jobs], env=env,
                       capture_output=True, text=True)
    summary = [l for l in r.stdout.splitlines() if "tests passed" in l or "tests failed" in l]
    print("suite: " + (summary[0].strip() if summary else "no summary (exit %d)" % r.returncode))
    return 0 if r.returncode == 0 else 1


def source_folder(build):
    """The source folder a build was configured from, as its CMake cache names it."""
    with open(os.path.join(build, "CMakeCache.txt")) as f:
        for line in f:
            if line.startswith("CMAKE_HOME_DIRECTORY:"):
                return line.split("=", 1)[1].strip()
    return ""


def cmd_collect(args):
    os.makedirs(args.out, exist_ok=True)
    with open(os.path.join(args.out, "source-folder"), "w") as f:
        f.write(source_folder(args.build))
    failed = collect_replays(args, os.path.join(args.out, "replays"))
    if not args.no_tests:
        failed += collect_scenarios(args, os.path.join(args.out, "scenarios"))
    for part in ("replays", "scenarios"):
        folder = os.path.join(args.out, part)
        if os.path.isdir(folder):
            print("%s: %d traces" % (part, len(os.listdir(folder))))
    return 1 if failed else 0


def read(path):
    with open(path, "rb") as f:
        return f.read()


PROCESS_ID = re.compile(rb"(/grubdelve-[A-Za-z0-9-]*?-)[0-9]+(?=/)")


def without_folder_names(text, source):
    if source:
        text = text.replace(source.encode(), b"<source>")
    return PROCESS_ID.sub(rb"\1PID", text)


def read_source_folder(collection):
    path = os.path.join(collection, "source-folder")
    return open(path).read().strip() if os.path.exists(path) else ""


def first_difference(a, b):
    """The number of the first line that differs (1-based) and the two lines."""
    la, lb = a.split(b"\n"), b.split(b"\n")
    for i in range(max(len(la), len(lb))):
        x = la[i] if i < len(la) else b"<end>"
        y = lb[i] if i < len(lb) else b"<end>"
        if x != y:
            return i + 1, x, y
    return 0, b"", b""


def cmd_compare(args):
    differ = 0
    source_a, source_b = read_source_folder(args.a), read_source_folder(args.b)
    parts = [p for p in set(os.listdir(args.a)) | set(os.listdir(args.b)) if p != "source-folder"]
    for part in sorted(parts):
        da, db = os.path.join(args.a, part), os.path.join(args.b, part)
        fa = set(os.listdir(da)) if os.path.isdir(da) else set()
        fb = set(os.listdir(db)) if os.path.isdir(db) else set()
        same, pids, changed = 0, 0, []
        lines = 0
        for name in sorted(fa & fb):
            x, y = read(os.path.join(da, name)), read(os.path.join(db, name))
            lines += x.count(b"\n")
            if x == y:
                same += 1
            elif without_folder_names(x, source_a) == without_folder_names(y, source_b):
                pids += 1
            else:
                changed.append(name)
        print("%s: %d of %d identical (%d lines; %d of them same but the folder names), %d differ, "
              "%d only in A, %d only in B" %
              (part, same + pids, len(fa | fb), lines, pids, len(changed), len(fa - fb), len(fb - fa)))
        for name in changed:
            n, x, y = first_difference(read(os.path.join(da, name)), read(os.path.join(db, name)))
            print("  %s: line %d\n    < %s\n    > %s" % (name, n, x.decode(errors="replace"),
                                                       y.decode(errors="replace")))
        for name in sorted(fa ^ fb):
            print("  only in one: %s" % name)
        differ += len(changed)
    return 1 if differ else 0


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = p.add_subparsers(dest="command", required=True)
    c = sub.add_parser("collect")
    c.add_argument("build")
    c.add_argument("out")
    c.add_argument("--assets", default=os.path.join(ROOT, "assets", "levels"))
    c.add_argument("--replays", default=os.path.join(ROOT, "assets", "replays"))
    c.add_argument("--jobs", type=int, default=8)
    c.add_argument("--no-tests", action="store_true")
    m = sub.add_parser("compare")
    m.add_argument("a")
    m.add_argument("b")
    args = p.parse_args()
    return cmd_collect(args) if args.command == "collect" else cmd_compare(args)


if __name__ == "__main__":
    sys.exit(main())
