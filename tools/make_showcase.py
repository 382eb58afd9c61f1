#!/usr/bin/env python3
"""Writes assets/scenes/Showcase.json: a 9 x 9 board of cells and vegetables with a few special
pieces and blockers, a title, a score line and a button, laid out for a portrait phone screen.
The desktop screenshot test knows this layout (board centre, pitch, specials and blockers)."""
import json
import os

COLUMNS = ROWS = 9
PITCH = 0.82
BOARD_Y = -0.6
SPECIALS = {(2, 3): "piece_1_hstripe", (5, 6): "piece_3_vstripe", (6, 2): "piece_4_package",
            (4, 4): "bomb", (1, 7): "ingredient_1"}
BLOCKS = {(0, 0): "blocker_unbreakable", (7, 7): "blocker_stiff", (8, 4): "blocker_spreading"}
CHUNKS = [(3, 1), (4, 1), (5, 1)]
WIRES = [(1, 4)]


def centre(c, r, z):
    return [round((c - (COLUMNS - 1) / 2) * PITCH, 4), round((r - (ROWS - 1) / 2) * PITCH, 4), z]


def sprite(name, picture, position, size, **extra):
    component = {"type": "Sprite", "picture": picture, "size": size}
    component.update(extra)
    return {"name": name, "position": position, "components": [component]}


def label(name, text, position, size, color, outline, align="center", order=20):
    return {"name": name, "position": position,
            "components": [{"type": "TextLabel", "text": text, "fontSize": size, "color": color,
                            "outlineColor": outline, "align": align, "sortingOrder": order}]}


def board():
    cells, chunks, pieces = [], [], []
    for c in range(COLUMNS):
        for r in range(ROWS):
            picture = "cell_light" if (c + r) % 2 == 0 else "cell_dark"
            cells.append(sprite(f"Cell_{c}_{r}", picture, centre(c, r, 0), [PITCH, PITCH]))
            if (c, r) in BLOCKS:
                chunks.append(sprite(f"Block_{c}_{r}", BLOCKS[(c, r)], centre(c, r, -0.1), [PITCH, PITCH]))
                continue
            if (c, r) in CHUNKS:
                chunks.append(sprite(f"Chunk_{c}_{r}", "blocker_chunk", centre(c, r, -0.1), [PITCH, PITCH]))
            picture = SPECIALS.get((c, r), f"piece_{(c + 2 * r) % 6}")
            piece = sprite(f"Piece_{c}_{r}", picture, centre(c, r, -0.2), [PITCH * 0.92, PITCH * 0.92])
            if (c, r) in WIRES:
                piece["children"] = [sprite("Wire", "blocker_wire", [0, 0, -0.05], [PITCH, PITCH])]
            pieces.append(piece)
    return {"name": "Board", "position": [0, BOARD_Y, 0],
            "components": [{"type": "ShowcaseBoard", "columns": COLUMNS, "rows": ROWS, "pitch": PITCH,
                            "cameraSize": 7.0, "margin": 0.2}],
            "children": [{"name": "Cells", "children": cells}, {"name": "Chunks", "children": chunks},
                         {"name": "Pieces", "children": pieces}]}


def interface():
    star = lambda i, filled: sprite(f"Star{i}", "ui_star_filled" if filled else "ui_star_empty",
                                    [(i - 1) * 0.75, 3.55 + (0.12 if i == 1 else 0), 0], [0.62, 0.62],
                                    sortingOrder=10)
    button = {"name": "WiggleButton", "position": [0, -5.35, 0],
              "components": [{"type": "Image", "picture": "ui_button_wide", "size": [3.6, 1.2], "sortingOrder": 10},
                             {"type": "TouchArea", "size": [3.6, 1.2], "widget": True},
                             {"type": "Button", "onClick": [{"target": "/Board", "operation": "ToggleWiggle"}]}],
              "children": [label("Label", "Wiggle", [0, 0.06, 0], 0.5, "#ffffff", "#1d5a12")]}
    return {"name": "Interface", "components": [{"type": "Canvas", "sortingOrder": 100}],
            "children": [
                sprite("TitlePlate", "ui_logo_plate", [0, 5.5, 0], [4.6, 2.59], sortingOrder=5),
                label("Title", "Quillfen", [0, 5.55, 0], 0.82, "#fff4d6", "#6b2f0c"),
                star(0, True), star(1, True), star(2, False),
                sprite("MovesBadge", "ui_count_badge", [-3.25, 3.5, 0], [0.75, 0.75], sortingOrder=10),
                label("Moves", "24", [-3.25, 3.5, 0], 0.34, "#ffffff", "#3a1d5c"),
                label("MovesCaption", "Moves", [-2.75, 3.5, 0], 0.3, "#ffffff", "#2b1d4a", "left"),
                label("Score", "12 480", [3.7, 3.5, 0], 0.42, "#ffe23d", "#7a5504", "right"),
                sprite("BoosterBomb", "booster_Bomb", [-2.9, -5.35, 0], [1.0, 1.0], sortingOrder=10),
                sprite("BoosterHand", "booster_Hand", [2.9, -5.35, 0], [1.0, 1.0], sortingOrder=10),
                button,
            ]}


scene = {"objects": [
    sprite("Backdrop", "map_bg_1", [0, 0, 5], [8.0, 14.22], color=[0.42, 0.42, 0.58, 1.0], sortingOrder=-10),
    sprite("BoardShade", "cell_dark", [0, BOARD_Y, 1], [COLUMNS * PITCH + 0.3, ROWS * PITCH + 0.3],
           color=[0.12, 0.08, 0.25, 0.6], sortingOrder=-5),
    board(),
    interface(),
]}
path = os.path.join(os.path.dirname(__file__), "..", "assets", "scenes", "Showcase.json")
with open(path, "w") as out:
    json.dump(scene, out, indent=1)
    out.write("\n")
