"""artc: the compiler of the game's art sources (art/**/*.art) into the compiled art format."""

from .compiler import compile_file
from .errors import ArtError

__all__ = ["compile_file", "compile_tree", "ArtError"]


def compile_tree(src, out=None):
    """Compile every source under `src`; returns {relative output path: bytes}, or raises
    ArtError with every problem found (one a line). Plain .json files pass through unchanged;
    palettes (*.palette) and shape libraries (*.shapes) are read by the files that use them."""
    import os

    results, problems, classes = {}, [], {}
    for dirpath, dirnames, filenames in os.walk(src):
        dirnames[:] = sorted(d for d in dirnames if not d.startswith("."))
        for name in sorted(filenames):
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            if name.endswith(".json"):
                with open(path, "rb") as f:
                    data = f.read()
                target = rel
            elif name.endswith(".art"):
                target = rel[:-4] + ".json"
                try:
                    text = compile_file(src, rel)
                except ArtError as e:
                    problems.append(str(e))
                    continue
                except OSError as e:
                    problems.append(f"{rel}: {e}")
                    continue
                data = text.encode("utf-8")
            else:
                continue
            if target in results:
                problems.append(f"{rel}: both {target} and its source exist; keep one")
                continue
            results[target] = data
    for target, data in sorted(results.items()):
        import json

        try:
            for s in json.loads(data).get("symbols", []):
                cls = s.get("class")
                if cls in classes:
                    problems.append(f"{target}: class '{cls}' is also defined in {classes[cls]}")
                classes.setdefault(cls, target)
        except (ValueError, AttributeError):
            pass  # the runtime's loader reports broken compiled files
    if problems:
        raise ArtError("\n".join(problems))
    return results
