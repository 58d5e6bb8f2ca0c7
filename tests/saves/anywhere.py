#!/usr/bin/env python3
"""Saved anywhere: games saved along a whole walkthrough, continued in fresh games.

  anywhere.py make HEADLESS ASSETS DIR SCRIPT
      plays SCRIPT once, saving (in copies of the run) at every room's entry and at further
      frames mid-walk, mid-line, mid-dialog, mid-timer and mid-loss; the script must still pass.
  anywhere.py check HEADLESS ASSETS DIR PART PARTS
      continues the PART-th of PARTS stretches of those saved games, each in a fresh game, and
      holds each continued game to the saved one: the state summary once play begins (the
      music once it is back), and the game saved again on the frame the continue has read it
      back, before a frame of play, byte for byte the same as the saved game.
"""
import json
import os
import re
import subprocess
import sys

# The fields of the state summary that a continued game may show otherwise, and why.
MOVING = {
    # The host's stage counts its own frames: the continued game's process has played the title
    # and the Continue, not the walkthrough.
    "ticks": "the host's frame count, not the game's",
    # The room's music comes back once the sound gate opens, a few frames after play resumes:
    # it is held to the saved game in the state written once it plays (NAME.music.json).
    "sound": "the music comes back a few frames after a continue",
}

KINDS = ("entry", "walk", "line", "dialog", "timer", "loss")
SEPARATOR = "_$#|_"
NAME_END = "_$|#_"


def records(bundle):
    """The bundle's records by name, in order."""
    out = {}
    for piece in bundle.split(SEPARATOR):
        if NAME_END in piece:
            name, text = piece.split(NAME_END, 1)
            out[name] = text
    return out


# The world map's region buttons draw their look (_up, _over, _down) from the pointer on every
# frame the map is on the stage; off it they keep the last one. The button the player clicked to
# travel keeps its _over look in the saved game, while a continued game draws it from its own
# pointer when it builds the world. So in the map scene's record the buttons' state frame, and
# the size their look gives them, may differ; where they stand, and everything else, may not.
MAP_BUTTONS = ("mcBotonWashington", "mcBotonSelva", "mcBotonArea", "mcBotonMurkel")
STATE_FRAMES = {"1", "2", "3", "4"}  # Normal (before the first look), _up, _over, _down


def without_pointer_looks(tree):
    """A scene record's lines with the map buttons' pointer looks blanked."""
    lines = tree.split("\r\n")
    button_depth = None
    for n, line in enumerate(lines):
        parts = line.split("%")
        if len(parts) < 5 or not parts[0].isdigit():
            continue
        depth, name, values = int(parts[0]), parts[1], parts[4].split("$")
        if name in MAP_BUTTONS and len(values) == 10:
            values[3] = values[7] = "*"  # width and height
            button_depth = depth
        elif button_depth is not None and depth == button_depth + 1 and name == "mcGraph":
            if values[0] in STATE_FRAMES:
                values[0] = "*"
        elif button_depth is not None and depth <= button_depth:
            button_depth = None
        else:
            continue
        lines[n] = "%".join(parts[:4] + ["$".join(values)] + parts[5:])
    return "\r\n".join(lines)


def first_difference(a, b):
    n = next((i for i, (x, y) in enumerate(zip(a, b)) if x != y), min(len(a), len(b)))
    line = a.count("\n", 0, n) + 1
    return n, line


def bundle_faults(saved, again):
    """The saved game against the continued game saved again before a frame of play."""
    if saved == again:
        return []
    faults, masked = [], False
    a, b = records(saved), records(again)
    for name in list(a) + [n for n in b if n not in a]:
        if a.get(name) == b.get(name):
            continue
        if (name.startswith("scene_") and name in a and name in b and
                without_pointer_looks(a[name]) == without_pointer_looks(b[name])):
            masked = True
            continue
        if name not in b or name not in a:
            faults.append(f"record {name}: only in the {'saved' if name in a else 'resaved'} game")
            continue
        at, line = first_difference(a[name], b[name])
        faults.append(f"record {name}: differs at line {line}: saved "
                      f"{a[name][max(0, at - 40):at + 40]!r} resaved {b[name][max(0, at - 40):at + 40]!r}")
    if not faults and not masked:
        faults.append("the bundles differ outside every record")
    return faults


# The balloons that name what the pointer rests on or carries (an object of the bar, one being
# dragged): they follow the player's pointer, which a fresh game has elsewhere, so they are left
# out on both sides; every line said (TEXT, TALK) is held to the saved game.
POINTER_BALLOONS = {"INV", "DRAGGED"}


def said(balloons):
    return [b for b in balloons or [] if b.get("source") not in POINTER_BALLOONS]


