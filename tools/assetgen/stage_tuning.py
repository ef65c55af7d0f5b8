"""The factor each stage's enemy groups take, measured: stages whose casual first-attempt win rate
stood above the smooth rise get more enemies, those below it (or lost by the best player) fewer.
The rise: 95 % up to stage 10, then a straight line from 92 % at stage 11 to 58 % at stage 50.
"""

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
    16: 1.18,
    17: 0.91,
    18: 1.33,
    19: 1.24,
    20: 0.89,
    21: 1.18,
    22: 0.66,
    23: 1.33,
    24: 0.42,
    25: 1.26,
    26: 0.89,
    27: 1.53,
    28: 0.65,
    29: 1.47,
    30: 1.61,
    31: 0.76,
    32: 0.55,
    33: 0.82,
    34: 1.60,
    35: 0.91,
    36: 0.5,
    37: 0.55,
    38: 0.74,
    39: 0.72,
    40: 0.58,
    41: 0.63,
    42: 1.94,
    43: 0.45,
    44: 0.45,
    45: 1.45,
    46: 1.44,
    47: 0.5,
    48: 0.80,
}

# Defenders the base of a stage takes beyond the rise (6 and three for every ten stages): stages
# the worst player won by a handful of soldiers and the casual one by many more, so the poorer
# panels lose the fight at the base.
DEFENDERS_EXTRA = {
    11: 3,
    14: 4,
    15: 3,
    16: 1,
    19: 2,
    21: 2,
    22: 3,
    25: 2,
    26: 5,
    27: 5,
    30: 12,
    34: 30,
    42: 25,
}
