"""The screens that end a level: win (with the new-hat panel), lose, and the revive offer."""
from . import palette as P
from .ui import (FILL_LEFT_TO_RIGHT, FILL_RADIAL, asset, at, coin_counter, flying_coins, full, image, label, obj,
                 push_button, ref, refs, render_view)

COINS = [f"FlyingCoins/Coin{i}" for i in range(6)]


def _reward_group(amount, active=True):
    """"REWARD" over the amount; the amount's parent is the group the screens show and hide."""
    return obj("RewardGroup", at("center", (0, 160), (820, 320)), image(P.PANEL, raycast=False), active=active,
               children=[
        label("Label", "REWARD", 48, at("top", (0, -24), (700, 70)), color=P.MUTED),
        label("Reward", amount, 110, at("center", (0, -30), (780, 160)), color=P.GOLD),
    ])


def _new_skin_panel():
    """The panel that announces a treasure hat; the win screen shows it at every fifth win, and its
    Continue button closes it and grants the hat. It covers the win screen whole (and takes every
    tap): the hat just earned turns in its middle, drawn by the reward rig's camera."""
    return obj("NewSkin", full(), image(P.NAVY), {"type": "UISkin", "fields": {"cont": ref("NewSkin/Continue")}},
               active=False, children=[
        label("Title", "<b>NEW HAT!</b>", 120, at("top", (0, -360), (1000, 170)), color=P.GOLD),
        obj("Shine", at("center", (0, 120), (560, 560)), image("#ffc93c40", raycast=False),
            render_view("RewardHatCamera")),
        label("Message", "Your squad leader wears it now.\nChange hats in the shop.", 46,
              at("center", (0, -260), (960, 140)), color=P.SOFT),
        push_button("Continue", "CONTINUE", at("bottom", (0, 300), (620, 170)), P.GREEN, 64),
    ])


def win():
    fields = {
        "playerCoin": ref("Coins/Amount"), "reward": ref("RewardGroup/Reward"),
        "watchAds": refs(["Watch2x", "Watch3x"]), "cont": ref("Continue"), "claim": ref("Claim"),
        "skinIcon": ref("SkinGroup/Icon"),
        "getSkin": ref("NewSkin"), "fill": ref("ProgressGroup/Fill"), "fillText": ref("ProgressGroup/Percent"),
        "getCoin": refs(COINS), "coinObj": ref("Coins/Icon"),
    }
    return obj("Win", full(), {"type": "UIWin", "fields": fields}, children=[
        obj("Dim", full(), image("#00000070")),
        label("Title", "<b>LEVEL COMPLETE!</b>", 96, at("top", (0, -260), (1040, 160)), color=P.GOLD),
        coin_counter("Coins", at("top_right", (-40, -80), (320, 110))),
        # The next hat turns on its stand: the reward rig's camera draws it over the group's panel.
        # Its caption has a plate of its own, so it reads over the squad and the road alike.
        obj("SkinGroup", at("center", (0, 330), (420, 420)), image(P.PANEL, raycast=False), children=[
            obj("Icon", full(), render_view("RewardHatCamera")),
            obj("Caption", at("bottom", (0, -10), (300, 64), pivot="top"), image(P.NAVY_DEEP, raycast=False),
                children=[label("Text", "NEXT HAT", 42, color=P.WHITE)]),
        ]),
        # The bar's track is the progress group itself: the screen hides the fill's parent as a whole,
        # and the percentage must go with it.
        obj("ProgressGroup", at("center", (0, -10), (700, 60)), image(P.NAVY_DEEP, raycast=False), children=[
            obj("Fill", full(), image(P.GREEN, raycast=False, fill=0, direction=FILL_LEFT_TO_RIGHT)),
            label("Percent", "0%", 44, full()),
        ]),
        _reward_group("0 <sprite=2>", active=False),
        push_button("Continue", "CONTINUE", at("center", (0, -330), (620, 170)), P.GREEN, 64, active=False),
        push_button("Watch2x", "CLAIM x2", at("center", (0, -330), (620, 170)), P.PURPLE, 64, active=False),
        push_button("Watch3x", "CLAIM x3", at("center", (0, -330), (620, 170)), P.PURPLE, 64, active=False),
        push_button("Claim", "CLAIM", at("center", (0, -530), (420, 120)), P.PANEL_LIGHT, 48, active=False),
        flying_coins(),
        _new_skin_panel(),
    ])


def lose():
    fields = {"reward": ref("RewardGroup/Reward"), "playerCoin": ref("Coins/Amount"), "cont": ref("Continue"),
              "getCoin": refs(COINS), "coinObj": ref("Coins/Icon")}
    return obj("Lose", full(), {"type": "UILose", "fields": fields}, children=[
        obj("Dim", full(), image(P.DIM_LOSE)),
        label("Title", "<b>LEVEL FAILED</b>", 104, at("top", (0, -300), (1040, 160)), color=P.RED),
        coin_counter("Coins", at("top_right", (-40, -80), (320, 110))),
        _reward_group("10 <sprite=2>"),
        push_button("Continue", "CONTINUE", at("center", (0, -330), (620, 170)), P.GREEN, 64),
        flying_coins(),
    ])


def revive():
    fields = {"fill": ref("Timer/Fill"), "countdown": ref("Timer/Countdown"), "revive": ref("Revive"),
              "cont": ref("NoThanks")}
    return obj("Revive", full(), {"type": "UIRevive", "fields": fields}, children=[
        obj("Dim", full(), image(P.DIM)),
        label("Title", "<b>REVIVE?</b>", 110, at("top", (0, -300), (1000, 160)), color=P.GOLD),
        obj("Timer", at("center", (0, 160), (440, 440)), image(P.NAVY_DEEP, raycast=False), children=[
            obj("Fill", full(), image(P.GOLD, raycast=False, fill=1, direction=FILL_RADIAL)),
            obj("Inner", at("center", (0, 0), (350, 350)), image(P.PANEL, raycast=False)),
            label("Countdown", "5", 190),
        ]),
        push_button("Revive", "REVIVE", at("center", (0, -260), (620, 170)), P.GREEN, 72),
        push_button("NoThanks", "No thanks", at("center", (0, -470), (420, 110)), P.CLEAR, 46, P.SOFT),
    ])


SCREENS = {"Win": win, "Lose": lose, "Revive": revive}
