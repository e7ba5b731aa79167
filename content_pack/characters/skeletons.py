#!/usr/bin/python3
"""The Find Me characters as skeleton exports: JSON, atlas and atlas pages.

Each character file (character_*.py, found through characters/record.py) builds a rig; this module renders its
drawings with rsvg-convert, trims them, packs them into atlas pages (2 px
apart, edges bled), and writes the skeleton in the 4.2 JSON format with a 4.x
atlas. The same rig can also be written as 3.8 JSON with an old-style atlas,
which the runtime's tests use to compare the two versions:

    skeletons.py --fixture DIR      # writes DIR/frog/ in both versions
    skeletons.py --out DIR FOLDER   # one character's pack files into DIR

The pack build runs one job per written file (see add_skeletons); a job builds
its character once per process. Same rig, same bytes.
"""

import base64
import functools
import hashlib
import io
import json
import math
import os
import subprocess
import sys

# Run as a script, this file needs the content pack's root on the path for its packages.
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from characters import record  # noqa: E402
from characters.skeleton_rig import EASES, Region, wrap_degrees  # noqa: E402

CHARACTERS = tuple(c.folder for c in record.characters())
FIXTURE_CHARACTER = "frog"
SOURCES = (["characters/skeletons.py", "characters/skeleton_rig.py", "characters/skeleton_art.py",
            "characters/record.py", "pictures/art.py"] + record.source_files())


def make_rig(folder):
    return record.module_of(folder).build()

VERSION_42, VERSION_38 = "4.2.43", "3.8.99"
CREDITS = """Find Me characters (textures/findAlphabet/*/skeleton.json, .atlas, .png)
  The {names}: drawings, rigs and
  animations of the Lettrova project. Every body part is SVG written by its
  generator and rendered with librsvg; the atlas packer and the writer of
  the Spine 4.2 JSON and atlas files are the generator's own. Same licence
  as the project.""".format(names=", ".join(CHARACTERS[:-1]) + " and " + CHARACTERS[-1])
PADDING = 2       # pixels between regions and from the page edge
BLEED = 3         # transparent pixels next to a drawing that take its edge colour
ORIG_GRID = 16    # a drawing's original picture is its trimmed box widened to this grid
PROBE = 8         # first pass renders at 1/PROBE to find where a drawing lies
PAGE_SIZES = [(256, 256), (512, 256), (512, 512), (1024, 512), (1024, 1024), (2048, 1024), (2048, 2048)]


# Numbers as written ------------------------------------------------------------

def num(v, digits=2):
    """v rounded for the file; anything under 1e-4 is 0, so no number needs an exponent."""
    r = round(float(v), digits)
    if abs(r) < 1e-4:
        return 0
    return int(r) if r == int(r) else r


# Rendering ----------------------------------------------------------------------

def _rsvg(svg_text):
    return subprocess.run(["rsvg-convert", "-f", "png"], input=svg_text.encode(), check=True,
                          capture_output=True).stdout


def _render_window(rig, drawing, px0, py0, pw, ph, factor=1.0):
    """Renders the canvas pixels [px0, px0+pw) x [py0, py0+ph) of a drawing, scaled by factor."""
    from PIL import Image
    x0, _, _, y1 = rig.canvas
    ppu = rig.ppu
    vb = (x0 + px0 / ppu, py0 / ppu - y1, pw / ppu, ph / ppu)
    w, h = max(1, round(pw * factor)), max(1, round(ph * factor))
    svg_text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
                f'viewBox="{vb[0]:.4f} {vb[1]:.4f} {vb[2]:.4f} {vb[3]:.4f}">'
                f'<g transform="scale(1,-1)">{drawing.svg}</g></svg>')
    return Image.open(io.BytesIO(_rsvg(svg_text))).convert("RGBA")


class Picture:
    """A rendered drawing: its original box on the canvas and its trimmed pixels."""

    def __init__(self, name, page, box, image, trim):
        self.name, self.page = name, page
        self.box = box          # (left, top, width, height) in canvas pixels: the original picture
        self.image = image      # the trimmed pixels
        self.trim = trim        # (left, top, right, bottom) of the pixels inside the original
        self.x = self.y = 0     # place on the page
        self.rotated = False


