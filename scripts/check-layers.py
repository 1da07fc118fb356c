#!/usr/bin/env python3
"""Checks that every source file includes only its own floor or the floors below it.

The floors, bottom up (folders on one floor may include each other's files, but two folders
must never include each other):

    engine -> state -> common, art -> playfield, powerups -> level -> flow
           -> menu, cloud, ads -> scenes -> app, autoplay;   server on its own, on top

Prints each include that runs up a floor, and each pair of folders that include each other,
and exits 1 when there is any.
"""
import collections
import os
import re
import sys

FLOORS = {
    "engine": 0, "state": 1, "common": 2, "art": 2, "playfield": 3, "powerups": 3, "level": 4,
    "flow": 5, "menu": 6, "cloud": 6, "ads": 6, "scenes": 7, "app": 8, "autoplay": 8,
    "server": 9,
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/[^"]+"')


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    faults = []
    uses = collections.defaultdict(dict)  # folder -> {included folder: first place}
    for folder, floor in FLOORS.items():
        for directory, _, names in os.walk(os.path.join(root, folder)):
            for name in sorted(names):
                if not name.endswith((".cpp", ".hpp", ".h")):
                    continue
                path = os.path.join(directory, name)
                shown = os.path.relpath(path, root)
                with open(path, errors="replace") as source:
                    for number, line in enumerate(source, 1):
                        match = INCLUDE.match(line)
                        if not match or match.group(1) not in FLOORS:
                            continue
                        target = match.group(1)
                        if FLOORS[target] > floor:
                            faults.append(f"{shown}:{number}: {folder}/ includes {target}/, a higher floor")
                        if target != folder:
                            uses[folder].setdefault(target, f"{shown}:{number}")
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
    print("layers: every include looks down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
