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
        self.worst = start_squad  # the player who takes the poorer panel (and every captive)
        self.low = max(0, start_squad - 1)  # the smallest squad that can be here (see reach_low)
        self.enemies = 0
        self.groups = 0
        self.rng = random.Random(n * 7919)

    def put(self, prefab, x, z, name=None, fields=None):
        self.items.append((prefab, x, z, name, fields))

    def choice(self, pair, better_side=None):
        """A gate of two panels; `pair` gives (better, poorer) for the squad that reaches it, laid
        with the better one on `better_side` (-1 left, 1 right; None: a side of this stage's
        choosing). Returns the side the better panel of the best player's squad stands on."""
        better, poorer = pair
        if better_side is None:
            better_side = -1 if self.rng.random() < 0.5 else 1
        left, right = (better, poorer) if better_side < 0 else (poorer, better)
        if (left, right) not in GATE_PREFABS:
            left, right = right, left
        self.put(gate_prefab(left, right), 0, self.z)
        self.worst = min(after(left, self.worst), after(right, self.worst))
        self.low = min(after(left, self.low), after(right, self.low))
        side = -1 if after(left, self.best) >= after(right, self.best) else 1
        self.best = max(after(left, self.best), after(right, self.best))
        self.z += ROOM["choice"]
        return side

    def panel(self, effect, x):
        self.put(f"Prefabs/Gates/Panel_{PANELS[effect]}", x, self.z)
        self.best = after(effect, self.best)
        self.worst = after(effect, self.worst)
        self.low = after(effect, self.low) if abs(x) < 1 else self.low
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
        self.worst += count
        self.z += ROOM["captives"]

    def block(self, x):
        self.put("Prefabs/Obstacles/Obstacle_Block", x, self.z)
        self.hit(0.88)
        self.z += ROOM["centre_block" if abs(x) < 1 else "block"]

    def wall(self):
        """A wall across the middle of the road: a squad steered early passes beside it."""
        self.put("Prefabs/Obstacles/Obstacle_Wall", 0, self.z)
        self.hit(0.85)
        self.z += ROOM["centre_block"] + 1

    def slalom(self, blocks):
        side = 1 if self.rng.random() < 0.5 else -1
        for i in range(blocks):
            self.put("Prefabs/Obstacles/Obstacle_Block", side * 2.3 * (1 if i % 2 == 0 else -1), self.z)
            self.z += SLALOM_STEP
            self.hit(0.9)
        self.z += 4

    def squeeze(self):
        self.put("Prefabs/Obstacles/Obstacle_Block", -2.2, self.z, "SqueezeLeft")
        self.put("Prefabs/Obstacles/Obstacle_Block", 2.2, self.z, "SqueezeRight")
        self.hit(0.78)
        self.low = int(self.low * 0.8)  # two blocks
        self.z += ROOM["squeeze"]

    def hit(self, keeps):
        """A barrier: the best and worst players keep `keeps` of their squads, the smallest squad
        loses a fifth (as the balance report reckons it)."""
        self.best = int(self.best * keeps)
        self.worst = int(self.worst * keeps)
        self.low = int(self.low * 0.8)

    def enemy_group(self, count, formation="rows"):
        columns = {"rows": 4, "wide": 7, "narrow": 2}[formation]
        x = 0 if formation == "wide" else self.rng.choice((-1, 0, 1))
        fields = {"count": count}
        if columns != 4:
            fields["columns"] = columns
        self.put("Prefabs/Stages/EnemyGroup", x, self.z, f"Enemy{self.groups}", {"EnemyGroup": fields})
        self.groups += 1
        self.enemies += count
        cost = round(COST_PER_ENEMY * count)
        self.best = max(0, self.best - cost)
        self.worst = max(0, self.worst - cost)
        self.low = max(0, self.low - cost)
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
    """Stages 1 to 5, one new beat each. Stages 1 to 3 hold no barrier and put every panel but
    a bonus in gates across the whole road, so a squad steered anyhow, or not at all, grows enough
    to win; barriers come in stage 4, beside the line a squad runs when left alone."""
    s = Stage(n, start_squad(n) - 1)
    if n == 1:  # the choice between two panels
        s.choice(("ADD_5", "ADD_2"), better_side=1)
        s.choice(("ADD_10", "ADD_5"), better_side=-1)
        s.put("Prefabs/Gates/Panel_Add10", 1.8, s.z)
        s.z += ROOM["panel"] + 2
        s.enemy_group(3)
        return s, 5, 100
    if n == 2:  # captives worth a detour
        s.choice(("ADD_5", "ADD_2"))
        s.captives(8, 1.6)
        s.choice(("ADD_10", "ADD_5"))
        s.panel("ADD_5", -1.8)  # a bonus
        s.enemy_group(3)
        return s, 5, 100
    if n == 3:  # a multiplier is worth more the bigger the squad
        s.choice(("ADD_10", "ADD_5"))
        s.panel("ADD_5", 0)
        s.choice(("TIMES_2", "ADD_5"))
        s.enemy_group(5)
        return s, 7, 100
    if n == 4:  # the greedy pick that is wrong: x2 on a small squad against +10, then barriers
        s.panel("ADD_2", 0)
        side = s.choice(("ADD_10", "TIMES_2"))
        s.captives(6, side * 1.6)
        s.block(-side * 1.8)  # on the other side from the +10 panel and the captives
        s.enemy_group(6)
        return s, 8, 100
    # n == 5: enemy groups along the road, in a file and in a line
    s.choice(("ADD_10", "ADD_5"))
    s.enemy_group(4, "narrow")
    s.panel("ADD_5", 0)
    s.captives(8, 1.6)
    s.enemy_group(7, "wide")
    return s, 8, 100


