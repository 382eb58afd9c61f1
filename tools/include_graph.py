#!/usr/bin/env python3
"""Prints which folders of src/ include which, and fails when folders include each other in a loop.

Every quoted include under src/ is resolved to the folder that holds the header (the nearest
listed folder, so src/platform/sdl is its own folder and not part of src/platform). An edge A -> B
means a file in A includes a header in B; a loop is a path of such edges that comes
back to where it started. Every elementary loop is found. The loops that have not been broken yet
are listed in tools/include-loops-allowed.txt, one a line with the reason: any loop not listed
fails, with the files making each of its edges, and a listed loop that is gone fails too, so its
line is removed and the list only shrinks.

Usage: tools/include_graph.py [--src DIR] [--allowed FILE] [--quiet]
"""

import argparse
import os
import re
import sys

FOLDERS = [
    "platform",
    "platform/sdl",
    "platform/null",
    "platform/http",
    "platform/web",
    "level",
    "rules",
    "pieces",
    "hints",
    "wallet",
    "map",
    "screens",
    "ads",
    "media",
    "tutorials",
    "app",
    "app/sim",
    "app/web",
]

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def folder_of(rel_path):
    """The listed folder holding a path relative to src/, the deepest one that matches."""
    best = None
    for folder in FOLDERS:
        if rel_path == folder or rel_path.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def scan(src):
    """Maps (from_folder, to_folder) to the list of (file, included header) making that edge."""
    edges = {}
    for root, _dirs, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".hpp", ".cpp", ".cc")):
                continue
            path = os.path.join(root, name)
            rel = os.path.relpath(path, src).replace(os.sep, "/")
            here = folder_of(rel)
            if here is None:
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                for line in f:
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = m.group(1)
                    # A bare or relative include names a file next to the includer.
                    sibling = os.path.normpath(os.path.join(os.path.dirname(rel), target))
                    if os.path.exists(os.path.join(src, sibling)):
                        resolved = sibling.replace(os.sep, "/")
                    elif os.path.exists(os.path.join(src, target)):
                        resolved = target
                    else:
                        continue
                    there = folder_of(resolved)
                    if there is None or there == here:
                        continue
                    edges.setdefault((here, there), []).append((rel, resolved))
    return edges


def loops(nodes, edges, limit=10000):
    """Every elementary loop of the folder graph, each as a tuple of folders starting from its
    alphabetically first one, in include order (a -> b -> ... -> a)."""
    succ = {n: sorted({b for (a, b) in edges if a == n}) for n in nodes}
    found = []

    def walk(start, node, path, on_path):
        for nxt in succ[node]:
            if nxt == start:
                found.append(tuple(path))
                if len(found) > limit:
                    sys.exit(f"more than {limit} include loops between folders: untangle the graph first")
            elif nxt > start and nxt not in on_path:
                on_path.add(nxt)
                walk(start, nxt, path + [nxt], on_path)
                on_path.discard(nxt)

    for n in nodes:
        walk(n, n, [n], {n})
    return found


def canonical(folders):
    """The loop a -> b -> ... -> a written from its alphabetically first folder."""
    i = folders.index(min(folders))
    return tuple(folders[i:] + folders[:i])


def read_allowed(path):
    """The tolerated loops, from lines 'a b [c ...]  # why' (a includes b, b includes c, ..., the last
    includes a), each mapped to its line number."""
    allowed = {}
    if not path or not os.path.exists(path):
        return allowed
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            text = line.split("#", 1)[0].strip()
            if not text:
                continue
            parts = text.split()
            if len(parts) < 2 or len(set(parts)) != len(parts) or any(p not in FOLDERS for p in parts):
                sys.exit(f"{path}:{number}: expected two or more distinct folders of src/, got '{line.strip()}'")
            allowed[canonical(parts)] = number
    return allowed


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--src", default=os.path.join(here, "..", "src"))
    parser.add_argument("--allowed", default=os.path.join(here, "include-loops-allowed.txt"))
    parser.add_argument("--quiet", action="store_true", help="print only the loops")
    args = parser.parse_args()

    edges = scan(args.src)
    nodes = sorted({a for (a, _b) in edges} | {b for (_a, b) in edges})

    if not args.quiet:
        print("Include graph between the folders of src/ (folder -> folders it includes):")
        for n in nodes:
            targets = sorted({b for (a, b) in edges if a == n})
            if targets:
                counts = ", ".join(f"{t} ({len(edges[(n, t)])})" for t in targets)
                print(f"  {n} -> {counts}")

    allowed = read_allowed(args.allowed)
    found = loops(nodes, edges)
    new = [loop for loop in found if loop not in allowed]
    for loop in new:
        print(f"\nInclude loop between folders: {' -> '.join(loop + (loop[0],))}", file=sys.stderr)
        for a, b in zip(loop, loop[1:] + (loop[0],)):
            print(f"  {a} -> {b}:", file=sys.stderr)
            made_by = edges[(a, b)]
            for rel, target in made_by[:8]:
                print(f"      src/{rel} includes \"{target}\"", file=sys.stderr)
            if len(made_by) > 8:
                print(f"      and {len(made_by) - 8} more", file=sys.stderr)

    # A listed loop that is gone must leave the list, so the list only ever shrinks.
    stale = sorted((number, loop) for loop, number in allowed.items() if loop not in found)
    for number, loop in stale:
        print(f"{args.allowed}:{number}: the loop {' -> '.join(loop + (loop[0],))} is gone; remove its line",
              file=sys.stderr)
    if new:
        print(
            "\nThe folders above include each other through the files listed. Move the declaration"
            " into the folder that owns it, or call through a hooks struct, so the loop goes away.",
            file=sys.stderr,
        )
        return 1
    if stale:
        return 1
    if not args.quiet:
        if found:
            print("Loops still there (tools/include-loops-allowed.txt):")
            for loop in found:
                print(f"  {' -> '.join(loop + (loop[0],))}")
        print("No include loops between folders beyond the listed ones")
    return 0


if __name__ == "__main__":
    sys.exit(main())
