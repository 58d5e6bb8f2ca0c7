"""Character rigs: parts with pivots in a hierarchy, poses, views, mirroring and walk cycles.

    rig: {
      views: {front: {parts: [{name: "body", shape: "wkBody", at: [0, -40]},
                              {name: "head", shape: "wkHead", parent: "body", at: [0, -30]}]},
              side: {...}, back: {...}},
      poses: {stand: {}, stepA: {legL: 20, legR: -20, body: {y: -2}}},
      cycles: {walkSide: {poses: ["stepA", "passA", "stepB", "passB"], frames: 16}},
      animations: [{label: "Stand_Front", view: "front", pose: "stand"},
                   {label: "Walk_Lateral_I", view: "side", cycle: "walkSide", mirror: true}],
      under: [placements], over: [placements]
    }

A part's shape is drawn around its pivot (the origin of the shape); a part may instead be an
instance of a symbol (`symbol`, with its instance name in `instance`: a head clip `mcCabeza`
that carries its own labels moves with the neck). `at` puts the pivot in the
parent's frame (the character's origin, between the feet, for the root parts). Parents come
before their children; parts are drawn in that order, back to front, unless the view gives its
own `order`. A pose turns parts (degrees clockwise) and may move them (`{rotate, x, y}`);
it may also stretch a part's own drawing (`scaleX`, `scaleY`: its children keep their size),
aim it (`aim: [x, y]`: the part turns so that its +y axis points at that point of the
character, and its drawing stretches along it so that the point `reach` px down the axis lands
there: a fishing line from a rod's tip to the water; a part written `atEnd: true` hangs at that
end, upright, turned only by its own angle: the hook on the line) and show or hide it (`visible`; a part
written `visible: false` is hidden in every pose that does not show it: a prop).
Every frame places every part of its view at its world position, so a cycle's frames loop: the
last one leads into the first. `mirror` flips the view (left from right). An animation without a
label holds frames that nothing plays (room between labels that must stand on given frames).
An action is an animation with `keys: [{frame, pose, ease}]` and `frames`: key poses at frames
counted from 1 within it (the first on 1), eased into the next key (`inOut` by default, or
`linear`, `in`, `out`, `hold`), the last held up to `frames`; it plays once, it does not loop.
`hide` lists `under` and `over` placements an animation hides (a shadow the action draws itself).
`sounds: [{frame, sound}]` starts library sounds on frames counted from 1 within the animation
(the whoosh of a cast on the frame the rod whips forward); they become the symbol's frame sounds.
"""

import math

from .frame_sounds import frame_sounds
from .geometry import value
from .shapes import check_keys, is_number, numbers

_RIG_KEYS = {"views", "poses", "cycles", "animations", "under", "over", "note"}
_PART_KEYS = {"name", "shape", "symbol", "instance", "parent", "at", "angle", "reach", "atEnd",
              "visible", "note"}
_ANIM_KEYS = {"label", "view", "pose", "cycle", "keys", "frames", "mirror", "hide", "sounds",
              "note"}
_POSE_PART_KEYS = {"rotate", "x", "y", "scaleX", "scaleY", "aim", "visible"}
_EASES = {
    "inOut": lambda u: (1 - math.cos(math.pi * u)) / 2,
    "linear": lambda u: u,
    "in": lambda u: u * u,
    "out": lambda u: 1 - (1 - u) * (1 - u),
    "hold": lambda u: 0.0,
}
REST = {"rotate": 0, "x": 0, "y": 0, "scaleX": 1, "scaleY": 1}


def mix(a, b, u):
    """The pose between poses a and b at u (0: a, 1: b)."""
    out = {}
    for part in set(a) | set(b):
        pa, pb = a.get(part, {}), b.get(part, {})
        m = {k: pa.get(k, REST[k]) + (pb.get(k, REST[k]) - pa.get(k, REST[k])) * u for k in REST}
        if "aim" in pa and "aim" in pb:
            m["aim"] = tuple(x + (y - x) * u for x, y in zip(pa["aim"], pb["aim"]))
        elif "aim" in pa or "aim" in pb:
            m["aim"] = (pa if "aim" in pa else pb)["aim"]
        src = pb if u >= 1 else pa
        if "visible" in src:
            m["visible"] = src["visible"]
        out[part] = m
    return out
PART_DEPTH = 100


