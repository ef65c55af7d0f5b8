"""Writes asset files as readable JSON: short values on one line, object entries spread out.

Every generated prefab, scene, material and sprite starts with a comment line naming its maker,
so nobody edits a file that the next run of the generator overwrites. Animator controllers are
read without comments, so they never get one.
"""
import json
import os

WIDTH = 110
HEADER = "// Made by tools/make_assets.py; change the generator and run it again instead of editing this file."

# Keys that make a dictionary an object entry, which always spreads over several lines.
_ENTRY_KEYS = {"components", "children", "roots"}


def _inline(value):
    return json.dumps(value, separators=(", ", ": "), ensure_ascii=False)


def _render(value, indent):
    pad = " " * indent
    flat = _inline(value)
    spread = isinstance(value, dict) and _ENTRY_KEYS & value.keys()
    if not spread and indent + len(flat) <= WIDTH:
        return flat
    inner = " " * (indent + 2)
    if isinstance(value, dict):
        items = [f"{inner}{_inline(k)}: {_render(v, indent + 2).lstrip()}" for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list):
        items = [inner + _render(v, indent + 2).lstrip() for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    return flat


def dumps(value):
    """The JSON text of `value`, laid out for reading."""
    return _render(value, 0) + "\n"


class Writer:
    """Writes files under one asset root and counts them."""

    def __init__(self, root):
        self.root = root
        self.written = []

    def write(self, path, value, comment=True):
        """Writes `value` to `path` (relative to the root, extension included)."""
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        text = (HEADER + "\n" if comment else "") + dumps(value)
        with open(full, "w", encoding="utf-8") as out:
            out.write(text)
        self.written.append(path)
