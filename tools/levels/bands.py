"""The designed difficulty curve: the greedy bot's target win rate per level and the band around it.

Each world of 20 levels is a sawtooth (a harder run of levels, then an easier one, the 10th and the
20th levels the hardest of the world), and every world starts lower than the one before.
"""

WORLD_LEVELS = 20
WORLDS = 5
# How hard each place in a world is, in steps of STEP below the world's easiest level.
SAWTOOTH = [0, 2, 3, 4, 2, 3, 4, 5, 6, 9, 2, 4, 5, 6, 3, 5, 6, 7, 8, 10]
BASELINE = [0.97, 0.85, 0.79, 0.73, 0.67]
STEP = 0.045
HALF_WIDTH = 0.10
FLOOR = 0.15


def target(level):
    world, place = divmod(level - 1, WORLD_LEVELS)
    return BASELINE[world] - STEP * SAWTOOTH[place]


def band(level):
    """(lowest, highest) greedy win rate the level must keep to, over 400 runs."""
    if level == 1:
        return 0.95, 1.0
    t = target(level)
    return max(FLOOR, t - HALF_WIDTH), min(1.0, t + HALF_WIDTH)
