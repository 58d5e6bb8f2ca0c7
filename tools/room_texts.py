#!/usr/bin/env python3
"""The rooms' text tables (src/rooms/**/*.texts.tsv) made into C++ while CMake configures.

A table is a tab-separated file a translator opens in any spreadsheet: one text a row, keyed by
its id, one column per language. Its first line that is no comment is the header

    id  box  es  en  pt  fr  de  it  ru

`box` says where the text shows, and so how much room it has: `caption` (the one-line caption
of an item under the pointer), `balloon` (a balloon a character says) or `screen` (a page or a
panel of its own). Lines beginning with # are comments; a cell may not hold a tab or a line
break.

The configure stops, naming file and line, where an id is not a name or is given twice, a
language is missing or empty, a character is not in the game's font (the list cut in
cmake/game_font.cmake), or a text does not fit its box (measured with the font's advances).

Writes, under OUT: rooms/text_rows.inc (every row, for src/rooms/text_table.cpp) and one header
rooms/texts/<table>.h per table with the ids as constants, so that a room naming an id the table
lacks does not compile. And the same rows as one data file, rooms/room_texts.dat, with its row
count and fingerprint in rooms/text_file.h: the web build fetches the texts with the rooms'
files instead of carrying them in its module (the format is read by src/rooms/text_table.cpp).

    room_texts.py OUT FONT_CMAKE FONT_TTF SOURCE_ROOT TABLE...
"""
import os
import re
import sys

LANGUAGES = ["es", "en", "pt", "fr", "de", "it", "ru"]
HEADER = ["id", "box"] + LANGUAGES

# The room each box gives a text, at the font size the game draws it with (15 px). A balloon
# grows until it is about twice as wide as high (ui/balloons.cpp), so its line count grows with
# the square root of the text's length: eight lines of 18 px are 2 * 18 * 8 * 8 px of text.
FONT_PX = 15
LIMITS = {
    "caption": (360, "one line of the caption under the pointer"),
    "balloon": (2 * 18 * 8 * 8, "a balloon of eight lines"),
    "screen": (8 * 520, "eight lines of a page"),
}


def font_characters(cmake_file):
    """The code points of the `characters` list of game_font.cmake."""
    text = open(cmake_file, encoding="utf-8").read()
    block = re.search(r"set\(characters(.*?)\)", text, re.S)
    if not block:
        sys.exit(f"{cmake_file}: no characters list")
    points = set()
    for first, last in re.findall(r"U\+([0-9A-Fa-f]+)(?:-([0-9A-Fa-f]+))?", block.group(1)):
        lo = int(first, 16)
        hi = int(last, 16) if last else lo
        points.update(range(lo, hi + 1))
    return points


def advances(ttf):
    """Code point -> advance at FONT_PX."""
    try:
        from fontTools.ttLib import TTFont
    except ImportError:
        sys.exit("fontTools is missing (python3-fonttools): the texts' fit cannot be measured")
    font = TTFont(ttf)
    scale = FONT_PX / font["head"].unitsPerEm
    cmap = font.getBestCmap()
    hmtx = font["hmtx"]
    return {cp: hmtx[name][0] * scale for cp, name in cmap.items()}


