"""Templates: caption clips, guide points, walk ranges and game item clips.

Caption: a `place` list in which one text carries the seven languages (Spanish ... Ruso) instead
of `text` becomes a clip of nine frames labelled Spanish, English, Portugues, Frances, Aleman,
Italiano, Ruso, Chino, Japones; every frame shows the other placements and the text of its
language (Chino and Japones the English one).

Item clip (`item: {...}`): frame 1 "Escenary" with the scene picture as child `mcGraph` and the
standard children the game reads (`mcSombra`, `mcBase`, `mcFront`, `mcDrag`, `mcTarget`,
`mcPanel`), frame 2 "Inventory" (when there is an inventory picture) with `mcFondo`, `mcGraph`
and `mcDrag`. The game hides the auxiliary children, so they are drawn as visible guides.

Button (`button: {...}`): three frames labelled `_up`, `_over`, `_down`, which the runtime shows
by the pointer. A plate button is a rounded face over a darker lip in one palette colour (`$c`,
`$cLight`, `$cDark`): over, the face is lighter with a soft glow around it; down, it is darker
and pressed 2 px down with what is on it (`face` items, `place` placements: the same instances on
every frame, so captions keep their language). An overlay button is an invisible hit area over a
plate drawn by someone else: over, it lights that plate and rings it (in `$cLight` when it has a
`color`); down, it darkens it.
"""

from . import geometry
from .shapes import check_keys, numbers

LANGUAGES = ("Spanish", "English", "Portugues", "Frances", "Aleman", "Italiano", "Ruso")
LABELS = LANGUAGES + ("Chino", "Japones")

GUIDE_CLASS = "mcGuia_158"
_MARK = "#ff3fb4"
_CROSS = "M -6 0 H 6 M 0 -6 V 6"


def caption(sc, place):
    """Caption keys (frames, labels, keyframes) for a `place` list, or None if it has none."""
    if not isinstance(place, list):
        sc.where.at(place).fail("'place' is a list of placements")
    found = [i for i, p in enumerate(place)
             if isinstance(p, dict) and isinstance(p.get("text"), dict)
             and any(l in p["text"] for l in LANGUAGES)]
    if not found:
        return None
    if len(found) > 1:
        sc.where.at(place[found[1]]).fail("a caption clip has one text with the languages")
    p = place[found[0]]
    t = p["text"]
    at = sc.where.at(t)
    if "text" in t:
        at.at(t, "text").fail("a caption gives its texts by language, not 'text'")
    for lang in LANGUAGES:
        if lang not in t:
            at.fail(f"caption: missing language '{lang}'")
        if not isinstance(t[lang], str):
            at.at(t, lang).fail(f"caption: '{lang}' must be a text")
    base = {k: v for k, v in t.items() if k not in LANGUAGES}
    patched = list(place)
    patched[found[0]] = dict(p, text=dict(base, text=t["English"]))
    compiled = sc.placements(patched, mark=found[0])
    index = sc.marked
    keyframes = []
    for frame, label in enumerate(LABELS, 1):
        lang = label if label in LANGUAGES else "English"
        row = list(compiled)
        row[index] = dict(compiled[index], text=sc.text(dict(base, text=t[lang]), at))
        keyframes.append({"frame": frame, "place": row})
    return {"frames": len(LABELS), "labels": {l: i for i, l in enumerate(LABELS, 1)},
            "keyframes": keyframes}


def special(sc, p, depth):
    """Guide points (`guides`) and walk ranges (`walkRange`): several placements from one."""
    at = sc.where.at(p)
    if "guides" in p:
        check_keys(p, {"guides", "depth", "symbol", "note"}, at, "guides")
        g = p["guides"]
        rows = list(g.items()) if isinstance(g, dict) else g
        if not isinstance(rows, list) or not rows:
            at.fail("'guides' is {name: [x, y], ...} or [[name, x, y], ...]")
        cls = p.get("symbol", GUIDE_CLASS)
        out = []
        for row in rows:
            if isinstance(g, dict):
                name, xy = row
            elif isinstance(row, list) and len(row) == 3:
                name, xy = row[0], row[1:]
            else:
                at.fail("a guide is [name, x, y]")
            if not isinstance(name, str) or not name:
                at.fail("a guide needs a name")
            numbers(xy, 2, at, f"guide '{name}'")
            out.append({"depth": depth, "name": name, "symbol": cls,
                        "x": xy[0], "y": xy[1]})
            depth += 1
        return out
    check_keys(p, {"walkRange", "depth", "name", "note"}, at, "walk range")
    d = geometry.build("polygon", p["walkRange"], sc.where.at(p, "walkRange").fail)
    return [{"depth": depth, "name": p.get("name", "mcWalkRange"),
             "shape": [{"d": d, "fill": "#3fbf5f", "fillAlpha": 0.35,
                        "stroke": "#1f7f3f", "width": 1}]}]


