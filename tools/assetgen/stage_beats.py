"""The fifty stages as beats: the vocabulary a stage is written in, and the stages written in it.

A beat is one thing the player meets on the road, laid at the next free stretch of road:

- a **choice** between a gate's two panels, some where the greedy pick is wrong (x2 on a small
  squad against +10), some where it is right (x2 on a large one);
- a **lone panel**, on the centre line or off to a side (worth steering for);
- a **captive group**, most of them off to a side, worth a detour;
- **barriers** that cost soldiers: a block off the centre line, a block on it, a slalom of blocks
  from side to side, a squeeze of two blocks with a narrow gap;
- an **enemy group** that stops the squad: in rows of four, a wide line across the road or a
  narrow file;
- and at the end the finish line and a base whose defenders grow from stage to stage.

Stages 1 to 5 teach one beat each; later stages combine them in sections (growth, a barrier, an
enemy group), more sections the later the stage, so the roads run longer. Each stage's beats come
in their own order and on their own sides, so no two stages share a layout and the looks (five
stages each) do not repeat a pattern. stage_draft(n) is the text of stage n's file, as committed
under assets/Prefabs/Stages; the files are the source and are edited by hand from there.
"""

import random

# Road z where the first beat may stand, and the room each kind of beat takes along the road.
FIRST_Z = 14
ROOM = {"choice": 13, "panel": 11, "captives": 12, "block": 9, "centre_block": 10, "slalom": 0, "squeeze": 11,
        "enemies": 14}
SLALOM_STEP = 6
# Soldiers a squad loses, as measured, for each enemy it shoots down.
COST_PER_ENEMY = 1.4
FINISH_AFTER = 10  # from the last beat to the finish line
BASE_AFTER = 25  # from the finish line to the base
ROAD_AFTER = 15  # from the base to the road's end
ROAD_START = -15

PANELS = {"ADD_2": "Add2", "ADD_5": "Add5", "ADD_10": "Add10", "TIMES_2": "Times2", "TIMES_3": "Times3"}
GATE_PREFABS = {("ADD_2", "ADD_5"), ("ADD_5", "ADD_10"), ("ADD_10", "TIMES_2"), ("TIMES_2", "TIMES_3"),
                ("TIMES_3", "ADD_2"), ("ADD_5", "ADD_2"), ("ADD_10", "ADD_5"), ("TIMES_2", "ADD_10"),
                ("ADD_5", "TIMES_2"), ("TIMES_2", "ADD_5"), ("ADD_10", "TIMES_3"), ("TIMES_3", "ADD_10"),
                ("TIMES_3", "TIMES_2"), ("ADD_2", "TIMES_3")}


def after(effect, squad):
    """Soldiers after a panel, from `squad` soldiers (a multiplier copies the leader too)."""
    kind, amount = effect.split("_")
    amount = int(amount)
    return (squad + 1) * amount - 1 if kind == "TIMES" else squad + amount


def gate_prefab(left, right):
    return f"Prefabs/Gates/Gate_{PANELS[left]}_{PANELS[right]}"


