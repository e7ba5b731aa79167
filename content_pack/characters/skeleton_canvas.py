"""Posed skeletons and pictures drawn into one SVG, rendered to PNG: what the
sheets of poses and the game scenes are made of.

Poses come from skeleton_pose, the pictures from the atlas pages through
their texture coordinates, so what is drawn is what the files say.
"""

import base64
import math
import os
import subprocess

from characters.skeleton_pose import Skeleton


def _data_uri(path):
    kind = "jpeg" if path.endswith(".jpg") else "png"
    with open(path, "rb") as f:
        return f"data:image/{kind};base64," + base64.b64encode(f.read()).decode()


def _affine(src, dst):
    """SVG matrix mapping the three src points onto the three dst points."""
    (x0, y0), (x1, y1), (x2, y2) = src
    det = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0)
    if abs(det) < 1e-9:
        return None
    out = []
    for k in range(2):
        d0, d1, d2 = dst[0][k], dst[1][k], dst[2][k]
        a = ((d1 - d0) * (y2 - y0) - (d2 - d0) * (y1 - y0)) / det
        c = ((d2 - d0) * (x1 - x0) - (d1 - d0) * (x2 - x0)) / det
        e = d0 - a * x0 - c * y0
        out.append((a, c, e))
    (a, c, e), (b, d, f) = out
    return a, b, c, d, e, f


class Canvas:
    def __init__(self, width, height, background="#ffffff"):
        self.width, self.height = width, height
        self.defs, self.body = [], []
        self.images = {}
        self.clip = 0
        if background:
            self.body.append(f'<rect width="{width}" height="{height}" fill="{background}"/>')

    def image_id(self, path):
        if path not in self.images:
            from PIL import Image
            with Image.open(path) as img:
                w, h = img.size
            iid = f"img{len(self.images)}"
            self.images[path] = (iid, w, h)
            self.defs.append(f'<image id="{iid}" width="{w}" height="{h}" href="{_data_uri(path)}"/>')
        return self.images[path]

    def picture(self, path, x, y, w, h, opacity=1.0, rotation=0.0, anchor=(0.0, 0.0)):
        """A picture whose anchor point lands on screen (x, y), top-left origin, rotated clockwise."""
        iid, iw, ih = self.image_id(path)
        ax, ay = anchor[0] * w, anchor[1] * h
        self.body.append(f'<g transform="translate({x:.2f} {y:.2f}) rotate({rotation:.2f}) '
                         f'translate({-ax:.2f} {-ay:.2f}) scale({w / iw:.5f} {h / ih:.5f})" opacity="{opacity}">'
                         f'<use href="#{iid}"/></g>')

    def skeleton(self, skel, to_screen):
        for _, _, verts, uvs, triangles, page, rgba in skel.drawables():
            path = os.path.join(skel.folder, page)
            iid, pw, ph = self.image_id(path)
            screen = [to_screen(x, y) for x, y in verts]
            tex = [(u * pw, v * ph) for u, v in uvs]
            opacity = rgba[3]
            for k in range(0, len(triangles), 3):
                i, j, m = triangles[k:k + 3]
                m_ = _affine([tex[i], tex[j], tex[m]], [screen[i], screen[j], screen[m]])
                if m_ is None:
                    continue
                cx = (screen[i][0] + screen[j][0] + screen[m][0]) / 3
                cy = (screen[i][1] + screen[j][1] + screen[m][1]) / 3
                pts = []
                for p in (screen[i], screen[j], screen[m]):  # a hair wider, hiding seams between triangles
                    dx, dy = p[0] - cx, p[1] - cy
                    n = math.hypot(dx, dy) or 1
                    pts.append(f"{p[0] + dx / n * 0.6:.2f},{p[1] + dy / n * 0.6:.2f}")
                self.clip += 1
                self.defs.append(f'<clipPath id="c{self.clip}"><polygon points="{" ".join(pts)}"/></clipPath>')
                self.body.append(f'<g clip-path="url(#c{self.clip})" opacity="{opacity:.3f}">'
                                 f'<use href="#{iid}" transform="matrix({",".join(f"{v:.5f}" for v in m_)})"/></g>')

    def mark(self, x, y, colour="#e0245e", size=8):
        self.body.append(f'<path d="M{x - size} {y} H{x + size} M{x} {y - size} V{y + size}" stroke="{colour}" '
                         f'stroke-width="2"/>')

    def box(self, x0, y0, x1, y1, colour="#e0245e"):
        self.body.append(f'<rect x="{x0:.1f}" y="{y0:.1f}" width="{x1 - x0:.1f}" height="{y1 - y0:.1f}" fill="none" '
                         f'stroke="{colour}" stroke-width="1.5" stroke-dasharray="6 4"/>')

    def line(self, x0, y0, x1, y1, colour="#e0245e"):
        self.body.append(f'<path d="M{x0:.1f} {y0:.1f} L{x1:.1f} {y1:.1f}" stroke="{colour}" stroke-width="1.5" '
                         f'stroke-dasharray="6 4"/>')

    def text(self, x, y, s, size=14, colour="#333"):
        s = s.replace("&", "&amp;").replace("<", "&lt;")
        self.body.append(f'<text x="{x:.1f}" y="{y:.1f}" font-family="DejaVu Sans" font-size="{size}" '
                         f'fill="{colour}" text-anchor="middle">{s}</text>')

    def save(self, out):
        svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{self.height}">'
               f'<defs>{"".join(self.defs)}</defs>{"".join(self.body)}</svg>')
        png = subprocess.run(["rsvg-convert", "-f", "png"], input=svg.encode(), check=True, capture_output=True).stdout
        with open(out, "wb") as f:
            f.write(png)


def load(assets, folder, scale=1.0):
    d = os.path.join(assets, "assets_common", "textures", "findAlphabet", folder)
    if not os.path.isdir(d):
        d = os.path.join(assets, folder)
    return Skeleton.load(os.path.join(d, "skeleton.json"), scale=scale)