def c_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def read_table(path, rel, chars, adv, problems):
    rows = []
    header = None
    seen = {}
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    for number, line in enumerate(lines, 1):
        line = line.rstrip("\r")
        if not line.strip() or line.startswith("#"):
            continue
        cells = line.split("\t")
        where = f"{rel}:{number}"
        if header is None:
            header = cells
            if cells != HEADER:
                problems.append(f"{where}: the header must be: {' '.join(HEADER)}")
                return rows
            continue
        ident = cells[0].strip()
        if not re.fullmatch(r"[A-Z][A-Z0-9_]*", ident):
            problems.append(f"{where}: id '{ident}' is not a name (A-Z, 0-9, _)")
            continue
        if ident in seen:
            problems.append(f"{where}: id {ident} is already on line {seen[ident]}")
            continue
        seen[ident] = number
        if len(cells) > len(HEADER):
            problems.append(f"{where}: {ident} has {len(cells)} columns, the header {len(HEADER)}")
        box = cells[1].strip() if len(cells) > 1 else ""
        if box not in LIMITS:
            problems.append(f"{where}: {ident}: box '{box}' is none of {', '.join(LIMITS)}")
            continue
        texts = []
        for k, lang in enumerate(LANGUAGES):
            text = cells[2 + k] if 2 + k < len(cells) else None
            if text is None:
                problems.append(f"{where}: {ident} has no {lang} column")
                text = ""
            elif not text.strip():
                problems.append(f"{where}: {ident} has an empty {lang} text")
            missing = sorted({ch for ch in text if ord(ch) not in chars})
            if missing:
                shown = " ".join(f"'{ch}' U+{ord(ch):04X}" for ch in missing)
                problems.append(f"{where}: {ident} ({lang}) has characters the game's font lacks: {shown}")
            if adv is not None:
                width = sum(adv.get(ord(ch), FONT_PX) for ch in text)
                limit, what = LIMITS[box]
                if width > limit:
                    problems.append(
                        f"{where}: {ident} ({lang}) does not fit {what}: {width:.0f} px of text "
                        f"at {FONT_PX} px, at most {limit}")
            texts.append(text)
        rows.append((ident, number, box, texts))
    if header is None:
        problems.append(f"{rel}:1: the table has no header")
    return rows


def write_if_changed(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if os.path.exists(path) and open(path, encoding="utf-8").read() == text:
        return
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


# The data file: a first line naming the format, then every row's twelve fields (table, id, file,
# line, box, the seven texts), each ended by a NUL byte. Its fingerprint is FNV-1a of all bytes.
TEXT_FILE_MAGIC = "VANTOR-TEXTS 1\n"


def fnv1a(data):
    h = 0x811C9DC5
    for b in data:
        h = ((h ^ b) * 0x01000193) & 0xFFFFFFFF
    return h


def write_bytes_if_changed(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if os.path.exists(path) and open(path, "rb").read() == data:
        return
    with open(path, "wb") as f:
        f.write(data)


def main(argv):
    out, font_cmake, ttf, root = argv[1:5]
    tables = sorted(argv[5:])
    chars = font_characters(font_cmake)
    adv = advances(ttf)
    problems = []
    rows_inc = []
    blob = bytearray(TEXT_FILE_MAGIC.encode("utf-8"))
    index = 0
    for path in tables:
        rel = os.path.relpath(path, root)
        stem = os.path.basename(path)[: -len(".texts.tsv")]
        if not re.fullmatch(r"[a-z][a-z0-9_]*", stem):
            problems.append(f"{rel}:1: a table's name is lower case with _: {stem}")
            continue
        table = stem.upper()
        rows = read_table(path, rel, chars, adv, problems)
        ids = []
        for ident, number, box, texts in rows:
            cells = ", ".join(c_string(t) for t in texts)
            rows_inc.append(
                f'{{{c_string(table)}, {c_string(ident)}, {c_string(rel)}, {number}, '
                f'{c_string(box)}, {{{cells}}}}},')
            for field in [table, ident, rel, str(number), box] + list(texts):
                blob += field.encode("utf-8") + b"\0"
            ids.append(f"inline constexpr TextId {ident}{{{index}}};")
            index += 1
        header = (
            f"// Made from {rel} when the build was configured: the ids of its texts.\n"
            "#pragma once\n\n#include \"rooms/text_table.h\"\n\n"
            f"namespace rooms::texts::{stem} {{\n" + "\n".join(ids) + "\n}\n")
        write_if_changed(os.path.join(out, "rooms", "texts", stem + ".h"), header)
    if problems:
        print("\n".join(problems), file=sys.stderr)
        return 1
    write_if_changed(os.path.join(out, "rooms", "text_rows.inc"), "\n".join(rows_inc) + "\n")
    write_bytes_if_changed(os.path.join(out, "rooms", "room_texts.dat"), bytes(blob))
    write_if_changed(
        os.path.join(out, "rooms", "text_file.h"),
        "// Made when the build was configured: what the rooms' text file of this build holds.\n"
        "#pragma once\n\n#include <cstdint>\n\nnamespace rooms {\n"
        f"inline constexpr int kTextFileRows = {index};\n"
        f"inline constexpr std::uint32_t kTextFileFingerprint = 0x{fnv1a(blob):08x}u;\n"
        "}  // namespace rooms\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
