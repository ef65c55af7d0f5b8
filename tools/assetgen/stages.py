"""The parts every stage nests (the finish arch, the enemy base, an enemy group) and first drafts
of stage files.

The stage files themselves (assets/Prefabs/Stages/Stage1..50 and TestStage) are written by hand:
draft() gives the text a new stage file starts from, and make_assets.py writes drafts only into a
folder it is given, never over the stages.

The squad stands at the origin and the road scrolls toward -z under it, carrying everything on
it: the finish line and the base are children of the road, so they come closer with it and the
base's local z is in the road's coordinates (the defenders' posts are counted from it). Stage n's
finish line lies a little farther than stage n-1's, so later levels run longer.

Structure every stage keeps (the level controller relies on it): a LevelController on the root
naming the squad template, the road (a Road, which lays its surface, kerbs and dashes) as child 0,
one Finish (tag "Finish") and one Base.
"""
import json

from . import road_items, stage_beats
from .ui import asset, obj, ref

ROAD_WIDTH = 7
ROAD_START = -15  # behind the squad, so the road reaches under the camera
ENEMY_LAYER = 10


def _renderer(primitive, material):
    return {"type": "MeshRenderer", "fields": {"primitive": primitive,
                                               "materials": [asset(f"Materials/World/{material}")]}}


def _box(name, position, scale, material, primitive="Cube", active=True):
    return obj(name, _renderer(primitive, material), position=position, scale=scale, active=active)


# The finish arch: its banner hangs high and thin, so the camera sees it over the squad as a
# line of checks coming down, not a band across the view. Checks on the ground are CHECK on a
# side, on the banner BANNER_CHECK.
ARCH_HEIGHT = 5.8
CHECK = 0.5
BANNER_CHECK = 0.3


def _checks(prefix, width, rows, y, z, depth, check):
    """Dark squares about `check` on a side alternating on `rows` rows across `width` (x centred),
    the lowest row's middle at height y (or, with depth None, flat on the ground at y, rows along z)."""
    columns = round(width / check)
    size = round(width / columns, 4)
    out = []
    for row in range(rows):
        for col in range(columns):
            if (row + col) % 2:
                continue
            x = round(-width / 2 + (col + 0.5) * size, 4)
            if depth is None:
                pos, scale = [x, y, round(z + (row - (rows - 1) / 2) * size, 4)], [size, 0.01, size]
            else:
                pos, scale = [x, round(y + row * size, 4), z], [size, size, depth]
            out.append(_box(f"{prefix}{row}_{col}", pos, scale, "FinishDark"))
    return out


def finish_line():
    """The finish arch, Prefabs/Stages/Finish: a stage places it on the road at the line's z."""
    banner_width = ROAD_WIDTH + 0.9
    banner_y = round(ARCH_HEIGHT - BANNER_CHECK, 3)
    return obj("Finish", "Finish",
                  {"type": "BoxCollider", "fields": {"trigger": True, "size": [ROAD_WIDTH + 1, 3, 1],
                                                     "center": [0, 1.5, 0]}},
                  children=[
                      _box("Line", [0, 0.02, 0], [ROAD_WIDTH, 0.04, 2 * CHECK], "FinishLine"),
                      obj("LineChecks", children=_checks("Check", ROAD_WIDTH, 2, 0.045, 0, None, CHECK)),
                      _box("PostLeft", [-banner_width / 2, ARCH_HEIGHT / 2, 0], [0.3, ARCH_HEIGHT / 2, 0.3],
                           "FinishPost", "Cylinder"),
                      _box("PostRight", [banner_width / 2, ARCH_HEIGHT / 2, 0], [0.3, ARCH_HEIGHT / 2, 0.3],
                           "FinishPost", "Cylinder"),
                      _box("Banner", [0, banner_y, 0], [banner_width, 2 * BANNER_CHECK, 0.06], "FinishLine"),
                      # On the side toward the squad, a hair in front of the white cloth.
                      obj("BannerChecks", children=_checks("Check", banner_width, 2, banner_y - BANNER_CHECK / 2,
                                                           -0.04, 0.02, BANNER_CHECK)),
                  ], tag="Finish")


# The base's block and roof; their details are their children (hidden with them when the base
# falls), so they are placed in the parent's scaled space.
BASE_SIZE = (4, 4, 3)
ROOF_SIZE = (4.4, 0.5, 3.4)


def _in(parent_size, centre, position, size):
    """(position, scale) of a child of a box of `parent_size` centred at world `centre`, for a box
    of world `size` at world `position`."""
    pos = [round((p - c) / s, 4) for p, c, s in zip(position, centre, parent_size)]
    return pos, [round(a / s, 4) for a, s in zip(size, parent_size)]


