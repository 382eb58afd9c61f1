#!/usr/bin/env python3
"""Checks the level map in desktop screenshots, with the regions file the game wrote for the same
frame (script step `regions`), standard library only.

    check_map_screenshot.py button SHOT.txt PATH
        prints the middle of the picture drawn for PATH (a button to press), as "x y"
    check_map_screenshot.py scrolled BEFORE.png BEFORE.txt AFTER.png AFTER.txt DY
        the picture changed, and every level number drawn in both moved DY pixels down the window
    check_map_screenshot.py shows SHOT.png SHOT.txt N
        level N's number is drawn inside the window
    check_map_screenshot.py farmer SHOT.txt N
        the farmer stands beside level N's button, nearer to it than to any other"""
import re
import sys

from check_hud_screenshot import Shot, differs, drawn

LEVEL = re.compile(r"^LevelsMap/Levels/Level(\d+)$")
NUMBER = re.compile(r"^LevelsMap/Levels/Level(\d+)/NumberHoster/Figure$")
FARMER = "LevelsMap/Character/Figure"


def centre(box):
    x, y, w, h = box
    return x + w / 2, y + h / 2


def numbers(shot):
    return {int(NUMBER.match(r[1]).group(1)): r for r in shot.regions if r[0] == "text" and NUMBER.match(r[1])}


def button(shot, path):
    found = [r for r in shot.regions if r[0] == "picture" and r[1] == path]
    if not found:
        raise SystemExit(f"{shot.path}: {path} was not drawn")
    x, y = centre(found[0][2])
    print(f"{x:.0f} {y:.0f}")


def check_scrolled(before, after, dy):
    share = differs(before.pixels((0, 0, before.width - 1, before.height - 1)),
                    after.pixels((0, 0, after.width - 1, after.height - 1)))
    print(f"{share:.0%} of the map's pixels changed")
    if share < 0.2:
        raise SystemExit("the map's picture did not change after the drag")
    first, second = numbers(before), numbers(after)
    both = [n for n in first if n in second and 0 <= centre(second[n][2])[1] <= after.height]
    if len(both) < 3:
        raise SystemExit(f"only levels {both} are drawn before and after the drag")
    for n in sorted(both):
        moved = centre(second[n][2])[1] - centre(first[n][2])[1]
        print(f"level {n}: its number moved {moved:.1f} px down")
        if abs(moved - dy) > 3:
            raise SystemExit(f"level {n}'s number moved {moved:.1f} px, the finger {dy} px")
    drawn(after, second[both[0]][2], f"level {both[0]}'s number")


def check_shows(shot, n):
    found = numbers(shot).get(n)
    if found is None:
        raise SystemExit(f"{shot.path}: level {n}'s number was not drawn")
    x, y, w, h = found[2]
    if x < 0 or y < 0 or x + w > shot.width or y + h > shot.height:
        raise SystemExit(f"{shot.path}: level {n}'s number at {found[2]} is not inside the window")
    drawn(shot, found[2], f"level {n}'s number '{found[3]}'")


def check_farmer(shot, n):
    farmer = [r for r in shot.regions if r[0] == "picture" and r[1] == FARMER]
    if not farmer:
        raise SystemExit(f"{shot.path}: the farmer was not drawn")
    fx, fy = centre(farmer[0][2])
    buttons = {int(LEVEL.match(r[1]).group(1)): r for r in shot.regions if r[0] == "picture" and LEVEL.match(r[1])}
    if n not in buttons:
        raise SystemExit(f"{shot.path}: level {n}'s button was not drawn")
    distance = {k: ((centre(r[2])[0] - fx) ** 2 + (centre(r[2])[1] - fy) ** 2) ** 0.5 for k, r in buttons.items()}
    nearest = min(distance, key=distance.get)
    width = buttons[n][2][2]
    print(f"the farmer stands {distance[n]:.0f} px from level {n}'s button ({width:.0f} px wide); nearest is {nearest}")
    if nearest != n or distance[n] > 2 * width:
        raise SystemExit(f"the farmer is not beside level {n}")
    bx, by, bw, bh = buttons[n][2]
    fxl, fyt, fw, fh = farmer[0][2]
    if fxl < bx + bw / 2 < fxl + fw * 0.4 and fyt < by + bh / 2 < fyt + fh:
        raise SystemExit(f"the farmer covers level {n}'s button")


class Regions(Shot):
    """The regions file of a frame, without its picture."""

    def __init__(self, regions):
        self.path = regions
        self.regions = []
        with open(regions, encoding="utf-8") as f:
            for line in f:
                kind, path, box, content = (line.rstrip("\n").split("\t") + [""])[:4]
                self.regions.append((kind, path, tuple(float(v) for v in box.split()), content))


if __name__ == "__main__":
    args = sys.argv[1:]
    command = args[0] if args else ""
    if command == "button" and len(args) == 3:
        button(Regions(args[1]), args[2])
    elif command == "scrolled" and len(args) == 6:
        check_scrolled(Shot(args[1], args[2]), Shot(args[3], args[4]), float(args[5]))
    elif command == "shows" and len(args) == 4:
        check_shows(Shot(args[1], args[2]), int(args[3]))
    elif command == "farmer" and len(args) == 3:
        check_farmer(Regions(args[1]), int(args[2]))
    else:
        raise SystemExit(__doc__)
