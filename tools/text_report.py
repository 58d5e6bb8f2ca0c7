#!/usr/bin/env python3
"""The texts' report: every text of the game in its seven languages, and what is wrong with them.

Reads the rooms' text tables (src/rooms/**/*.texts.tsv) and the texts written into the art
(art/**/*.art: a text field's or a caption's seven language keys, Spanish to Ruso, one a line).
For each text it checks:

  empty       a language's cell is empty (or missing in the art)
  copied      a text of four words or more is the same string as another language's: a column
              left untranslated (the Spanish text copied into the Italian column, say)
  script      Cyrillic letters outside the Russian column, a Russian text with no Cyrillic, or
              Spanish marks (¡ ¿) outside the Spanish column
  spacing     spaces at either end of a text or doubled inside it; a French text with a plain space before ! ? : ; » or after «, where the game wants a
              no-break space (U+00A0) so that the mark never wraps onto a line of its own
  markup      the placeholders and markup ({name}, %s, <b>, \\n, $var) differ between languages
  overflow    a room table's text is wider than its box at the game's font and size (the same
              measure the build uses; the art's text fields are measured by --check-art)

Prints the texts and words per language, the texts per room (or art file), then one line per
problem; problems on the allow-list (tools/text_report.allow: `where<TAB>check<TAB>lang<TAB>why`,
`where` being a table's id or an art file's path and line) are listed apart with their reason.
Exit status 1 when any problem is not allowed.

    text_report.py [--root DIR] [--allow FILE] [--list] [FILE...]

With FILEs, only those tables and art files are read (a test's fixtures); --list prints every
text as well.
"""
import argparse
import collections
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import room_texts  # noqa: E402

LANGUAGES = room_texts.LANGUAGES
ART_KEYS = ["Spanish", "English", "Portugues", "Frances", "Aleman", "Italiano", "Ruso"]
FONT_TTF = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
COPY_MIN_WORDS = 4

CYRILLIC = re.compile(r"[\u0400-\u04FF]")
FRENCH_SPACE = re.compile(r" (?=[!?:;»])|« ")
SPANISH_MARKS = re.compile(r"[¡¿]")
LATIN = re.compile(r"[A-Za-z\u00C0-\u024F]")
MARKUP = re.compile(r"\{[^{}]*\}|%[sd]|</?[a-zA-Z][^>]*>|\\n|\$[A-Za-z_][A-Za-z0-9_]*")
ART_LINE = re.compile(r'^\s*"?(' + "|".join(ART_KEYS) + r')"?\s*:\s*"((?:[^"\\]|\\.)*)"\s*,?\s*$')


class Text:
    def __init__(self, where, room, box, texts):
        self.where = where  # a table's id (TABLE.ID) or an art file's path:line
        self.room = room
        self.box = box
        self.texts = texts  # one per language, "" when missing


def table_texts(path, root, chars, adv, problems):
    rel = os.path.relpath(path, root)
    stem = os.path.basename(path)[: -len(".texts.tsv")]
    table_problems = []
    rows = room_texts.read_table(path, rel, chars, adv, table_problems)
    for p in table_problems:
        # The build's own checks: empty cells and the fit, here under the report's names.
        check = "overflow" if "does not fit" in p else "empty" if "empty" in p or "no " in p else "table"
        where, _, why = p.partition(": ")
        problems.append((where, check, "", why))
    return [Text(f"{stem.upper()}.{ident}", stem, box, texts) for ident, _, box, texts in rows]


def art_texts(path, root):
    """The runs of the seven language keys, one text each."""
    rel = os.path.relpath(path, root)
    room = os.path.splitext(os.path.basename(path))[0]
    room = re.sub(r"_items$", "", room)
    out = []
    current, start = {}, 0
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    for number, line in enumerate(lines + [""], 1):
        m = ART_LINE.match(line)
        if m:
            if not current:
                start = number
            current[m.group(1)] = m.group(2).replace('\\"', '"')
            continue
        if current:
            out.append(Text(f"{rel}:{start}", room, "art", [current.get(k, "") for k in ART_KEYS]))
            current = {}
    return out


def words(text):
    return len(re.findall(r"\w+", text))