def _base_front():
    """A door and two windows on the side facing the squad (-z)."""
    front = -BASE_SIZE[2] / 2 - 0.03
    parts = [("Door", [0, 0.9, front], [1.2, 1.8, 0.06]),
             ("WindowLeft", [-1.1, 2.9, front], [0.6, 0.6, 0.06]),
             ("WindowRight", [1.1, 2.9, front], [0.6, 0.6, 0.06])]
    out = []
    for name, position, size in parts:
        pos, scale = _in(BASE_SIZE, (0, 2, 0), position, size)
        out.append(_box(name, pos, scale, "BaseRoof"))
    return out


def _battlements():
    """Five merlons along the roof's front edge and five along its back."""
    out = []
    for side, z in (("Front", -ROOF_SIZE[2] / 2 + 0.25), ("Back", ROOF_SIZE[2] / 2 - 0.25)):
        for i, x in enumerate((-1.95, -0.975, 0, 0.975, 1.95)):
            pos, scale = _in(ROOF_SIZE, (0, 4.25, 0), [x, 4.75, z], [0.5, 0.5, 0.5])
            out.append(_box(f"Merlon{side}{i}", pos, scale, "BaseRoof"))
    return out


def enemy_base():
    """The base, Prefabs/Stages/Base: a stage places it on the road and sets its defenderCount."""
    pieces = []
    for i in range(8):
        x, y, zz = (-1 if i % 2 == 0 else 1), (1 if i < 4 else 3), (-0.75 if (i // 2) % 2 == 0 else 0.75)
        pieces.append(obj(f"Piece{i}",
                          {"type": "MeshRenderer", "fields": {"primitive": "Cube",
                                                              "materials": [asset("Materials/World/BaseRubble")]}},
                          {"type": "RigidBody", "fields": {"mass": 1, "usesGravity": True}},
                          "BoxCollider", position=[x, y, zz], scale=[1.9, 1.9, 1.4]))
    fields = {
        "hp": 100, "defenderCount": 15, "hpFill": ref("HPBar/Fill"),
        "rb": [ref(f"Broken/Piece{i}") for i in range(8)],
        "baseObj": [ref("Intact"), ref("Roof"), ref("Flag")],
        "baseRender": ref("Intact"), "radius": 6, "force": 12, "spawnPos": ref("SpawnPos"),
    }
    return obj("Base", {"type": "Base", "fields": fields},
               {"type": "BoxCollider", "fields": {"size": [4, 4, 3], "center": [0, 2, 0]}},
               layer=ENEMY_LAYER, children=[
                   obj("Intact", _renderer("Cube", "BaseWall"), position=[0, 2, 0], scale=list(BASE_SIZE),
                       children=_base_front()),
                   obj("Roof", _renderer("Cube", "BaseRoof"), position=[0, 4.25, 0], scale=list(ROOF_SIZE),
                       children=_battlements()),
                   obj("Flag", position=[0, 4.5, 0], children=[
                       _box("Pole", [0, 1, 0], [0.1, 1, 0.1], "Pole", "Cylinder"),
                       _box("Cloth", [0.45, 1.6, 0], [0.8, 0.5, 0.05], "Flag"),
                   ]),
                   obj("Broken", active=False, children=pieces),
                   # The bar the base's code fills and shows after the first hit.
                   # A dark frame behind the fill reads over the sky and the water alike.
                   obj("HPBar", active=False, position=[0, 5.4, 0], children=[
                       obj("Back", {"type": "WidgetRect", "fields": {"size": [216, 38]}},
                           {"type": "Image", "fields": {"color": "#0b1622d9", "takesPointer": False}}),
                       obj("Fill", {"type": "WidgetRect", "fields": {"size": [204, 26]}},
                           {"type": "Image", "fields": {"color": "#e5484d", "fillDirection": 1}}),
                   ]),
                   obj("SpawnPos", position=[0, 0, -3]),
               ])


def enemy_group():
    """Prefabs/Stages/EnemyGroup: enemies in rows of four, 0.9 apart, facing the squad (down the
    road, toward -z); a stage places it and sets its count."""
    fields = {"enemy": asset(road_items.ENEMY), "count": 4, "columns": road_items.ENEMY_COLUMNS,
              "spacing": road_items.ENEMY_SPACING}
    return obj("EnemyGroup", {"type": "EnemyGroup", "fields": fields}, rotation=road_items.FACING_THE_SQUAD)


def prefabs():
    """(path, root entry) of the parts the stages nest."""
    return [("Prefabs/Stages/Finish.prefab", finish_line()), ("Prefabs/Stages/Base.prefab", enemy_base()),
            ("Prefabs/Stages/EnemyGroup.prefab", enemy_group())]


def _line(value):
    return json.dumps(value, separators=(", ", ": "), ensure_ascii=False)


def _placed(path, position, name=None, fields=None):
    """A nested entry on the road; the name only when it is not the nested prefab's own."""
    entry = {"prefab": path}
    if name and name != path.rsplit("/", 1)[-1]:
        entry["name"] = name
    entry["position"] = [int(v) if float(v).is_integer() else v for v in position]
    if fields:
        entry["fields"] = fields
    return entry


def _text(name, road_length, dashes_end, road_children, extra_roots=()):
    """A stage file's text: the road's entries one a line, indented like the rest of the assets."""
    controller = {"type": "LevelController", "fields": {"playerObj": asset("Prefabs/Squad/Squad")}}
    road = {"type": "Road", "fields": {"length": road_length, "dashesEnd": dashes_end}}
    lines = ['// A stage: what each line does, and how to edit it, is in assets/README.md ("Stages").', "{",
             f'  "name": {_line(name)},', f'  "components": [{_line(controller)}],', '  "children": [', "    {",
             '      "name": "Road",', f'      "components": [{_line(road)}],', '      "children": [']
    lines += ["        " + _line(c) + ("," if i + 1 < len(road_children) else "") for i, c in enumerate(road_children)]
    lines += ["      ]", "    }" + ("," if extra_roots else "")]
    for i, root in enumerate(extra_roots):
        lines.append("    " + root + ("," if i + 1 < len(extra_roots) else ""))
    lines += ["  ]", "}"]
    return "\n".join(lines) + "\n"


def _groups(items):
    """Enemy groups (road_items.enemy_groups' formations) as EnemyGroup entries, other items as they are."""
    out = []
    for item in items:
        if "group" in item:
            name, count, centre = item["group"]
            out.append(_placed("Prefabs/Stages/EnemyGroup", [centre[0], 0, centre[1]], name,
                               {"EnemyGroup": {"count": count}}))
        else:
            out.append(_placed(item["prefab"], item["position"], item.get("name")))
    return out


def _layout(n):
    """(road length, dashes' end, finish z, base z) of stage n."""
    finish_z = 70 + 2 * (n - 1)
    base_z = finish_z + 25
    end = base_z + 15
    return end - ROAD_START, finish_z - 4, finish_z, base_z


def draft(n, name, items, defender_count, extra_roots=()):
    """The text of a stage file on stage n's road length (1 to 50): its road with `items` on it,
    under the root `name`, its base sending `defender_count` defenders."""
    length, dashes_end, finish_z, base_z = _layout(n)
    children = [_placed("Prefabs/Stages/Finish", [0, 0, finish_z]),
                _placed("Prefabs/Stages/Base", [0, 0, base_z], fields={"Base": {"defenderCount": defender_count}})]
    return _text(name or f"Stage{n}", length, dashes_end, children + _groups(items), extra_roots)


# The captive group template (a group of 10); with None the test stage holds an empty group.
CAPTIVE_GROUP = road_items.CAPTIVE_GROUP
# The test stage's one enemy group: past the obstacle, short of the finish line.
TEST_ENEMIES = 4
TEST_ENEMY_Z = 58


def test_draft():
    """A short stage that meets each road item once, in this order along the road: a "+10" panel,
    an "x2" gate (x2 on the right: the formation's front soldier, the first body to reach the gate,
    stands a hair right of the centre line), a captive group of 10, an obstacle and a group of
    four enemies; its base sends the full 15 defenders.
    It keeps Stage1's structure and adds static banks with scenery markers beside the road."""
    items = [
        road_items.on_road(road_items.panel_path("ADD_10"), [0, 0, 12]),
        road_items.on_road(road_items.gate_path("ADD_10", "TIMES_2"), [0, 0, 24]),
        road_items.on_road(CAPTIVE_GROUP, [0, 0, 36], "CaptiveGroup"),
        road_items.on_road("Prefabs/Obstacles/Obstacle_Wall", [0, 0, 50]),
        {"group": ("Enemy", TEST_ENEMIES, (0, TEST_ENEMY_Z))},
    ]
    length, _, _, _ = _layout(1)
    middle = ROAD_START + length / 2
    banks = []
    for bank in road_items.banks(length, middle, [-6, 2, 10]):
        grass, markers = bank["children"][0], bank["children"][1:]
        lines = ["{" + f'"name": {_line(bank["name"])}, "components": {_line(bank["components"])}, "children": [']
        lines += ["      " + _line(c) + "," for c in [grass] + markers]
        lines[-1] = lines[-1][:-1]
        lines.append("    ]}")
        banks.append("\n".join(lines))
    return draft(1, "TestStage", items, defender_count=15, extra_roots=banks)


def drafts():
    """(path, text) of a first draft of every stage file: the fifty stages as their beats lay them
    out (stage_beats), and the test stage."""
    out = [(f"Prefabs/Stages/Stage{n}.prefab", stage_beats.stage_draft(n)) for n in range(1, 51)]
    return out + [("Prefabs/Stages/TestStage.prefab", test_draft())]