class Stage:
    """A stage being laid out: its items in road order and the squad the best player would have."""

    def __init__(self, n, start_squad):
        self.n = n
        self.z = FIRST_Z
        self.items = []  # (prefab, x, z, name, fields)
        self.best = start_squad
        self.enemies = 0
        self.groups = 0
        self.rng = random.Random(n * 7919)

    def put(self, prefab, x, z, name=None, fields=None):
        self.items.append((prefab, x, z, name, fields))

    def choice(self, pair):
        """A gate of two panels; `pair` gives (better, poorer) for the squad that reaches it, laid
        with the better one on a side of this stage's choosing."""
        better, poorer = pair
        left, right = (better, poorer) if self.rng.random() < 0.5 else (poorer, better)
        if (left, right) not in GATE_PREFABS:
            left, right = right, left
        self.put(gate_prefab(left, right), 0, self.z)
        self.best = max(after(left, self.best), after(right, self.best))
        self.z += ROOM["choice"]

    def panel(self, effect, x):
        self.put(f"Prefabs/Gates/Panel_{PANELS[effect]}", x, self.z)
        self.best = after(effect, self.best)
        self.z += ROOM["panel"]

    def captives(self, count, x):
        """A captive group; one off to a side stands in a narrower band near the kerb, so only a
        squad steered to it reaches it."""
        spawn = {} if count == 10 else {"numItemsToSpawn": count}
        if abs(x) > 1:
            x = 2.3 if x > 0 else -2.3
            spawn["itemXSpread"] = 0.8
        fields = {"SpawnEnemy": spawn} if spawn else None
        self.put("Prefabs/Squad/CaptiveGroup", x, self.z, fields=fields)
        self.best += count
        self.z += ROOM["captives"]

    def block(self, x):
        self.put("Prefabs/Obstacles/Obstacle_Block", x, self.z)
        self.best = int(self.best * 0.88)
        self.z += ROOM["centre_block" if abs(x) < 1 else "block"]

    def wall(self):
        """A wall across the middle of the road: a squad steered early passes beside it."""
        self.put("Prefabs/Obstacles/Obstacle_Wall", 0, self.z)
        self.best = int(self.best * 0.85)
        self.z += ROOM["centre_block"] + 1

    def slalom(self, blocks):
        side = 1 if self.rng.random() < 0.5 else -1
        for i in range(blocks):
            self.put("Prefabs/Obstacles/Obstacle_Block", side * 2.3 * (1 if i % 2 == 0 else -1), self.z)
            self.z += SLALOM_STEP
            self.best = int(self.best * 0.9)
        self.z += 4

    def squeeze(self):
        self.put("Prefabs/Obstacles/Obstacle_Block", -2.2, self.z, "SqueezeLeft")
        self.put("Prefabs/Obstacles/Obstacle_Block", 2.2, self.z, "SqueezeRight")
        self.best = int(self.best * 0.78)
        self.z += ROOM["squeeze"]

    def enemy_group(self, count, formation="rows"):
        columns = {"rows": 4, "wide": 7, "narrow": 2}[formation]
        x = 0 if formation == "wide" else self.rng.choice((-1, 0, 1))
        fields = {"count": count}
        if columns != 4:
            fields["columns"] = columns
        self.put("Prefabs/Stages/EnemyGroup", x, self.z, f"Enemy{self.groups}", {"EnemyGroup": fields})
        self.groups += 1
        self.enemies += count
        self.best = max(0, self.best - round(COST_PER_ENEMY * count))
        rows = (count + columns - 1) // columns
        self.z += ROOM["enemies"] + int(rows * 0.9)


def _line(value):
    import json
    return json.dumps(value, separators=(", ", ": "), ensure_ascii=False)


def _number(v):
    return int(v) if float(v).is_integer() else round(v, 2)


def text(stage, defenders, base_hp):
    finish_z = stage.z + FINISH_AFTER
    base_z = finish_z + BASE_AFTER
    length = base_z + ROAD_AFTER - ROAD_START
    base_fields = {"defenderCount": defenders}
    if base_hp != 100:
        base_fields["hp"] = base_hp
    entries = [{"prefab": "Prefabs/Stages/Finish", "position": [0, 0, finish_z]},
               {"prefab": "Prefabs/Stages/Base", "position": [0, 0, base_z], "fields": {"Base": base_fields}}]
    for prefab, x, z, name, fields in stage.items:
        e = {"prefab": prefab}
        if name:
            e["name"] = name
        e["position"] = [_number(x), 0, _number(z)]
        if fields:
            e["fields"] = fields
        entries.append(e)
    controller = {"type": "LevelController", "fields": {"playerObj": {"asset": "Prefabs/Squad/Squad"}}}
    road = {"type": "Road", "fields": {"length": length, "dashesEnd": finish_z - 4}}
    lines = ['// A stage: what each line does, and how to edit it, is in assets/README.md ("Stages").', "{",
             f'  "name": "Stage{stage.n}",', f'  "components": [{_line(controller)}],', '  "children": [', "    {",
             '      "name": "Road",', f'      "components": [{_line(road)}],', '      "children": [']
    lines += ["        " + _line(e) + ("," if i + 1 < len(entries) else "") for i, e in enumerate(entries)]
    lines += ["      ]", "    }", "  ]", "}"]
    return "\n".join(lines) + "\n"


def start_squad(n):
    """Soldiers a player starts stage n with: the ally upgrade bought by then, less the leader."""
    return 1 if n == 1 else 2 if n <= 6 else 3 if n <= 11 else 4 if n <= 18 else 5 if n <= 29 else 6


def teaching(n):
    """Stages 1 to 5, one new beat each."""
    s = Stage(n, start_squad(n) - 1)
    if n == 1:  # the choice between two panels
        s.put("Prefabs/Gates/Panel_Add2", 0, 14)
        s.put("Prefabs/Gates/Gate_Add2_Add5", 0, 28)
        s.put("Prefabs/Gates/Panel_Add10", 1.8, 42)
        s.z = 54
        s.enemy_group(3)
        return s, 6, 100
    if n == 2:  # captives worth a detour
        s.panel("ADD_5", 0)
        s.captives(8, 1.6)
        s.choice(("ADD_5", "ADD_2"))
        s.enemy_group(4)
        return s, 6, 100
    if n == 3:  # barriers that cost soldiers
        s.panel("ADD_5", 0)
        s.choice(("ADD_10", "ADD_5"))
        s.block(-1.8)
        s.block(1.8)
        s.enemy_group(5)
        return s, 7, 100
    if n == 4:  # the greedy pick that is wrong: x2 on a small squad against +10
        s.panel("ADD_2", 0)
        s.choice(("ADD_10", "TIMES_2"))
        s.captives(6, -1.6)
        s.block(1.8)
        s.enemy_group(6)
        return s, 8, 100
    # n == 5: enemy groups along the road, in a file and in a line
    s.choice(("ADD_10", "ADD_5"))
    s.enemy_group(4, "narrow")
    s.panel("ADD_5", 0)
    s.captives(8, 1.6)
    s.enemy_group(7, "wide")
    return s, 8, 100


