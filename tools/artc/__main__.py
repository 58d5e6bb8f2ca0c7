"""python3 -m artc SOURCE_DIR OUTPUT_DIR: compile the art (run by CMake at configure time).

Only files whose bytes change are rewritten, so builds stay incremental. Exit status 1 with the
problems on standard error, one a line (file:line: symbol 'name': what)."""

import os
import sys

from . import ArtError, compile_tree


def main(argv):
    if len(argv) != 3:
        print("usage: python3 -m artc SOURCE_DIR OUTPUT_DIR", file=sys.stderr)
        return 2
    src, out = argv[1], argv[2]
    try:
        results = compile_tree(src)
    except ArtError as e:
        print(str(e), file=sys.stderr)
        return 1
    for rel, data in results.items():
        path = os.path.join(out, rel)
        try:
            with open(path, "rb") as f:
                if f.read() == data:
                    continue
        except OSError:
            pass
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    # A source removed or renamed takes its compiled file with it (the folder is build output).
    for dirpath, _, filenames in os.walk(out):
        for name in filenames:
            rel = os.path.relpath(os.path.join(dirpath, name), out).replace(os.sep, "/")
            if name.endswith(".json") and rel not in results:
                os.remove(os.path.join(dirpath, name))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
