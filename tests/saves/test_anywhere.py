"""The saved-anywhere checker: what it lets through and what it calls a fault."""
import unittest

import anywhere

SEP, END = anywhere.SEPARATOR, anywhere.NAME_END


def bundle(**records):
    return "".join(f"{SEP}{name}{END}{text}" for name, text in records.items())


# A map scene's record: a region button, its graph (the look) and a caption below it.
MAP = ("0%mcBotonSelva%11%M%1$1$1$101$0$1$1$128$276$330\r\n"
       "1%mcPanel%1%S\r\n"
       "1%mcGraph%0%M%3$1$1\r\n"
       "2%mcTexto%2%M%1$1$1\r\n"
       "0%mcOtro%3%M%1$1$1\r\n")


class BundleFaults(unittest.TestCase):
    def test_cases(self):
        engine = "N%0\r\nN%82\r\n"
        cases = [
            ("the same bytes", MAP, engine, MAP, engine, []),
            ("the clicked button's look drawn from the pointer", MAP, engine,
             MAP.replace("$101$", "$94.25$").replace("$128$", "$114.5$")
                .replace("mcGraph%0%M%3", "mcGraph%0%M%2"), engine, []),
            ("a button moved", MAP, engine, MAP.replace("$276$330", "$270$330"), engine,
             ["scene_26.txt"]),
            ("the caption under the button at another frame", MAP, engine,
             MAP.replace("mcTexto%2%M%1", "mcTexto%2%M%2"), engine, ["scene_26.txt"]),
            ("a clip after the button at another frame", MAP, engine,
             MAP.replace("mcOtro%3%M%1", "mcOtro%3%M%4"), engine, ["scene_26.txt"]),
            ("an engine field", MAP, engine, MAP, "N%0\r\nN%0\r\n", ["Engine.txt"]),
        ]
        for name, map_a, engine_a, map_b, engine_b, faulty in cases:
            with self.subTest(name):
                a = bundle(**{"scene_26.txt": map_a, "Engine.txt": engine_a})
                b = bundle(**{"scene_26.txt": map_b, "Engine.txt": engine_b})
                faults = anywhere.bundle_faults(a, b)
                self.assertEqual([f.split(":")[0] for f in faults],
                                 [f"record {r}" for r in faulty])

    def test_a_record_missing_is_named(self):
        faults = anywhere.bundle_faults(bundle(**{"a.txt": "1", "b.txt": "2"}),
                                        bundle(**{"a.txt": "1"}))
        self.assertEqual(faults, ["record b.txt: only in the saved game"])


class StateFaults(unittest.TestCase):
    def test_cases(self):
        line = {"balloon": "mcPopUp", "source": "TEXT", "text": "hola"}
        hover = {"balloon": "mcPopUp", "source": "INV", "text": "un gusano"}
        cases = [
            ("the host's frame count", {"ticks": 9}, {"ticks": 40}, []),
            ("a hover name the fresh pointer does not bring", {"balloons": [hover]},
             {"balloons": []}, []),
            ("a line said, gone", {"balloons": [line]}, {"balloons": []}, ["balloons"]),
            ("the scene", {"scene": "A"}, {"scene": "B"}, ["scene"]),
        ]
        for name, saved, continued, faulty in cases:
            with self.subTest(name):
                faults = anywhere.state_faults(saved, continued)
                self.assertEqual([f.split(":")[0] for f in faults], faulty)


if __name__ == "__main__":
    unittest.main()
