#!/usr/bin/env python3
"""Checks the level screen's HUD in desktop screenshots, with the regions file the game wrote for
the same frame (script step `regions`: kind, object path, left top width height, text or picture,
tab-separated), standard library only.

    check_hud_screenshot.py labels BEFORE.png BEFORE.txt AFTER.png AFTER.txt
        the moves and score labels are drawn before, and show other text after
    check_hud_screenshot.py clock FIRST.png FIRST.txt SECOND.png SECOND.txt
        the clock is drawn in both and its picture changed between them
    check_hud_screenshot.py panel SHOT.png SHOT.txt
        the target panel is drawn"""
import sys

from screenshot_png import luminance, read_png

MOVES = "Level/Hud/"  # the HUD's labels live under this path
TARGETS = "Game_Canvas/TargetPanel/"


class Shot:
    def __init__(self, png, regions):
        self.path = png
        self.width, self.height, self.channels, self.rows = read_png(png)
        self.regions = []
        with open(regions, encoding="utf-8") as f:
            for line in f:
                kind, path, box, content = (line.rstrip("\n").split("\t") + [""])[:4]
                x, y, w, h = (float(v) for v in box.split())
                self.regions.append((kind, path, (x, y, w, h), content))

    def find(self, kind, under, name):
        found = [r for r in self.regions if r[0] == kind and r[1].startswith(under) and r[1].endswith("/" + name)]
        if not found:
            raise SystemExit(f"{self.path}: no {kind} {under}...{name} was drawn")
        return found[0]

    def pixels(self, box):
        x, y, w, h = box
        left, top = max(0, int(x)), max(0, int(y))
        right, bottom = min(self.width, int(x + w + 1)), min(self.height, int(y + h + 1))
        if right - left < 2 or bottom - top < 2:
            raise SystemExit(f"{self.path}: the region {box} is not on screen")
        return [bytes(self.rows[j][i * self.channels:i * self.channels + 3])
                for j in range(top, bottom) for i in range(left, right)]


def drawn(shot, box, what):
    """Text or a picture is there: the region holds light and dark pixels and many colours."""
    pixels = shot.pixels(box)
    lums = sorted(luminance(p) for p in pixels)
    spread = lums[len(lums) * 95 // 100] - lums[len(lums) * 5 // 100]
    colours = len(set(pixels))
    print(f"{shot.path}: {what} at {[round(v) for v in box]}: luminance spread {spread:.0f}, {colours} colours")
    if spread < 60 or colours < 12:
        raise SystemExit(f"{shot.path}: {what} is not drawn (spread {spread:.0f}, {colours} colours)")
    return pixels


def differs(a, b):
    return sum(1 for p, q in zip(a, b) if sum(abs(x - y) for x, y in zip(p, q)) > 60) / max(1, len(a))


def check_labels(before, after):
    for name in ("MoveAndTimeLimit", "GameResultScore"):
        kind, path, box, text = before.find("text", MOVES, name)
        _, _, box2, text2 = after.find("text", MOVES, name)
        first = drawn(before, box, f"{path} '{text}'")
        drawn(after, box2, f"{path} '{text2}'")
        if text == text2:
            raise SystemExit(f"{path} still shows '{text}' after the moves")
        union = (min(box[0], box2[0]), min(box[1], box2[1]),
                 max(box[0] + box[2], box2[0] + box2[2]) - min(box[0], box2[0]),
                 max(box[1] + box[3], box2[1] + box2[3]) - min(box[1], box2[1]))
        share = differs(before.pixels(union), after.pixels(union))
        print(f"{path}: '{text}' became '{text2}', {share:.0%} of its pixels changed")
        if share < 0.02:
            raise SystemExit(f"{path}: the picture of the label did not change")
        del first


def check_clock(first, second):
    _, path, box, text = first.find("text", MOVES, "MoveAndTimeLimit")
    _, _, box2, text2 = second.find("text", MOVES, "MoveAndTimeLimit")
    drawn(first, box, f"{path} '{text}'")
    drawn(second, box2, f"{path} '{text2}'")
    if ":" not in text or text == text2:
        raise SystemExit(f"the clock read '{text}' and then '{text2}'")
    share = differs(first.pixels(box), second.pixels(box))
    print(f"{path}: '{text}' then '{text2}', {share:.0%} of its pixels changed")
    if share < 0.02:
        raise SystemExit(f"{path}: the clock's picture did not change")


def check_panel(shot):
    parts = [r for r in shot.regions if r[1].startswith(TARGETS)]
    if not parts:
        raise SystemExit(f"{shot.path}: nothing of the target panel was drawn")
    left = min(r[2][0] for r in parts)
    top = min(r[2][1] for r in parts)
    right = max(r[2][0] + r[2][2] for r in parts)
    bottom = max(r[2][1] + r[2][3] for r in parts)
    drawn(shot, (left, top, right - left, bottom - top), f"the target panel ({len(parts)} parts)")


if __name__ == "__main__":
    args = sys.argv[1:]
    if args[:1] == ["labels"] and len(args) == 5:
        check_labels(Shot(args[1], args[2]), Shot(args[3], args[4]))
    elif args[:1] == ["clock"] and len(args) == 5:
        check_clock(Shot(args[1], args[2]), Shot(args[3], args[4]))
    elif args[:1] == ["panel"] and len(args) == 3:
        check_panel(Shot(args[1], args[2]))
    else:
        raise SystemExit(__doc__)
