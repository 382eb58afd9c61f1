#!/usr/bin/env python3
"""Writes every SVG of assets/art from the drawing code in tools/art/gen.

Usage: python3 tools/art/make_art.py [output dir]   (default: assets/art next to this tool)
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "gen"))

import catalogue  # noqa: E402


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "art")
    os.makedirs(out, exist_ok=True)
    items = catalogue.build()
    for name, text, _what, _size in items:
        with open(os.path.join(out, name), "w", encoding="utf-8") as fh:
            fh.write(text)
    with open(os.path.join(out, "README.md"), "w", encoding="utf-8") as fh:
        fh.write(catalogue.readme(items))
    print("wrote %d files and README.md to %s" % (len(items), out))


if __name__ == "__main__":
    main()
