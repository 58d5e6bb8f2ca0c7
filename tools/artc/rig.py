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
own `order`. A pose turns parts (degrees clockwise) and may move them (`{rotate, x, y}`).
Every frame places every part of its view at its world position, so a cycle's frames loop: the
last one leads into the first. `mirror` flips the view (left from right). An animation without a
label holds frames that nothing plays (room between labels that must stand on given frames).
"""

import math

from .geometry import value
from .shapes import check_keys, is_number, numbers

_RIG_KEYS = {"views", "poses", "cycles", "animations", "under", "over", "note"}
_PART_KEYS = {"name", "shape", "symbol", "instance", "parent", "at", "angle", "note"}
_ANIM_KEYS = {"label", "view", "pose", "cycle", "frames", "mirror", "note"}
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
            self.index[pname] = len(self.parts)
            self.parts.append({"name": pname, "source": source, "parent": parent,
                               "at": pivot, "angle": angle})
        order = node.get("order", [p["name"] for p in self.parts])
        if not isinstance(order, list) or sorted(order) != sorted(self.index):
            at.at(node, "order").fail(f"view '{name}': 'order' lists every part once, back to front")
        self.depth = {pname: i for i, pname in enumerate(order)}

    def place(self, pose, mirror, depth0):
        """Placements of every part in a pose ({part: (angle, dx, dy)})."""
        world = {}
        out = []
        for i, p in enumerate(self.parts):
            angle, dx, dy = pose.get(p["name"], (0, 0, 0))
            m = _local(p["at"][0] + dx, p["at"][1] + dy, p["angle"] + angle)
            if p["parent"]:
                m = _mul(world[p["parent"]], m)
            world[p["name"]] = m
            rot = math.degrees(math.atan2(m[1], m[0]))
            x, y = m[4], m[5]
            if mirror:
                x, rot = -x, -rot
            q = {"depth": depth0 + self.depth[p["name"]], **p["source"]}
            if abs(x) > 1e-9:
                q["x"] = value(x, 2)
            if abs(y) > 1e-9:
                q["y"] = value(y, 2)
            if mirror:
                q["scaleX"] = -1
            rot = value(rot, 2)
            if rot:
                q["rotation"] = rot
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
                out[part] = (v, 0, 0)
            else:
                check_keys(v, {"rotate", "x", "y"}, at.at(pose, part), f"pose '{name}': {part}")
                vals = [v.get(k, 0) for k in ("rotate", "x", "y")]
                if not all(is_number(x) for x in vals):
                    at.at(pose, part).fail(f"pose '{name}': {part}: numbers expected")
                out[part] = tuple(vals)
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
            a, b = poses[k], poses[(k + 1) % len(keys)]
            mixed = {}
            for part in set(a) | set(b):
                pa, pb = a.get(part, (0, 0, 0)), b.get(part, (0, 0, 0))
                mixed[part] = tuple(x + (y - x) * u for x, y in zip(pa, pb))
            out.append(mixed)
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
        keyframes, labels = [], {}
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
            if ("pose" in a) == ("cycle" in a):
                at.fail(f"animation '{label}' has a 'pose' or a 'cycle'")
            if "pose" in a:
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
            hold = a.get("frames", 1) if "pose" in a else 1
            for pose in seq:
                place = under + view.place(pose, mirror, PART_DEPTH) + over
                keyframes.append({"frame": frame, "place": place})
                frame += hold
        return {"frames": frame - 1, "labels": labels, "keyframes": keyframes}


def compile_rig(sc, s):
    return RigCompiler(sc, s["rig"]).compile(s)
