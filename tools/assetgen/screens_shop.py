"""The shop: a hat tab and a colour tab of six buttons each, a colour purchase and a coin ad.

Each hat and colour button is an instance of one item prefab (shop_item): a toggle on a frame
image with, in this order, an icon, the lock overlay (also the purchase roll's highlight) and the
check mark of the equipped one; the shop code finds the overlay as the button's second child. Its
SkinButton names its number (the button's index in its tab), its toggle and its lock overlay.
Colour buttons' animators play a controller, which the purchase roll switches off and on. A
hat button's icon is a small render of the hat on a head (the shop rig's HatIconCamera<n>); a
colour button's is a swatch.
"""
from . import palette as P
from .ui import (RIGHT, asset, at, band, coin_counter, flying_coins, full, image, label, obj, push_button, ref, refs,
                 render_view)

COLUMNS = (-300, 0, 300)
ROWS = (150, -150)


ITEM = "Prefabs/UI/ShopItem"


def shop_item():
    """The item button, Prefabs/UI/ShopItem: what the twelve buttons share. The shop's entries set
    what differs (their place, toggle group, number, swatch, caption and, for colours, the
    animator's controller)."""
    components = [at("center", (0, 0), (260, 260)), image(sprite="Sprites/FrameNormal"),
                  {"type": "Toggle", "fields": {"isOn": False}},
                  {"type": "SkinButton", "fields": {"skinID": 0, "selectedSkinToggle": ref(""), "locked": ref("Lock")}},
                  # Colour buttons name a controller; a hat button's animator has none and does nothing.
                  "Animator"]
    return obj("ShopItem", *components, children=[
        obj("Icon", at("center", (0, 20), (170, 170)), image(raycast=False), render_view("", 192)),
        obj("Lock", full(), image(sprite="Sprites/FrameLocked", raycast=False), children=[
            label("Mark", "?", 110, color=P.MUTED),
        ]),
        obj("Check", at("top", (0, 0), (260, 44)), image(P.GREEN, raycast=False), active=False, children=[
            label("Mark", "EQUIPPED", 28),
        ]),
        label("Caption", "", 30, at("bottom", (0, 10), (240, 44)), color=P.SOFT),
    ])


