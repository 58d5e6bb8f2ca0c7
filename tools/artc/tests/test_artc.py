"""The art compiler: primitives and features against their compiled form, errors, determinism.

Run: PYTHONPATH=tools python3 -m unittest discover -s tools/artc/tests -t tools (ctest does).
"""

import json
import math
import os
import tempfile
import unittest

from artc import ArtError, compile_file, compile_tree, geometry

PALETTE = """{colors: {ink: "#101010", sky: "#2040a0", gold: "#f0c040"},
  strokes: {outline: {stroke: "$ink", width: 3}},
  textStyles: {button: {size: 20, color: "$gold", bold: true, align: "center"}}}"""
LIBRARY = """{palette: "t", shapes: {dot: [{circle: [0, 0, 2], fill: "$gold"}]}}"""
ART = os.path.join(os.path.dirname(__file__), "..", "..", "..", "art")


def build(source, extra=None):
    """The compiled object of one source file (with the test palette and library beside it)."""
    with tempfile.TemporaryDirectory() as root:
        files = {"palettes/t.palette": PALETTE, "shapes/t.shapes": LIBRARY, "x.art": source}
        files.update(extra or {})
        for rel, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, rel)), exist_ok=True)
            with open(os.path.join(root, rel), "w", encoding="utf-8") as f:
                f.write(text)
        return json.loads(compile_file(root, "x.art"))


def one(place, head='palette: "t", import: ["t"],'):
    return build("{%s symbols: [{class: \"mcX\", place: [%s]}]}" % (head, place))


def first_place(out):
    return out["symbols"][0]["keyframes"][0]["place"]


class Primitives(unittest.TestCase):
    def test_each_primitive_and_its_path(self):
        cases = [
            ("rect: [10, 20, 30, 40]", "M 10 20 H 40 V 60 H 10 Z"),
            ("rrect: [0, 0, 132, 50, 14]", "M 14 0 H 118 A 14 14 0 0 1 132 14 V 36 "
             "A 14 14 0 0 1 118 50 H 14 A 14 14 0 0 1 0 36 V 14 A 14 14 0 0 1 14 0 Z"),
            ("circle: [26, 29, 24]", "M 2 29 A 24 24 0 1 0 50 29 A 24 24 0 1 0 2 29 Z"),
            ("ellipse: [44, -166, 6, 8]", "M 38 -166 A 6 8 0 1 0 50 -166 A 6 8 0 1 0 38 -166 Z"),
            ("polygon: [0, 0, 10, 0, 5, 8.5]", "M 0 0 L 10 0 L 5 8.5 Z"),
            ("line: [0, 0, 10, 5]", "M 0 0 L 10 5"),
            ("star: [24, 20, 5, 10, 4.5]", "M 24 10 L 26.65 16.36 L 33.51 16.91 L 28.28 21.39 "
             "L 29.88 28.09 L 24 24.5 L 18.12 28.09 L 19.72 21.39 L 14.49 16.91 L 21.35 16.36 Z"),
            ("circle: [[0, 0, 1], [5, 0, 1]]",
             "M -1 0 A 1 1 0 1 0 1 0 A 1 1 0 1 0 -1 0 Z M 4 0 A 1 1 0 1 0 6 0 A 1 1 0 1 0 4 0 Z"),
            ('d: "M 0 0 Q 5 5 10 0"', "M 0 0 Q 5 5 10 0"),
        ]
        for src, d in cases:
            with self.subTest(src):
                out = one("{shape: [{%s, fill: \"$sky\"}]}" % src)
                self.assertEqual(first_place(out)[0]["shape"], [{"d": d, "fill": "$sky"}])

    def test_star_points_lie_on_their_radii(self):
        pts = geometry.star_points(0, 0, 6, 10, 4, turn=15)
        radii = [round(math.hypot(pts[i], pts[i + 1]), 6) for i in range(0, len(pts), 2)]
        self.assertEqual(radii, [10.0, 4.0] * 6)

    def test_fills_strokes_presets_and_shared_shapes(self):
        out = one('{shape: [{rect: [0, 0, 4, 4], style: "outline", width: 1,'
                  ' fill: {linear: [0, 0, 0, 4], stops: [[0, "$sky"], [1, "#fff", 0.5]]}}]},'
                  '{shape: "dot", x: 3}, {shape: [{use: "dot"}, {rect: [0, 0, 1, 1]}]}')
        a, b, c = first_place(out)
        self.assertEqual(a["shape"][0], {
            "d": "M 0 0 H 4 V 4 H 0 Z",
            "fill": {"linear": [0, 0, 0, 4], "stops": [[0, "$sky"], [1, "#fff", 0.5]]},
            "stroke": "$ink", "width": 1})
        self.assertEqual((b["depth"], b["shape"], b["x"]), (2, "dot", 3))
        self.assertEqual(out["shapes"], {"dot": [{"d": "M -2 0 A 2 2 0 1 0 2 0 A 2 2 0 1 0 -2 0 Z",
                                                  "fill": "$gold"}]})
        self.assertEqual(len(c["shape"]), 2)
        # Only the colours in use reach the compiled palette.
        self.assertEqual(out["palette"], {"ink": "#101010", "sky": "#2040a0", "gold": "#f0c040"})

    def test_text_style_and_overrides(self):
        out = one('{name: "txt", text: {style: "button", size: 30, text: "Hi", width: 80}}')
        self.assertEqual(first_place(out)[0]["text"], {"text": "Hi", "width": 80, "size": 30,
                                                       "color": "$gold", "bold": True,
                                                       "align": "center"})


