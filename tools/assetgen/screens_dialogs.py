"""Dialogs and covers: settings, the leave dialog, the level transition and the input blocker."""
from . import palette as P
from .ui import LEFT, asset, at, full, image, label, obj, push_button, ref

# The knob of a switch sits this far right of the centre when on and left when off; the settings
# code moves it there, so the switch is drawn around it.
KNOB_X = 22.6


def _switch_row(name, caption, y):
    """A caption and an on/off switch. Switches start on: the settings code applies a stored "off"
    by turning them off, which only does something when they were on."""
    switch = obj("Switch", at("right", (-150, 0), (100, 54), pivot="center"), image(P.NAVY_DEEP),
                 {"type": "Toggle", "fields": {"isOn": True}}, scale=[2, 2, 1], children=[
                     obj("BackgroundOn", full(), image(P.GREEN, raycast=False)),
                     obj("Handle", at("center", (KNOB_X, 0), (46, 46)), image(P.WHITE, raycast=False)),
                 ])
    return obj(name, at("top", (0, y), (720, 140)), children=[
        label("Label", caption, 54, at("left", (20, 0), (420, 100)), align=LEFT),
        switch,
    ])


def settings():
    def toggle_data(row):
        base = f"Panel/{row}/Switch"
        return {"name": row, "backgroundOn": ref(base + "/BackgroundOn"), "handle": ref(base + "/Handle"),
                "toggle": ref(base)}

    fields = {"accept": ref("Panel/Accept"), "toggleData": [toggle_data("Sound"), toggle_data("Vibration")]}
    return obj("Settings", full(),
               {"type": "Animator", "fields": {"controller": asset("Animations/UI/Settings")}},
               {"type": "UISettings", "fields": fields}, children=[
                   obj("Dim", full(), image(P.DIM)),
                   obj("Panel", at("center", (0, 0), (840, 760)), image(P.PANEL), children=[
                       label("Title", "<b>SETTINGS</b>", 76, at("top", (0, -40), (760, 110))),
                       _switch_row("Sound", "SOUND", -200),
                       _switch_row("Vibration", "VIBRATION", -360),
                       push_button("Accept", "OK", at("bottom", (0, 56), (420, 140)), P.GREEN, 64),
                   ]),
               ])


def leave():
    return obj("Leave", full(),
               {"type": "Animator", "fields": {"controller": asset("Animations/UI/Leave")}},
               {"type": "UILeave", "fields": {"cancel": ref("Panel/Cancel"), "confirm": ref("Panel/Confirm")}},
               children=[
                   obj("Dim", full(), image(P.DIM)),
                   obj("Panel", at("center", (0, 0), (840, 580)), image(P.PANEL), children=[
                       label("Title", "<b>QUIT GAME?</b>", 76, at("top", (0, -50), (760, 110))),
                       label("Message", "Your progress is saved.", 46, at("center", (0, 30), (760, 120)),
                             color=P.SOFT),
                       push_button("Cancel", "NO", at("bottom", (-20, 56), (350, 140), pivot="bottom_right"),
                                   P.BLUE, 60),
                       push_button("Confirm", "YES", at("bottom", (20, 56), (350, 140), pivot="bottom_left"),
                                   P.RED, 60),
                   ]),
               ])


def transition():
    """An iris: four bars around a clear square hole. Grown 6 times the hole is wider than any
    screen (open); shrunk to 0.8 the bars still cover a 1440 x 2520 screen and the hole is a small
    square in the middle, which the cover fills from the end of closing to the start of opening,
    with the logo over it."""
    hole = 400
    bars = [
        obj("Top", at("top", (0, 0), (3000, 1600), pivot="bottom"), image(P.NAVY)),
        obj("Bottom", at("bottom", (0, 0), (3000, 1600), pivot="top"), image(P.NAVY)),
        obj("Left", at("left", (0, 0), (1300, hole), pivot="right"), image(P.NAVY)),
        obj("Right", at("right", (0, 0), (1300, hole), pivot="left"), image(P.NAVY)),
    ]
    return obj("Transition", full(), {"type": "UITransition", "fields": {"background": ref("Background"),
                                                                        "logo": ref("Logo"), "cover": ref("Cover")}},
               children=[
        # The hole itself is a clear image, so taps through it are caught while the iris runs.
        obj("Background", at("center", (0, 0), (hole, hole)), image(P.CLEAR), scale=6, children=bars),
        # The closed hole's size, a little more; hidden until the iris has closed.
        obj("Cover", at("center", (0, 0), (hole * 0.8 + 8, hole * 0.8 + 8)), image(P.NAVY), active=False),
        # A gold diamond, clear until the transition fades it in; turned 45 degrees it still covers
        # the corners of the shrunken hole.
        obj("Logo", at("center", (0, 0), (460, 460)), image("#ffc93c00", raycast=False), rotation=[0, 0, 45]),
    ])


def raycast():
    """Covers the whole screen and takes every tap while a screen switch is pending."""
    return obj("Raycast", full(), {"type": "InputBlocker", "fields": {"interactable": False}})


SCREENS = {"Settings": settings, "Leave": leave, "Transition": transition, "Raycast": raycast}