def state_faults(saved, continued):
    saved, continued = dict(saved), dict(continued)
    for state in (saved, continued):
        state["balloons"] = said(state.get("balloons"))
    faults = []
    for key in sorted(set(saved) | set(continued)):
        if key in MOVING or saved.get(key) == continued.get(key):
            continue
        faults.append(f"{key}: saved {json.dumps(saved.get(key))} continued "
                      f"{json.dumps(continued.get(key))}")
    return faults


def make(headless, assets, out, script):
    os.makedirs(out, exist_ok=True)
    for name in os.listdir(out):
        os.remove(os.path.join(out, name))
    run = subprocess.run([headless, "--assets", assets, "--lang", "Spanish", "--log", "--script",
                          script, "--save-points", out], capture_output=True, text=True)
    for line in run.stdout.splitlines() + run.stderr.splitlines():
        if line.startswith(("save point", "script passed", "runtime:", "vantor-headless")):
            print(line)
    if run.returncode != 0:
        print(run.stdout[-3000:], run.stderr[-3000:])
        return run.returncode
    # The saving did not touch the run: it printed what the copy that never saved printed, line
    # for line (the development log, the score), but for the save points' own lines.
    played = [line for line in run.stdout.splitlines()
              if not line.startswith(("save point", "script passed"))]
    unsaved = open(os.path.join(out, "survey.log"), encoding="utf-8").read().splitlines()
    if played != unsaved:
        at = next((i for i, (a, b) in enumerate(zip(played, unsaved)) if a != b),
                  min(len(played), len(unsaved)))
        print(f"the saving run went otherwise than the unsaved one from line {at + 1}: "
              f"{played[at:at + 1]} against {unsaved[at:at + 1]}")
        return 1
    print(f"the run printed the unsaved run's {len(played)} lines")
    # What the saved games hold, from their names: F<frame>-<scene>-<kind>.
    names = [f[:-len(".bundle")].split("-") for f in os.listdir(out) if f.endswith(".bundle")]
    kinds = {k: sum(1 for n in names if n[-1] == k) for k in KINDS}
    rooms = {n[1] for n in names if n[-1] == "entry"}
    further = sum(n for k, n in kinds.items() if k != "entry")
    print(f"saved games: {len(names)}, entries of {len(rooms)} rooms, {further} further "
          f"({', '.join(f'{k} {n}' for k, n in kinds.items())})")
    missing = [k for k, n in kinds.items() if n == 0]
    if missing or further < 100:
        print(f"too few saved games: none {missing}" if missing else "fewer than 100 further")
        return 1
    return 0


def check(headless, assets, out, part, parts):
    run = subprocess.run([headless, "--assets", assets, "--lang", "Spanish", "--continue-points",
                          out, "--part", f"{part}/{parts}"], capture_output=True, text=True)
    print(run.stdout.strip())
    if run.stderr.strip():
        print(run.stderr.strip())
    bases = sorted(f[:-len(".bundle")] for f in os.listdir(out) if f.endswith(".bundle"))
    mine = bases[len(bases) * part // parts:len(bases) * (part + 1) // parts]
    bad = 0
    kinds = {}
    for base in mine:
        path = os.path.join(out, base)
        kind = re.sub(r".*-", "", base)
        kinds[kind] = kinds.get(kind, 0) + 1
        try:
            saved = json.load(open(path + ".json"))
            continued = json.load(open(path + ".continued.json"))
            music = json.load(open(path + ".music.json"))
            bundle = open(path + ".bundle", encoding="utf-8", newline="").read()
            resaved = open(path + ".resaved", encoding="utf-8", newline="").read()
        except (OSError, ValueError) as e:
            print(f"{base}: not continued: {e}")
            bad += 1
            continue
        faults = state_faults(saved, continued) + bundle_faults(bundle, resaved)
        if saved.get("sound") != music.get("sound"):
            faults.append(f"sound: saved {json.dumps(saved.get('sound'))}, continued "
                          f"{json.dumps(music.get('sound'))} two seconds after play began")
        if faults:
            bad += 1
            print(f"{base}:")
            for f in faults:
                print("   ", f)
        else:
            os.remove(path + ".resaved")  # the same bytes as the saved game: kept once
    print(f"{len(mine) - bad} of {len(mine)} saved games continued to the same state and saved "
          f"again to the same bytes ({', '.join(f'{k} {n}' for k, n in sorted(kinds.items()))})")
    return 1 if bad or run.returncode != 0 or not mine else 0


if __name__ == "__main__":
    mode, args = sys.argv[1], sys.argv[2:]
    if mode == "make":
        sys.exit(make(*args))
    sys.exit(check(args[0], args[1], args[2], int(args[3]), int(args[4])))
