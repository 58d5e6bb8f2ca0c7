"""Writes each record of a saved game alone, as a bundle of one record, into a folder.

    split_bundle.py BUNDLE FOLDER PREFIX

A bundle is "_$#|_" name "_$|#_" text for each record, closed by one more "_$#|_". The files are
named PREFIX-<record name>, with every byte outside [A-Za-z0-9_.-] made "_". Bytes go through
untouched (the records hold CR LF).
"""
import pathlib
import re
import sys

FILE_SEPARATOR = b"_$#|_"
NAME_SEPARATOR = b"_$|#_"


def main(bundle_path, folder, prefix):
    bundle = pathlib.Path(bundle_path).read_bytes()
    out = pathlib.Path(folder)
    out.mkdir(parents=True, exist_ok=True)
    pieces = bundle.split(FILE_SEPARATOR)[1:-1]  # before the first and after the last: nothing
    for piece in pieces:
        name = piece.split(NAME_SEPARATOR, 1)[0].decode("utf-8", "replace")
        safe = re.sub(r"[^A-Za-z0-9_.-]", "_", name)
        (out / f"{prefix}-{safe}").write_bytes(FILE_SEPARATOR + piece + FILE_SEPARATOR)
    print(f"{prefix}: {len(pieces)} records in {out}")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