def _mul(m, n):
    a, b, c, d, tx, ty = m
    a2, b2, c2, d2, tx2, ty2 = n
    return (a * a2 + c * b2, b * a2 + d * b2, a * c2 + c * d2, b * c2 + d * d2,
            a * tx2 + c * ty2 + tx, b * tx2 + d * ty2 + ty)


def _local(x, y, deg):
    r = math.radians(deg)
    return (math.cos(r), math.sin(r), -math.sin(r), math.cos(r), x, y)


class View:
    def __init__(self, rc, name, node):
        at = rc.where.at(node)
        check_keys(node, {"parts", "order", "note"}, at, f"view '{name}'")
        parts = node.get("parts")
        if not isinstance(parts, list) or not parts:
            at.fail(f"view '{name}' needs 'parts'")
        self.name = name
        self.parts = []
        self.index = {}
        for p in parts:
            pat = rc.where.at(p)
            check_keys(p, _PART_KEYS, pat, "part")
            pname = p.get("name")
            if not isinstance(pname, str) or pname in self.index:
                pat.fail(f"view '{name}': a part needs a name of its own")
            parent = p.get("parent")
            if parent is not None and parent not in self.index:
                pat.fail(f"view '{name}': part '{pname}': unknown parent '{parent}' "
                         "(a parent is listed before its children)")
            if ("shape" in p) == ("symbol" in p):
                pat.fail(f"view '{name}': part '{pname}' needs a 'shape' or a 'symbol'")
            source = {}
            if "symbol" in p:
                if not isinstance(p["symbol"], str) or not p["symbol"]:
                    pat.at(p, "symbol").fail(f"view '{name}': part '{pname}': 'symbol' names a class")
                source["symbol"] = p["symbol"]
                if "instance" in p:
                    if not isinstance(p["instance"], str) or not p["instance"]:
                        pat.at(p, "instance").fail(f"part '{pname}': 'instance' must be a text")
                    source["name"] = p["instance"]
            else:
                if "instance" in p:
                    pat.at(p, "instance").fail(f"part '{pname}': only a symbol part has an 'instance'")
                shape = p["shape"]
                if not isinstance(shape, str):
                    shape = f"{rc.sc.cls}_{name}_{pname}"
                    rc.sc.fc.shapes.add(shape, p["shape"], pat.at(p, "shape"))
                rc.sc.fc.shapes.named(shape, pat.at(p, "shape"))
                source["shape"] = shape
            pivot = numbers(p.get("at", [0, 0]), 2, pat.at(p, "at"), "at")
            angle = p.get("angle", 0)
            if not is_number(angle):
                pat.at(p, "angle").fail("'angle' must be a number")
            reach = p.get("reach", 0)
            if not is_number(reach) or reach < 0:
                pat.at(p, "reach").fail(f"part '{pname}': 'reach' is a length, 0 or more")
            visible = p.get("visible", True)
            if not isinstance(visible, bool):
                pat.at(p, "visible").fail(f"part '{pname}': 'visible' must be true or false")
            at_end = p.get("atEnd", False)
            if at_end not in (True, False) or (at_end and parent is None):
                pat.at(p, "atEnd").fail(f"part '{pname}': 'atEnd' (true) hangs it on its parent's end")
            self.index[pname] = len(self.parts)
            self.parts.append({"name": pname, "source": source, "parent": parent,
                               "at": pivot, "angle": angle, "reach": reach,
                               "atEnd": at_end, "visible": visible})
        order = node.get("order", [p["name"] for p in self.parts])
        if not isinstance(order, list) or sorted(order) != sorted(self.index):
            at.at(node, "order").fail(f"view '{name}': 'order' lists every part once, back to front")
        self.depth = {pname: i for i, pname in enumerate(order)}

    def place(self, pose, mirror, depth0):
        """Placements of every part in a pose ({part: {rotate, x, y, scaleX, scaleY, aim,
        visible}})."""
        world, ends = {}, {}
        out = []
        for i, p in enumerate(self.parts):
            v = pose.get(p["name"], {})
            dx, dy = v.get("x", 0), v.get("y", 0)
            if p["atEnd"]:
                ex, ey = ends[p["parent"]]
                m = _local(ex + p["at"][0] + dx, ey + p["at"][1] + dy,
                           p["angle"] + v.get("rotate", 0))
            else:
                m = _local(p["at"][0] + dx, p["at"][1] + dy, p["angle"] + v.get("rotate", 0))
                if p["parent"]:
                    m = _mul(world[p["parent"]], m)
            sx, sy = v.get("scaleX", 1), v.get("scaleY", 1)
            if "aim" in v:
                ax, ay = v["aim"][0] - m[4], v["aim"][1] - m[5]
                m = _local(m[4], m[5], math.degrees(math.atan2(-ax, ay)))
                if p["reach"]:
                    sy *= math.hypot(ax, ay) / p["reach"]
            world[p["name"]] = m
            end = _mul(m, (1, 0, 0, 1, 0, p["reach"] * (sy if "aim" in v else 1)))
            ends[p["name"]] = (end[4], end[5])
            rot = math.degrees(math.atan2(m[1], m[0]))
            x, y = m[4], m[5]
            if mirror:
                x, rot = -x, -rot
                sx = -sx
            q = {"depth": depth0 + self.depth[p["name"]], **p["source"]}
            if abs(x) > 1e-9:
                q["x"] = value(x, 2)
            if abs(y) > 1e-9:
                q["y"] = value(y, 2)
            if abs(sx - 1) > 1e-9:
                q["scaleX"] = value(sx)
            if abs(sy - 1) > 1e-9:
                q["scaleY"] = value(sy)
            rot = value(rot, 2)
            if rot:
                q["rotation"] = rot
            if not v.get("visible", p["visible"]):
                q["visible"] = False
            out.append(q)
        return sorted(out, key=lambda q: q["depth"])


