#!/usr/bin/python3
"""A sheet of a character's poses, for looking at.

    skeleton_preview.py sheet ASSETS FOLDER ANIMATION OUT.png [--cells N]

`sheet` draws N poses of one animation side by side (origin marked, time
under each), through skeleton_canvas, from the written files. The
characters in their game scenes are skeleton_scenes.py's.
"""

import argparse
import os
import sys

# Run as a script, this file needs the content pack's root on the path for its packages.
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from characters.skeleton_canvas import Canvas, load  # noqa: E402


def sheet(skel, animation, out, cells=8, cell=260, times=None):
    d = skel.duration(animation) if animation else 0.0
    times = times or [d * k / max(1, cells - 1) for k in range(cells)]
    box = None
    for t in times + [d * k / 40 for k in range(41)]:
        skel.pose(animation, t)
        b = skel.bounds()
        box = b if box is None else (min(box[0], b[0]), min(box[1], b[1]), max(box[2], b[2]), max(box[3], b[3]))
    box = (min(box[0], 0), min(box[1], 0), max(box[2], 0), max(box[3], 0))
    zoom = (cell - 30) / max(box[2] - box[0], box[3] - box[1])
    canvas = Canvas(cell * len(times), cell + 10, "#f4f1ea")
    for n, t in enumerate(times):
        skel.pose(animation, t)
        ox = n * cell + (cell - (box[2] - box[0]) * zoom) / 2 - box[0] * zoom
        oy = 10 + (cell - 30 - (box[3] - box[1]) * zoom) / 2 + box[3] * zoom

        def to_screen(x, y, ox=ox, oy=oy):
            return ox + x * zoom, oy - y * zoom
        canvas.skeleton(skel, to_screen)
        canvas.mark(ox, oy)
        canvas.text(n * cell + cell / 2, cell, f"{animation} {t:.2f}s")
    canvas.save(out)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("what", choices=["sheet"])
    ap.add_argument("assets")
    ap.add_argument("folder")
    ap.add_argument("animation", help='an animation of the skeleton, or "setup" for its setup pose')
    ap.add_argument("out")
    ap.add_argument("--cells", type=int, default=8)
    args = ap.parse_args()
    sheet(load(args.assets, args.folder), None if args.animation == "setup" else args.animation, args.out, args.cells)
    return 0


if __name__ == "__main__":
    sys.exit(main())
