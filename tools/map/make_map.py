#!/usr/bin/env python3
"""Lays out the level map in assets/templates/LevelsMap.json from the table of level groups below.

Usage: python3 tools/map/make_map.py      (then python3 tools/format_json.py assets/templates/LevelsMap.json)

Each group of levels has its own ground picture (12.5 map units tall, ten buttons 1.25 units apart);
the pictures' edges all match, so groups join in any order. Above the last group stands the finish.
The script rewrites the generated parts of the template (the ground, the path stones, the level
buttons, the path's waypoints and the camera's box) and keeps every other object as it is, so the
wallet bar and the character keep their own settings. Adding levels is adding a group here.
"""

import json
import math
import os

# Ten groups of ten: the five worlds of twenty levels, each on two copies of its own ground (the
# grounds' edges join in any order, a ground with itself too).
GROUPS = [{"picture": "map_bg_%d" % (g // 2 + 1), "levels": 10} for g in range(10)]
FINISH = {"picture": "map_finish", "height": 3.0}

WIDTH = 5.625          # map units across (the map object is scaled to the screen's eight world units)
GROUP_HEIGHT = 12.5    # one ground picture, 720 x 1600
BOTTOM = -5.0          # the map's lower edge
FIRST_OFFSET = 0.8     # the first button of a group above the group's lower edge
SPACING = 1.25         # between two buttons, upwards
CENTRE = -0.35         # the middle of the path's swing, left of the stream
SWING = 1.05           # how far the path swings to either side
SWING_PERIOD = 8       # buttons per full swing
STONE_STEP = 0.3       # between two path stones, along the path
STONE_CLEAR = 0.55     # no stone closer than this to a button's centre

GENERATED = {"Ground", "PathStones", "Levels", "MapCamera"}
LEGACY_PREFIX = "Candy_Map_BackGround"


def level_positions():
    positions = []
    for g, group in enumerate(GROUPS):
        for j in range(group["levels"]):
            k = len(positions)
            x = CENTRE + SWING * math.sin(2 * math.pi * k / SWING_PERIOD)
            y = BOTTOM + g * GROUP_HEIGHT + FIRST_OFFSET + j * SPACING
            positions.append((round(x, 3), round(y, 3)))
    return positions


def catmull_rom(a, b, c, d, t):
    return tuple(0.5 * (2 * b[i] + (c[i] - a[i]) * t + (2 * a[i] - 5 * b[i] + 4 * c[i] - d[i]) * t * t +
                        (-a[i] + 3 * b[i] - 3 * c[i] + d[i]) * t * t * t) for i in range(2))


def stones(points):
    """Stones along the curve the character walks, clear of the buttons."""
    out = []
    n = len(points)
    for k in range(n - 1):
        a, b, c, d = points[max(k - 1, 0)], points[k], points[k + 1], points[min(k + 2, n - 1)]
        samples = [catmull_rom(a, b, c, d, i / 200.0) for i in range(201)]
        travelled, last = 0.0, samples[0]
        for p in samples[1:]:
            travelled += math.dist(p, last)
            last = p
            if travelled >= STONE_STEP:
                travelled = 0.0
                if math.dist(p, b) > STONE_CLEAR and math.dist(p, c) > STONE_CLEAR:
                    out.append((round(p[0], 3), round(p[1], 3)))
    return out


def level_button(number, position):
    return {
        "template": "templates/LevelMapRecord",
        "name": "Level%d" % number,
        "position": list(position),
        "components": [{
            "type": "LevelMapRecord",
            "Number_MLGC": number,
            "Lock_MLGC": "Lock",
            "PathPivot_MLGC": "PathPivot",
            "StarsHoster_MLGC": "StarsHoster",
            "Star1_MLGC": "StarsHoster/Star1",
            "Star2_MLGC": "StarsHoster/Star2",
            "Star3_MLGC": "StarsHoster/Star3",
            "SolidStarsHoster_MLGC": "SolidStarsHoster",
            "SolidStars0_MLGC": "SolidStarsHoster/SolidStars0",
            "SolidStars1_MLGC": "SolidStarsHoster/SolidStars1",
            "SolidStars2_MLGC": "SolidStarsHoster/SolidStars2",
            "SolidStars3_MLGC": "SolidStarsHoster/SolidStars3",
        }],
    }


def ground():
    children = []
    for g, group in enumerate(GROUPS):
        children.append({
            "name": "Group%d" % (g + 1),
            "position": [0, BOTTOM + (g + 0.5) * GROUP_HEIGHT, 1],
            "components": [{"type": "Sprite", "picture": group["picture"], "size": [WIDTH, GROUP_HEIGHT],
                            "sortingOrder": -10}],
        })
    top = BOTTOM + len(GROUPS) * GROUP_HEIGHT
    children.append({
        "name": "Finish",
        "position": [0, top + FINISH["height"] * 0.5, 1],
        "components": [{"type": "Sprite", "picture": FINISH["picture"], "size": [WIDTH, FINISH["height"]],
                        "sortingOrder": -10}],
    })
    return {"name": "Ground", "children": children}


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    path = os.path.join(root, "assets", "templates", "LevelsMap.json")
    with open(path, encoding="utf-8") as fh:
        data = json.load(fh)
    positions = level_positions()
    kept = [c for c in data.get("children", [])
            if c.get("name") not in GENERATED and not c.get("name", "").startswith(LEGACY_PREFIX)]
    top = BOTTOM + len(GROUPS) * GROUP_HEIGHT + FINISH["height"]
    # The stones and the buttons are built when the map is first shown, not with the scene.
    generated = [
        ground(),
        {"name": "PathStones", "deferChildren": True, "children": [
            {"name": "Stone%d" % (i + 1), "position": list(p),
             "components": [{"type": "Sprite", "picture": "map_path_stone", "size": [0.2, 0.14],
                             "sortingOrder": -5}]}
            for i, p in enumerate(stones(positions))]},
        {"name": "Levels", "deferChildren": True,
         "children": [level_button(i + 1, p) for i, p in enumerate(positions)]},
        {"name": "MapCamera", "components": [
            {"type": "Map_Mosaic_Camera", "Bounds_CGMC": [0, round((BOTTOM + top) / 2, 4), WIDTH,
                                                          round(top - BOTTOM, 4)]}]},
    ]
    data["children"] = generated + kept
    for component in data.get("components", []):
        if component.get("type") == "LevelsMapGenerater":
            component["Count_GMLC"] = len(positions)
        if component.get("type") == "PathOfLevelsMap":
            component["Waypoints_PLC"] = ["Levels/Level%d/PathPivot" % (i + 1) for i in range(len(positions))]
    with open(path, "w", encoding="utf-8") as fh:
        json.dump(data, fh, indent=1)
        fh.write("\n")
    print("%d levels in %d groups, %d path stones, map %.2f units tall" %
          (len(positions), len(GROUPS), len(generated[1]["children"]), top - BOTTOM))


if __name__ == "__main__":
    main()
