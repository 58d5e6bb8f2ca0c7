"""Writes each record of a saved game alone, as a bundle of one record, into a folder.

    split_bundle.py BUNDLE FOLDER

A bundle is "_$#|_" name "_$|#_" text for each record, closed by one more "_$#|_". A file is
named <record name>-<the first 16 hex digits of its SHA-1>, with every byte of the name outside
[A-Za-z0-9_.-] made "_": a record that many saved games hold alike (most of a room's records
stay as the room's entry left them) is one seed, however many bundles hold it. Bytes go through
untouched (the records hold CR LF). Seeds of several bundles may be split side by side into the
same folder: each file is written whole under another name, then renamed.
"""
import hashlib
import os
import pathlib
import re
import sys

FILE_SEPARATOR = b"_$#|_"
NAME_SEPARATOR = b"_$|#_"


def main(bundle_path, folder):
    bundle = pathlib.Path(bundle_path).read_bytes()
    out = pathlib.Path(folder)
    out.mkdir(parents=True, exist_ok=True)
    pieces = bundle.split(FILE_SEPARATOR)[1:-1]  # before the first and after the last: nothing
    new = 0
    for piece in pieces:
        name = piece.split(NAME_SEPARATOR, 1)[0].decode("utf-8", "replace")
        safe = re.sub(r"[^A-Za-z0-9_.-]", "_", name)
        record = FILE_SEPARATOR + piece + FILE_SEPARATOR
        target = out / f"{safe}-{hashlib.sha1(record).hexdigest()[:16]}"
        if target.exists():
            continue
        partial = out / f".{target.name}.{os.getpid()}"
        partial.write_bytes(record)
        os.replace(partial, target)
        new += 1
    print(f"{bundle_path}: {len(pieces)} records, {new} not in {out} before")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(*sys.argv[1:])