# The growth beats a section draws from, by name; each takes the stage and lays itself.
# Past this many soldiers the multipliers give way to adding panels, so squads stay a size the
# screen shows and the fights stay short.
LARGE = 70


def _trap(s):
    if s.best > LARGE:
        s.choice(("ADD_10", "ADD_5"))
    else:
        s.choice(("ADD_10", "TIMES_2") if s.best < 9 else ("TIMES_2", "ADD_10"))


def _adds(s):
    s.choice(("ADD_10", "ADD_5") if s.rng.random() < 0.6 else ("ADD_5", "ADD_2"))


def _times(s):
    if s.best < 5:
        s.choice(("ADD_10", "TIMES_3"))
    elif s.best > LARGE:
        s.choice(("ADD_10", "ADD_5"))
    else:
        s.choice(s.rng.choice([("TIMES_3", "TIMES_2"), ("TIMES_3", "ADD_10"), ("TIMES_2", "ADD_5")]))


def _side_panel(s):
    effect = "TIMES_2" if 5 <= s.best <= 40 and s.rng.random() < 0.5 else "ADD_10"
    s.panel(effect, s.rng.choice((-1.8, 1.8)))


def _centre_panel(s):
    s.panel(s.rng.choice(("ADD_5", "ADD_2")), 0)


def _captives(s):
    count = min(30, 6 + s.n // 2 + s.rng.randint(0, 4))
    s.captives(count, s.rng.choice((-1.6, 1.6)))


GROWTH = {"trap": _trap, "adds": _adds, "times": _times, "side": _side_panel, "centre": _centre_panel,
          "captives": _captives}
HAZARDS = ["block", "centre_block", "slalom", "squeeze"]
FORMATIONS = ["rows", "wide", "narrow"]


def composed(n):
    """Stage n from 6 on: sections of growth, a barrier and an enemy group; two sections up to
    stage 15, three up to 30, four after that; enemy groups and defenders take a larger share of
    what the best player can grow to the later the stage."""
    s = Stage(n, start_squad(n) - 1)
    sections = 2 if n <= 15 else 3 if n <= 30 else 4
    names = list(GROWTH)
    share = 0.25 + 0.2 * (n - 6) / 44  # of the best squad at each group, lost to its enemies
    for k in range(sections):
        growth = s.rng.sample(names, 2 if n < 11 or (n > 30 and k >= 2) else 3)
        if n >= 10 and k == sections // 2 and "captives" not in growth:
            growth[-1] = "captives"  # a detour worth taking in every stage from 10 on
        for g in growth:
            GROWTH[g](s)
        hazard = HAZARDS[(n + k) % len(HAZARDS)] if n >= 8 or k == 0 else "block"
        if hazard == "block":
            s.block(s.rng.choice((-1.8, 1.8)))
        elif hazard == "centre_block":
            if n >= 16:
                s.wall()
            else:
                s.block(0)
        elif hazard == "slalom":
            s.slalom(3 if n < 30 else 4)
        else:
            s.squeeze()
        formation = FORMATIONS[(n * 3 + k) % len(FORMATIONS)]
        most = 16 if formation == "narrow" else 24  # a file deeper than eight rows stops the squad too often
        count = max(3, min(most, round(share * s.best / COST_PER_ENEMY)))
        s.enemy_group(count, formation)
    defenders = 6 + (n // 4 if n < 26 else n // 3)
    base_hp = 100 + 2 * max(0, n - 20)
    return s, defenders, base_hp


def stage(n):
    return teaching(n) if n <= 5 else composed(n)


def stage_draft(n):
    s, defenders, base_hp = stage(n)
    return text(s, defenders, base_hp)


def beats(n):
    """The gate and captive beats of stage n, in road order (G gate, P lone panel, C captives)."""
    s, _, _ = stage(n)
    out = []
    for prefab, _, _, _, _ in sorted(s.items, key=lambda i: i[2]):
        if "/Gate_" in prefab:
            out.append("G")
        elif "/Panel_" in prefab:
            out.append("P")
        elif prefab.endswith("CaptiveGroup"):
            out.append("C")
    return "".join(out)