class Captions(unittest.TestCase):
    def test_seven_strings_make_nine_labelled_frames(self):
        langs = {"Spanish": "Hola", "English": "Hello", "Portugues": "Olá", "Frances": "Salut",
                 "Aleman": "Hallo", "Italiano": "Ciao", "Ruso": "Привет"}
        texts = ", ".join(f'{k}: "{v}"' for k, v in langs.items())
        out = one('{shape: "dot"}, {name: "txtTexto", y: 4, text: {style: "button", width: 90,'
                  ' height: 30, %s}}' % texts)
        s = out["symbols"][0]
        order = ["Spanish", "English", "Portugues", "Frances", "Aleman", "Italiano", "Ruso",
                 "Chino", "Japones"]
        self.assertEqual(s["frames"], 9)
        self.assertEqual(s["labels"], {l: i for i, l in enumerate(order, 1)})
        shown = [k["place"][1]["text"]["text"] for k in s["keyframes"]]
        self.assertEqual(shown, list(langs.values()) + ["Hello", "Hello"])
        for k in s["keyframes"]:
            self.assertEqual(k["place"][0], {"depth": 1, "shape": "dot"})
            self.assertEqual({x: k["place"][1][x] for x in ("depth", "name", "y")},
                             {"depth": 2, "name": "txtTexto", "y": 4})


class Animation(unittest.TestCase):
    def test_tracks_become_tweens_eased_frames_and_holds(self):
        out = build('{palette: "t", import: ["t"], symbols: [{class: "mcA", frames: 12, layers: ['
                    '{name: "mcDot", shape: "dot", keys: [{frame: 1, x: 0}, '
                    '{frame: 5, x: 40, ease: "inOut"}, {frame: 9, x: 80, ease: "hold"}, '
                    '{frame: 11, alpha: 0.5}]}]}]}')
        s = out["symbols"][0]
        frames = [(k["frame"], k["place"][0].get("x", 0), k["place"][0].get("tween", False))
                  for k in s["keyframes"]]
        self.assertEqual(frames, [(1, 0, True), (5, 40, False), (6, 45.858, False),
                                  (7, 60, False), (8, 74.142, False), (9, 80, False),
                                  (11, 80, False)])
        self.assertEqual(s["keyframes"][-1]["place"][0]["alpha"], 0.5)

    def test_a_layer_ends_at_until(self):
        out = build('{palette: "t", import: ["t"], symbols: [{class: "mcA", frames: 6, layers: ['
                    '{shape: "dot", until: 3, keys: [{frame: 1}, {frame: 3, x: 9}]},'
                    '{shape: "dot", keys: [{frame: 2, y: 1}]}]}]}')
        places = {k["frame"]: [p["depth"] for p in k["place"]] for k in out["symbols"][0]["keyframes"]}
        self.assertEqual(places, {1: [1], 2: [1, 2], 3: [1, 2], 4: [2]})


