#!/usr/bin/env python3
"""Write and check the level replays (assets/replays/N.txt).

A replay is an input script for the headless driver. Its moves are written by hand as plan
lines, comments that start with "#>", and this tool turns them into timed script lines:

    #> R 3        walk three cells right (from where the last move left the character)
    #> L 2        walk two cells left
    #> face L     turn to face left (or R) without leaving the cell
    #> dig        press the dig button and wait for the swing to end
    #> bomb       press the bomb button and wait for the drop
    #> switch     press the bomb kind switch
    #> U 3        climb three cells up a ladder (D 3: down); a climb centres the character on
                  the ladder's column
    #> wait 1.5   stand still for 1.5 seconds
    #> hold R 0.7 hold right for 0.7 seconds, whatever the distance
    #> to L       walk left up against the solid cell beside (or R): a known position to go on
                  from, since walks are counted from where the last move left the character

Every other line of the file is rewritten; a plan line may carry a comment after a second "#".

    scripts/replay.py build [N ...]    rewrite the timed lines of the replays (all without N)
    scripts/replay.py check [N ...]    play the replays headless from a fresh data folder and say
                                       for each whether it wins, with the seconds it takes
    scripts/replay.py check FILE ...   the same for other scripts, such as those that
                                       `grubdelve level solve` writes (N.solution.txt): the level
                                       and character come from the script's "Play it:" line, or
                                       from --level N and --char N
    scripts/replay.py trace N          play one replay and print what happened in it
    scripts/replay.py watch N          play one replay in a window, as the check plays it (from a
                                       fresh data folder, on the same clock); it closes at the end

Options: --bin PATH (the grubdelve executable, default build/bin/grubdelve), --assets DIR (the
level files, default assets/levels), --replays DIR (default assets/replays).
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile

FPS = 60
WALK = 2.0          # cells per second, walking and climbing
DIG = 0.45          # the swing takes 0.4 s; the cell goes 0.2 s after the press
DROP = 0.45         # the bomb drop takes 0.4 s and places the bomb at 0.25 s
FACE = 6 / FPS      # four frames turn the character round; two more in case of a late frame
SETTLE = 0.2        # a short rest after every walk, so falls and turns finish
START = 0.2         # the first move waits for the level to open
CAPSULE_RADIUS = 0.3  # the character's capsule
PRESS = 0.3           # how far past a cell's centre a walk up to a cell to be dug is held
LADDER_SLACK = 1.0  # extra cells of holding down a ladder, to be sure of its foot

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def frames(seconds):
    """Seconds rounded up to whole frames, so every event lands on a frame of its own."""
    return max(1, round(seconds * FPS + 0.4999))


class Writer:
    def __init__(self):
        self.frame = frames(START)
        self.x = 0.0  # horizontal offset from the start of the current cell, in cells
        self.lines = []

    def at(self, text):
        self.lines.append("%.3f %s" % (self.frame / FPS, text))

    def rest(self, seconds):
        self.frame += frames(seconds)

    def hold(self, axis, value, seconds):
        self.at("axis %s %d" % (axis, value))
        self.frame += frames(seconds)
        self.at("axis %s 0" % axis)

    def walk(self, sign, cells, press=False):
        # Walk to the centre of the cell `cells` away, correcting what a turn moved. A walk that
        # ends before a dig goes on a little: the cell to be dug stops the character at a known
        # place, which takes out what earlier moves got wrong (and the dig still reaches it).
        distance = cells - sign * self.x + (PRESS if press else 0.0)
        self.hold("Horizontal", sign, distance / WALK)
        self.x = sign * (0.5 - CAPSULE_RADIUS) if press else 0.0
        self.rest(SETTLE)

    def wall(self, sign):
        # Pressed against a solid cell the capsule stops short of the cell's edge by its radius.
        self.hold("Horizontal", sign, 0.4)
        self.x = sign * (0.5 - CAPSULE_RADIUS)
        self.rest(SETTLE)

    def face(self, sign):
        self.hold("Horizontal", sign, FACE)
        self.x += sign * FACE * WALK
        self.rest(SETTLE)

    def click(self, path, seconds):
        self.at("click " + path)
        self.rest(seconds)


def build_lines(plan, where):
    w = Writer()
    for n, (line, note) in enumerate(plan, 1):
        words = line.split()
        if not words:
            continue
        op, args = words[0], words[1:]
        try:
            if op in ("R", "L"):
                before_dig = n < len(plan) and plan[n][0].split()[:1] == ["dig"]
                w.walk(1 if op == "R" else -1, float(args[0]) if args else 1.0, press=before_dig)
            elif op in ("U", "D"):
                cells = float(args[0]) if args else 1.0
                if op == "D":
                    cells += LADDER_SLACK  # a ladder's foot stands on ground: going on costs nothing
                w.hold("Vertical", 1 if op == "U" else -1, cells / WALK)
                w.x = 0.0  # a climb puts the character on the ladder's column
                w.rest(SETTLE)
            elif op == "to":
                w.wall(1 if args[0] == "R" else -1)
            elif op == "face":
                w.face(1 if args[0] == "R" else -1)
            elif op == "dig":
                w.click("Canvas/PlayButtoms/Kopai", DIG)
            elif op == "bomb":
                w.click("Canvas/PlayButtoms/BombButton", DROP)
            elif op == "switch":
                w.click("Canvas/PlayButtoms/BombButton/SwitchWeapon", 0.1)
            elif op == "wait":
                w.rest(float(args[0]))
            elif op == "hold":
                axis = "Horizontal" if args[0] in ("R", "L") else "Vertical"
                value = 1 if args[0] in ("R", "U") else -1
                w.hold(axis, value, float(args[1]))
                w.x = 0.0
            else:
                raise ValueError("unknown move " + op)
        except (IndexError, ValueError) as e:
            sys.exit("%s: plan line %d: %s (%s)" % (where, n, line, e))
    return w.lines


def read_plan(path):
    plan = []
    head = []
    with open(path, encoding="utf-8") as f:
        for raw in f:
            s = raw.rstrip("\n")
            if s.startswith("#>"):
                body = s[2:]
                note = ""
                if "#" in body:
                    body, note = body.split("#", 1)
                plan.append((body.strip(), note.strip()))
            elif s.startswith("# ") or s == "#":
                if not plan:
                    head.append(s)
    return head, plan


def build(path):
    head, plan = read_plan(path)
    lines = build_lines(plan, path)
    out = list(head)
    for line, note in plan:
        out.append("#> " + line + ("  # " + note if note else ""))
    out.extend(lines)
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")
    return lines


def replay_path(args, n):
    return os.path.join(args.replays, "%d.txt" % n)


def play(args, n, script=None, character=None, assets=None):
    with tempfile.TemporaryDirectory(prefix="grubdelve-replay-") as data:
        cmd = [args.bin, "--headless", "--level", str(n), "--assets", assets or args.assets,
               "--data-dir", data, "--script", script or replay_path(args, n), "--trace", "-"]
        if character is not None:
            cmd += ["--char", str(character)]
        r = subprocess.run(cmd, capture_output=True, text=True)
        if r.returncode != 0:
            return None, r.stderr
        return [json.loads(l) for l in r.stdout.splitlines() if l.strip()], ""


def script_start(args, path):
    """The level, character and level folder a script plays: its "Play it:" line (as the solver
    writes it), overridden by --level, --char and an --assets given on the command line."""
    level, character, assets = None, None, None
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("# Play it:"):
                words = line.split()
                for i, w in enumerate(words[:-1]):
                    if w == "--level":
                        level = int(words[i + 1])
                    elif w == "--char":
                        character = int(words[i + 1])
                    elif w == "--assets" and words[i + 1] != "DIR":
                        assets = words[i + 1]
    if args.level is not None:
        level = args.level
    if args.char is not None:
        character = args.char
    if args.assets_given:
        assets = args.assets
    return level, character, assets


def verdict(events):
    win = next((e for e in events if e["ev"] == "menu" and e.get("state") == "Win"), None)
    gold0 = any(e["ev"] == "gold" and e.get("need") == 0 and e["frame"] > 1 for e in events)
    died = next((e for e in events if e["ev"] == "die" and e.get("who") == "player"), None)
    saved = win and any(e["ev"] == "save" and e["frame"] >= win["frame"] and e.get("OpenLevels", 0) >= 2
                        for e in events)
    if win and gold0 and saved and not died:
        return True, "wins at %.2f s" % win["t"]
    if died:
        return False, "dies at %.2f s in cell (%d, %d)" % (died["t"], died["col"], died["row"])
    need = [e["need"] for e in events if e["ev"] == "gold"]
    last = [e for e in events if e["ev"] == "player"]
    where = "(%d, %d)" % (last[-1]["col"], last[-1]["row"]) if last else "?"
    return False, "no win: %s gold left, the player ends in %s" % (need[-1] if need else "?", where)


def cmd_build(args):
    for n in args.levels or all_levels(args):
        build(replay_path(args, n))


def all_levels(args):
    ns = []
    for name in os.listdir(args.replays):
        stem = name[:-4] if name.endswith(".txt") else ""
        if stem.isdigit():
            ns.append(int(stem))
    return sorted(ns)


def cmd_check(args):
    bad = 0
    for item in args.levels or all_levels(args):
        if str(item).isdigit():
            name, events, err = "%2d" % int(item), *play(args, int(item))
        else:
            level, character, assets = script_start(args, item)
            if level is None:
                print("%s: which level? give --level N" % item)
                bad += 1
                continue
            name, events, err = item, *play(args, level, item, character, assets)
        if events is None:
            print("%s: the driver failed: %s" % (name, err.strip()))
            bad += 1
            continue
        ok, text = verdict(events)
        bad += not ok
        print("%s: %s" % (name, text))
    return 1 if bad else 0


def cmd_watch(args):
    if len(args.levels) != 1:
        sys.exit("watch: name one level")
    n = int(args.levels[0])
    with tempfile.TemporaryDirectory(prefix="grubdelve-watch-") as data:
        cmd = [args.bin, "--level", str(n), "--assets", args.assets, "--data-dir", data, "--script", replay_path(args, n),
               "--fps", str(FPS)]
        return subprocess.run(cmd).returncode


def cmd_trace(args):
    events, err = play(args, n)
    if events is None:
        print(err)
        return 1
    for e in events:
        if e["ev"] in ("sound", "music", "log", "save") and not args.all:
            continue
        rest = {k: v for k, v in e.items() if k not in ("frame", "t", "rt", "ev")}
        print("%6.2f %-7s %s" % (e["t"], e["ev"], " ".join("%s=%s" % kv for kv in rest.items())))
    print(verdict(events)[1])
    return 0


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("command", choices=["build", "check", "trace", "watch"])
    p.add_argument("levels", nargs="*")
    p.add_argument("--bin", default=os.path.join(ROOT, "build/bin/grubdelve"))
    p.add_argument("--assets", default=None)
    p.add_argument("--level", type=int, default=None, help="check FILE: the level it plays")
    p.add_argument("--char", type=int, default=None, help="check FILE: the character")
    p.add_argument("--replays", default=os.path.join(ROOT, "assets/replays"))
    p.add_argument("--all", action="store_true", help="trace: print every event")
    args = p.parse_args()
    args.assets_given = args.assets is not None
    if not args.assets_given:
        args.assets = os.path.join(ROOT, "assets/levels")
    if args.command != "check":
        try:
            args.levels = [int(n) for n in args.levels]
        except ValueError:
            sys.exit("%s takes level numbers" % args.command)
    if args.command == "build":
        cmd_build(args)
        return 0
    if args.command == "check":
        return cmd_check(args)
    if not args.levels:
        sys.exit(args.command + " needs a level number")
    return cmd_watch(args) if args.command == "watch" else cmd_trace(args)


if __name__ == "__main__":
    sys.exit(main())