class RigCompiler:
    def __init__(self, sc, node):
        self.sc = sc
        self.where = sc.where.at(node)
        check_keys(node, _RIG_KEYS, self.where, "rig")
        views = node.get("views")
        if not isinstance(views, dict) or not views:
            self.where.fail("a rig needs 'views': {front: ..., side: ..., back: ...}")
        self.views = {n: View(self, n, v) for n, v in views.items()}
        self.poses = {}
        poses = node.get("poses", {})
        check_keys(poses, set(poses) if isinstance(poses, dict) else (), self.where, "poses")
        for name, pose in poses.items():
            self.poses[name] = self._pose(name, pose, self.where.at(poses, name))
        self.cycles = node.get("cycles", {})
        check_keys(self.cycles, set(self.cycles) if isinstance(self.cycles, dict) else (),
                   self.where, "cycles")

    def _pose(self, name, pose, at):
        check_keys(pose, set(pose) if isinstance(pose, dict) else (), at, f"pose '{name}'")
        out = {}
        for part, v in pose.items():
            if not any(part in view.index for view in self.views.values()):
                at.at(pose, part).fail(f"pose '{name}': unknown part '{part}'")
            if is_number(v):
                out[part] = {"rotate": v}
                continue
            pat = at.at(pose, part)
            check_keys(v, _POSE_PART_KEYS, pat, f"pose '{name}': {part}")
            q = {}
            for k in REST:
                if k in v:
                    if not is_number(v[k]):
                        pat.fail(f"pose '{name}': {part}: '{k}' must be a number")
                    q[k] = v[k]
            if "aim" in v:
                q["aim"] = tuple(numbers(v["aim"], 2, pat.at(v, "aim"), "aim"))
            if "visible" in v:
                if not isinstance(v["visible"], bool):
                    pat.fail(f"pose '{name}': {part}: 'visible' must be true or false")
                q["visible"] = v["visible"]
            out[part] = q
        return out

    def pose(self, name, view, at):
        if name not in self.poses:
            at.fail(f"unknown pose '{name}'")
        for part in self.poses[name]:
            if part not in view.index:
                at.fail(f"pose '{name}': view '{view.name}' has no part '{part}'")
        return self.poses[name]

    def cycle(self, name, view, at):
        """The poses of every frame of a cycle: key poses spaced evenly, eased, looping."""
        c = self.cycles.get(name)
        if c is None:
            at.fail(f"unknown cycle '{name}'")
        cat = self.where.at(c)
        check_keys(c, {"poses", "frames", "note"}, cat, f"cycle '{name}'")
        keys = c.get("poses")
        frames = c.get("frames")
        if not isinstance(keys, list) or len(keys) < 2:
            cat.fail(f"cycle '{name}' needs 2 key poses at least")
        if not isinstance(frames, int) or frames < len(keys):
            cat.fail(f"cycle '{name}': 'frames' must be a whole number, {len(keys)} at least")
        poses = [self.pose(k, view, cat) for k in keys]
        out = []
        for i in range(frames):
            t = i * len(keys) / frames
            k = int(t)
            u = (1 - math.cos(math.pi * (t - k))) / 2
            out.append(mix(poses[k], poses[(k + 1) % len(keys)], u))
        return out

    def action(self, a, view, at):
        """The poses of every frame of an action: key poses at frames, eased, played once."""
        keys, frames = a["keys"], a.get("frames")
        if not isinstance(keys, list) or not keys:
            at.fail("an action's 'keys' is a list of {frame, pose}")
        if not isinstance(frames, int) or frames < 1:
            at.fail("an action needs 'frames', a whole number")
        steps = []
        last = 0
        for k in keys:
            kat = self.where.at(k)
            check_keys(k, {"frame", "pose", "ease", "note"}, kat, "action key")
            f = k.get("frame")
            if not isinstance(f, int) or f <= last or f > frames or (last == 0 and f != 1):
                kat.fail(f"an action key's 'frame' must follow {last} (the first is 1), at most "
                         f"{frames}")
            ease = k.get("ease", "inOut")
            if ease not in _EASES:
                kat.fail(f"unknown ease '{ease}' (one of {', '.join(_EASES)})")
            steps.append((f, self.pose(k.get("pose"), view, kat), _EASES[ease]))
            last = f
        out = []
        for f in range(1, frames + 1):
            i = max(j for j, st in enumerate(steps) if st[0] <= f)
            f0, p0, ease = steps[i]
            if i + 1 < len(steps):
                f1, p1, _ = steps[i + 1]
                out.append(mix(p0, p1, ease((f - f0) / (f1 - f0))))
            else:
                out.append(mix(p0, p0, 0))
        return out

    def compile(self, s):
        node = s["rig"]
        anims = node.get("animations")
        if not isinstance(anims, list) or not anims:
            self.where.fail("a rig needs 'animations': [{label, view, pose or cycle}, ...]")
        for k in ("frames", "labels", "keyframes"):
            if k in s:
                self.sc.where.at(s, k).fail(f"a rig makes its own '{k}'")
        under = self.sc.placements(node.get("under", []))
        over = self.sc.placements(node.get("over", []))
        for p in over:
            p["depth"] += PART_DEPTH + 100
        keyframes, labels, sounds = [], {}, []
        frame = 1
        for a in anims:
            at = self.where.at(a)
            check_keys(a, _ANIM_KEYS, at, "animation")
            label = a.get("label")
            if label is not None and (not isinstance(label, str) or not label or label in labels):
                at.fail("an animation's label is a text of its own")
            view = self.views.get(a.get("view"))
            if view is None:
                at.fail(f"animation '{label}': unknown view '{a.get('view')}'")
            if sum(k in a for k in ("pose", "cycle", "keys")) != 1:
                at.fail(f"animation '{label}' has a 'pose', a 'cycle' or 'keys'")
            if "keys" in a:
                seq = self.action(a, view, at)
            elif "pose" in a:
                n = a.get("frames", 1)
                if not isinstance(n, int) or n < 1:
                    at.fail(f"animation '{label}': 'frames' must be a whole number")
                seq = [self.pose(a["pose"], view, at)]
            else:
                if "frames" in a:
                    at.fail(f"animation '{label}': a cycle's frames are the cycle's")
                seq = self.cycle(a["cycle"], view, at)
            mirror = a.get("mirror", False)
            if not isinstance(mirror, bool):
                at.fail("'mirror' must be true or false")
            if label is not None:
                labels[label] = frame
            hide = a.get("hide", [])
            named = {p.get("name") for p in under + over}
            if not isinstance(hide, list) or any(h not in named for h in hide):
                at.at(a, "hide").fail(f"animation '{label}': 'hide' lists names of 'under' and "
                                      "'over' placements")
            below = [dict(p, visible=False) if p.get("name") in hide else p for p in under]
            above = [dict(p, visible=False) if p.get("name") in hide else p for p in over]
            hold = a.get("frames", 1) if "pose" in a else 1
            if "sounds" in a:
                sounds += frame_sounds(a["sounds"], at.at(a, "sounds"), len(seq) * hold, frame)
            for pose in seq:
                place = below + view.place(pose, mirror, PART_DEPTH) + above
                keyframes.append({"frame": frame, "place": place})
                frame += hold
        out = {"frames": frame - 1, "labels": labels, "keyframes": keyframes}
        if sounds:
            out["sounds"] = sounds
        return out


def compile_rig(sc, s):
    return RigCompiler(sc, s["rig"]).compile(s)
