"""Each character in its game scene, placed as the game places it, for looking at.

    skeleton_scenes.py ASSETS OUT_DIR [--size 1280x800] [FOLDER ...]

Draws a few moments of every character over its background: the monkey in
its tree, dancing and with the apple at catch_2; the chameleon's tongue from
its mouth to a bee; the fish afloat and at the top of its leap behind the
water front; the frog on its pad; the kangaroo, mirrored, by the letters.
Positions follow the game's layout (window fractions of W and H). Marks:
a red cross at the node's position, dashed lines where the game puts things.
"""

import argparse
import math
import os
import sys

# Run as a script, this file needs the content pack's root on the path for its packages.
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from characters.skeleton_canvas import DENOMINATORS, Canvas, load  # noqa: E402


class Scene:
    def __init__(self, assets, folder, W, H):
        self.assets, self.folder, self.W, self.H = assets, folder, W, H
        self.dir = os.path.join(assets, "assets_common", "textures", "findAlphabet", folder)
        self.canvas = Canvas(W, H, "#000000")
        self.scale = H / DENOMINATORS[folder]
        self.skel = load(assets, folder)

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
        w, h = self.size_of("background.jpg")
        s = self.H / h
        self.sprite("background.jpg", at[0], at[1], scale=s, anchor=anchor)
        left = at[0] - anchor[0] * w * s
        bottom = at[1] - anchor[1] * h * s
        return left, bottom, w * s, h * s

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


def monkey(sc, out):
    W, H = sc.W, sc.H
    apples = [(0.10, 0.70), (0.23, 0.70), (0.37, 0.70), (0.48, 0.70), (0.64, 0.70)]
    apple_h = 0.9 * 0.125 * H * 1.15   # 0.9 of the label's height; a label is about 1.15 of its font size

    def fresh(caught=None):
        s = Scene(sc.assets, sc.folder, W, H)
        s.background((1, 0.5), (W, 0.5 * H))
        for k, (fx, fy) in enumerate(apples):
            x, y = fx * W, fy * H
            s.sprite("string.png", x, y, scale_xy=((H - y) / s.size_of("string.png")[1],) * 2, anchor=(0.5, 0))
            if k != caught:
                s.sprite("apple.png", x, y, height=apple_h)
                s.label("abcde"[k], x, y + 0.05 * apple_h, 0.125 * H)
        return s

    for label, animation, t, node in (("sit", "sit", 2.0, (0.85 * W, 0.6 * H)),
                                      ("dance", "have_fun", 0.5, (0.85 * W, 0.1 * H))):
        s = fresh()
        s.character(animation, t, *node)
        s.save(out(label))
    # catch_2: the node is at the apple's height; the apple follows the hands' midpoint.
    target = 2
    px, py = apples[target][0] * W, apples[target][1] * H
    s = fresh(caught=target)
    t2 = next(t for t, n in s.skel.events("catch") if n == "catch_2")
    s.character("catch", t2, px, py, loop=False)
    (ax, ay), (bx, by) = s.world("hand1_3", px, py), s.world("hand1_6", px, py)
    mx, my = (ax + bx) / 2, max(ay, by) + 0.35 * apple_h
    s.sprite("apple.png", mx, my, height=apple_h)
    s.label("c", mx, my + 0.05 * apple_h, 0.125 * H)
    s.canvas.line(0, H - py, W, H - py)
    s.save(out("catch_2"))


def chameleon(sc, out):
    W, H = sc.W, sc.H
    sc.background((0.5, 0.5), (0.5 * W, 0.5 * H))
    node = (W, 0.15 * H)
    bw, bh = sc.size_of("branch.png")
    branch_scale = 0.44 * H / bh
    sc.sprite("branch.png", *node, scale=branch_scale, anchor=(1.02, 0.25))
    # Where the game starts the tongue: the midpoint of the jaw centres, from the idle pose.
    sc.skel.pose("idle", 0.0, loop=True)
    (ax, ay), (bx, by) = sc.world("head_top", *node), sc.world("head_bottom", *node)
    root = ((ax + bx) / 2, (ay + by) / 2)
    bee = (0.34 * W, 0.47 * H)
    tw, th = sc.size_of("toungue.png")
    dist = math.hypot(bee[0] - root[0], bee[1] - root[1])
    theta = math.atan2(root[1] - bee[1], root[0] - bee[0])
    sc.sprite("toungue.png", *root, scale_xy=(dist / tw, dist / tw), anchor=(1, 0.5),
              rotation=-math.degrees(theta))
    sc.character("eat", 0.35, *node, loop=False)
    sc.canvas.mark(bee[0], H - bee[1], "#1d4ed8")
    sc.canvas.mark(root[0], H - root[1], "#1d4ed8", 5)
    sc.save(out("eat"))


