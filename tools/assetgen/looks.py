"""Materials and sprites: the world's five looks, squad colours, solid colours, widget pictures.

Materials name a shader the renderer picks by name ("Lit" for solid surfaces, "Water", "Sky" with a
horizon colour, "Particle" for effects); sprites are plain colours, tinted by their images.
"""
from . import palette as P

WORLD = {
    "Road": "#4a5568", "RoadDash": "#f4f4f4", "Kerb": "#e8edf2", "KerbRed": "#e5484d",
    "FinishLine": "#ffffff", "FinishPost": "#2b2d42", "FinishBanner": "#ffc93c",
    "BaseWall": "#b23a48", "BaseRoof": "#5c2a35", "BaseRubble": "#8a4b55", "Flag": "#e5484d", "Pole": "#4a4a4a",
    "Chest": "#8d5a2b", "ChestTrim": "#ffc93c", "Gun": "#1c1d26", "Skin": "#d99a6e",
    # Soldiers: the enemies' red is deeper than the squad's red colour, under a dark cap; captives
    # wait in grey until they join and take the squad's colour.
    "EnemyBody": "#c22f3f", "EnemyHelmet": "#3b2a33", "CaptiveBody": "#7d8794",
    # The crowd's heads are discs turned to the camera (a sphere would double the squad's triangle
    # count); a disc takes the full light on its face, so its skin is darker to match a lit sphere.
    "HeadSkin": "#b07a58",
    # The finish arch's checks.
    "FinishDark": "#1c1d26",
}

# Tracer is the bullet's own streak: a mesh, so lit; a pale yellow keeps it bright on every face.
VFX = {"Flash": "#fff3b0", "Spark": "#ffb347", "Smoke": "#6b6b6b", "Confetti": "#ffffff", "Tracer": "#fff27a"}

SPRITES = {
    "FrameNormal": P.PANEL_LIGHT, "FrameEquipped": "#2f9e58", "FrameLocked": "#0b1622d9",
    "LockHighlight": "#ffc93ccc",
}


def _shade(hex_colour, factor):
    """The colour darkened (factor < 1) or lightened toward white (factor > 1)."""
    channels = [int(hex_colour[i:i + 2], 16) for i in (1, 3, 5)]
    if factor <= 1:
        channels = [round(c * factor) for c in channels]
    else:
        channels = [round(c + (255 - c) * (factor - 1)) for c in channels]
    return "#" + "".join(f"{min(255, max(0, c)):02x}" for c in channels)


def materials():
    """(path, content) of every material the generator owns."""
    out = []
    for i, look in enumerate(P.LOOKS, start=1):
        out.append((f"Materials/Water/Water{i}.material", {
            "shader": "Water", "color": look["water"],
            "properties": {"smoothness": 0.85, "deepColor": _shade(look["water"], 0.55)}}))
        out.append((f"Materials/Sky/Sky{i}.material", {
            "shader": "Sky", "color": look["sky"],
            "properties": {"horizonColor": look["horizon"], "groundColor": _shade(look["water"], 0.7)}}))
    for i, colour in enumerate(P.SQUAD_COLOURS):
        out.append((f"Materials/Squad/Color{i}.material", {"shader": "Lit", "color": colour,
                                                            "properties": {"smoothness": 0.3}}))
    for h in range(1, 6):
        out.append((f"Materials/Hats/Hat{h}.material", {"shader": "Lit", "color": P.HAT_COLOURS[h],
                                                         "properties": {"smoothness": 0.5}}))
    for name, colour in WORLD.items():
        out.append((f"Materials/World/{name}.material", {"shader": "Lit", "color": colour}))
    for name, colour in VFX.items():
        out.append((f"Materials/VFX/{name}.material", {"shader": "Particle", "color": colour}))
    return out


def sprites():
    """(path, content) of every plain-colour sprite."""
    out = [(f"Sprites/{name}.sprite", {"color": colour}) for name, colour in SPRITES.items()]
    # The coin is a picture drawn by tools/make_icons.py.
    out += [("Sprites/Coin.sprite", {"texture": "Sprites/Icons/Coin"})]
    out += [(f"Sprites/Bubble{i}.sprite", {"color": c}) for i, c in enumerate(P.SQUAD_COLOURS)]
    return out
