"""Errors of the art compiler: every message names the file, the line and, where known, the symbol."""


class ArtError(Exception):
    """One problem in an art source, already worded for people: 'title.art:120: symbol 'x': ...'."""


class Where:
    """The place being compiled: a file, a symbol in it, and a line."""

    def __init__(self, file, symbol=None, line=None):
        self.file = file
        self.symbol = symbol
        self.line = line

    def at(self, node=None, key=None):
        """The same place at the line of a parsed node (or of one of its keys)."""
        line = self.line
        if key is not None and hasattr(node, "key_lines") and key in node.key_lines:
            line = node.key_lines[key]
        elif hasattr(node, "line"):
            line = node.line
        return Where(self.file, self.symbol, line)

    def of(self, symbol):
        return Where(self.file, symbol, self.line)

    def fail(self, message):
        head = self.file if self.line is None else f"{self.file}:{self.line}"
        if self.symbol:
            head += f": symbol '{self.symbol}'"
        raise ArtError(f"{head}: {message}")
