#!/usr/bin/env python3
"""Rewrites scene and template JSON files in the one layout the repository keeps: a value short
enough for one line stays on one line, anything longer opens one member or item a line. Files read
the same before and after; the layout only keeps diffs and merges of the data small.

    tools/format_json.py FILE...          rewrites the files in place
    tools/format_json.py --check FILE...  exits 1 naming the files that are not in this layout"""
import json
import sys

WIDTH = 100


def dump(value, indent):
    flat = json.dumps(value, ensure_ascii=False)
    if len(flat) + indent <= WIDTH or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 1)
    if isinstance(value, dict):
        items = [pad + json.dumps(k, ensure_ascii=False) + ": " + dump(v, indent + 1).lstrip()
                 for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + dump(v, indent + 1) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def formatted(text):
    return dump(json.loads(text), 0) + "\n"


def main(argv):
    check = argv[:1] == ["--check"]
    paths = argv[1:] if check else argv
    stale = []
    for path in paths:
        with open(path, encoding="utf-8") as f:
            text = f.read()
        want = formatted(text)
        if want != text:
            if check:
                stale.append(path)
            else:
                with open(path, "w", encoding="utf-8") as f:
                    f.write(want)
    for path in stale:
        print(f"{path}: not in the repository's JSON layout (run tools/format_json.py {path})")
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
