"""Small builders for widget objects in prefab JSON: layouts, images, texts, buttons.

Layout is in canvas units of the 1080 x 1920 portrait reference screen, y up. A widget is placed
by an anchor point of its parent, a pivot of its own (by default the same point, so an offset
moves it inward from that edge) and a size. Screens anchor to the top, the bottom or the centre,
so a taller phone only adds room in between, and the screens' canvas keeps the whole reference
screen in view at every aspect (a tablet adds room at the sides). A widget pinned to a top or
bottom edge lays out inside the canvas's safe area, clear of a tall phone's cut-out and home bar.
"""
from . import palette as P

ANCHORS = {
    "center": (0.5, 0.5), "top": (0.5, 1), "bottom": (0.5, 0), "left": (0, 0.5), "right": (1, 0.5),
    "top_left": (0, 1), "top_right": (1, 1), "bottom_left": (0, 0), "bottom_right": (1, 0),
}

# Text alignment numbers of the Text widget, row by row.
TOP_LEFT, TOP, TOP_RIGHT, LEFT, CENTER, RIGHT, BOTTOM_LEFT, BOTTOM, BOTTOM_RIGHT = range(9)
# Image fill directions.
FILL_NONE, FILL_LEFT_TO_RIGHT, FILL_RIGHT_TO_LEFT, FILL_BOTTOM_TO_TOP, FILL_TOP_TO_BOTTOM, FILL_RADIAL = range(6)


def ref(path):
    """A reference to the object at `path` inside the same prefab ("" is the root)."""
    return {"ref": path}


def refs(paths):
    return [ref(p) for p in paths]


def asset(path):
    """A reference to another asset by path."""
    return {"asset": path}


def _num(v):
    return int(v) if float(v).is_integer() else v


def rect(anchor_min, anchor_max, pivot, pos, size):
    """A WidgetRect; values equal to the widget defaults (centre anchors and pivot, no offset)
    are left out to keep the files short."""
    fields = {}
    for key, value, default in (("anchorMin", anchor_min, (0.5, 0.5)), ("anchorMax", anchor_max, (0.5, 0.5)),
                                ("pivot", pivot, (0.5, 0.5)), ("offset", pos, (0, 0))):
        if tuple(value) != default:
            fields[key] = [_num(v) for v in value]
    fields["size"] = [_num(v) for v in size]
    if anchor_min[1] == anchor_max[1] and anchor_min[1] in (0, 1):
        fields["inSafeArea"] = True
    return {"type": "WidgetRect", "fields": fields}


def at(anchor, pos, size, pivot=None):
    """A fixed-size widget pinned to one point of its parent."""
    point = ANCHORS[anchor]
    return rect(point, point, ANCHORS[pivot] if pivot else point, pos, size)


def full(margin=0):
    """Stretched over the whole parent, `margin` units in from every edge."""
    return rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-2 * margin, -2 * margin))


def band(edge, offset, height, margin=0):
    """Stretched across the parent's width at its top or bottom edge, `offset` units inward."""
    y = 1 if edge == "top" else 0
    return rect((0, y), (1, y), (0.5, y), (0, -offset if y else offset), (-2 * margin, height))


def image(color=P.WHITE, sprite=None, raycast=True, fill=None, direction=None):
    fields = {}
    if sprite:
        fields["sprite"] = asset(sprite)
    if color != P.WHITE:
        fields["color"] = color
    if direction is not None:
        fields["fillDirection"] = direction
    if fill is not None:
        fields["fill"] = fill
    if not raycast:
        fields["takesPointer"] = False
    return {"type": "Image", "fields": fields} if fields else "Image"


def text(value, size, color=P.WHITE, align=CENTER):
    fields = {"text": value, "fontSize": size}
    if color != P.WHITE:
        fields["color"] = color
    if align != CENTER:
        fields["alignment"] = align
    return {"type": "Text", "fields": fields}


