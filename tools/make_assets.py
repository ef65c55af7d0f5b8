#!/usr/bin/env python3
"""Writes the game's repetitive content assets under assets/ (Python 3 standard library only).

    python3 tools/make_assets.py                       # screens, stage parts, road items, looks
    python3 tools/make_assets.py --check               # write nothing; fail if a file differs
    python3 tools/make_assets.py --stage-drafts DIR    # first drafts of the stage files, into DIR

What it writes (the builders are in tools/assetgen/):
  Prefabs/UI/<screen>.prefab      the twelve screens (screens_*.py); the shop nests its item
                                  button, Prefabs/UI/ShopItem, twelve times
  Prefabs/Stages/Finish, Base,    the parts every stage nests: the finish arch, the enemy base and
    EnemyGroup                    a group of enemies (stages.py)
  Prefabs/Gates, Obstacles, Scenery  panels, two-panel gates, obstacles, scenery and its
                                  aligner (road_items.py)
  Materials/**.material           the five water and five sky looks, squad and hat colours,
                                  solid world colours and effect materials (looks.py)
  Sprites/*.sprite                widget pictures: plain colours, the hat icons' textures (looks.py)
The stage files (Prefabs/Stages/Stage1..50 and TestStage) are written by hand and never by this
tool: --stage-drafts writes the drafts they started from (stage_beats.py, stages.py) into another folder, to start
a new stage from or to compare with. Everything else under assets/ (scenes, the squad, hats,
chest, water, rigs, effects, animator controllers, sounds) is written by hand too. Running it
twice gives the same files.
"""
import argparse
import os
import sys

sys.dont_write_bytecode = True  # keep tools/assetgen free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from assetgen import jsonout, looks, screens_dialogs, screens_play, screens_results, screens_shop, stages  # noqa: E402
from assetgen import road_items  # noqa: E402
from assetgen.check import missing_refs  # noqa: E402
from assetgen.ui import fix_fill_refs  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
TOTAL_LEVEL = 50


def screens():
    builders = dict(screens_shop.PARTS)
    for module in (screens_play, screens_results, screens_dialogs, screens_shop):
        builders.update(module.SCREENS)
    for name, build in builders.items():
        root = build()
        fix_fill_refs(root)
        yield f"Prefabs/UI/{name}.prefab", root


def everything():
    prefabs = list(screens()) + stages.prefabs() + road_items.prefabs()
    by_path = {path[: -len(".prefab")]: root for path, root in prefabs}
    for path, root in prefabs:
        bad = missing_refs(root, by_path)
        if bad:
            raise SystemExit(f"{path}: references to missing objects: {', '.join(bad)}")
    return prefabs + looks.materials() + road_items.materials() + looks.sprites()


def write_stage_drafts(folder):
    """Writes the stage drafts under `folder`; refuses the asset folder, whose stages are the source."""
    if os.path.realpath(folder) == os.path.realpath(ROOT):
        print("the stage files under assets/ are edited by hand; give --stage-drafts another folder")
        return 1
    for path, text in stages.drafts():
        full = os.path.join(folder, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as out:
            out.write(text)
    print(f"wrote {len(stages.drafts())} stage drafts under {os.path.normpath(folder)}")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--stage-drafts", metavar="DIR", help="write first drafts of the stage files into DIR")
    parser.add_argument("--check", action="store_true", help="compare with the files on disk; write nothing")
    parser.add_argument("--root", default=ROOT, help="asset folder (default: the repository's assets/)")
    args = parser.parse_args()

    if args.stage_drafts:
        return write_stage_drafts(args.stage_drafts)
    files = everything()
    if args.check:
        stale = []
        for path, value in files:
            full = os.path.join(args.root, path)
            want = jsonout.HEADER + "\n" + jsonout.dumps(value)
            try:
                with open(full, encoding="utf-8") as f:
                    if f.read() != want:
                        stale.append(path)
            except OSError:
                stale.append(path)
        if stale:
            print("out of date (run tools/make_assets.py):\n  " + "\n  ".join(stale))
            return 1
        print(f"{len(files)} generated assets are up to date")
        return 0
    writer = jsonout.Writer(args.root)
    for path, value in files:
        writer.write(path, value)
    print(f"wrote {len(writer.written)} files under {os.path.normpath(args.root)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
