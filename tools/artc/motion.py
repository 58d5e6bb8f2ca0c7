"""Animation tracks: per layer, property values at frames, compiled into keyframes and tweens.

    layers: [{name: "mcStar", symbol: "mcStarSpark",
              keys: [{frame: 1, x: 0, alpha: 0}, {frame: 10, x: 80, alpha: 1, ease: "out"},
                     {frame: 20, ease: "hold"}]}]

A key sets properties from its frame on (what it leaves out carries over); its `ease` says how
the layer moves to the next key: `linear` (default, one motion tween), `in`, `out`, `inOut`
(a keyframe on every frame, eased) or `hold` (stays until the next key). A layer lives from its
first key to `until` (default: the last frame).
"""

import math

from .geometry import value
from .shapes import check_keys, is_number

PROPS = ("x", "y", "scaleX", "scaleY", "rotation", "alpha")
DEFAULTS = {"x": 0, "y": 0, "scaleX": 1, "scaleY": 1, "rotation": 0, "alpha": 1}
EASES = {
    "linear": lambda u: u,
    "in": lambda u: u * u,
    "out": lambda u: 1 - (1 - u) * (1 - u),
    "inOut": lambda u: (1 - math.cos(math.pi * u)) / 2,
    "hold": lambda u: 0.0,
}
_LAYER_KEYS = {"depth", "id", "name", "symbol", "shape", "text", "keys", "until", "note"}
_KEY_KEYS = set(PROPS) | {"frame", "scale", "ease", "visible", "note"}


class Track:
    def __init__(self, sc, layer, depth, frames):
        at = sc.where.at(layer)
        check_keys(layer, _LAYER_KEYS, at, "layer")
        keys = layer.get("keys")
        if not isinstance(keys, list) or not keys:
            at.fail("a layer needs 'keys': [{frame: n, ...}, ...]")
        base = {k: v for k, v in layer.items() if k not in ("keys", "until", "depth")}
        self.placement = sc.placement(base, depth)
        self.keys = []
        state = {k: self.placement.get(k, DEFAULTS[k]) for k in PROPS}
        visible = self.placement.get("visible", True)
        last = 0
        for k in keys:
            kat = sc.where.at(k)
            check_keys(k, _KEY_KEYS, kat, "layer key")
            f = k.get("frame")
            if not isinstance(f, int) or f <= last or f > frames:
                kat.fail(f"a key's 'frame' must be a whole number after {last}, "
                         f"at most {frames}")
            last = f
            if "scale" in k:
                k = dict(k, scaleX=k["scale"], scaleY=k["scale"])
            for p in PROPS:
                if p in k:
                    if not is_number(k[p]):
                        kat.fail(f"'{p}' must be a number")
                    state[p] = k[p]
            ease = k.get("ease", "linear")
            if ease not in EASES:
                kat.fail(f"unknown ease '{ease}' (one of {', '.join(EASES)})")
            visible = k.get("visible", visible)
            self.keys.append((f, dict(state), ease, visible))
        self.first = self.keys[0][0]
        self.until = layer.get("until", frames)
        if not isinstance(self.until, int) or not last <= self.until <= frames:
            at.fail(f"'until' must be a frame from {last} to {frames}")

    def alive(self, f):
        return self.first <= f <= self.until

    def segment(self, f):
        """The key at or before frame f, and the next one (or None)."""
        for i in range(len(self.keys) - 1, -1, -1):
            if self.keys[i][0] <= f:
                return self.keys[i], (self.keys[i + 1] if i + 1 < len(self.keys) else None)
        return None, None

    def at(self, f):
        key, nxt = self.segment(f)
        state = dict(key[1])
        if nxt and f > key[0]:
            u = EASES[key[2]]((f - key[0]) / (nxt[0] - key[0]))
            for p in PROPS:
                state[p] = key[1][p] + (nxt[1][p] - key[1][p]) * u
        return state, key[3]

    def stops(self):
        """Frames that need a keyframe for this layer."""
        out = {self.first, self.until + 1}
        for i, (f, state, ease, _) in enumerate(self.keys):
            out.add(f)
            if i + 1 < len(self.keys) and ease in ("in", "out", "inOut"):
                out.update(range(f, self.keys[i + 1][0]))
        return out

    def place(self, f, next_f):
        state, visible = self.at(f)
        p = {k: v for k, v in self.placement.items() if k not in PROPS and k != "visible"}
        for k in PROPS:
            if abs(state[k] - DEFAULTS[k]) > 1e-9:
                p[k] = value(state[k])
        if not visible:
            p["visible"] = False
        key, nxt = self.segment(f)
        if (key[2] == "linear" and nxt and next_f is not None and next_f <= nxt[0]
                and self.alive(next_f)):
            later, _ = self.at(next_f)
            if any(abs(later[k] - state[k]) > 1e-9 for k in PROPS):
                p["tween"] = True
        return p


def compile_layers(sc, s):
    frames = s.get("frames", 1)
    if not isinstance(frames, int) or frames < 1:
        sc.where.at(s, "frames").fail("'frames' must be a whole number, 1 at least")
    layers = s["layers"]
    if not isinstance(layers, list) or not layers:
        sc.where.at(s, "layers").fail("'layers' is a list of layers")
    tracks = []
    depth = 0
    for layer in layers:
        depth = layer.get("depth", depth + 1) if isinstance(layer, dict) else depth + 1
        tracks.append(Track(sc, layer, depth, frames))
    stops = {1}
    for t in tracks:
        stops |= {f for f in t.stops() if f <= frames}
    stops = sorted(stops)
    keyframes = []
    for i, f in enumerate(stops):
        next_f = stops[i + 1] if i + 1 < len(stops) else None
        keyframes.append({"frame": f, "place": [t.place(f, next_f) for t in tracks if t.alive(f)]})
    return {"frames": frames, "keyframes": keyframes}