# A tab's looks: dimmed while it can be chosen, bright while it is the one chosen (and so not
# interactable).
TAB_TINT = "#8c8c8c"
TAB_CHOSEN_TINT = "#ffffff"


def button(interactable=True, tab=False):
    fields = {}
    if not interactable:
        fields["interactable"] = False
    if tab:
        fields["tint"] = TAB_TINT
        fields["offTint"] = TAB_CHOSEN_TINT
    return {"type": "Button", "fields": fields} if fields else "Button"


def obj(name, *components, children=(), active=True, position=None, rotation=None, scale=None, tag=None,
        layer=None):
    """An object entry with its components and children."""
    entry = {"name": name}
    if tag is not None:
        entry["tag"] = tag
    if layer is not None:
        entry["layer"] = layer
    if not active:
        entry["shown"] = False
    if position is not None:
        entry["position"] = position
    if rotation is not None:
        entry["rotation"] = rotation
    if scale is not None:
        entry["scale"] = scale
    entry["components"] = list(components)
    if children:
        entry["children"] = list(children)
    return entry


def label(name, value, size, layout=None, color=P.WHITE, align=CENTER, active=True):
    """A text on its own object (full size of the parent unless laid out)."""
    return obj(name, layout or full(), text(value, size, color, align), active=active)


def push_button(name, caption, layout, color=P.GREEN, size=64, caption_color=P.WHITE, active=True,
                interactable=True, extra=(), tab=False):
    """A coloured button with a centred caption; `extra` adds children drawn over it. A `tab` is
    bright while chosen (not interactable) and dim while it can be chosen."""
    return obj(name, layout, image(color), button(interactable, tab),
               children=[label("Label", caption, size, color=caption_color), *extra], active=active)


def render_view(camera, max_pixels=512):
    """A RenderView showing the camera whose object is named `camera` (a rig's own camera)."""
    return {"type": "RenderView", "fields": {"cameraName": camera, "maxPixels": max_pixels}}


def coin_icon(name, layout, active=True):
    return obj(name, layout, image(sprite="Sprites/Coin", raycast=False), active=active)


def coin_counter(name, layout, amount="0"):
    """The player's coins: a dark pill with the coin icon ("Icon") and the amount ("Amount")."""
    return obj(name, layout, image(P.COUNTER_BACK, raycast=False), children=[
        coin_icon("Icon", at("left", (18, 0), (80, 80))),
        label("Amount", amount, 56, at("right", (-28, 0), (190, 90)), align=RIGHT),
    ])


def flying_coins(count=6):
    """The coin icons that burst out and fly to a coin counter; hidden until they are thrown."""
    return obj("FlyingCoins", full(), children=[
        coin_icon(f"Coin{i}", at("center", (0, 0), (90, 90)), active=False) for i in range(count)])


def bar(name, layout, fill_color, back_color=P.NAVY_DEEP, slider=True):
    """A horizontal bar: its track, and a "Fill" child that grows from the left.

    With `slider`, the track is a Slider (not draggable) driving the fill; otherwise the fill is
    an image whose fill amount the code sets itself.
    """
    components = [layout, image(back_color, raycast=False)]
    if slider:
        components.append({"type": "Slider", "fields": {
            "interactable": False, "minValue": 0, "maxValue": 1, "value": 0, "fillImage": ref("__FILL__")}})
    fill = obj("Fill", full(), image(fill_color, raycast=False, fill=0, direction=FILL_LEFT_TO_RIGHT))
    return obj(name, *components, children=[fill])


def fix_fill_refs(entry, path=""):
    """Points each bar's slider at its own "Fill" child, now that the bar's full path is known."""
    for component in entry.get("components", []):
        if isinstance(component, dict):
            fields = component.get("fields", {})
            if fields.get("fillImage") == ref("__FILL__"):
                fields["fillImage"] = ref((path + "/" if path else "") + "Fill")
    for child in entry.get("children", []):
        fix_fill_refs(child, (path + "/" if path else "") + child["name"])
