"""What the balance report measured of each stage, as factors on the rise stage_beats.py lays out:
stages whose casual first-attempt win rate stood above the smooth rise get more enemies, those
below it (or lost by the best player) fewer; stages the worst player won by a handful of soldiers
get more defenders. The rise: about 95 % up to stage 10, then falling block by block to about
50 % at stage 50. Measured over the casual and worst campaigns of seeds 101 to 116; a stage whose
factor changes lays its later gates out anew (the gate asked depends on the squads there), so
each change is measured again.
"""

# The factor on an enemy group's share of the spread between the worst and the best squads.
ENEMY_SCALE = {
    6: 1.12,
    7: 1.12,
    8: 1.12,
    9: 0.71,
    10: 1.12,
    11: 0.90,
    12: 1.10,
    13: 1.22,
    14: 1.14,
    15: 1.26,
    16: 1.3,
    17: 0.91,
    18: 1.6,
    19: 1.35,
    20: 0.89,
    21: 1.18,
    22: 0.66,
    23: 1.1,
    24: 0.3,
    25: 1.26,
    26: 0.75,
    27: 1.8,
    28: 0.75,
    29: 1.6,
    30: 1.9,
    31: 0.76,
    32: 0.4,
    33: 0.82,
    34: 2.2,
    35: 0.6,
    36: 0.3,
    37: 0.5,
    38: 0.65,
    39: 0.52,
    40: 0.45,
    41: 0.6,
    42: 2.5,
    43: 0.32,
    44: 0.28,
    45: 1.6,
    46: 1.7,
    47: 0.3,
    48: 0.55,
    49: 1.25,
    50: 0.85,
}

# Defenders the base of a stage takes beyond the rise (6 and three for every ten stages): stages
# the worst player won by a handful of soldiers and the casual one by many more, so the poorer
# panels lose the fight at the base.
DEFENDERS_EXTRA = {
    11: 10,
    14: 20,
    15: 11,
    16: 1,
    19: 5,
    21: 2,
    22: 9,
    25: 2,
    26: 15,
    27: 30,
    30: 40,
    32: -8,
    34: 55,
    35: -6,
    38: -6,
    39: -6,
    42: 60,
    43: -3,
    44: -3,
    45: 20,
    47: -4,
    48: -4,
    49: 12,
}

# Stages the casual player lost at an enemy group sized for the worst player (who takes every
# captive group, the casual player passes them by), and the factor their groups' counts take.
COUNT_SCALE = {
    32: 0.65,
    36: 0.8,
    43: 0.9,
    44: 0.92,
    47: 0.75,
    48: 0.85,
}
