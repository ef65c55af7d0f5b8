"""What stands on the road and beside it: gate panels, two-panel gates, obstacles, the stages'
captive and enemy groups, and scenery.

A single panel carries its Multiplier and its trigger (tag "Multiply") on one object, so the squad
body that runs into the trigger finds the panel there. A gate carries the Gate and the trigger on
its root and its two panels (no triggers of their own) as children: element 0 of `multi` on the
left (x < 0), element 1 on the right. Obstacles are triggers tagged "Obstacle". Scenery items sit on
SCENERY_LAYER, which the aligners' overlap mask names, so a second aligner over the same spot sees
the first one's item and places nothing.

The road items stand on the road (they are its children) and scroll with it; so do the enemies,
which an EnemyGroup on the road makes as direct children of the road, where a dying enemy is put
anyway. Scenery is dropped by the
aligners while the level is built onto static banks beside the road (the test stage has them),
and stays where it lands: the placed items have no parent, so they outlive the stage.
"""
from .ui import asset, obj

# MULTIPLIER members: (value, label, asset name part, material).
EFFECTS = {
    "ADD_2": (0, "+2", "Add2", "GateAdd"),
    "ADD_5": (1, "+5", "Add5", "GateAdd"),
    "ADD_10": (2, "+10", "Add10", "GateAdd"),
    "TIMES_2": (3, "x2", "Times2", "GateTimes"),
    "TIMES_3": (4, "x3", "Times3", "GateTimes"),
}
# The gates shipped: every effect on either side, and each choice the stages pose with its better
# side on the left and on the right (x2 against +10 is the poorer pick on a small squad, the better
# one on a large squad).
GATES = [("ADD_2", "ADD_5"), ("ADD_5", "ADD_10"), ("ADD_10", "TIMES_2"), ("TIMES_2", "TIMES_3"),
         ("TIMES_3", "ADD_2"), ("ADD_5", "ADD_2"), ("ADD_10", "ADD_5"), ("TIMES_2", "ADD_10"),
         ("ADD_5", "TIMES_2"), ("TIMES_2", "ADD_5"), ("ADD_10", "TIMES_3"), ("TIMES_3", "ADD_10"),
         ("TIMES_3", "TIMES_2"), ("ADD_2", "TIMES_3")]
OBSTACLES = {"Block": 1.6, "Wall": 3.2}  # name: width
SCENERY = {"Tree": "SceneryLeaves", "Rock": "SceneryRock", "Bush": "SceneryBush"}

SCENERY_LAYER = 11
ROAD_WIDTH = 7
PANEL_WIDTH = 2.4
PANEL_HEIGHT = 2.2
# A panel's label stands in the board's upper part: seen from the camera, a nearer panel covers a
# farther panel from the bottom up, so text near the top stays readable the longest.
LABEL_SIZE = 1.0
LABEL_Y = 0.3 + PANEL_HEIGHT - 0.15 - LABEL_SIZE / 2
GATE_PANEL_X = ROAD_WIDTH / 4  # the middle of each half of the road

MATERIALS = {
    "GateAdd": "#3d8bfd", "GateTimes": "#2fb36b", "GateFrame": "#e8edf2", "Obstacle": "#ff8c1a",
    "ObstacleStripe": "#2b2d42", "Bank": "#7cb342", "SceneryLeaves": "#2e7d32", "SceneryTrunk": "#795548",
    "SceneryRock": "#8d99ae", "SceneryBush": "#558b2f",
}


def _renderer(primitive, material):
    return {"type": "MeshRenderer", "fields": {"primitive": primitive,
                                               "materials": [asset(f"Materials/World/{material}")]}}


def _box(name, position, scale, material, primitive="Cube"):
    return obj(name, _renderer(primitive, material), position=position, scale=scale)


def _trigger(size, center):
    return {"type": "BoxCollider", "fields": {"trigger": True, "size": size, "center": center}}


def panel_path(effect):
    return f"Prefabs/Gates/Panel_{EFFECTS[effect][2]}"


def gate_path(left, right):
    return f"Prefabs/Gates/Gate_{EFFECTS[left][2]}_{EFFECTS[right][2]}"


def _panel_body(effect, label_path):
    """The Multiplier and the visible parts of one panel; the label is at `label_path`."""
    value, text, _, material = EFFECTS[effect]
    multiplier = {"type": "Multiplier", "fields": {"multiplier": value,
                                                   "multiText": {"ref": label_path, "component": "WorldText"}}}
    parts = [
        _box("Board", [0, PANEL_HEIGHT / 2 + 0.3, 0], [PANEL_WIDTH, PANEL_HEIGHT, 0.08], material),
        obj("Label", {"type": "WorldText", "fields": {"text": text, "color": "#ffffff", "size": LABEL_SIZE}},
            position=[0, LABEL_Y, -0.06]),
    ]
    return multiplier, parts


def panel(effect):
    """A single panel: its Multiplier, its trigger and its label on one object."""
    multiplier, parts = _panel_body(effect, "Label")
    return obj(f"Panel_{EFFECTS[effect][2]}", multiplier,
               _trigger([PANEL_WIDTH, 3, 0.6], [0, 1.5, 0]), tag="Multiply", children=parts)


