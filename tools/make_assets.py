#!/usr/bin/env python3
"""Writes the game's repetitive content assets under assets/ (Python 3 standard library only).

    python3 tools/make_assets.py                 # screens, stages 2-50, materials, sprites
    python3 tools/make_assets.py --stage1        # also rewrite Stage1, which is otherwise left alone
    python3 tools/make_assets.py --check         # write nothing; fail if a file differs (with
                                                 # --stage1, Stage1 is compared too)

What it writes (the builders are in tools/assetgen/):
  Prefabs/UI/<screen>.prefab      the twelve screens (screens_*.py)
  Prefabs/Stages/Stage2..50       the stages (stages.py): gates, panels, obstacles, captives and
                                  enemy groups on the road, more of them on later stages
                                  (road_items.py), the finish line and the base
  Prefabs/Stages/TestStage        one of each road item in a row, one enemy group, and scenery
  Prefabs/Gates, Obstacles, Scenery  panels, two-panel gates, obstacles, scenery and its
                                  aligner (road_items.py)
  Materials/**.material           the five water and five sky looks, squad and hat colours,
                                  solid world colours and effect materials (looks.py)
  Sprites/*.sprite                widget pictures: plain colours, the hat icons' textures (looks.py)
Everything else under assets/ (scenes, the squad, hats, chest, water, rigs, effects, animator
controllers, sounds) is written by hand. Running it twice gives the same files.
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
    builders = {}
    for module in (screens_play, screens_results, screens_dialogs, screens_shop):
        builders.update(module.SCREENS)
    for name, build in builders.items():
        root = build()
        fix_fill_refs(root)
        yield f"Prefabs/UI/{name}.prefab", root


def stage_files(with_stage1):
    for n in range(1 if with_stage1 else 2, TOTAL_LEVEL + 1):
        yield f"Prefabs/Stages/Stage{n}.prefab", stages.stage(n)
    yield "Prefabs/Stages/TestStage.prefab", stages.test_stage()


def everything(with_stage1):
    prefabs = list(screens()) + list(stage_files(with_stage1)) + road_items.prefabs()
    for path, root in prefabs:
        bad = missing_refs(root)
        if bad:
            raise SystemExit(f"{path}: references to missing objects: {', '.join(bad)}")
    return prefabs + looks.materials() + road_items.materials() + looks.sprites()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--stage1", action="store_true", help="also rewrite Prefabs/Stages/Stage1")
    parser.add_argument("--check", action="store_true", help="compare with the files on disk; write nothing")
    parser.add_argument("--root", default=ROOT, help="asset folder (default: the repository's assets/)")
    args = parser.parse_args()

    files = everything(args.stage1)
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