RIG = """{palette: "t", symbols: [{class: "mcR", rig: {
  views: {side: {parts: [{name: "body", shape: [{rect: [-5, -20, 10, 20], fill: "$ink"}], at: [0, -30]},
                         {name: "arm", shape: [{rect: [-2, 0, 4, 10], fill: "$sky"}], parent: "body", at: [0, -20]}],
                 order: ["arm", "body"]}},
  poses: {a: {body: 90}, b: {body: 90, arm: {rotate: 90, y: -2}}},
  cycles: {walk: {poses: ["a", "b"], frames: 4}},
  animations: [{label: "Stand", view: "side", pose: "a", frames: 2},
               {label: "Walk", view: "side", cycle: "walk"},
               {label: "WalkLeft", view: "side", cycle: "walk", mirror: true}]}}]}"""


class Rigs(unittest.TestCase):
    def test_hierarchy_poses_cycles_and_mirroring(self):
        s = build(RIG)["symbols"][0]
        self.assertEqual(s["labels"], {"Stand": 1, "Walk": 3, "WalkLeft": 7})
        self.assertEqual(s["frames"], 10)
        self.assertEqual([k["frame"] for k in s["keyframes"]], [1] + list(range(3, 11)))
        stand = s["keyframes"][0]["place"]
        # The body turned 90 degrees clockwise about (0, -30) carries the arm's pivot
        # (0, -20 in the body) to (20, -30); the arm is drawn behind the body.
        self.assertEqual(stand[0], {"depth": 100, "shape": "mcR_side_arm", "x": 20, "y": -30,
                                    "rotation": 90})
        self.assertEqual(stand[1], {"depth": 101, "shape": "mcR_side_body", "y": -30,
                                    "rotation": 90})
        # Frame 3 is key pose a, frame 5 key pose b (pivot moved 2 up in the body), and the
        # last frame lies between b and a again, so the cycle loops.
        walk = [k["place"][0] for k in s["keyframes"][1:5]]
        self.assertEqual([w.get("rotation") for w in walk], [90, 135, 180, 135])
        self.assertEqual((walk[2]["x"], walk[2]["y"]), (22, -30))
        left = s["keyframes"][5]["place"][0]
        self.assertEqual(left, {"depth": 100, "shape": "mcR_side_arm", "x": -20, "y": -30,
                                "scaleX": -1, "rotation": -90})

    def test_symbol_parts_and_unlabelled_holds(self):
        # A head clip as a part: placed under its instance name at the neck, turning with the
        # body; an animation without a label only takes up frames.
        source = RIG.replace(
            'order: ["arm", "body"]',
            'order: ["arm", "body", "head"]').replace(
            'parent: "body", at: [0, -20]}]',
            'parent: "body", at: [0, -20]},'
            ' {name: "head", symbol: "mcHead", instance: "mcCabeza", parent: "body", at: [0, -20]}]').replace(
            '{label: "Walk", view',
            '{view: "side", pose: "b", frames: 3}, {label: "Walk", view')
        s = build(source)["symbols"][0]
        self.assertEqual(s["labels"], {"Stand": 1, "Walk": 6, "WalkLeft": 10})
        head = s["keyframes"][0]["place"][2]
        self.assertEqual(head, {"depth": 102, "symbol": "mcHead", "name": "mcCabeza", "x": 20,
                                "y": -30, "rotation": 90})
        self.assertEqual(s["keyframes"][1]["frame"], 3)
        self.assertEqual(s["keyframes"][2]["frame"], 6)

    def test_actions_aimed_parts_props_and_hidden_placements(self):
        # An action plays its key poses once (eased, the last held); a line part aims its end
        # at a point of the character and stretches to it, a part hangs at that end; a prop
        # hidden at rest shows in the pose that shows it; `hide` hides a placement of `under`.
        source = """{palette: "t", symbols: [{class: "mcA", rig: {
          views: {side: {parts: [
            {name: "body", shape: [{rect: [-5, -20, 10, 20], fill: "$ink"}], at: [0, -30]},
            {name: "line", shape: [{line: [0, 0, 0, 10], stroke: "$ink"}], parent: "body", at: [0, -20], reach: 10},
            {name: "hook", shape: [{circle: [0, 0, 2], fill: "$ink"}], parent: "line", atEnd: true},
            {name: "prop", shape: [{circle: [0, 0, 3], fill: "$sky"}], visible: false}]}},
          poses: {a: {line: {aim: [0, 0]}}, b: {body: {x: 10}, line: {aim: [30, -50]}, prop: {visible: true}}},
          animations: [{label: "Act", view: "side", frames: 4, hide: ["mcSombra"],
                        keys: [{frame: 1, pose: "a"}, {frame: 3, pose: "b", ease: "linear"}]}],
          under: [{name: "mcSombra", shape: [{circle: [0, 0, 4], fill: "$ink"}]}]}}]}"""
        s = build(source)["symbols"][0]
        self.assertEqual((s["frames"], s["labels"]), (4, {"Act": 1}))
        frames = [{p.get("name") or p["shape"]: p for p in k["place"]} for k in s["keyframes"]]
        self.assertEqual(len(frames), 4)
        # Frame 1: the line from the body's top (0, -50) straight down 50 px to (0, 0).
        line, hook = frames[0]["mcA_side_line"], frames[0]["mcA_side_hook"]
        self.assertEqual((line["y"], line["scaleY"], line.get("rotation", 0)), (-50, 5, 0))
        self.assertEqual((hook.get("x", 0), hook.get("y", 0)), (0, 0))
        self.assertFalse(frames[0]["mcA_side_prop"]["visible"])
        self.assertFalse(frames[0]["mcSombra"]["visible"])
        # Frame 2 lies halfway (linear), frames 3 and 4 are pose b: the line from (10, -50)
        # aimed 20 px right of its pivot, turned to -90 and 20 px long, the hook at its end.
        self.assertEqual(frames[1]["mcA_side_line"]["x"], 5)
        for f in frames[2:]:
            line, hook = f["mcA_side_line"], f["mcA_side_hook"]
            self.assertEqual((line["x"], line["rotation"], line["scaleY"]), (10, -90, 2))
            self.assertEqual((hook["x"], hook["y"]), (30, -50))
            self.assertNotIn("visible", f["mcA_side_prop"])


    def test_frame_sounds_of_animations_and_of_the_symbol(self):
        # An animation counts its sounds' frames within itself; the symbol's own are frames of
        # the whole timeline; together they come out in frame order.
        source = RIG.replace(
            '{label: "Walk", view: "side", cycle: "walk"}',
            '{label: "Walk", view: "side", cycle: "walk",'
            ' sounds: [{frame: 4, sound: "tap"}, {frame: 1, sound: "step", note: "heel"}]}').replace(
            'pose: "a", frames: 2}', 'pose: "a", frames: 2, sounds: [{frame: 2, sound: "sigh"}]}').replace(
            '{class: "mcR", rig', '{class: "mcR", sounds: [{frame: 7, sound: "turn"}], rig')
        s = build(source)["symbols"][0]
        self.assertEqual(s["sounds"], [{"frame": 2, "sound": "sigh"}, {"frame": 3, "sound": "step"},
                                       {"frame": 6, "sound": "tap"}, {"frame": 7, "sound": "turn"}])
        self.assertNotIn("sounds", build(RIG)["symbols"][0])
        # The other forms take the symbol's list as it stands.
        layered = build('{palette: "t", import: ["t"], symbols: [{class: "mcL", frames: 5,'
                        ' sounds: [{frame: 5, sound: "plop"}],'
                        ' layers: [{shape: "dot", keys: [{frame: 1}, {frame: 5, x: 4}]}]}]}')
        self.assertEqual(layered["symbols"][0]["sounds"], [{"frame": 5, "sound": "plop"}])