def gate(left, right):
    """Two panels side by side across the whole road, one trigger on the gate's root."""
    children = []
    for name, effect, x in (("Left", left, -GATE_PANEL_X), ("Right", right, GATE_PANEL_X)):
        # References are paths from the gate's root, so the side's label is "<side>/Label".
        multiplier, parts = _panel_body(effect, f"{name}/Label")
        children.append(obj(name, multiplier, position=[x, 0, 0], children=parts))
    children.append(_box("Divider", [0, 1.4, 0], [0.15, 2.8, 0.15], "GateFrame"))
    fields = {"multi": [{"ref": "Left", "component": "Multiplier"}, {"ref": "Right", "component": "Multiplier"}],
              "col": [{"ref": "", "component": "BoxCollider"}]}
    return obj(f"Gate_{EFFECTS[left][2]}_{EFFECTS[right][2]}", {"type": "Gate", "fields": fields},
               _trigger([ROAD_WIDTH, 3, 0.6], [0, 1.5, 0]), tag="Multiply", children=children)


def obstacle(name, width):
    """A striped barrier; the trigger kills the squad body that walks into it."""
    return obj(f"Obstacle_{name}", _trigger([width, 1.2, 0.5], [0, 0.6, 0]), tag="Obstacle", children=[
        _box("Barrier", [0, 0.45, 0], [width, 0.9, 0.4], "Obstacle"),
        _box("Stripe", [0, 0.45, -0.21], [width * 0.9, 0.25, 0.02], "ObstacleStripe"),
    ])


def scenery_item(name, material):
    """A decoration on SCENERY_LAYER with a trigger, so the aligners' overlap test sees it."""
    if name == "Tree":
        parts = [_box("Trunk", [0, 0.6, 0], [0.25, 0.6, 0.25], "SceneryTrunk", "Cylinder"),
                 _box("Crown", [0, 1.6, 0], [1.2, 1.2, 1.2], material, "Sphere")]
    elif name == "Rock":
        parts = [_box("Stone", [0, 0.3, 0], [0.9, 0.6, 0.7], material, "Sphere")]
    else:
        parts = [_box("Leaves", [0, 0.35, 0], [1, 0.7, 1], material, "Sphere")]
    return obj(name, _trigger([1, 1, 1], [0, 0.5, 0]), layer=SCENERY_LAYER, children=parts)


def aligner():
    """The scenery marker designers drop beside the road."""
    fields = {"itemsToPickFrom": [asset(f"Prefabs/Scenery/{n}") for n in SCENERY], "raycastDistance": 100,
              "overlapTestBoxSize": 1, "spawnedObjectLayer": 1 << SCENERY_LAYER}
    return obj("SceneryAligner", {"type": "RaycastAlignerNoOverlap", "fields": fields})


def banks(length, middle, aligner_zs):
    """Static ground left and right of the road, with scenery markers above it at `aligner_zs`."""
    width = 6
    out = []
    for side, sign in (("Left", -1), ("Right", 1)):
        x = sign * (ROAD_WIDTH / 2 + 0.3 + width / 2)
        markers = [{"prefab": "Prefabs/Scenery/SceneryAligner", "name": f"Aligner{i}",
                    "position": [x + sign * (i % 2) * 1.5, 5, z]} for i, z in enumerate(aligner_zs)]
        out.append(obj(f"Bank{side}",
                       {"type": "BoxCollider", "fields": {"size": [width, 0.4, length], "center": [x, -0.25, middle]}},
                       children=[_box("Grass", [x, -0.15, middle], [width, 0.2, length], "Bank")] + markers))
    return out


def on_road(path, position, name=None):
    """A nested road item at `position` in the road's coordinates, named after its asset."""
    return {"prefab": path, "name": name or path.rsplit("/", 1)[-1], "position": position}


CAPTIVE_GROUP = "Prefabs/Squad/CaptiveGroup"
ENEMY = "Prefabs/Squad/Enemy"
ENEMY_COLUMNS = 4
ENEMY_SPACING = 0.9
FACING_THE_SQUAD = [0, 180, 0]  # enemies look down the road, toward -z (the enemy prefab is on layer 10)


def prefabs():
    """(path, root entry) of every road item, scenery item and aligner."""
    out = [(panel_path(e) + ".prefab", panel(e)) for e in EFFECTS]
    out += [(gate_path(l, r) + ".prefab", gate(l, r)) for l, r in GATES]
    out += [(f"Prefabs/Obstacles/Obstacle_{n}.prefab", obstacle(n, w)) for n, w in OBSTACLES.items()]
    out += [(f"Prefabs/Scenery/{n}.prefab", scenery_item(n, m)) for n, m in SCENERY.items()]
    out.append(("Prefabs/Scenery/SceneryAligner.prefab", aligner()))
    return out


def materials():
    return [(f"Materials/World/{name}.material", {"shader": "Lit", "color": colour})
            for name, colour in MATERIALS.items()]