def check(text, problems):
    def add(kind, lang, why):
        problems.append((text.where, kind, lang, why))

    for lang, s in zip(LANGUAGES, text.texts):
        if text.box == "art" and not s.strip():
            add("empty", lang, "no text")
    for i, (lang, s) in enumerate(zip(LANGUAGES, text.texts)):
        if not s.strip():
            continue
        if lang != "ru" and CYRILLIC.search(s):
            add("script", lang, f"Cyrillic letters in the {lang} text: {s}")
        if lang == "ru" and LATIN.search(s) and not CYRILLIC.search(s):
            add("script", lang, f"the Russian text has no Cyrillic letters: {s}")
        if lang != "es" and SPANISH_MARKS.search(s):
            add("script", lang, f"Spanish marks in the {lang} text: {s}")
        if s != s.strip() or "  " in s:
            add("spacing", lang, f"spaces at an end or doubled: '{s}'")
        if lang == "fr":
            for m in FRENCH_SPACE.finditer(s):
                add("spacing", lang, "a plain space where a no-break space keeps the mark on its "
                    f"line: ...{s[max(0, m.start() - 12):m.end() + 2]}...")
                break
        if words(s) >= COPY_MIN_WORDS:
            for j in range(i):
                if text.texts[j] == s:
                    add("copied", lang, f"the same as the {LANGUAGES[j]} text: {s}")
                    break
    marks = [sorted(MARKUP.findall(s)) for s in text.texts]
    for lang, m, s in zip(LANGUAGES[1:], marks[1:], text.texts[1:]):
        if s.strip() and text.texts[0].strip() and m != marks[0]:
            add("markup", lang, f"markup {m} where the es text has {marks[0]}: {s}")


def read_allow(path):
    allowed = {}
    if not path or not os.path.exists(path):
        return allowed
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            cells = line.split("\t")
            if len(cells) != 4 or not cells[3].strip():
                sys.exit(f"{path}:{number}: a row is where, check, lang and a reason, tab-separated")
            allowed[(cells[0], cells[1], cells[2])] = cells[3]
    return allowed


def main(argv):
    parser = argparse.ArgumentParser(description="The texts' report of every language")
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser.add_argument("--root", default=here)
    parser.add_argument("--allow", default=os.path.join(here, "tools", "text_report.allow"))
    parser.add_argument("--list", action="store_true")
    parser.add_argument("files", nargs="*")
    args = parser.parse_args(argv)
    root = args.root

    files = args.files
    if not files:
        for top in ("src/rooms", "art"):
            for dirpath, _, names in os.walk(os.path.join(root, top)):
                for n in names:
                    if n.endswith(".texts.tsv") or n.endswith(".art"):
                        files.append(os.path.join(dirpath, n))
    files.sort()

    chars = room_texts.font_characters(os.path.join(root, "cmake", "game_font.cmake"))
    adv = room_texts.advances(FONT_TTF)
    problems = []
    texts = []
    for path in files:
        if path.endswith(".texts.tsv"):
            texts += table_texts(path, root, chars, adv, problems)
        else:
            texts += art_texts(path, root)
    for t in texts:
        check(t, problems)

    count = collections.Counter()
    word_count = collections.Counter()
    rooms = collections.Counter()
    for t in texts:
        rooms[t.room] += 1
        for lang, s in zip(LANGUAGES, t.texts):
            if s.strip():
                count[lang] += 1
                word_count[lang] += words(s)
    print(f"{len(texts)} texts, {sum(count.values())} strings in {len(LANGUAGES)} languages")
    print("per language: " + ", ".join(f"{l} {count[l]} texts {word_count[l]} words" for l in LANGUAGES))
    print("per room or art file:")
    for room in sorted(rooms):
        print(f"  {room:32} {rooms[room]}")
    if args.list:
        for t in texts:
            print(f"{t.where} [{t.box}]")
            for lang, s in zip(LANGUAGES, t.texts):
                print(f"    {lang}: {s}")

    allowed = read_allow(args.allow)
    kinds = collections.Counter()
    bad = []
    excused = []
    for where, kind, lang, why in problems:
        reason = allowed.get((where, kind, lang))
        if reason:
            excused.append(f"{where}: {kind} ({lang}): allowed: {reason}")
        else:
            kinds[kind] += 1
            bad.append(f"{where}: {kind}" + (f" ({lang})" if lang else "") + f": {why}")
    for line in excused:
        print(line)
    for line in bad:
        print(line)
    summary = ", ".join(f"{k} {kinds[k]}" for k in ("empty", "copied", "script", "spacing", "markup", "overflow", "table"))
    print(f"problems: {len(bad)} ({summary}); allowed: {len(excused)}")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
