#!/usr/bin/env python3
"""Prints which folders of src/ include which, and fails when folders include each other in a loop.

Every quoted include under src/ is resolved to the folder that holds the header (the nearest
listed folder, so src/platform/sdl is its own folder and not part of src/platform). An edge A -> B
means a file in A includes a header in B. A loop is a strongly connected group of two or more
folders; each of its edges is printed with the files that make it, so the include to move is easy
to find.

Loops that have not been broken yet are listed in tools/include-loops-allowed.txt: each line names
one edge, a folder and the folder it includes although that one includes it back, with the reason.
The listed edges are taken out of the graph and what is left must have no loop, so any new loop
fails; a listed edge that no longer closes a loop is reported so its line can go.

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
    "level",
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


def strongly_connected(nodes, edges):
    """Tarjan's algorithm over the folder graph; returns the groups of two or more folders."""
    succ = {n: sorted({b for (a, b) in edges if a == n}) for n in nodes}
    index, low, on_stack, stack, groups = {}, {}, set(), [], []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in succ[v]:
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    for n in nodes:
        if n not in index:
            visit(n)
    return groups


def read_allowed(path):
    """The tolerated edges, from lines 'from to  # why' (from includes to although to includes from)."""
    allowed = {}
    if not path or not os.path.exists(path):
        return allowed
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            text = line.split("#", 1)[0].strip()
            if not text:
                continue
            parts = text.split()
            if len(parts) != 2 or parts[0] not in FOLDERS or parts[1] not in FOLDERS:
                sys.exit(f"{path}:{number}: expected two folders of src/, got '{line.strip()}'")
            allowed[(parts[0], parts[1])] = number
    return allowed


def shortest_cycle(start, members, edges):
    """A shortest loop from start back to start through the given folders, as a list of edges."""
    succ = {n: sorted(b for (a, b) in edges if a == n and b in members) for n in members}
    parent = {start: None}
    queue = [start]
    while queue:
        node = queue.pop(0)
        for nxt in succ[node]:
            if nxt == start:
                path = [(node, start)]
                while parent[node] is not None:
                    path.append((parent[node], node))
                    node = parent[node]
                return list(reversed(path))
            if nxt not in parent:
                parent[nxt] = node
                queue.append(nxt)
    return []


def reaches(src, dst, edges):
    seen, todo = {src}, [src]
    while todo:
        node = todo.pop()
        for a, b in edges:
            if a == node and b not in seen:
                if b == dst:
                    return True
                seen.add(b)
                todo.append(b)
    return src == dst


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
    # The listed edges are taken out; whatever loop is left was made by an include nobody listed.
    rest = {e: files for e, files in edges.items() if e not in allowed}
    failed = False
    for group in strongly_connected(nodes, rest):
        failed = True
        cycle = shortest_cycle(group[0], set(group), rest)
        print(f"\nInclude loop between folders: {' -> '.join([a for a, _b in cycle] + [group[0]])}",
              file=sys.stderr)
        if len(group) > len(cycle):
            print(f"  (one of the loops among {', '.join(group)})", file=sys.stderr)
        for a, b in cycle:
            print(f"  {a} -> {b}:", file=sys.stderr)
            made_by = rest[(a, b)]
            for rel, target in made_by[:8]:
                print(f"      src/{rel} includes \"{target}\"", file=sys.stderr)
            if len(made_by) > 8:
                print(f"      and {len(made_by) - 8} more", file=sys.stderr)

    # A listed edge that is gone, or that no longer closes a loop, should leave the list.
    stale = [e for e in allowed if e not in edges or not reaches(e[1], e[0], edges)]
    for a, b in sorted(stale, key=lambda e: allowed[e]):
        print(f"{args.allowed}:{allowed[(a, b)]}: '{a} {b}' no longer closes a loop; remove its line",
              file=sys.stderr)
    if failed:
        print(
            "\nThe folders above include each other through the files listed. Move the declaration"
            " into the folder that owns it, or call through a hooks struct, so the loop goes away.",
            file=sys.stderr,
        )
        return 1
    if stale:
        return 1
    if not args.quiet:
        tolerated = [e for e in allowed if e in edges]
        if tolerated:
            print("Tolerated includes that still close a loop (tools/include-loops-allowed.txt):")
            for a, b in tolerated:
                print(f"  {a} -> {b} ({len(edges[(a, b)])})")
        print("No include loops between folders beyond the listed ones")
    return 0


if __name__ == "__main__":
    sys.exit(main())