# The gates that ask a question: an adding panel against a multiplier, and the squad size at
# which the two leave the same squad (+10 against x2: 9 soldiers, 19 either way). Below it the
# adding panel is better, above it the multiplier.
QUESTIONS = [("ADD_10", "TIMES_2", 9), ("ADD_10", "TIMES_3", 4), ("ADD_5", "TIMES_2", 4)]


def question(s):
    """(better, poorer) for the best player's squad of a gate whose two panels trade places within
    the squads that can reach it (from s.low to s.best); None when no gate does."""
    fits = [q for q in QUESTIONS if s.low < q[2] < s.best]
    if not fits:
        return None
    if s.best > LARGE:  # a large squad doubles at most, so squads stay a size the screen shows
        fits = [q for q in fits if q[1] == "TIMES_2"] or fits
    # Of those, the one whose panels lie furthest apart for the best player's squad: the question
    # costs most to get wrong.
    a, b, _ = max(fits, key=lambda q: (abs(after(q[0], s.best) - after(q[1], s.best)), s.rng.random()))
    return (a, b) if after(a, s.best) >= after(b, s.best) else (b, a)


def _gate(s):
    """A question; when the squads are past every crossover, a lone panel instead."""
    pair = question(s)
    if pair:
        s.choice(pair)
    else:
        _side_panel(s)


def _guarded(s):
    """A question whose better panel stands behind a block: the better squad costs a detour."""
    pair = question(s)
    if not pair:
        return _gate(s)
    side = -1 if s.rng.random() < 0.5 else 1
    s.block(side * 1.8)
    s.z -= 3  # the gate follows the block closely
    s.choice(pair, better_side=side)


def _opposite(s):
    """Captives on one side, the next question's better panel on the other: both are not had."""
    pair = question(s)
    if not pair:
        return _captives(s)
    side = -1 if s.rng.random() < 0.5 else 1
    count = min(12, 4 + s.n // 6 + s.rng.randint(0, 2))
    s.captives(count, -side * 1.6)
    s.z -= 2
    s.choice(pair, better_side=side)


def _side_panel(s):
    effect = "TIMES_2" if 5 <= s.best <= 40 and s.rng.random() < 0.5 else "ADD_10"
    s.panel(effect, s.rng.choice((-1.8, 1.8)))


def _centre_panel(s):
    s.panel(s.rng.choice(("ADD_5", "ADD_2")), 0)


def _captives(s):
    count = min(12, 4 + s.n // 6 + s.rng.randint(0, 2))
    s.captives(count, s.rng.choice((-1.6, 1.6)))


GROWTH = {"gate": _gate, "guarded": _guarded, "opposite": _opposite, "side": _side_panel, "centre": _centre_panel,
          "captives": _captives}
HAZARDS = ["block", "centre_block", "slalom", "squeeze"]
FORMATIONS = ["rows", "wide", "narrow"]
# Past this many soldiers a gate's multiplier doubles at most.
LARGE = 40
# Where an enemy group's cost stands between the worst player's squad (0) and the best player's
# (1) when they reach it, at stage 6 and at stage 50; between them it rises in a straight line, so
# each stage is a little harder than the one before and the choices matter more.
SHARE_FIRST, SHARE_LAST = 0.35, 0.60
# Stages whose enemies were measured too many or too few for their place in the rise (the
# balance report's casual, worst and best campaigns), the factor their groups' counts take and the
# defenders their bases take beyond the rise; stage_tuning.py holds the tables.
from .stage_tuning import COUNT_SCALE, DEFENDERS_EXTRA, ENEMY_SCALE  # noqa: E402


def composed(n):
    """Stage n from 6 on: sections of growth, a barrier and an enemy group; two sections up to
    stage 15, three up to 30, four after that. Every section asks a question at a gate (the
    panel that wins depends on the squad there); in every other one the enemy group comes before
    that gate, so the order of growth and losses decides which panel is better. Enemy groups and
    defenders take a larger share of what the best player can grow to the later the stage."""
    s = Stage(n, start_squad(n) - 1)
    sections = 2 if n <= 15 else 3 if n <= 30 else 4
    extras = [g for g in GROWTH if g not in ("gate",)]
    share = (SHARE_FIRST + (SHARE_LAST - SHARE_FIRST) * (n - 6) / 44) * ENEMY_SCALE.get(n, 1.0)
    for k in range(sections):
        growth = s.rng.sample(extras, 1 if n < 16 or k % 2 == 1 else 2)
        if n >= 10 and k == sections // 2 and not {"captives", "opposite"} & set(growth):
            growth[-1] = "captives"  # a detour worth taking in every stage from 10 on
        enemies_first = (n + k) % 2 == 1
        for g in growth:
            GROWTH[g](s)
        _gate(s)
        if not enemies_first:
            _gate(s)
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
        most = 20 if formation == "narrow" else 36  # a file deeper than ten rows stops the squad too often
        cost = s.worst + share * (s.best - s.worst)
        count = max(3, min(most, round(cost / COST_PER_ENEMY * COUNT_SCALE.get(n, 1.0))))
        s.enemy_group(count, formation)
        if enemies_first:
            _gate(s)
    defenders = 6 + round(0.3 * n) + DEFENDERS_EXTRA.get(n, 0)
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