_ITEM_KEYS = {"graph", "inventory", "box", "base", "front", "drag", "target", "panel", "shadow",
              "place", "note"}


def item(sc, s):
    """The symbol keys of an item clip from the item template."""
    t = s["item"]
    at = sc.where.at(t)
    check_keys(t, _ITEM_KEYS, at, "item")
    for k in ("frames", "labels", "keyframes"):
        if k in s:
            sc.where.at(s, k).fail(f"an item clip gets its '{k}' from the template")
    if "graph" not in t:
        at.fail("an item clip needs its scene picture 'graph' (the child mcGraph)")
    graph = _picture(sc, t["graph"], sc.cls + "_Graph", at.at(t, "graph"))

    def rect(key, name, colour, alpha):
        v = numbers(t[key], 4, at.at(t, key), key)
        return {"name": name, "shape": [{"d": geometry.build("rect", v, at.fail), "fill": colour,
                                         "fillAlpha": alpha}]}

    def point(key, name):
        v = numbers(t[key], 2, at.at(t, key), key)
        return {"name": name, "x": v[0], "y": v[1],
                "shape": [{"d": _CROSS, "stroke": _MARK, "width": 2}]}

    scene = []
    if "shadow" in t:
        v = numbers(t["shadow"], 4, at.at(t, "shadow"), "shadow")
        scene.append((1, {"name": "mcSombra", "shape": [
            {"d": geometry.build("ellipse", v, at.fail), "fill": "#000000", "fillAlpha": 0.22}]}))
    scene.append((2, {"name": "mcGraph", "symbol": graph}))
    marks = (("base", "mcBase", "#00a8ff", 0.35), ("front", "mcFront", "#ff8a00", 0.35),
             ("drag", "mcDrag", "#ffe600", 0.3))
    for depth, (key, name, colour, alpha) in enumerate(marks, 3):
        if key in t:
            scene.append((depth, rect(key, name, colour, alpha)))
    for depth, (key, name) in enumerate((("target", "mcTarget"), ("panel", "mcPanel")), 6):
        if key in t:
            scene.append((depth, point(key, name)))
    frame1 = [dict(p, depth=d) for d, p in scene]
    extra = sc.placements(t.get("place", []))
    for p in extra:
        p["depth"] += 10
    frame1 = _ordered(frame1) + extra
    out = {"frames": 1, "labels": {"Escenary": 1}, "keyframes": [{"frame": 1, "place": frame1}]}
    if "inventory" in t:
        inv = _picture(sc, t["inventory"], sc.cls + "_Inventory", at.at(t, "inventory"))
        box = numbers(t.get("box", [-35, -35, 70, 70]), 4, at.at(t, "box"), "box")
        fondo = {"depth": 1, "name": "mcFondo",
                 "shape": [{"d": geometry.build("rrect", box + [8], at.fail),
                            "fill": "#ffffff", "fillAlpha": 0.5}]}
        drag = {"depth": 5, "name": "mcDrag",
                "shape": [{"d": geometry.build("rect", box, at.fail), "fill": "#ffe600",
                           "fillAlpha": 0.3}]}
        out["frames"] = 2
        out["labels"]["Inventory"] = 2
        out["keyframes"].append({"frame": 2, "place": [
            fondo, {"depth": 2, "name": "mcGraph", "symbol": inv}, drag]})
    elif "box" in t:
        at.at(t, "box").fail("'box' is the inventory background: it needs 'inventory'")
    return out


def _ordered(rows):
    key_order = ("depth", "name", "symbol", "shape", "x", "y")
    return [{k: r[k] for k in key_order if k in r} for r in rows]


def _picture(sc, v, generated, at):
    """A picture of an item: a class name, or a shape (named: {shape: "name"}, or items), or
    {place: [...]}, made into a symbol labelled "Normal"."""
    if isinstance(v, str):
        return v
    if isinstance(v, dict) and "place" in v:
        check_keys(v, {"place", "note"}, at, "picture")
        place = sc.placements(v["place"])
    elif isinstance(v, dict) and "shape" in v:
        check_keys(v, {"shape", "note"}, at, "picture")
        place = [{"depth": 1, "shape": sc.shape_ref(v["shape"], at)}]
    else:
        place = [{"depth": 1, "shape": sc.shape_ref(v, at)}]
    sc.fc.add_symbol({"class": generated, "labels": {"Normal": 1},
                      "keyframes": [{"frame": 1, "place": place}]}, at)
    return generated


_BUTTON_KEYS = {"size", "color", "radius", "lip", "face", "place", "overlay", "note"}
BUTTON_LABELS = {"_up": 1, "_over": 2, "_down": 3}
_PRESS = 2  # how far the face goes down while pressed
_GLOW = "#ffffff"
_SHADE = "#000000"


