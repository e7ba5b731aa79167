#!/usr/bin/python3
"""Reads the includes of Classes/ against the layered list of the README.

    layers.py [--root DIR]

The README's layout section ("## Layout of the code") lists the game's
classes bottom-up, in numbered layers; a class may include only the classes
before it in that list (two names joined by "+" are one unit, which may
include each other). A name with "*" stands for every class it matches that
the list does not name (a Find Me character, `ZuFindAlphabet*`). Every
include of a class listed later is an arrow back up. A class of Classes/ that
the list leaves out, or a listed name with no file, is a fault of the list.
Prints one line per fault and arrow and the count; exits 1 when there is any.
"""

import argparse
import fnmatch
import os
import re
import sys

SECTION = "## Layout of the code"
LAYER = re.compile(r"^\d+\. \*\*[^*]+\*\*[^:`]*:")
UNIT = re.compile(r"`([\w*]+)`((?:\+`\w+`)*)")
INCLUDE = re.compile(r'^#include "Classes/(\w+)\.h"', re.M)


def read_list(readme):
    """Each listed class with its place: the members of a unit share one."""
    layers, current, inside = [], None, False
    with open(readme, encoding="utf-8") as f:
        for line in f:
            if line.startswith("## "):
                inside = line.strip() == SECTION
            if not inside:
                continue
            if LAYER.match(line):
                current = line[line.index(":") + 1:]
                layers.append(current)
            elif current is not None and line.startswith("   ") and line.strip():
                layers[-1] += line  # an item goes on, indented
            else:
                current = None
    place, n = {}, 0
    for text in layers:
        for first, rest in UNIT.findall(text):
            for name in [first] + re.findall(r"`(\w+)`", rest):
                place[name] = n
            n += 1
    return place


def read_includes(classes):
    """class -> the classes its header and source include."""
    arrows = {}
    for file in sorted(os.listdir(classes)):
        name, ext = os.path.splitext(file)
        if ext not in (".h", ".cpp"):
            continue
        with open(os.path.join(classes, file), encoding="utf-8") as f:
            arrows.setdefault(name, set()).update(INCLUDE.findall(f.read()))
    return arrows


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    args = ap.parse_args()
    place = read_list(os.path.join(args.root, "README.md"))
    arrows = read_includes(os.path.join(args.root, "Classes"))
    patterns = [name for name in place if "*" in name]
    for name in arrows:
        match = next((p for p in patterns if fnmatch.fnmatchcase(name, p)), None)
        if name not in place and match:
            place[name] = place[match]
    for p in patterns:
        del place[p]
    faults = [f"layers: {name} is not in the README's layered list" for name in sorted(arrows) if name not in place]
    faults += [f"layers: {name} is listed but Classes/ has no such file" for name in sorted(place) if name not in arrows]
    up = sorted((a, b) for a, targets in arrows.items() for b in targets
                if a in place and b in place and place[b] > place[a])
    for line in faults:
        print(line)
    for a, b in up:
        print(f"layers: {a} -> {b} points up the list")
    print(f"layers: {len(up)} arrows back up among {len(arrows)} classes")
    return 1 if faults or up else 0


if __name__ == "__main__":
    sys.exit(main())
