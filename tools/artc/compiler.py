"""One art source file (`*.art`) into one compiled file (`*.json`, docs/art-format.md).

A source file names its region's palette, imports shape libraries, and lists symbols. A symbol
is written in one of these forms (see docs/art-source.md):
  place      one frame of placements (the common case); one text with the seven languages in it
             makes the symbol a caption clip with the nine language labels
  keyframes  the compiled form, with source placements
  layers     animation tracks: per layer, property values at frames with easing or hold
  rig        a character: parts with pivots, poses, views and walk cycles
  item       a game item clip from the item template
  button     a button with its three states _up, _over, _down from the button template
"""

import json
import os

from . import motion, rig, templates
from .errors import Where
from .frame_sounds import frame_sounds
from .reader import parse
from .shapes import Paint, Shapes, check_keys, is_number, read_strokes

TEXT_KEYS = ("text", "width", "height", "size", "color", "bold", "align", "autoSize", "wordWrap",
             "multiline", "leading", "selectable")
_SOURCES = ("symbol", "shape", "text")
_PLACE_KEYS = set(_SOURCES) | {"depth", "id", "name", "x", "y", "scaleX", "scaleY", "scale",
                               "rotation", "alpha", "visible", "tween", "note", "guides",
                               "walkRange"}
_TRANSFORM = ("x", "y", "scaleX", "scaleY", "rotation", "alpha")
_SYMBOL_KEYS = {"class", "note", "frames", "labels", "scenes", "sounds", "keyframes", "place",
                "layers", "rig", "item", "button"}
_FILE_KEYS = {"note", "palette", "import", "colors", "strokes", "textStyles", "shapes", "sounds",
              "symbols"}
_PALETTE_KEYS = {"note", "colors", "strokes", "textStyles"}
_LIBRARY_KEYS = {"note", "palette", "shapes"}


def read_source(root, rel):
    with open(os.path.join(root, rel), encoding="utf-8") as f:
        return parse(f.read(), rel)


class FileCompiler:
    def __init__(self, root, rel):
        self.root = root
        self.rel = rel
        self.where = Where(rel)
        self.data = read_source(root, rel)
        check_keys(self.data, _FILE_KEYS, self.where.at(self.data), "file")
        self.symbols = []
        self.classes = {}
        self._setup()

    # ---- palette, presets, shape libraries ----
    def _setup(self):
        d = self.data
        colours, strokes, styles = {}, {}, {}
        palette_name = d.get("palette")
        if palette_name is not None:
            if not isinstance(palette_name, str):
                self.where.at(d, "palette").fail("'palette' names a file of art/palettes")
            rel = f"palettes/{palette_name}.palette"
            if not os.path.exists(os.path.join(self.root, rel)):
                self.where.at(d, "palette").fail(f"unknown palette '{palette_name}' (no art/{rel})")
            pal = read_source(self.root, rel)
            pw = Where(rel)
            check_keys(pal, _PALETTE_KEYS, pw.at(pal), "palette")
            colours.update(self._colours(pal.get("colors", {}), pw))
            strokes.update(read_strokes(pal.get("strokes", {}), None, pw))
            styles.update(self._styles(pal.get("textStyles", {}), pw))
        colours.update(self._colours(d.get("colors", {}), self.where))
        strokes.update(read_strokes(d.get("strokes", {}), None, self.where))
        styles.update(self._styles(d.get("textStyles", {}), self.where))
        self.paint = Paint(palette_name, colours, strokes)
        self.text_styles = styles
        self.shapes = Shapes(self.paint)
        imports = d.get("import", [])
        if not isinstance(imports, list) or not all(isinstance(n, str) for n in imports):
            self.where.at(d, "import").fail("'import' is a list of shape library names")
        for name in imports:
            rel = f"shapes/{name}.shapes"
            if not os.path.exists(os.path.join(self.root, rel)):
                self.where.at(d, "import").fail(f"unknown shape library '{name}' (no art/{rel})")
            lib = read_source(self.root, rel)
            lw = Where(rel)
            check_keys(lib, _LIBRARY_KEYS, lw.at(lib), "shape library")
            if lib.get("palette", palette_name) != palette_name:
                self.where.at(d, "import").fail(
                    f"shape library '{name}' is drawn with palette '{lib['palette']}', "
                    f"this file uses '{palette_name}'")
            self._add_shapes(lib.get("shapes", {}), lw)
        self._add_shapes(d.get("shapes", {}), self.where)

    def _colours(self, node, where):
        check_keys(node, set(node) if isinstance(node, dict) else (), where.at(node), "colors")
        for name, c in node.items():
            Paint(None, {}, {}).colour(c, where.at(node, name), f"colour '{name}'")
            if c.startswith("$"):
                where.at(node, name).fail(f"colour '{name}' must be '#rrggbb'")
        return dict(node)

    def _styles(self, node, where):
        check_keys(node, set(node) if isinstance(node, dict) else (), where.at(node), "textStyles")
        for name, style in node.items():
            check_keys(style, set(TEXT_KEYS) - {"text"}, where.at(node, name),
                       f"text style '{name}'")
        return dict(node)

    def _add_shapes(self, node, where):
        check_keys(node, set(node) if isinstance(node, dict) else (), where.at(node), "shapes")
        for name, items in node.items():
            self.shapes.add(name, items, where.at(node, name))

    # ---- output ----
    def compile(self):
        syms = self.data.get("symbols", [])
        if not isinstance(syms, list):
            self.where.at(self.data, "symbols").fail("'symbols' is a list")
        for s in syms:
            if not isinstance(s, dict) or not isinstance(s.get("class"), str):
                self.where.at(s).fail("a symbol needs a 'class' name")
            SymbolCompiler(self, s).compile()
        out = {"note": f"Compiled from {self.rel} by tools/artc. Do not edit: edit the source."}
        used = self.paint.used
        if used:
            out["palette"] = {k: v for k, v in self.paint.colours.items() if k in used}
        if self.shapes.compiled:
            out["shapes"] = dict(self.shapes.compiled)
        if "sounds" in self.data:
            out["sounds"] = self.data["sounds"]
        out["symbols"] = self.symbols
        return out

    def add_symbol(self, sym, where):
        cls = sym["class"]
        if cls in self.classes:
            where.fail(f"class '{cls}' is defined twice in this file")
        self.classes[cls] = sym
        self.symbols.append(sym)