def _item_button(index, name, group_path, swatch, caption, animated, icon_camera=None):
    fields = {"WidgetRect": {"offset": [COLUMNS[index % 3], ROWS[index // 3]]},
              "Toggle": {"group": ref(group_path)}, "SkinButton": {"skinID": index},
              "Icon/Image": {"color": swatch}, "Caption/Text": {"text": caption}}
    if icon_camera:
        fields["Icon/Image"] = {"color": P.CLEAR}
        fields["Icon/RenderView"] = {"cameraName": icon_camera}
    if animated:
        fields["Animator"] = {"controller": asset("Animations/UI/ShopButton")}
    return {"prefab": ITEM, "name": name, "fields": fields}


def _grid(name, prefix, path, swatches, captions, animated, icon_cameras=None):
    buttons = [_item_button(i, f"{prefix}{i}", path, swatches[i], captions[i], animated,
                            icon_cameras[i] if icon_cameras else None) for i in range(6)]
    return obj(name, at("center", (0, -215), (900, 580)),
               {"type": "ToggleGroup", "fields": {"allowSwitchOff": False}}, children=buttons)


def shop():
    hats = [f"HatTab/HatGrid/Hat{i}" for i in range(6)]
    colours = [f"ColorTab/ColorGrid/Color{i}" for i in range(6)]
    fields = {
        "backHome": ref("Header/Home"), "buySkin": ref("ColorTab/Buy"), "hatBtn": ref("Tabs/Hats"),
        "colorBtn": ref("Tabs/Colors"), "ads": ref("Ads"),
        "soldOut": ref("ColorTab/SoldOut"), "purchasing": ref("ColorTab/Purchasing"),
        "price": ref("ColorTab/Buy/Price/Amount"), "playerCoin": ref("Header/Coins/Amount"),
        "hatsObj": refs(["HatTab"]), "colorsObj": refs(["ColorTab"]),
        "skin": refs(hats), "skinColor": refs(colours),
        "skinSpr": [asset("Sprites/FrameNormal"), asset("Sprites/FrameEquipped"), asset("Sprites/FrameLocked")],
        "selectedLockedSkin": asset("Sprites/LockHighlight"),
        "toggleGroup": ref("HatTab/HatGrid"), "toggleGroupColor": ref("ColorTab/ColorGrid"),
        "skinAnimColor": refs(colours),
        "usedSkinCheck": refs([h + "/Check" for h in hats]), "usedSkinCheckColor": refs([c + "/Check" for c in colours]),
        "getCoin": refs([f"FlyingCoins/Coin{i}" for i in range(6)]), "coinObj": ref("Header/Coins/Icon"),
    }
    buy = obj("Buy", at("bottom", (0, 300), (560, 150)), image(P.GREEN), "Button", children=[
        label("Caption", "UNLOCK", 40, at("top", (0, -14), (500, 50))),
        obj("Price", at("bottom", (0, 14), (300, 80)), children=[
            obj("Icon", at("left", (0, 0), (64, 64)), image(sprite="Sprites/Coin", raycast=False)),
            label("Amount", "750", 60, at("right", (0, 0), (220, 80)), align=RIGHT),
        ]),
    ])
    return obj("Shop", full(), {"type": "UIShop", "fields": fields}, children=[
        obj("Background", full(), image("#132238")),
        obj("Header", band("top", 60, 150, 40), children=[
            push_button("Home", "BACK", at("left", (0, 0), (170, 150)), P.PANEL_LIGHT, 40),
            label("Title", "<b>SHOP</b>", 84, at("center", (0, 0), (400, 120))),
            coin_counter("Coins", at("right", (0, 0), (320, 110))),
        ]),
        # The leader as the squad will look, turning: the shop rig's own camera draws it here.
        obj("Preview", at("center", (0, 500), (720, 460)), image(P.PANEL, raycast=False),
            render_view("ShopPreviewCamera")),
        obj("Tabs", at("center", (0, 170), (840, 130)), children=[
            push_button("Hats", "HATS", at("center", (-10, 0), (400, 130), pivot="right"), P.BLUE, 56,
                        interactable=False, tab=True),
            push_button("Colors", "COLORS", at("center", (10, 0), (400, 130), pivot="left"), P.BLUE, 56, tab=True),
        ]),
        obj("HatTab", full(), children=[
            _grid("HatGrid", "Hat", "HatTab/HatGrid", P.HAT_COLOURS, P.HAT_NAMES, animated=False,
                  icon_cameras=[f"HatIconCamera{i}" for i in range(6)]),
            label("Info", "Every fifth win earns a new hat", 42, at("bottom", (0, 330), (960, 80)), color=P.MUTED),
        ]),
        obj("ColorTab", full(), active=False, children=[
            _grid("ColorGrid", "Color", "ColorTab/ColorGrid", P.SQUAD_COLOURS, P.SQUAD_COLOUR_NAMES, animated=True),
            buy,
            # Both lie over the buy button: sold out for good, or a roll under way.
            obj("SoldOut", at("bottom", (0, 300), (560, 150)), image(P.GREY), active=False,
                children=[label("Label", "SOLD OUT", 56)]),
            obj("Purchasing", at("bottom", (0, 300), (560, 150)), image(P.PANEL_LIGHT), active=False,
                children=[label("Label", "UNLOCKING...", 52)]),
        ]),
        push_button("Ads", "FREE +250 <sprite=2>", at("bottom", (0, 130), (560, 140)), P.PURPLE, 52),
        flying_coins(),
    ])


SCREENS = {"Shop": shop}
# Prefabs the screens nest, written beside them.
PARTS = {"ShopItem": shop_item}
