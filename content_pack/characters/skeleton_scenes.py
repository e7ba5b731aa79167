"""Each character in its game scene, placed as the game places it, for looking at.

    skeleton_scenes.py ASSETS OUT_DIR [--size 1280x800] [FOLDER ...]

Draws a few moments of every character over its background, as its record's
scenes() says: the monkey in its tree, dancing and with the apple at
catch_2; the chameleon's tongue from its mouth to a bee; the fish afloat and
at the top of its leap behind the water front; the frog on its pad; the
kangaroo, mirrored, by the letters. Positions follow the game's layout
(window fractions of W and H, the record's background placement and answer
points). Marks: a red cross at the node's position, dashed lines where the
game puts things.
"""

import argparse
import os
import sys

# Run as a script, this file needs the content pack's root on the path for its packages.
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from characters import record  # noqa: E402
from characters.skeleton_canvas import Canvas, load  # noqa: E402


class Scene:
    def __init__(self, assets, character, W, H):
        self.assets, self.record, self.W, self.H = assets, character, W, H
        self.folder = character.folder
        self.dir = os.path.join(assets, "assets_common", "textures", "findAlphabet", self.folder)
        self.canvas = Canvas(W, H, "#000000")
        self.scale = H / character.skeleton_scale_divisor
        self.skel = load(assets, self.folder)

    def again(self):
        """A fresh scene of the same character and window."""
        return Scene(self.assets, self.record, self.W, self.H)

    def path(self, name):
        return os.path.join(self.dir, name)

    def size_of(self, name):
        from PIL import Image
        with Image.open(self.path(name)) as img:
            return img.size

    def sprite(self, name, x, y, height=None, scale=None, anchor=(0.5, 0.5), opacity=1.0, rotation=0.0,
               scale_xy=None):
        """A sprite placed like the game's: (x, y) from the bottom-left, anchor from the bottom-left."""
        w, h = self.size_of(name)
        if scale_xy:
            sx, sy = scale_xy
        else:
            sx = sy = scale if scale is not None else height / h
        self.canvas.picture(self.path(name), x, self.H - y, w * sx, h * sy, opacity, rotation,
                            (anchor[0], 1 - anchor[1]))
        return w * sx, h * sy

    def background(self, anchor, at):
        name = self.record.background
        w, h = self.size_of(name)
        s = self.H / h
        self.sprite(name, at[0], at[1], scale=s, anchor=anchor)
        left = at[0] - anchor[0] * w * s
        bottom = at[1] - anchor[1] * h * s
        return left, bottom, w * s, h * s

    def place_background(self):
        """The background H tall, where the record places it: (left, bottom, width, height)."""
        w, h = self.size_of(self.record.background)
        bw = w * self.H / h
        at = self.record.background_at
        return self.background(at.anchor_for(self.W, bw),
                               (at.of_window[0] * self.W + at.of_own_width * bw, at.of_window[1] * self.H))

    def character(self, animation, t, x, y, mirrored=False, loop=True):
        self.skel.pose(animation, t, loop=loop)
        s, fx = self.scale, (-1 if mirrored else 1)
        self.canvas.skeleton(self.skel, lambda px, py: (x + fx * px * s, self.H - (y + py * s)))
        self.canvas.mark(x, self.H - y)

    def world(self, slot, x, y, mirrored=False):
        """The slot's attachment centre in layer coordinates (bottom-left origin)."""
        cx, cy = self.skel.centre(slot)
        return x + (-1 if mirrored else 1) * cx * self.scale, y + cy * self.scale

    def label(self, text, x, y, size):
        self.canvas.body.append(
            f'<text x="{x:.1f}" y="{self.H - y:.1f}" font-family="Andika" font-weight="bold" font-size="{size:.1f}" '
            f'fill="#e9ff09" stroke="#000" stroke-width="{max(1.0, 0.003 * self.H * 2):.1f}" paint-order="stroke" '
            f'text-anchor="middle" dominant-baseline="central">{text}</text>')

    def save(self, out):
        self.canvas.save(out)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("assets")
    ap.add_argument("out")
    ap.add_argument("folders", nargs="*")
    ap.add_argument("--size", default="1280x800")
    args = ap.parse_args()
    W, H = (int(v) for v in args.size.split("x"))
    os.makedirs(args.out, exist_ok=True)
    for character in record.characters():
        folder = character.folder
        if args.folders and folder not in args.folders:
            continue
        sc = Scene(args.assets, character, W, H)
        character.scenes(sc, lambda label, folder=folder: os.path.join(args.out, f"{folder}_{label}_{W}x{H}.png"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