class SymbolCompiler:
    def __init__(self, fc, src):
        self.fc = fc
        self.src = src
        self.cls = src["class"]
        self.where = fc.where.of(self.cls).at(src)

    def compile(self):
        s = self.src
        check_keys(s, _SYMBOL_KEYS, self.where, "symbol")
        forms = [k for k in ("keyframes", "place", "layers", "rig", "item", "button") if k in s]
        if len(forms) > 1:
            self.where.fail(f"a symbol has one of keyframes, place, layers, rig, item, button "
                            f"(it has {', '.join(forms)})")
        form = forms[0] if forms else None
        out = {"class": self.cls}
        for k in ("frames", "labels", "scenes"):
            if k in s:
                out[k] = s[k]
        if form == "keyframes":
            out["keyframes"] = self.keyframes(s["keyframes"])
        elif form == "place":
            caption = templates.caption(self, s["place"])
            if caption:
                for k in ("frames", "labels"):
                    if k in s:
                        self.where.at(s, k).fail(f"a caption clip gets its '{k}' from the "
                                                 "languages; leave it out")
                out.update(caption)
            else:
                out["keyframes"] = [{"frame": 1, "place": self.placements(s["place"])}]
        elif form == "layers":
            out.update(motion.compile_layers(self, s))
        elif form == "rig":
            out.update(rig.compile_rig(self, s))
        elif form == "item":
            out.update(templates.item(self, s))
        elif form == "button":
            out.update(templates.button(self, s))
        # The symbol's own frame sounds (frames of the whole timeline) and its form's (a rig's
        # animations count theirs within each animation), in frame order.
        sounds = out.pop("sounds", [])
        if "sounds" in s:
            sounds += frame_sounds(s["sounds"], self.where.at(s, "sounds"),
                                   out.get("frames", 1))
        if sounds:
            out["sounds"] = sorted(sounds, key=lambda x: x["frame"])
        self.fc.add_symbol(out, self.where)

    def keyframes(self, node):
        if not isinstance(node, list):
            self.where.at(node).fail("'keyframes' is a list")
        out = []
        for k in node:
            check_keys(k, {"frame", "place", "note"}, self.where.at(k), "keyframe")
            out.append({"frame": k.get("frame"), "place": self.placements(k.get("place", []))})
        return out

    # ---- placements ----
    def placements(self, node, mark=None):
        """Source placements into compiled ones; a missing depth is the one before plus one.
        With `mark`, the output index of that source placement is left in `self.marked`."""
        if not isinstance(node, list):
            self.where.at(node).fail("'place' is a list of placements")
        out = []
        depth = 0
        for i, p in enumerate(node):
            check_keys(p, _PLACE_KEYS, self.where.at(p), "placement")
            if i == mark:
                self.marked = len(out)
            if "depth" in p:
                depth = p["depth"]
                if not isinstance(depth, int) or isinstance(depth, bool):
                    self.where.at(p, "depth").fail("'depth' must be a whole number")
            else:
                depth += 1
            if "guides" in p or "walkRange" in p:
                made = templates.special(self, p, depth)
                out.extend(made)
                depth = made[-1]["depth"] if made else depth
                continue
            out.append(self.placement(p, depth))
        return out

    def placement(self, p, depth, text=None):
        at = self.where.at(p)
        sources = [k for k in _SOURCES if k in p]
        if len(sources) != 1:
            at.fail("a placement has exactly one of symbol, shape, text" +
                    (f" (it has {', '.join(sources)})" if sources else ""))
        out = {"depth": depth}
        for k in ("id", "name"):
            if k in p:
                if not isinstance(p[k], str) or not p[k]:
                    at.fail(f"'{k}' must be a text")
                out[k] = p[k]
        kind = sources[0]
        if kind == "symbol":
            if not isinstance(p["symbol"], str):
                at.fail("'symbol' names a class")
            out["symbol"] = p["symbol"]
        elif kind == "shape":
            out["shape"] = self.shape_ref(p["shape"], self.where.at(p, "shape"))
        else:
            out["text"] = text if text is not None else self.text(p["text"], at)
        if "scale" in p:
            if "scaleX" in p or "scaleY" in p:
                at.fail("'scale' sets both scaleX and scaleY: give one or the other")
        for k in _TRANSFORM:
            v = p.get("scale") if k in ("scaleX", "scaleY") and "scale" in p else p.get(k)
            if v is None:
                continue
            if not is_number(v):
                at.fail(f"'{k}' must be a number")
            out[k] = v
        for k in ("visible", "tween"):
            if k in p:
                if not isinstance(p[k], bool):
                    at.fail(f"'{k}' must be true or false")
                out[k] = p[k]
        return out

    def shape_ref(self, v, where):
        if isinstance(v, str):
            self.fc.shapes.named(v, where)
            return v
        return self.fc.shapes.items(v, where)

    def text(self, t, where):
        """A compiled text field from a source one (a style, then its own keys)."""
        check_keys(t, set(TEXT_KEYS) | {"style", "note"}, where.at(t), "text")
        merged = {}
        if "style" in t:
            name = t["style"]
            if name not in self.fc.text_styles:
                where.at(t, "style").fail(f"unknown text style '{name}'")
            merged.update(self.fc.text_styles[name])
        merged.update({k: v for k, v in t.items() if k in TEXT_KEYS})
        out = {}
        for k in TEXT_KEYS:
            if k not in merged:
                continue
            v = merged[k]
            if k == "color":
                v = self.fc.paint.colour(v, where.at(t, k), "text color")
            elif k == "text" and not isinstance(v, str):
                where.at(t, k).fail("'text' must be a text")
            out[k] = v
        return out


def compile_file(root, rel):
    """The compiled JSON text of one source file (deterministic: same input, same bytes)."""
    data = FileCompiler(root, rel).compile()

    def dump(v):
        return json.dumps(v, ensure_ascii=False, separators=(",", ":"))

    # Compact, with one shared shape and one symbol a line, so a loader's line:column
    # points somewhere readable.
    parts = []
    for key, v in data.items():
        if key in ("shapes", "symbols") and v:
            rows = [f"{dump(k)}:{dump(x)}" for k, x in v.items()] if key == "shapes" else \
                [dump(x) for x in v]
            open_, close = ("{", "}") if key == "shapes" else ("[", "]")
            parts.append(f"{dump(key)}:{open_}\n" + ",\n".join(rows) + f"\n{close}")
        else:
            parts.append(f"{dump(key)}:{dump(v)}")
    return "{" + ",\n".join(parts) + "}\n"


__all__ = ["compile_file"]