class Templates(unittest.TestCase):
    def test_item_clip_guides_and_walk_range(self):
        out = build('{palette: "t", import: ["t"], symbols: ['
                    '{class: "mcLamp", item: {graph: {shape: "dot"}, inventory: [{circle: [0, 0, 9]}],'
                    ' base: [-10, -4, 20, 8], target: [0, 30], drag: [-20, -20, 40, 40],'
                    ' shadow: [0, 0, 12, 3]}},'
                    '{class: "mcRoom", place: [{walkRange: [0, 400, 800, 400, 700, 600]},'
                    ' {depth: 10, guides: {mcGuia1: [100, 450], mcGuia2: [300, 500]}}]}]}')
        syms = {s["class"]: s for s in out["symbols"]}
        lamp = syms["mcLamp"]
        self.assertEqual(lamp["labels"], {"Escenary": 1, "Inventory": 2})
        names = [[p.get("name") for p in k["place"]] for k in lamp["keyframes"]]
        self.assertEqual(names, [["mcSombra", "mcGraph", "mcBase", "mcDrag", "mcTarget"],
                                 ["mcFondo", "mcGraph", "mcDrag"]])
        self.assertEqual(lamp["keyframes"][0]["place"][1]["symbol"], "mcLamp_Graph")
        self.assertEqual(lamp["keyframes"][1]["place"][1]["symbol"], "mcLamp_Inventory")
        self.assertEqual(syms["mcLamp_Graph"]["labels"], {"Normal": 1})
        room = syms["mcRoom"]["keyframes"][0]["place"]
        self.assertEqual(room[0]["name"], "mcWalkRange")
        self.assertEqual(room[0]["shape"][0]["d"], "M 0 400 L 800 400 L 700 600 Z")
        self.assertEqual([(p["depth"], p["name"], p["symbol"], p["x"], p["y"]) for p in room[1:]],
                         [(10, "mcGuia1", "mcGuia_158", 100, 450),
                          (11, "mcGuia2", "mcGuia_158", 300, 500)])

    def test_button_states_from_one_source(self):
        head = ('{palette: "t", import: ["t"], colors: {skyLight: "#6080e0", skyDark: "#102050"},'
                ' symbols: [%s]}')
        out = build(head % (
            '{class: "mcCap", place: [{text: {text: "Ok", width: 40, height: 20}}]},'
            '{class: "mcB", sounds: [{frame: 3, sound: "s"}], button: {size: [100, 40],'
            ' color: "sky", face: [{use: "dot"}],'
            ' place: [{name: "mcTexto", symbol: "mcCap", x: 10, y: 8}]}},'
            '{class: "mcHit", button: {size: [60, 30], radius: 8, overlay: true}},'
            '{class: "mcRound", button: {size: [52, 52], radius: 26, color: "sky"}},'
            '{class: "mcPlain", place: [{shape: [{rrect: [0, 6, 100, 34, 14], fill: "$skyDark"},'
            ' {rrect: [0, 0, 100, 34, 14], fill: {linear: [0, 0, 0, 34],'
            ' stops: [[0, "$skyLight"], [1, "$sky"]]}, stroke: "$skyDark", width: 2}]}]}'))
        syms = {s["class"]: s for s in out["symbols"]}
        b = syms["mcB"]
        self.assertEqual((b["frames"], b["labels"]), (3, {"_up": 1, "_over": 2, "_down": 3}))
        self.assertEqual(b["sounds"], [{"frame": 3, "sound": "s"}])
        up, over, down = (k["place"] for k in b["keyframes"])
        # At rest: the lip and the face as one would draw them by hand, then the face's items.
        plain = [i["d"] for i in syms["mcPlain"]["keyframes"][0]["place"][0]["shape"]]
        self.assertEqual([up[0]["shape"][0]["d"], up[1]["shape"][0]["d"]], plain)
        self.assertEqual(up[1]["shape"][0]["fill"], syms["mcPlain"]["keyframes"][0]["place"][0]
                         ["shape"][1]["fill"])
        self.assertEqual(up[1]["shape"][-1], {"d": "M -2 0 A 2 2 0 1 0 2 0 A 2 2 0 1 0 -2 0 Z",
                                              "fill": "$gold"})
        # Over: a glow below the lip and a lighter face; down: a darker face 2 px lower.
        self.assertEqual([p["depth"] for p in over], [1, 2, 3, 4])
        self.assertTrue(all(i["fill"] == "$skyLight" for i in over[0]["shape"]))
        self.assertGreater(len(over[2]["shape"]), len(up[1]["shape"]))
        self.assertEqual(down[1]["shape"][0]["fill"]["stops"], [[0, "$sky"], [1, "$skyDark"]])
        self.assertEqual([p.get("y", 0) for p in up], [0, 0, 8])
        self.assertEqual([p.get("y", 0) for p in down], [0, 2, 10])
        # The caption is the same placement on every frame, so its instance carries on.
        captions = [[p for p in f if p.get("name") == "mcTexto"][0] for f in (up, over, down)]
        self.assertEqual({(c["depth"], c["symbol"], c["x"]) for c in captions}, {(4, "mcCap", 10)})
        # The shine runs along the top's straight edge; a round plate has none, so no stub.
        def shines(sym):
            face = sym["keyframes"][0]["place"][1]["shape"]
            return [i for i in face if i.get("strokeAlpha") == 0.35]
        self.assertEqual(len(shines(b)), 1)
        self.assertEqual(shines(syms["mcRound"]), [])
        hit = [k["place"] for k in syms["mcHit"]["keyframes"]]
        self.assertEqual([len(f) for f in hit], [1, 2, 2])
        self.assertTrue(all(f[0] == hit[0][0] for f in hit))
        self.assertEqual(hit[0][0]["shape"][0]["fillAlpha"], 0)

    def test_bad_buttons(self):
        cases = [
            ('button: {color: "sky"}', "a button needs its 'size'"),
            ('button: {size: [10, 4], color: "sky"}', "taller than its lip"),
            ('button: {size: [10, 40]}', "a button needs its palette 'color'"),
            ('button: {size: [10, 40], color: "gold"}', "unknown palette colour '$goldDark'"),
            ('frames: 3, button: {size: [10, 40], color: "sky"}',
             "a button gets its 'frames' from the template"),
            ('button: {size: [10, 40], overlay: true, place: []}', "leave 'place' out"),
            ('button: {size: [10, 40], colour: "sky"}', "button: unknown key 'colour'"),
        ]
        head = ('{palette: "t", import: ["t"], colors: {skyLight: "#6080e0", skyDark: "#102050"},'
                ' symbols: [{class: "mcB", %s}]}')
        for body, message in cases:
            with self.subTest(message):
                with self.assertRaises(ArtError) as e:
                    build(head % body)
                self.assertIn(message, str(e.exception))
        self.assertIn("symbol 'mcB'", str(e.exception))