def render_picture(rig, drawing):
    x0, y0, x1, y1 = rig.canvas
    cw, ch = math.ceil((x1 - x0) * rig.ppu), math.ceil((y1 - y0) * rig.ppu)
    probe = _render_window(rig, drawing, 0, 0, cw, ch, 1.0 / PROBE)
    rough = probe.getchannel("A").getbbox()
    if rough is None:
        raise ValueError(f"{rig.folder}: drawing {drawing.name} is empty")
    g = ORIG_GRID
    left = max(0, (rough[0] * PROBE - 2 * g) // g * g)
    top = max(0, (rough[1] * PROBE - 2 * g) // g * g)
    right = min(cw, -(-(rough[2] * PROBE + 2 * g) // g) * g)
    bottom = min(ch, -(-(rough[3] * PROBE + 2 * g) // g) * g)
    window = _render_window(rig, drawing, left, top, right - left, bottom - top)
    exact = window.getchannel("A").getbbox()
    if exact[0] == 0 and left > 0 or exact[1] == 0 and top > 0 or \
            exact[2] == window.width and right < cw or exact[3] == window.height and bottom < ch:
        raise ValueError(f"{rig.folder}: drawing {drawing.name} runs out of its probe window")
    if (exact[0] == 0 and left == 0) or (exact[1] == 0 and top == 0) or \
            (exact[2] == window.width and right == cw) or (exact[3] == window.height and bottom == ch):
        raise ValueError(f"{rig.folder}: drawing {drawing.name} touches the canvas edge; widen the canvas")
    # The original picture: the drawing's box widened to the grid, so trimming leaves offsets.
    ol, ot = exact[0] // g * g, exact[1] // g * g
    orr, ob = -(-exact[2] // g) * g, -(-exact[3] // g) * g
    orr, ob = min(orr, window.width), min(ob, window.height)
    trim = (exact[0] - ol, exact[1] - ot, exact[2] - ol, exact[3] - ot)
    return Picture(drawing.name, drawing.page, (left + ol, top + ot, orr - ol, ob - ot), window.crop(exact), trim)


def bleed(image, steps=BLEED):
    """Gives transparent pixels next to the drawing its edge colour (alpha stays 0),
    so filtering at the edges does not pull in black."""
    from PIL import Image, ImageChops
    alpha = image.getchannel("A")
    known = alpha.point(lambda v: 255 if v else 0)
    rgb = image.convert("RGB")
    w, h = image.size
    for _ in range(steps):
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1), (1, 1), (-1, -1), (1, -1), (-1, 1)):
            moved_rgb = Image.new("RGB", (w, h))
            moved_rgb.paste(rgb, (dx, dy))
            moved_known = Image.new("L", (w, h))
            moved_known.paste(known, (dx, dy))
            fresh = ImageChops.multiply(moved_known, ImageChops.invert(known))
            rgb.paste(moved_rgb, mask=fresh)
            known = ImageChops.lighter(known, fresh)
    out = rgb.convert("RGBA")
    out.putalpha(alpha)
    return out


# Packing ------------------------------------------------------------------------

def _skyline_place(sky, w, h, page_w, page_h):
    """Bottom-left skyline: the lowest spot (then the leftmost) where w x h fits."""
    best = None
    for i in range(len(sky)):
        x = sky[i][0]
        if x + w > page_w:
            break
        top, j, span = 0, i, 0
        while span < w:
            top = max(top, sky[j][2])
            span = sky[j][0] + sky[j][1] - x
            j += 1
            if j == len(sky) and span < w:
                top = None
                break
        if top is None or top + h > page_h:
            continue
        if best is None or (top, x) < (best[1], best[0]):
            best = (x, top)
    return best


def _skyline_add(sky, x, w, top):
    out = []
    for sx, sw, sy in sky:
        if sx + sw <= x or sx >= x + w:
            out.append([sx, sw, sy])
            continue
        if sx < x:
            out.append([sx, x - sx, sy])
        if sx + sw > x + w:
            out.append([x + w, sx + sw - x - w, sy])
    out.append([x, w, top])
    out.sort()
    merged = []
    for seg in out:
        if merged and merged[-1][2] == seg[2] and merged[-1][0] + merged[-1][1] == seg[0]:
            merged[-1][1] += seg[1]
        else:
            merged.append(seg)
    return merged


def pack_page(pictures):
    """Places the pictures of one page; returns its size. Tall pictures lie on their side."""
    for p in pictures:
        p.rotated = p.image.height > p.image.width * 1.25 and p.image.height > 32
    order = sorted(pictures, key=lambda p: (-_packed(p)[1], -_packed(p)[0], p.name))
    for page_w, page_h in PAGE_SIZES:
        sky = [[0, page_w, 0]]
        placed = True
        for p in order:
            w, h = _packed(p)
            spot = _skyline_place(sky, w + PADDING, h + PADDING, page_w - PADDING, page_h - PADDING)
            if spot is None:
                placed = False
                break
            p.x, p.y = spot[0] + PADDING, spot[1] + PADDING
            sky = _skyline_add(sky, spot[0], w + PADDING, spot[1] + h + PADDING)
        if placed:
            return page_w, page_h
    raise ValueError("the pictures do not fit on one 2048 x 2048 page")


def _packed(p):
    w, h = p.image.size
    return (h, w) if p.rotated else (w, h)


def page_png(pictures, size):
    from PIL import Image
    page = Image.new("RGBA", size, (0, 0, 0, 0))
    for p in sorted(pictures, key=lambda p: p.name):
        img = p.image.transpose(Image.Transpose.ROTATE_90) if p.rotated else p.image
        framed = Image.new("RGBA", (img.width + 2, img.height + 2), (0, 0, 0, 0))
        framed.paste(img, (1, 1))
        page.paste(bleed(framed), (p.x - 1, p.y - 1))
    out = io.BytesIO()
    page.save(out, "PNG", optimize=True)
    return out.getvalue()


# The character as built --------------------------------------------------------

class Built:
    def __init__(self, rig):
        self.rig = rig
        self.pictures = {name: render_picture(rig, d) for name, d in rig.drawings.items()}
        self.page_sizes, self.page_bytes = {}, {}
        for page in rig.pages:
            pics = [p for p in self.pictures.values() if p.page == page]
            self.page_sizes[page] = pack_page(pics)
            self.page_bytes[page] = page_png(pics, self.page_sizes[page])

    def box_units(self, name):
        """(left, top, width, height) of a drawing's original picture in skeleton units."""
        x0, _, _, y1 = self.rig.canvas
        ppu = self.rig.ppu
        l, t, w, h = self.pictures[name].box
        return x0 + l / ppu, y1 - t / ppu, w / ppu, h / ppu


def _grid_vertices(built, mesh):
    """Setup-pose positions and uvs of a grid mesh, hull first, and its triangles.

    The grid spans the drawing's trimmed pixels only: beyond them the page holds
    other pictures."""
    left, top, w, h = built.box_units(mesh.drawing)
    pic = built.pictures[mesh.drawing]
    ow, oh = pic.box[2], pic.box[3]
    tl, tt, tr, tb = pic.trim
    cols, rows, inset = mesh.cols, mesh.rows, mesh.inset
    grid = {}
    for j in range(rows):
        for i in range(cols):
            fu = inset + (1 - 2 * inset) * i / (cols - 1)
            fv = inset + (1 - 2 * inset) * j / (rows - 1)
            u = (tl + fu * (tr - tl)) / ow
            v = (tt + fv * (tb - tt)) / oh
            grid[(i, j)] = (left + u * w, top - v * h, u, v, fu, fv)
    ring = [(i, 0) for i in range(cols)] + [(cols - 1, j) for j in range(1, rows)] + \
        [(i, rows - 1) for i in range(cols - 2, -1, -1)] + [(0, j) for j in range(rows - 2, 0, -1)]
    inner = [(i, j) for j in range(1, rows - 1) for i in range(1, cols - 1)]
    order = ring + inner
    index = {c: k for k, c in enumerate(order)}
    triangles = []
    for j in range(rows - 1):
        for i in range(cols - 1):
            a, b, c, d = index[(i, j)], index[(i + 1, j)], index[(i + 1, j + 1)], index[(i, j + 1)]
            triangles += [a, b, c, a, c, d]
    return [grid[c] for c in order], triangles, len(ring)


class Geometry:
    """What the JSON says about each attachment, computed once for both versions."""

    def __init__(self, built):
        self.built = built
        rig = built.rig
        self.skin = {}       # slot -> {attachment name: dict}
        self.meshes = {}     # (slot, name) -> [(weight groups, fu, fv)] per vertex, for deform keys
        self.corners = []    # setup-pose points of every attachment, for the bounds
        bone_index = {n: k for k, n in enumerate(rig.bone_order)}
        for att in rig.attachments:
            bone = rig.slot_bone(att.slot)
            entry = self._region(att, bone) if isinstance(att, Region) else self._mesh(att, bone, bone_index)
            self.skin.setdefault(att.slot, {})
            if att.name in self.skin[att.slot]:
                raise ValueError(f"{rig.folder}: slot {att.slot} has {att.name} twice")
            self.skin[att.slot][att.name] = entry

    def _region(self, att, bone):
        left, top, w, h = self.built.box_units(att.drawing)
        cx, cy = left + w / 2 + att.dx, top - h / 2 + att.dy
        x, y = bone.to_local(cx, cy)
        entry = {}
        if att.drawing != att.name:
            entry["path"] = att.drawing
        entry.update({"x": num(x), "y": num(y)})
        if att.scale_x != 1:
            entry["scaleX"] = num(att.scale_x, 3)
        if att.scale_y != 1:
            entry["scaleY"] = num(att.scale_y, 3)
        if num(wrap_degrees(-bone.wrot)) != 0:
            entry["rotation"] = num(wrap_degrees(-bone.wrot))
        entry.update({"width": num(w), "height": num(h)})
        if att.color:
            entry["color"] = att.color
        pic = self.built.pictures[att.drawing]
        ppu = self.built.rig.ppu
        tl, tt, tr, tb = pic.trim
        for px, py in ((tl, tt), (tr, tt), (tr, tb), (tl, tb)):
            ux, uy = left + px / ppu - (left + w / 2), top - py / ppu - (top - h / 2)
            self.corners.append((cx + ux * att.scale_x, cy + uy * att.scale_y))
        return entry

    def _mesh(self, att, bone, bone_index):
        rig = self.built.rig
        points, triangles, hull = _grid_vertices(self.built, att)
        uvs, vertices, owners = [], [], []
        for x, y, u, v, _, _ in points:
            uvs += [num(u, 5), num(v, 5)]
            self.corners.append((x, y))
            if att.weights is None:
                lx, ly = bone.to_local(x, y)
                vertices += [num(lx), num(ly)]
                owners.append([(bone.name, 1.0)])
                continue
            groups = [(b, w) for b, w in att.weights(x, y) if w > 0.0005]
            total = sum(w for _, w in groups)
            rounded = [num(w / total, 3) for _, w in groups]
            rounded[-1] = num(1 - sum(rounded[:-1]), 3)
            vertices.append(len(groups))
            for (b, _), w in zip(groups, rounded):
                lx, ly = rig.bones[b].to_local(x, y)
                vertices += [bone_index[b], num(lx), num(ly), w]
            owners.append([(b, w) for (b, _), w in zip(groups, rounded)])
        self.meshes[(att.slot, att.name)] = [(o, fu, fv) for o, (_, _, _, _, fu, fv) in zip(owners, points)]
        return {"type": "mesh", "uvs": uvs, "triangles": triangles, "vertices": vertices, "hull": hull}

    def deform_values(self, slot, name, move):
        """Offsets of a deform key from move(fu, fv) -> (dx, dy): skeleton-space moves of the setup pose
        for the grid point at fractions (fu, fv) of the mesh, left to right and top to bottom."""
        rig = self.built.rig
        values = []
        for groups, u, v in self.meshes[(slot, name)]:
            dx, dy = move(u, v)
            for b, _ in groups:
                lx, ly = rig.bones[b].vector_to_local(dx, dy)
                values += [num(lx), num(ly)]
        first = next((i for i, v in enumerate(values) if v != 0), None)
        if first is None:
            return 0, []
        last = max(i for i, v in enumerate(values) if v != 0)
        return first, values[first:last + 1]

    def bounds(self):
        xs = [p[0] for p in self.corners]
        ys = [p[1] for p in self.corners]
        return min(xs), min(ys), max(xs) - min(xs), max(ys) - min(ys)


# JSON ---------------------------------------------------------------------------

def _curve_unit(curve):
    if curve in ("linear", "stepped"):
        return curve
    return EASES[curve] if isinstance(curve, str) else tuple(curve)


def _curve_42(curve, t1, t2, v1, v2):
    """4.x: absolute control points, four per channel."""
    c = _curve_unit(curve)
    if c == "linear":
        return None
    if c == "stepped":
        return "stepped"
    out = []
    for a, b in zip(v1, v2):
        out += [num(t1 + c[0] * (t2 - t1), 4), num(a + c[1] * (b - a), 4),
                num(t1 + c[2] * (t2 - t1), 4), num(a + c[3] * (b - a), 4)]
    return out


def _curve_38(entry, curve):
    """3.8: one unit-square curve for all values of the key."""
    c = _curve_unit(curve)
    if c == "linear":
        return
    if c == "stepped":
        entry["curve"] = "stepped"
        return
    entry["curve"] = num(c[0], 4)
    if c[1] != 0:
        entry["c2"] = num(c[1], 4)
    if c[2] != 1:
        entry["c3"] = num(c[2], 4)
    if c[3] != 1:
        entry["c4"] = num(c[3], 4)


def _keyed(keys, make, v38):
    """Writes a timeline's keys; make(key) gives (entry, values) with the values the curve spans."""
    out = []
    for n, key in enumerate(keys):
        t, curve = key[0], key[-1]
        entry, values = make(key)
        if t:
            entry = {"time": num(t, 4), **entry}
        if n + 1 < len(keys):
            if v38:
                _curve_38(entry, curve)
            else:
                _, next_values = make(keys[n + 1])
                c = _curve_42(curve, t, keys[n + 1][0], values, next_values)
                if c is not None:
                    entry["curve"] = c
        out.append(entry)
    return out


def _rgba(hex8):
    return [int(hex8[i:i + 2], 16) / 255 for i in (0, 2, 4, 6)]


class Writer:
    def __init__(self, built, version):
        self.built, self.rig, self.version = built, built.rig, version
        self.v38 = version.startswith("3.")
        self.geometry = Geometry(built)

    def document(self):
        rig = self.rig
        k = rig.scale
        x, y, w, h = (v * k for v in self.geometry.bounds())
        doc = {"skeleton": {"hash": "", "spine": self.version, "x": num(x), "y": num(y), "width": num(w),
                            "height": num(h)}}
        doc["bones"] = [self._bone(n) for n in rig.bone_order]
        doc["slots"] = [self._slot(s) for s in rig.slots]
        doc["skins"] = [{"name": "default", "attachments": {
            s.name: self.geometry.skin[s.name] for s in rig.slots if s.name in self.geometry.skin}}]
        doc["events"] = {name: {} for name in rig.events}
        doc["animations"] = {name: self._animation(a) for name, a in rig.animations.items()}
        body = json.dumps(doc, sort_keys=False, separators=(",", ":"))
        digest = hashlib.sha256((self.version + body).encode()).digest()
        doc["skeleton"]["hash"] = base64.b64encode(digest[:8]).decode().rstrip("=")
        return doc

    def _bone(self, name):
        b = self.rig.bones[name]
        x, y, rot = self.rig.local_setup(name)
        entry = {"name": name}
        if b.parent:
            entry["parent"] = b.parent
        if b.length:
            entry["length"] = num(b.length)
        if num(rot) != 0:
            entry["rotation"] = num(rot)
        if num(x) != 0:
            entry["x"] = num(x)
        if num(y) != 0:
            entry["y"] = num(y)
        if b.inherit != "normal":
            entry["transform" if self.v38 else "inherit"] = b.inherit
        if b.parent is None and self.rig.scale != 1:
            entry["scaleX"] = entry["scaleY"] = num(self.rig.scale, 3)
        return entry

    def _slot(self, s):
        entry = {"name": s.name, "bone": s.bone}
        if s.color:
            entry["color"] = s.color
        if s.attachment:
            entry["attachment"] = s.attachment
        if s.blend != "normal":
            entry["blend"] = s.blend
        return entry

    def _animation(self, anim):
        out = {}
        slots = {}
        for slot in sorted(set(anim.attachment_keys) | set(anim.color_keys), key=self._slot_index):
            tl = {}
            if slot in anim.attachment_keys:
                tl["attachment"] = [({"time": num(t, 4)} if t else {}) | {"name": n}
                                    for t, n in anim.attachment_keys[slot]]
            if slot in anim.color_keys:
                keys = anim.color_keys[slot]
                tl["color" if self.v38 else "rgba"] = _keyed(
                    keys, lambda k: ({"color": k[1]}, _rgba(k[1])), self.v38)
            slots[slot] = tl
        if slots:
            out["slots"] = slots
        bones = {}
        for bone in self.rig.bone_order:
            tl = {}
            for kind in ("rotate", "translate", "scale"):
                if (bone, kind) in anim.bone_keys:
                    tl[kind] = self._bone_timeline(anim, bone, kind)
            if tl:
                bones[bone] = tl
        if bones:
            out["bones"] = bones
        if anim.deform_keys:
            per_slot = {}
            for (slot, name), keys in sorted(anim.deform_keys.items(), key=lambda kv: self._slot_index(kv[0][0])):
                per_slot.setdefault(slot, {})[name] = self._deform(slot, name, keys)
            if self.v38:
                out["deform"] = {"default": per_slot}
            else:
                out["attachments"] = {"default": {s: {n: {"deform": k} for n, k in d.items()}
                                                  for s, d in per_slot.items()}}
        if anim.draw_order_keys:
            order = []
            for t, offsets in anim.draw_order_keys:
                entry = {"time": num(t, 4)} if t else {}
                if offsets:
                    entry["offsets"] = [{"slot": s, "offset": o}
                                        for s, o in sorted(offsets.items(), key=lambda so: self._slot_index(so[0]))]
                order.append(entry)
            out["drawOrder"] = order
        if anim.events:
            out["events"] = [({"time": num(t, 4)} if t else {}) | {"name": n} for t, n in anim.events]
        return out

    def _slot_index(self, name):
        return next(k for k, s in enumerate(self.rig.slots) if s.name == name)

    def _bone_timeline(self, anim, bone, kind):
        keys = anim.bone_keys[(bone, kind)]
        if kind == "rotate":
            if self.v38:
                for a, b in zip(keys, keys[1:]):
                    if abs(b[1][0] - a[1][0]) >= 180:
                        raise ValueError(f"{anim.name}: {bone} turns 180 degrees or more between two keys, "
                                         "which 3.8 reads the short way")
            field = "angle" if self.v38 else "value"

            def make(k):
                v = num(k[1][0])
                return ({field: v} if v != 0 else {}), [v]
        else:
            default = 0 if kind == "translate" else 1

            def make(k):
                x, y = num(k[1][0], 2 if kind == "translate" else 3), num(k[1][1], 2 if kind == "translate" else 3)
                entry = {}
                if x != default:
                    entry["x"] = x
                if y != default:
                    entry["y"] = y
                return entry, [x, y]
        return _keyed([(k[0], k[1], k[2]) for k in keys], make, self.v38)

    def _deform(self, slot, name, keys):
        def make(k):
            if not k[1]:
                return {}, [0]
            offset, values = self.geometry.deform_values(slot, name, k[1])
            entry = {}
            if offset:
                entry["offset"] = offset
            if values:
                entry["vertices"] = values
            return entry, [0]

        out = _keyed(keys, make, self.v38)
        if not self.v38:
            # A deform curve runs from 0 to 1 whatever the vertices do.
            for n, entry in enumerate(out):
                c = entry.get("curve")
                if isinstance(c, list):
                    t1, t2 = keys[n][0], keys[n + 1][0]
                    u = _curve_unit(keys[n][2])
                    entry["curve"] = [num(t1 + u[0] * (t2 - t1), 4), num(u[1], 4), num(t1 + u[2] * (t2 - t1), 4),
                                      num(u[3], 4)]
        return out


def dump_json(doc):
    """One section entry per line: readable diffs, stable bytes."""
    parts = ["{"]
    sections = list(doc.items())
    for n, (key, value) in enumerate(sections):
        tail = "," if n + 1 < len(sections) else ""
        if isinstance(value, list) and value:
            lines = [json.dumps(v, separators=(",", ":"), ensure_ascii=False) for v in value]
            parts.append(f'"{key}":[\n' + ",\n".join(lines) + f"\n]{tail}")
        elif isinstance(value, dict) and value and key in ("animations",):
            lines = [f'{json.dumps(k)}:' + json.dumps(v, separators=(",", ":"), ensure_ascii=False)
                     for k, v in value.items()]
            parts.append(f'"{key}":{{\n' + ",\n".join(lines) + f"\n}}{tail}")
        else:
            parts.append(f'"{key}":' + json.dumps(value, separators=(",", ":"), ensure_ascii=False) + tail)
    parts.append("}")
    return ("\n".join(parts) + "\n").encode()


# Atlas --------------------------------------------------------------------------

def atlas_text(built, old_style):
    rig = built.rig
    lines = [""] if old_style else []
    for n, page in enumerate(rig.pages):
        if n:
            lines.append("")
        w, h = built.page_sizes[page]
        lines.append(page)
        if old_style:
            lines += [f"size: {w},{h}", "format: RGBA8888", "filter: Linear,Linear", "repeat: none"]
        else:
            lines += [f"size:{w},{h}", "filter:Linear,Linear"]
        for p in sorted((p for p in built.pictures.values() if p.page == page), key=lambda p: p.name):
            pw, ph = p.image.size
            ow, oh = p.box[2], p.box[3]
            ox, oy = p.trim[0], oh - p.trim[3]
            lines.append(p.name)
            if old_style:
                lines += [f"  rotate: {'true' if p.rotated else 'false'}", f"  xy: {p.x}, {p.y}",
                          f"  size: {pw}, {ph}", f"  orig: {ow}, {oh}", f"  offset: {ox}, {oy}", "  index: -1"]
            else:
                lines.append(f"  bounds:{p.x},{p.y},{pw},{ph}")
                if (ox, oy, ow, oh) != (0, 0, pw, ph):
                    lines.append(f"  offsets:{ox},{oy},{ow},{oh}")
                if p.rotated:
                    lines.append("  rotate:90")
    return ("\n".join(lines) + "\n").encode()


# Files --------------------------------------------------------------------------

def file_names(folder):
    rig = make_rig(folder)
    return ["skeleton.json", "skeleton.atlas"] + list(rig.pages)


@functools.lru_cache(maxsize=None)
def built_character(folder):
    return Built(make_rig(folder))


def character_files(folder, version=VERSION_42):
    """{file name: bytes} of one character in one version."""
    built = built_character(folder)
    old = version.startswith("3.")
    files = {"skeleton.json": dump_json(Writer(built, version).document()),
             "skeleton.atlas": atlas_text(built, old)}
    files.update(built.page_bytes)
    return files


def job_skeleton(out, folder, name):
    with open(out, "wb") as f:
        f.write(character_files(folder)[name])


RUNNERS = {"skeleton": job_skeleton}


def add_skeletons(pack):
    for folder in CHARACTERS:
        for name in file_names(folder):
            pack.add(f"textures/findAlphabet/{folder}/{name}", "skeleton", folder, name)


def fixture_files():
    """{relative path: bytes} of the test fixture: one character in 4.2 and in 3.8."""
    out = {}
    for version, suffix in ((VERSION_42, ""), (VERSION_38, "-3.8")):
        for name, data in character_files(FIXTURE_CHARACTER, version).items():
            if name.endswith(".png"):
                out[f"{FIXTURE_CHARACTER}/{name}"] = data
            else:
                stem, ext = os.path.splitext(name)
                out[f"{FIXTURE_CHARACTER}/{stem}{suffix}{ext}"] = data
    return out


def write_files(folder, files):
    for rel, data in files.items():
        path = os.path.join(folder, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)


def main():
    import argparse
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--fixture", help="write the test fixture into this folder")
    ap.add_argument("--out", help="write the named characters' pack files into OUT/<folder>/")
    ap.add_argument("--version", default=VERSION_42, choices=[VERSION_42, VERSION_38])
    ap.add_argument("folders", nargs="*")
    args = ap.parse_args()
    if args.fixture:
        write_files(args.fixture, fixture_files())
    if args.out:
        for folder in args.folders or list(CHARACTERS):
            write_files(os.path.join(args.out, folder), character_files(folder, args.version))
    return 0


if __name__ == "__main__":
    sys.exit(main())