def button(sc, s):
    """The symbol keys of a button from the button template."""
    t = s["button"]
    at = sc.where.at(t)
    check_keys(t, _BUTTON_KEYS, at, "button")
    for k in ("frames", "labels", "keyframes"):
        if k in s:
            sc.where.at(s, k).fail(f"a button gets its '{k}' from the template")
    if "size" not in t:
        at.fail("a button needs its 'size' [width, height] (the lip included)")
    w, h = numbers(t["size"], 2, at.at(t, "size"), "size")
    r = t.get("radius", 14)
    lip = t.get("lip", 6)
    numbers([r, lip], 2, at, "radius and lip")
    if w <= 0 or h <= lip or r < 0 or lip < 0:
        at.fail("a button's 'size' is wider than 0 and taller than its lip")

    def rr(x, y, rw, rh, rad):
        return [x, y, rw, rh, rad]

    if t.get("overlay", False) is True:
        for k in ("face", "place"):
            if k in t:
                at.at(t, k).fail(f"an overlay button draws no plate: leave '{k}' out")
        ring = "$" + t["color"] + "Light" if isinstance(t.get("color"), str) else _GLOW
        hit = {"depth": 1, "shape": sc.shape_ref(
            [{"rrect": rr(0, 0, w, h, r), "fill": _GLOW, "fillAlpha": 0}], at)}
        states = {
            "_up": None,
            "_over": [{"rrect": rr(-4, -4, w + 8, h + 8, r + 4), "stroke": ring, "width": 4,
                       "strokeAlpha": 0.7},
                      {"rrect": rr(0, 0, w, h - lip, r), "fill": _GLOW, "fillAlpha": 0.14}],
            "_down": [{"rrect": rr(0, 0, w, h, r), "fill": _SHADE, "fillAlpha": 0.16}],
        }
        keyframes = []
        for label, frame in BUTTON_LABELS.items():
            row = [hit]
            if states[label]:
                row.append({"depth": 2, "shape": sc.shape_ref(states[label], at)})
            keyframes.append({"frame": frame, "place": row})
        return {"frames": 3, "labels": dict(BUTTON_LABELS), "keyframes": keyframes}
    if "overlay" in t and t["overlay"] is not False:
        at.at(t, "overlay").fail("'overlay' must be true or false")

    if not isinstance(t.get("color"), str) or not t["color"]:
        at.fail("a button needs its palette 'color' (a name c with c, cLight and cDark)")
    c = "$" + t["color"]
    face_h = h - lip
    face_items = t.get("face", [])
    if not isinstance(face_items, list):
        at.at(t, "face").fail("'face' is a list of shape items")
    on_face = sc.placements(t.get("place", []))

    def face(state):
        stops = [[0, c], [1, c + "Dark"]] if state == "_down" else [[0, c + "Light"], [1, c]]
        items = [{"rrect": rr(0, 0, w, face_h, r),
                  "fill": {"linear": [0, 0, 0, face_h], "stops": stops},
                  "stroke": c + "Dark", "width": 2}]
        if state == "_over":
            items.append({"rrect": rr(0, 0, w, face_h, r), "fill": _GLOW, "fillAlpha": 0.14})
        # The shine along the top's straight edge; a round plate has none to shine on.
        if w - r - 4 > r + 4:
            shine = {"_up": 0.35, "_over": 0.6, "_down": 0.15}[state]
            items.append({"line": [r + 4, 9, w - r - 4, 9], "stroke": _GLOW, "width": 4,
                          "strokeAlpha": shine})
        return items + face_items

    lip_shape = sc.shape_ref([{"rrect": rr(0, lip, w, face_h, r), "fill": c + "Dark"}], at)
    glow = sc.shape_ref([{"rrect": rr(-8, -8, w + 16, h + 16, r + 8), "fill": c + "Light",
                          "fillAlpha": 0.2},
                         {"rrect": rr(-4, -4, w + 8, h + 8, r + 4), "fill": c + "Light",
                          "fillAlpha": 0.4}], at)
    keyframes = []
    for label, frame in BUTTON_LABELS.items():
        dy = _PRESS if label == "_down" else 0
        row = []
        if label == "_over":
            row.append({"depth": 1, "shape": glow})
        row.append({"depth": 2, "shape": lip_shape})
        placed = {"depth": 3, "shape": sc.shape_ref(face(label), at)}
        if dy:
            placed["y"] = dy
        row.append(placed)
        for p in on_face:
            q = dict(p, depth=p["depth"] + 3)
            if dy:
                q["y"] = q.get("y", 0) + dy
            row.append(q)
        keyframes.append({"frame": frame, "place": row})
    return {"frames": 3, "labels": dict(BUTTON_LABELS), "keyframes": keyframes}