class Errors(unittest.TestCase):
    def test_bad_input_is_named_by_file_line_and_symbol(self):
        sym = 'palette: "t", import: ["t"], symbols: [{class: "mcBoton", place: [\n%s]}]'
        cases = [
            ("{shape: [{rectt: [0, 0, 1, 1]}]}",
             "x.art:2: symbol 'mcBoton': unknown primitive or key 'rectt' in a shape item"),
            ("{shape: [{rect: [0, 0, 1, 1], fill: \"$nope\"}]}",
             "x.art:2: symbol 'mcBoton': fill: unknown palette colour '$nope' (not in palette 't')"),
            ("{shape: \"dot\", scalex: 2}", "x.art:2: symbol 'mcBoton': placement: unknown key 'scalex'"),
            ("{shape: [{rect: [0, 0, 1]}]}", "'rect' takes [x, y, w, h], not 3 numbers"),
            ("{shape: \"nothing\"}", "unknown shape 'nothing'"),
            ("{text: {style: \"none\", text: \"a\"}}", "unknown text style 'none'"),
            ("{text: {Spanish: \"a\", English: \"b\", Portugues: \"c\", Frances: \"d\","
             " Aleman: \"e\", Italiano: \"f\"}}", "caption: missing language 'Ruso'"),
            ("{shape: \"dot\", symbol: \"mcY\"}", "exactly one of symbol, shape, text"),
        ]
        for body, message in cases:
            with self.subTest(message):
                with self.assertRaises(ArtError) as e:
                    build("{" + sym % body + "}")
                self.assertIn(message, str(e.exception))

    def test_bad_rigs_files_and_syntax(self):
        bad_part = RIG.replace('parent: "body"', 'parent: "torso"')
        bad_pose = RIG.replace("arm: {rotate", "leg: {rotate")
        cases = [
            (bad_part, "symbol 'mcR': view 'side': part 'arm': unknown parent 'torso'"),
            (bad_pose, "x.art:5: symbol 'mcR': pose 'b': unknown part 'leg'"),
            (RIG.replace('"b"]', '"c"]'), "unknown pose 'c'"),
            (RIG.replace('shape: [{rect: [-2', 'symbol: "mcArm", shape: [{rect: [-2'),
             "part 'arm' needs a 'shape' or a 'symbol'"),
            (RIG.replace('name: "arm", shape', 'name: "arm", instance: "mcArm", shape'),
             "part 'arm': only a symbol part has an 'instance'"),
            (RIG.replace('label: "WalkLeft"', 'label: "Walk"'), "an animation's label is a text of its own"),
            (RIG.replace('cycle: "walk"}', 'cycle: "walk", sounds: [{frame: 5, sound: "tap"}]}', 1),
             "a frame sound's 'frame' must be a whole number from 1 to 4"),
            (RIG.replace('cycle: "walk"}', 'cycle: "walk", sounds: [{frame: 1, sound: ""}]}', 1),
             "a frame sound names its 'sound'"),
            (RIG.replace('cycle: "walk"}', 'cycle: "walk", sounds: [{frame: 1, name: "tap"}]}', 1),
             "frame sound: unknown key 'name'"),
            (RIG.replace('{class: "mcR", rig', '{class: "mcR", sounds: {frame: 1}, rig'),
             "'sounds' is a list of {frame, sound}"),
            (RIG.replace('{class: "mcR", rig', '{class: "mcR", sounds: [{frame: 11, sound: "x"}], rig'),
             "a frame sound's 'frame' must be a whole number from 1 to 10"),
            ('{palette: "gone"}', "unknown palette 'gone' (no art/palettes/gone.palette)"),
            ('{palette: "t",\n symbols: [{class: "mcA", place: [],}],\n frames: 2}',
             "x.art:3: file: unknown key 'frames'"),
            ('{palette: "t", palette: "t"}', "x.art:1: syntax error: repeated key 'palette'"),
            ('{symbols: [\n{class: "a" place: []}]}', "x.art:2: syntax error: ',' or '}' expected"),
        ]
        for source, message in cases:
            with self.subTest(message):
                with self.assertRaises(ArtError) as e:
                    build(source)
                self.assertIn(message, str(e.exception))


class TheArt(unittest.TestCase):
    def test_compiles_deterministically(self):
        first = compile_tree(ART)
        self.assertEqual(first, compile_tree(ART))
        self.assertIn("shell/title.json", first)
        self.assertIn("shell/startup.json", first)
        self.assertIn("test/test_walker.json", first)
        # The hand-written compiled demonstration passes through byte for byte.
        with open(os.path.join(ART, "demo.json"), "rb") as f:
            self.assertEqual(first["demo.json"], f.read())


if __name__ == "__main__":
    unittest.main()
