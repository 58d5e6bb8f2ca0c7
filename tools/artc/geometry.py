"""Primitives compiled into SVG path data, and the numbers written into compiled files.

Every primitive starts at a fixed corner and runs the same way, so the same numbers always give
the same path text (and the same picture):
  rect    [x, y, w, h]          M x y H x+w V y+h H x Z
  rrect   [x, y, w, h, r]       corners of radius r, drawn with arcs, starting at (x+r, y)
  circle  [cx, cy, r]           two half arcs from the left point
  ellipse [cx, cy, rx, ry]      the same with two radii
  polygon [x1, y1, x2, y2, ...] M x1 y1 L x2 y2 ... Z (three points at least)
  line    [x1, y1, x2, y2, ...] an open polyline (two points at least)
  star    [cx, cy, n, R, r]     n points of radius R, inner radius r, one point up; an optional
          sixth number turns it (degrees clockwise); corners rounded to 0.01 px
"""

import math


def num(v, places=3):
    """A number as the compiled files write it: whole numbers without a point, others rounded."""
    v = round(float(v), places)
    if v == int(v):
        return str(int(v))
    text = f"{v:.{places}f}".rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def value(v, places=3):
    """A number for JSON output: an int when whole, else a float rounded to `places`."""
    v = round(float(v), places)
    return int(v) if v == int(v) else v


def _rect(x, y, w, h):
    return f"M {num(x)} {num(y)} H {num(x + w)} V {num(y + h)} H {num(x)} Z"


def _rrect(x, y, w, h, r):
    n = num
    a = f"A {n(r)} {n(r)} 0 0 1"
    return (f"M {n(x + r)} {n(y)} H {n(x + w - r)} {a} {n(x + w)} {n(y + r)} V {n(y + h - r)} "
            f"{a} {n(x + w - r)} {n(y + h)} H {n(x + r)} {a} {n(x)} {n(y + h - r)} V {n(y + r)} "
            f"{a} {n(x + r)} {n(y)} Z")


def _ellipse(cx, cy, rx, ry):
    n = num
    a = f"A {n(rx)} {n(ry)} 0 1 0"
    return f"M {n(cx - rx)} {n(cy)} {a} {n(cx + rx)} {n(cy)} {a} {n(cx - rx)} {n(cy)} Z"


def _points(values, closed):
    pts = [f"{num(values[i])} {num(values[i + 1])}" for i in range(0, len(values), 2)]
    return "M " + " L ".join(pts) + (" Z" if closed else "")


def star_points(cx, cy, n, outer, inner, turn=0.0):
    out = []
    for k in range(2 * int(n)):
        r = outer if k % 2 == 0 else inner
        a = math.radians(turn + 180.0 * k / n)
        out += [cx + r * math.sin(a), cy - r * math.cos(a)]
    return out


def _star(cx, cy, n, outer, inner, turn=0.0):
    pts = star_points(cx, cy, n, outer, inner, turn)
    return "M " + " L ".join(f"{num(pts[i], 2)} {num(pts[i + 1], 2)}"
                             for i in range(0, len(pts), 2)) + " Z"


# name -> (builder, allowed counts of numbers, what the numbers are)
PRIMITIVES = {
    "rect": (_rect, (4,), "[x, y, w, h]"),
    "rrect": (_rrect, (5,), "[x, y, w, h, r]"),
    "circle": (lambda cx, cy, r: _ellipse(cx, cy, r, r), (3,), "[cx, cy, r]"),
    "ellipse": (_ellipse, (4,), "[cx, cy, rx, ry]"),
    "star": (_star, (5, 6), "[cx, cy, points, outer, inner(, turn)]"),
}


def build(kind, values, fail):
    """Path data of one primitive (or of several: a list of number lists); `fail` reports."""
    if not isinstance(values, list) or not values:
        fail(f"'{kind}' must be a list of numbers")
    if all(isinstance(v, list) for v in values):
        return " ".join(build(kind, v, fail) for v in values)
    if not all(isinstance(v, (int, float)) and not isinstance(v, bool) for v in values):
        fail(f"'{kind}' must be a list of numbers (or a list of such lists)")
    if kind in ("polygon", "line"):
        least = 3 if kind == "polygon" else 2
        if len(values) % 2 or len(values) < 2 * least:
            fail(f"'{kind}' needs x, y pairs, {least} points at least")
        return _points(values, kind == "polygon")
    builder, counts, what = PRIMITIVES[kind]
    if len(values) not in counts:
        fail(f"'{kind}' takes {what}, not {len(values)} numbers")
    if kind == "star" and (values[2] != int(values[2]) or values[2] < 2):
        fail("a star needs a whole number of points, 2 at least")
    return builder(*values)


SHAPE_KINDS = ("d", "rect", "rrect", "circle", "ellipse", "polygon", "line", "star")
