#!/usr/bin/env python3
"""Draws docs/difficulty.svg: every level's band (bands.py), the greedy bot's win rate as a bar with
its 95% interval, and the lookahead bot's win rate as a dot, from two `quillfen-sim play --summary`
files.

  chart.py GREEDY_SUMMARY.json LOOKAHEAD_SUMMARY.json OUT.svg "subtitle"
"""

import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import bands  # noqa: E402


def esc(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")


def main():
    greedy = {s["level"]: s for s in json.load(open(sys.argv[1]))["levels"]}
    look = {s["level"]: s for s in json.load(open(sys.argv[2]))["levels"]}
    out = sys.argv[3]
    subtitle = sys.argv[4] if len(sys.argv) > 4 else ""
    levels = sorted(greedy)
    left, right, top, bottom, plot_h = 60, 20, 70, 70, 320
    slot = 9.0
    plot_w = slot * len(levels)
    width, height = left + plot_w + right, top + plot_h + bottom
    y_of = lambda rate: top + plot_h * (1 - rate)
    x_of = lambda i: left + slot * i
    svg = ['<?xml version="1.0" encoding="UTF-8"?>',
           f'<svg xmlns="http://www.w3.org/2000/svg" width="{width:.0f}" height="{height:.0f}" '
           f'viewBox="0 0 {width:.0f} {height:.0f}" font-family="sans-serif" font-size="11">',
           f'<rect x="0" y="0" width="{width:.0f}" height="{height:.0f}" fill="white"/>',
           f'<text x="{width / 2:.1f}" y="24" text-anchor="middle" font-size="15" font-weight="bold">'
           f'Win rate per level: greedy bot (bars, 95% interval) and lookahead bot (dots) in each level\'s band</text>',
           f'<text x="{width / 2:.1f}" y="42" text-anchor="middle" font-size="11" fill="#555">{esc(subtitle)}</text>']
    for percent in range(0, 101, 10):
        y = y_of(percent / 100)
        svg.append(f'<line x1="{left}" y1="{y:.1f}" x2="{left + plot_w:.1f}" y2="{y:.1f}" '
                   f'stroke="{"#cccccc" if percent % 20 == 0 else "#eeeeee"}"/>')
        if percent % 20 == 0:
            svg.append(f'<text x="{left - 6}" y="{y + 4:.1f}" text-anchor="end">{percent}%</text>')
    for i, level in enumerate(levels):
        low, high = bands.band(level)
        svg.append(f'<rect class="band" x="{x_of(i):.1f}" y="{y_of(high):.1f}" width="{slot:.1f}" '
                   f'height="{y_of(low) - y_of(high):.1f}" fill="#dbe9f6"/>')
    for world in range(1, bands.WORLDS):
        x = x_of(world * bands.WORLD_LEVELS)
        svg.append(f'<line x1="{x:.1f}" y1="{top}" x2="{x:.1f}" y2="{top + plot_h}" stroke="#888" '
                   f'stroke-dasharray="4 3"/>')
    for world in range(bands.WORLDS):
        x = x_of(world * bands.WORLD_LEVELS + bands.WORLD_LEVELS / 2)
        svg.append(f'<text x="{x:.1f}" y="{top - 8}" text-anchor="middle" fill="#555">world {world + 1}</text>')
    for i, level in enumerate(levels):
        g = greedy[level]
        x = x_of(i) + slot * 0.15
        w = slot * 0.7
        y = y_of(g["winRate"])
        low, high = bands.band(level)
        inside = low <= g["winRate"] <= high
        svg.append(f'<g><title>level {level}: greedy {g["wins"]}/{g["runs"]} ({100 * g["winRate"]:.1f}%), band '
                   f'{100 * low:.0f}-{100 * high:.0f}%</title><rect class="bar" data-level="{level}" x="{x:.1f}" '
                   f'y="{y:.1f}" width="{w:.1f}" height="{top + plot_h - y:.1f}" '
                   f'fill="{"#4a7ab5" if inside else "#c0392b"}"/></g>')
        cx = x_of(i) + slot / 2
        svg.append(f'<line x1="{cx:.1f}" y1="{y_of(g["winHigh"]):.1f}" x2="{cx:.1f}" y2="{y_of(g["winLow"]):.1f}" '
                   f'stroke="#223"/>')
        # The band's edges over the bar, so that a bar's top reads against them.
        for edge in (low, high):
            svg.append(f'<line class="band-edge" x1="{x_of(i):.1f}" y1="{y_of(edge):.1f}" x2="{x_of(i) + slot:.1f}" '
                       f'y2="{y_of(edge):.1f}" stroke="#1b4f72" stroke-width="1.2"/>')
        if level in look:
            l = look[level]
            svg.append(f'<g><title>level {level}: lookahead {l["wins"]}/{l["runs"]} ({100 * l["winRate"]:.1f}%)</title>'
                       f'<circle class="lookahead" cx="{cx:.1f}" cy="{y_of(l["winRate"]):.1f}" r="2.6" '
                       f'fill="#e67e22"/></g>')
        if level % 5 == 0 or level == 1:
            svg.append(f'<text x="{cx:.1f}" y="{top + plot_h + 14}" text-anchor="middle">{level}</text>')
    svg.append(f'<text x="{left + plot_w / 2:.1f}" y="{top + plot_h + 34}" text-anchor="middle">level</text>')
    svg.append(f'<text x="16" y="{top + plot_h / 2:.1f}" text-anchor="middle" '
               f'transform="rotate(-90 16 {top + plot_h / 2:.1f})">win rate</text>')
    lx = left + 10
    ly = top + plot_h + 52
    svg.append(f'<rect x="{lx}" y="{ly - 9}" width="14" height="10" fill="#dbe9f6"/>'
               f'<line x1="{lx}" y1="{ly - 9}" x2="{lx + 14}" y2="{ly - 9}" stroke="#1b4f72" stroke-width="1.2"/>'
               f'<text x="{lx + 18}" y="{ly}">band (docs/levels.md)</text>')
    svg.append(f'<rect x="{lx + 160}" y="{ly - 9}" width="8" height="10" fill="#4a7ab5"/>'
               f'<text x="{lx + 172}" y="{ly}">greedy bot</text>')
    svg.append(f'<circle cx="{lx + 270}" cy="{ly - 4}" r="3" fill="#e67e22"/>'
               f'<text x="{lx + 278}" y="{ly}">lookahead bot</text>')
    svg.append("</svg>")
    pathlib.Path(out).write_text("\n".join(svg) + "\n")


if __name__ == "__main__":
    main()
