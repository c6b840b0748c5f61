#!/usr/bin/env python3
"""Fails when a file under src/ includes a folder its own folder may not include.

The table is src/layers.txt. Prints each breach as `file:line includes x/...`, a folder missing
from the table, and any cycle the table itself would allow.
"""
import os
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SRC = os.path.join(ROOT, "src")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/')


def read_table(path):
    table = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            folder, _, allowed = line.partition(":")
            table[folder.strip()] = set(allowed.split())
    return table


def cycle_in(table):
    state = {}

    def visit(node, path):
        state[node] = "open"
        for nxt in sorted(table.get(node, ())):
            if state.get(nxt) == "open":
                return path + [node, nxt]
            if nxt not in state:
                found = visit(nxt, path + [node])
                if found:
                    return found
        state[node] = "done"
        return None

    for node in sorted(table):
        if node not in state:
            found = visit(node, [])
            if found:
                return found
    return None


def main():
    table = read_table(os.path.join(SRC, "layers.txt"))
    breaches = []
    cycle = cycle_in(table)
    if cycle:
        breaches.append("src/layers.txt allows a cycle: " + " -> ".join(cycle))
    for folder in sorted(os.listdir(SRC)):
        if not os.path.isdir(os.path.join(SRC, folder)):
            continue
        if folder not in table:
            breaches.append(f"src/{folder}/ is not in src/layers.txt")
            continue
        for dirpath, _, files in os.walk(os.path.join(SRC, folder)):
            for name in sorted(files):
                path = os.path.join(dirpath, name)
                shown = os.path.relpath(path, ROOT)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        target = match.group(1)
                        if target != folder and target not in table[folder]:
                            breaches.append(f"{shown}:{number} includes {target}/...")
    for breach in breaches:
        print(breach)
    if breaches:
        print(f"{len(breaches)} layer breach(es); the floors are in src/layers.txt")
        return 1
    print("layers: every include points down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
