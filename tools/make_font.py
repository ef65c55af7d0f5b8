#!/usr/bin/env python3
"""Writes the game's font, assets/Fonts/DejaVuSans-Bold.ttf: Debian's DejaVu Sans Bold
(fonts-dejavu-core) cut down to the characters the game draws, which are those its font atlas
bakes (engine/render/gl/FontAtlas.cpp: printable ASCII and its ExtraCharacters list, read from
there). The whole font is 700 KB, almost all of it letters of other scripts; the cut one is a
small part of that, a download a phone on a slow network notices. Its outlines, hinting
instructions and kerning pairs stay as they are, so the atlas bakes the same pictures.

    python3 tools/make_font.py      # needs fonts-dejavu-core and python3-fonttools (tools/setup.sh)
"""
import os
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SOURCE = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
OUT = os.path.join(ROOT, "assets", "Fonts", "DejaVuSans-Bold.ttf")
ATLAS = os.path.join(ROOT, "engine", "render", "gl", "FontAtlas.cpp")


def baked_characters():
    """Printable ASCII and the atlas's extra characters, as its source lists them."""
    with open(ATLAS, encoding="utf-8") as file:
        source = file.read()
    match = re.search(r"ExtraCharacters\(\) \{.*?\{([^}]*)\}", source, re.S)
    if not match:
        sys.exit(f"make_font: cannot find the ExtraCharacters list in {ATLAS}")
    extra = [int(value, 16) for value in re.findall(r"0x([0-9A-Fa-f]+)", match.group(1))]
    return list(range(0x20, 0x7F)) + extra


def main():
    characters = baked_characters()
    options = subset.Options()
    options.layout_features = ["kern"]
    options.hinting = True
    options.legacy_kern = True  # FreeType kerns from the "kern" table, not from GPOS
    options.notdef_outline = True
    options.name_IDs = ["*"]  # the font's names and its licence notice stay
    options.name_languages = ["*"]
    font = TTFont(SOURCE)
    cutter = subset.Subsetter(options)
    cutter.populate(unicodes=characters)
    cutter.subset(font)
    missing = [c for c in characters if c not in font.getBestCmap()]
    if missing:
        sys.exit("make_font: the font lacks " + ", ".join(f"U+{c:04X}" for c in missing))
    font.save(OUT)
    print(f"{OUT}: {len(characters)} characters, {os.path.getsize(OUT)} bytes")


if __name__ == "__main__":
    main()
