"""The reader of art sources: JSON made pleasant to write by hand.

On top of plain JSON it takes `//` comments to the end of the line, `/* ... */` comments, trailing
commas, and bare keys (`fill: "$ink"` for `"fill": "$ink"`). Repeated keys are errors. Objects and
lists come back as `Obj` and `Arr`, which remember the line they start on and the line of each key,
so the compiler's messages can point at the place.
"""

from .errors import ArtError

_ESCAPES = {'"': '"', "\\": "\\", "/": "/", "b": "\b", "f": "\f", "n": "\n", "r": "\r", "t": "\t"}
_BARE = set("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_")


class Obj(dict):
    line = 0

    def __init__(self, line):
        super().__init__()
        self.line = line
        self.key_lines = {}


class Arr(list):
    line = 0

    def __init__(self, line):
        super().__init__()
        self.line = line


class _Reader:
    def __init__(self, text, name):
        self.s = text
        self.i = 0
        self.line = 1
        self.name = name

    def fail(self, message):
        raise ArtError(f"{self.name}:{self.line}: syntax error: {message}")

    def skip(self):
        s = self.s
        while self.i < len(s):
            c = s[self.i]
            if c == "\n":
                self.line += 1
                self.i += 1
            elif c in " \t\r":
                self.i += 1
            elif s.startswith("//", self.i):
                end = s.find("\n", self.i)
                self.i = len(s) if end < 0 else end
            elif s.startswith("/*", self.i):
                end = s.find("*/", self.i + 2)
                if end < 0:
                    self.fail("a '/*' comment is not closed")
                self.line += s.count("\n", self.i, end)
                self.i = end + 2
            else:
                return

    def peek(self):
        self.skip()
        return self.s[self.i] if self.i < len(self.s) else ""

    def value(self):
        c = self.peek()
        if c == "{":
            return self.obj()
        if c == "[":
            return self.arr()
        if c == '"':
            return self.string()
        if c == "-" or c.isdigit():
            return self.number()
        for word, v in (("true", True), ("false", False), ("null", None)):
            if self.s.startswith(word, self.i):
                self.i += len(word)
                return v
        if not c:
            self.fail("the text ends where a value should be")
        self.fail(f"unexpected '{c}'")

    def obj(self):
        out = Obj(self.line)
        self.i += 1
        while True:
            c = self.peek()
            if c == "}":
                self.i += 1
                return out
            line = self.line
            if c == '"':
                key = self.string()
            elif c in _BARE:
                start = self.i
                while self.i < len(self.s) and self.s[self.i] in _BARE:
                    self.i += 1
                key = self.s[start:self.i]
            else:
                self.fail(f"a key should be here, not '{c}'" if c else "an object is not closed")
            if self.peek() != ":":
                self.fail(f"':' expected after the key '{key}'")
            self.i += 1
            if key in out:
                self.line = line
                self.fail(f"repeated key '{key}'")
            out[key] = self.value()
            out.key_lines[key] = line
            c = self.peek()
            if c == ",":
                self.i += 1
            elif c != "}":
                self.fail(f"',' or '}}' expected, not '{c}'" if c else "an object is not closed")

    def arr(self):
        out = Arr(self.line)
        self.i += 1
        while True:
            c = self.peek()
            if c == "]":
                self.i += 1
                return out
            out.append(self.value())
            c = self.peek()
            if c == ",":
                self.i += 1
            elif c != "]":
                self.fail(f"',' or ']' expected, not '{c}'" if c else "a list is not closed")

    def string(self):
        s = self.s
        self.i += 1
        parts = []
        while True:
            if self.i >= len(s) or s[self.i] == "\n":
                self.fail("a text is not closed on its line")
            c = s[self.i]
            if c == '"':
                self.i += 1
                return "".join(parts)
            if c == "\\":
                e = s[self.i + 1:self.i + 2]
                if e == "u":
                    code = s[self.i + 2:self.i + 6]
                    try:
                        parts.append(chr(int(code, 16)))
                    except ValueError:
                        self.fail(f"bad escape '\\u{code}'")
                    self.i += 6
                    continue
                if e not in _ESCAPES:
                    self.fail(f"bad escape '\\{e}'")
                parts.append(_ESCAPES[e])
                self.i += 2
                continue
            parts.append(c)
            self.i += 1

    def number(self):
        s = self.s
        start = self.i
        if s[self.i] == "-":
            self.i += 1
        while self.i < len(s) and (s[self.i].isdigit() or s[self.i] in ".eE+-"):
            self.i += 1
        text = s[start:self.i]
        try:
            if any(c in text for c in ".eE"):
                return float(text)
            return int(text)
        except ValueError:
            self.fail(f"bad number '{text}'")


def parse(text, name):
    """The value of one source text; `name` goes into error messages."""
    r = _Reader(text, name)
    v = r.value()
    if r.peek():
        r.fail("text after the end of the value")
    return v
