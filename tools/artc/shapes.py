"""Shape items, colours, gradients and stroke presets of one compiled file."""

import re

from . import geometry

_COLOUR = re.compile(r"#([0-9a-fA-F]{3}|[0-9a-fA-F]{6})$")
_ITEM_KEYS = set(geometry.SHAPE_KINDS) | {
    "fill", "fillAlpha", "evenOdd", "stroke", "width", "strokeAlpha", "cap", "join", "style",
    "use", "note"}
STROKE_KEYS = ("stroke", "width", "strokeAlpha", "cap", "join")
_OUT_ORDER = ("d", "fill", "fillAlpha", "evenOdd", "stroke", "width", "strokeAlpha", "cap", "join")


def is_number(v):
    return isinstance(v, (int, float)) and not isinstance(v, bool)


def check_keys(node, allowed, where, what):
    if not isinstance(node, dict):
        where.at(node).fail(f"{what} must be an object")
    for k in node:
        if k not in allowed:
            where.at(node, k).fail(f"{what}: unknown key '{k}'")


def numbers(v, count, where, what):
    if not isinstance(v, list) or len(v) != count or not all(is_number(x) for x in v):
        where.fail(f"'{what}' must be a list of {count} numbers")
    return v


class Paint:
    """Colours of the file's palette (recording which are used) and its stroke presets."""

    def __init__(self, palette_name, colours, strokes):
        self.palette_name = palette_name
        self.colours = colours  # name -> "#rrggbb", in palette order
        self.strokes = strokes  # name -> preset object
        self.used = set()

    def colour(self, v, where, what):
        if not isinstance(v, str):
            where.fail(f"{what}: a colour must be a text ('#rrggbb' or '$name')")
        if v.startswith("$"):
            if v[1:] not in self.colours:
                palette = f"palette '{self.palette_name}'" if self.palette_name else "the palette"
                where.fail(f"{what}: unknown palette colour '{v}' (not in {palette})")
            self.used.add(v[1:])
            return v
        if not _COLOUR.match(v):
            where.fail(f"{what}: bad colour '{v}'")
        return v

    def fill(self, v, where):
        if not isinstance(v, dict):
            return self.colour(v, where, "fill")
        check_keys(v, {"linear", "radial", "stops"}, where.at(v), "gradient")
        out = {}
        if ("linear" in v) == ("radial" in v):
            where.at(v).fail("a gradient is either 'linear' or 'radial'")
        if "linear" in v:
            out["linear"] = numbers(v["linear"], 4, where.at(v), "linear")
        else:
            r = v["radial"]
            numbers(r, len(r) if isinstance(r, list) and len(r) in (3, 5) else 3,
                    where.at(v), "radial")
            out["radial"] = r
        stops = v.get("stops")
        if not isinstance(stops, list) or not stops:
            where.at(v).fail("a gradient needs 'stops': [[offset, colour(, alpha)], ...]")
        out["stops"] = []
        for s in stops:
            if not isinstance(s, list) or len(s) not in (2, 3) or not is_number(s[0]):
                where.at(v).fail("a gradient stop is [offset, colour] or [offset, colour, alpha]")
            out["stops"].append([s[0], self.colour(s[1], where.at(v), "gradient stop")] + s[2:])
        return out


class Shapes:
    """Named shapes (the file's own and its libraries'), compiled on first use."""

    def __init__(self, paint):
        self.paint = paint
        self.sources = {}   # name -> (items, where)
        self.compiled = {}  # name -> compiled items, in order of first use

    def add(self, name, items, where):
        if name in self.sources:
            where.fail(f"shape '{name}' is defined twice ({self.sources[name][1].file} "
                       f"and {where.file})")
        self.sources[name] = (items, where)

    def named(self, name, where, stack=()):
        """The compiled items of a named shape (compiling it into the file's shapes)."""
        if name not in self.sources:
            where.fail(f"unknown shape '{name}'")
        if name in stack:
            where.fail(f"shape '{name}' uses itself")
        if name not in self.compiled:
            items, at = self.sources[name]
            self.compiled[name] = self.items(items, at.at(items), stack + (name,))
        return self.compiled[name]

    def items(self, items, where, stack=()):
        if isinstance(items, dict):
            items = [items]
        if not isinstance(items, list) or not items:
            where.fail("a shape is a list of items")
        out = []
        for item in items:
            if not isinstance(item, dict):
                where.at(items).fail("a shape item must be an object")
            at = where.at(item)
            for k in item:
                if k not in _ITEM_KEYS:
                    at.at(item, k).fail(f"unknown primitive or key '{k}' in a shape item")
            if "use" in item:
                if len(item) > 1 + ("note" in item):
                    at.fail("an item with 'use' takes nothing else")
                if not isinstance(item["use"], str):
                    at.fail("'use' names a shape")
                out.extend(self.named(item["use"], at, stack))
                continue
            out.append(self.item(item, at))
        return out

    def item(self, item, where):
        kinds = [k for k in geometry.SHAPE_KINDS if k in item]
        if len(kinds) != 1:
            where.fail("a shape item needs exactly one of " + ", ".join(geometry.SHAPE_KINDS) +
                       (f" (it has {', '.join(kinds)})" if kinds else ""))
        kind = kinds[0]
        src = dict(item)
        if "style" in src:
            name = src.pop("style")
            if name not in self.paint.strokes:
                where.at(item, "style").fail(f"unknown stroke style '{name}'")
            for k, v in self.paint.strokes[name].items():
                src.setdefault(k, v)
        out = {}
        if kind == "d":
            if not isinstance(src["d"], str) or not src["d"].strip():
                where.fail("'d' must be SVG path data")
            out["d"] = src["d"]
        else:
            out["d"] = geometry.build(kind, src[kind], where.at(item, kind).fail)
        for k in _OUT_ORDER[1:]:
            if k not in src:
                continue
            v = src[k]
            at = where.at(item, k)
            if k == "fill":
                v = self.paint.fill(v, at)
            elif k == "stroke":
                v = self.paint.colour(v, at, "stroke")
            elif k == "evenOdd":
                if not isinstance(v, bool):
                    at.fail("'evenOdd' must be true or false")
            elif k in ("cap", "join"):
                allowed = ("round", "butt", "square") if k == "cap" else ("round", "miter", "bevel")
                if v not in allowed:
                    at.fail(f"'{k}' must be one of {', '.join(allowed)}")
            elif not is_number(v):
                at.fail(f"'{k}' must be a number")
            out[k] = v
        return out


def read_strokes(node, paint_check, where):
    """Stroke presets: name -> {stroke, width, strokeAlpha, cap, join}."""
    out = {}
    check_keys(node, set(node) if isinstance(node, dict) else (), where.at(node), "strokes")
    for name, preset in node.items():
        check_keys(preset, set(STROKE_KEYS), where.at(node, name), f"stroke style '{name}'")
        out[name] = preset
    return out


__all__ = ["Paint", "Shapes", "check_keys", "numbers", "is_number", "read_strokes"]
