#!/usr/bin/env python3
"""Checks that every source file looks only at its own floor or the floors below it.

The floors, bottom up (folders on one floor may use each other's files, but two folders must
never include each other):

    protocol -> engine -> state -> common, art -> playfield, powerups -> level -> flow
             -> menu, cloud, ads -> scenes -> app, autoplay;   server on protocol alone

The build enforces the same floors (a library per floor, cmake/Floors.cmake); this is the quick
check, and it also sees what a compiler cannot: a forward declaration of a class or struct that
only a higher floor defines.

Prints each include that runs up a floor, each such forward declaration and each pair of folders
that include each other, and exits 1 when there is any. With a folder argument it checks that
tree instead of the repository (its tests use small trees of their own).
"""
import collections
import os
import re
import sys

FLOORS = {
    "protocol": -1, "engine": 0, "state": 1, "common": 2, "art": 2, "playfield": 3,
    "powerups": 3, "level": 4, "flow": 5, "menu": 6, "maker": 6, "cloud": 6, "ads": 6, "scenes": 7,
    "app": 8, "autoplay": 8, "server": 9,
}
# The server stands on the protocol floor alone: of the game's floors it may use none.
ONLY = {"server": {"protocol", "server"}}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/[^"]+"')
FORWARD = re.compile(r'^\s*(?:class|struct)\s+([A-Za-z_]\w*)\s*;')
DEFINITION = re.compile(r'^\s*(?:class|struct)\s+(?:\[\[\w+\]\]\s+)?([A-Za-z_]\w*)\b[^;()]*(?:\{|:[^:])')


def sources(root):
    """(folder, path) of every C++ file of every floor."""
    for folder in FLOORS:
        for directory, _, names in os.walk(os.path.join(root, folder)):
            for name in sorted(names):
                if name.endswith((".cpp", ".hpp", ".h")):
                    yield folder, os.path.join(directory, name)


def may_use(folder, target):
    if folder in ONLY:
        return target in ONLY[folder]
    return FLOORS[target] <= FLOORS[folder]


def main(root):
    files = [(folder, path, open(path, errors="replace").read().splitlines())
             for folder, path in sources(root)]

    defined = collections.defaultdict(set)  # type name -> folders that define it
    for folder, _, lines in files:
        for line in lines:
            match = DEFINITION.match(line)
            if match:
                defined[match.group(1)].add(folder)

    faults = []
    uses = collections.defaultdict(dict)  # folder -> {included folder: first place}
    for folder, path, lines in files:
        shown = os.path.relpath(path, root)
        for number, line in enumerate(lines, 1):
            match = INCLUDE.match(line)
            if match and match.group(1) in FLOORS:
                target = match.group(1)
                if not may_use(folder, target):
                    faults.append(f"{shown}:{number}: {folder}/ includes {target}/, a higher floor")
                if target != folder:
                    uses[folder].setdefault(target, f"{shown}:{number}")
                continue
            match = FORWARD.match(line)
            if match:
                owners = defined.get(match.group(1), set())
                if owners and not any(may_use(folder, owner) for owner in owners):
                    names = ", ".join(f"{owner}/" for owner in sorted(owners))
                    faults.append(f"{shown}:{number}: {folder}/ declares {match.group(1)}, "
                                  f"a class of {names}, a higher floor")
    for folder, targets in sorted(uses.items()):
        for target, place in sorted(targets.items()):
            if folder < target and folder in uses.get(target, {}):
                faults.append(f"{folder}/ and {target}/ include each other: {place} and "
                              f"{uses[target][folder]}")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} layering fault(s)")
        return 1
    print("layers: every include and declaration looks down")
    return 0


if __name__ == "__main__":
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else here))
