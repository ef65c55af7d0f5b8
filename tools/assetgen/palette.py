"""The game's colours, in one place so the screens, sprites and materials agree.

The screens are plain colours on a dark navy: one green for "go", gold for coins and titles,
blue for secondary actions, red for danger, purple for the shop and ads.
"""

# Screens.
NAVY = "#14263d"
NAVY_DEEP = "#0b1622"
PANEL = "#1f3b5a"
PANEL_LIGHT = "#2b4a6f"
GREEN = "#3cc46b"
GOLD = "#ffc93c"
BLUE = "#3a8ee6"
RED = "#e5484d"
PURPLE = "#8e5cf6"
GREY = "#5a6b7d"
MUTED = "#9fb3c8"
SOFT = "#c9d6e3"
WHITE = "#ffffff"
CLEAR = "#ffffff00"

# Dimmers laid over the level behind a dialog.
DIM = "#000000a0"
DIM_LIGHT = "#00000066"
DIM_LOSE = "#3a0d12b0"
COUNTER_BACK = "#0b1622b3"

# Squad colours by colour number (shop order): body materials, bubbles and shop swatches.
SQUAD_COLOURS = ["#3a8ee6", "#e5484d", "#3cc46b", "#ffc93c", "#8e5cf6", "#ff8c42"]
SQUAD_COLOUR_NAMES = ["Blue", "Red", "Green", "Yellow", "Purple", "Orange"]

# Hats by hat number; hat 0 is the bare head (its swatch is skin).
HAT_COLOURS = ["#f1c9a5", "#e5484d", "#2b2d42", "#ffc93c", "#3cc46b", "#8e5cf6"]
HAT_NAMES = ["None", "Cap", "TopHat", "Crown", "Helmet", "Wizard"]

# The five looks of the world, chosen by level number: water and sky (top and horizon).
LOOKS = [
    {"name": "Morning", "water": "#2fa4d9", "sky": "#6ec6ff", "horizon": "#d6f0ff"},
    {"name": "Sunset", "water": "#1f8a9e", "sky": "#ff9a76", "horizon": "#ffd8a8"},
    {"name": "Tropic", "water": "#26b3a5", "sky": "#8fd3ff", "horizon": "#fff3c4"},
    {"name": "Dusk", "water": "#3b5ba8", "sky": "#6a4c93", "horizon": "#f5a6c7"},
    {"name": "Golden", "water": "#2e8f6f", "sky": "#f7c46c", "horizon": "#fff0d4"},
]