def fish(sc, out):
    W, H = sc.W, sc.H

    def scene(label, animation, t, node, leaves=True):
        s = Scene(sc.assets, sc.folder, W, H)
        s.background((0, 0.5), (0, 0.5 * H))
        if leaves:
            for fx, fy in [(0.10, 0.20), (0.145, 0.04), (0.30, 0.125), (0.32, 0.29), (0.54, 0.14)]:
                s.sprite("leaf.png", fx * W, fy * H + 0.1 * H, height=0.2 * H)
        s.character(animation, t, *node(s), loop=animation == "idle")
        fw, fh = s.size_of("alpha_bg.png")
        s.sprite("alpha_bg.png", 0, 0, scale=W / fw, anchor=(0, 0))
        water = fh * W / fw
        s.canvas.line(0, H - water, W, H - water)
        s.save(out(label))
        return water

    fw, fh = sc.size_of("alpha_bg.png")
    water = fh * W / fw
    scene("idle", "idle", 0.6, lambda s: (0.82 * W, water))
    skel = sc.skel
    t1 = next(t for t, n in skel.events("jump") if n == "jump1")
    for k, f in enumerate((0.25, 0.5, 0.75)):
        # A start fish: from the bottom edge at 0.82 W to 0.1 W, in a straight line over 1.0 s.
        scene(f"jump_start_{k}", "jump", t1 + f, lambda s, f=f: (0.82 * W + (0.1 * W - 0.82 * W) * f, 0.0), False)


def frog(sc, out):
    W, H = sc.W, sc.H
    w, h = sc.size_of("background.jpg")
    bw = w * H / h
    anchor = (0.1, 0.5) if 0.7 * bw > W else (0, 0.5)
    left, bottom, bw, bh = sc.background(anchor, (0, 0.5 * H))
    for k, (fx, fy) in enumerate([(0.16, 0.13), (0.285, 0.215), (0.33, 0.055), (0.42, 0.275), (0.46, 0.145)]):
        size = int(H / 7.804878)
        sc.label("abcde"[k], left + fx * bw, bottom + fy * bh + 0.6 * size, size)
    sc.character("idle", 0.8, left + 0.7 * bw, bottom + 0.0625 * bh)
    sc.save(out("idle"))


def kangaroo(sc, out):
    W, H = sc.W, sc.H
    left, bottom, bw, bh = sc.background((0, 0.5), (0, 0.5 * H))
    for k, (fx, fy) in enumerate([(0.12, 0.55), (0.20, 0.275), (0.33, 0.50), (0.425, 0.63), (0.56, 0.45)]):
        size = int(H / 4.923077)
        sc.label("abcde"[k], left + fx * bw, bottom + fy * bh + 0.2 * 0.27 * H, size)
    x = 0.82 * W if W / H > 1.5 else 0.7 * W
    sc.character("idle", 0.3, x, bottom + 0.0625 * bh, mirrored=True)
    sc.save(out("idle"))
    sc2 = Scene(sc.assets, sc.folder, W, H)
    sc2.background((0, 0.5), (0, 0.5 * H))
    sc2.character("stand_on_tail", 5.0, x, bottom + 0.0625 * bh, mirrored=True, loop=False)
    sc2.save(out("stand_on_tail"))


SCENES = {"monkey": monkey, "chameleon": chameleon, "fish": fish, "frog": frog, "kangaroo": kangaroo}


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("assets")
    ap.add_argument("out")
    ap.add_argument("folders", nargs="*")
    ap.add_argument("--size", default="1280x800")
    args = ap.parse_args()
    W, H = (int(v) for v in args.size.split("x"))
    os.makedirs(args.out, exist_ok=True)
    for folder in args.folders or list(SCENES):
        sc = Scene(args.assets, folder, W, H)
        SCENES[folder](sc, lambda label, folder=folder: os.path.join(args.out, f"{folder}_{label}_{W}x{H}.png"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
