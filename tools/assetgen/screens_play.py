"""The screens around play: loading, main menu, in-game HUD and the tutorial overlay."""
from . import palette as P
from .ui import (LEFT, RIGHT, asset, at, band, bar, button, coin_counter, coin_icon, full, image, label, obj,
                 push_button, ref)


def loading():
    return obj(
        "Loading", full(),
        {"type": "Animator", "fields": {"controller": asset("Animations/UI/Loading")}},
        {"type": "UILoading", "fields": {"loading": ref("LoadingText"), "loadingBar": ref("LoadingBar"),
                                         "isPercent": False}},
        children=[
            obj("Background", full(), image(P.NAVY)),
            label("Title", "<b>SQUADFIRE</b>", 130, at("center", (0, 220), (1000, 200)), color=P.GOLD),
            label("Tagline", "Lead your squad to the enemy base", 44, at("center", (0, 90), (1000, 80)),
                  color=P.MUTED),
            bar("LoadingBar", at("bottom", (0, 360), (760, 44)), P.GREEN),
            label("LoadingText", "Loading", 48, at("bottom", (0, 430), (760, 80))),
        ])


def _upgrade_card(name, title, x):
    """One upgrade: the whole card is its button; level and price are texts on it."""
    return obj(name, at("center", (x, 0), (300, 330)), image(P.PANEL), button(), children=[
        label("Title", title, 46, at("top", (0, -14), (280, 60))),
        label("LevelLabel", "LEVEL", 30, at("top", (0, -70), (280, 40)), color=P.MUTED),
        label("Level", "1", 76, at("top", (0, -98), (280, 90)), color=P.GOLD),
        obj("Price", at("bottom", (0, 16), (260, 92)), image(P.GREEN, raycast=False), children=[
            coin_icon("Icon", at("left", (18, 0), (64, 64))),
            label("Amount", "250", 48, at("right", (-24, 0), (160, 80)), align=RIGHT),
        ]),
    ])


def main_menu():
    cards = [("Ally", "ALLY", -330), ("HP", "HP", 0), ("Coin", "COIN", 330)]
    fields = {
        "money": ref("Coins/Amount"), "settings": ref("Settings"), "play": ref("Play"), "shop": ref("Shop"),
        "upAlly": ref("Upgrades/Ally"), "upHP": ref("Upgrades/HP"), "upCoin": ref("Upgrades/Coin"),
        "allyPrice": ref("Upgrades/Ally/Price/Amount"), "HPPrice": ref("Upgrades/HP/Price/Amount"),
        "coinPrice": ref("Upgrades/Coin/Price/Amount"),
        "allyLvl": ref("Upgrades/Ally/Level"), "HPLvl": ref("Upgrades/HP/Level"), "coinLvl": ref("Upgrades/Coin/Level"),
    }
    # The title is laid out from the screen's middle, as the road is drawn: on a taller phone it
    # keeps its place below the nearest gate's board instead of rising onto it. The buttons sit low,
    # so a tablet's framing (CameraMovement) can lower the leader and show the road ahead.
    return obj("MainMenu", full(), {"type": "UIMenu", "fields": fields}, children=[
        push_button("Settings", "SETTINGS", at("top_left", (40, -60), (170, 150)), P.PANEL_LIGHT, 28),
        coin_counter("Coins", at("top_right", (-40, -80), (320, 110)), "100"),
        push_button("Shop", "SHOP", at("top_right", (-40, -230), (200, 130)), P.PURPLE, 48),
        label("Title", "<b>SQUADFIRE</b>", 120, at("center", (0, 450), (1000, 180)), color=P.GOLD),
        push_button("Play", "<b>PLAY</b>", at("bottom", (0, 390), (640, 140)), P.GREEN, 92),
        obj("Upgrades", band("bottom", 36, 330, 40), children=[_upgrade_card(*c) for c in cards]),
    ])


def gameplay():
    fields = {"level": ref("LevelProgress/Level"), "home": ref("Home"), "closeTutorial": ref("Tutorial/Close"),
              "tutorial": ref("Tutorial"), "progress": ref("LevelProgress/Progress")}
    tutorial = obj("Tutorial", full(), image(P.DIM_LIGHT), active=False, children=[
        label("Hint", "Hold and drag left or right\nto steer your squad", 54, at("center", (0, -180), (960, 150))),
        obj("Track", at("center", (0, -360), (700, 16)), image("#ffffff66", raycast=False), children=[
            obj("Knob", at("center", (0, 0), (90, 90)), image(P.WHITE, raycast=False)),
        ]),
        label("TapToStart", "Tap to start", 48, at("bottom", (0, 320), (900, 80)), color=P.GOLD),
        # Last, so it is on top: a tap anywhere closes the panel.
        obj("Close", full(), image(P.CLEAR), button()),
    ])
    # The level and its progress sit at the bottom, over the road just passed: the top of the screen
    # shows the road ahead, the gates' labels, the base and its bar. Their panel is opaque, so a gate
    # board passing under it never shows through the bar.
    return obj("Gameplay", full(), {"type": "UIGameplay", "fields": fields}, children=[
        obj("LevelProgress", at("bottom", (0, 50), (700, 190)), image(P.NAVY, raycast=False), children=[
            label("LevelLabel", "LEVEL", 56, at("top", (-10, -16), (300, 80), pivot="top_right"), align=RIGHT),
            label("Level", "1", 56, at("top", (10, -16), (300, 80), pivot="top_left"), color=P.GOLD, align=LEFT),
            bar("Progress", at("bottom", (0, 24), (640, 40)), P.GOLD, P.NAVY_DEEP),
        ]),
        push_button("Home", "HOME", at("top_left", (40, -60), (150, 150)), P.PANEL_LIGHT, 32),
        tutorial,
    ])


def tutorial():
    """The overlay shown by the screen manager's tutorial switch; it never takes a tap."""
    return obj("Tutorial", full(), children=[
        obj("Panel", at("bottom", (0, 280), (940, 220)), image("#0b1622cc", raycast=False), children=[
            label("Text", "Drag left and right to steer.\nGates add soldiers, enemies stop you.", 44),
        ]),
    ])


SCREENS = {"Loading": loading, "MainMenu": main_menu, "Gameplay": gameplay, "Tutorial": tutorial}
