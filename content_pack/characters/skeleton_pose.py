"""Poses skeleton exports the way a runtime does: a small reader for checks and pictures.

It reads skeleton JSON (3.8 and 4.0 to 4.2) and both atlas styles from the
files alone, so it sees what any reader sees, and shares no code with the
generator. Given an animation and a time it computes every bone's world
transform and every visible attachment's world vertices and texture
coordinates. Constraints, linked meshes and sequences are not read: our
characters use none (load() reports them).

    skel = Skeleton.load("textures/findAlphabet/fish/skeleton.json")
    skel.pose("jump", 0.6)
    for slot, att, verts, uvs, triangles, page, rgba in skel.drawables(): ...
"""

import json
import math
import os

INHERIT_42 = {m: m for m in ("normal", "onlyTranslation", "noRotationOrReflection", "noScale", "noScaleOrReflection")}
INHERIT = {"normal": "normal", "onlytranslation": "onlyTranslation", "norotationorreflection": "noRotationOrReflection",
           "noscale": "noScale", "noscaleorreflection": "noScaleOrReflection"}


# Atlas --------------------------------------------------------------------------

def _ints(values):
    out = []
    for v in values:
        try:
            out.append(int(v))
        except ValueError:
            out.append(v)
    return out


def read_atlas(path):
    """Returns (pages, regions): pages [{name, size, pma, filter}], regions {name: dict}."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().replace("\r", "").split("\n")
    pages, regions = [], {}
    page = region = None
    for raw in lines:
        line = raw.strip()
        if not line:
            page = region = None
            continue
        if ":" not in line:
            if page is None:
                page = {"name": line, "size": None, "pma": False, "filter": None}
                pages.append(page)
            else:
                region = {"name": line, "page": page["name"], "rotate": 0, "index": -1}
                regions.setdefault(line, region)
            continue
        key, _, rest = line.partition(":")
        key = key.strip()
        values = [v.strip() for v in rest.split(",")]
        if region is None:
            if key == "size":
                page["size"] = tuple(_ints(values[:2]))
            elif key == "pma":
                page["pma"] = values[0] == "true"
            elif key == "filter":
                page["filter"] = values
            continue
        if key == "bounds":
            region["xy"], region["size"] = tuple(_ints(values[:2])), tuple(_ints(values[2:4]))
        elif key == "offsets":
            region["offset"], region["orig"] = tuple(_ints(values[:2])), tuple(_ints(values[2:4]))
        elif key == "rotate":
            region["rotate"] = 90 if values[0] in ("true", "90") else 0 if values[0] == "false" else int(values[0])
        elif key in ("xy", "size", "orig", "offset"):
            region[key] = tuple(_ints(values[:2]))
        else:
            region[key] = _ints(values)
    for r in regions.values():
        r.setdefault("offset", (0, 0))
        r.setdefault("orig", r.get("size"))
    return pages, regions


# Curves -------------------------------------------------------------------------

def _bezier(p0, p1, p2, p3, u):
    m = 1 - u
    return m * m * m * p0 + 3 * m * m * u * p1 + 3 * m * u * u * p2 + u * u * u * p3


def _solve(x0, c1, c2, x1, t):
    """u in [0, 1] with Bezier-x(u) = t (x monotonic)."""
    lo, hi = 0.0, 1.0
    for _ in range(50):
        mid = (lo + hi) / 2
        if _bezier(x0, c1, c2, x1, mid) < t:
            lo = mid
        else:
            hi = mid
    return (lo + hi) / 2


class Key:
    __slots__ = ("time", "values", "curve")

    def __init__(self, time, values, curve):
        self.time, self.values, self.curve = time, values, curve


def _curve_of(entry, v38, channels):
    c = entry.get("curve")
    if c is None:
        return None
    if c == "stepped":
        return "stepped"
    if v38:
        if isinstance(c, list):  # 3.7 and older wrote the four numbers as an array
            c = c + [0, 0, 1, 1][len(c):]
            return ("unit", float(c[0]), float(c[1]), float(c[2]), float(c[3]))
        return ("unit", float(c), float(entry.get("c2", 0)), float(entry.get("c3", 1)), float(entry.get("c4", 1)))
    if not isinstance(c, list) or len(c) < 4 * channels:
        return None  # too short: linear
    return ("abs", [float(v) for v in c])


def interpolate(keys, t, channel_count, rotation_short_way=False):
    """Values at t, or None before the first key (the property keeps its setup value)."""
    if not keys or t < keys[0].time:
        return None
    if t >= keys[-1].time:
        return list(keys[-1].values)
    for n in range(len(keys) - 1):
        a, b = keys[n], keys[n + 1]
        if a.time <= t < b.time:
            break
    out = []
    for ch in range(channel_count):
        v1, v2 = a.values[ch], b.values[ch]
        if rotation_short_way:
            d = math.fmod(v2 - v1, 360.0)
            d -= 360 if d > 180 else -360 if d < -180 else 0
            v2 = v1 + d
        if a.curve == "stepped":
            out.append(v1)
            continue
        if a.curve is None:
            f = (t - a.time) / (b.time - a.time)
            out.append(v1 + (v2 - v1) * f)
            continue
        if a.curve[0] == "unit":
            _, cx1, cy1, cx2, cy2 = a.curve
            u = _solve(0, cx1, cx2, 1, (t - a.time) / (b.time - a.time))
            out.append(v1 + (v2 - v1) * _bezier(0, cy1, cy2, 1, u))
            continue
        cx1, cy1, cx2, cy2 = a.curve[1][4 * ch:4 * ch + 4]
        u = _solve(a.time, cx1, cx2, b.time, t)
        out.append(_bezier(v1, cy1, cy2, v2, u))
    return out


# Skeleton -----------------------------------------------------------------------

def _colour(hexs):
    hexs = hexs.strip()
    vals = [int(hexs[i:i + 2], 16) / 255 for i in range(0, len(hexs), 2)]
    return vals + [1.0] * (4 - len(vals))


class Bone:
    def __init__(self, data, index, parent, inherit_key):
        self.name, self.index, self.parent = data["name"], index, parent
        self.setup = {"x": data.get("x", 0.0), "y": data.get("y", 0.0), "rotation": data.get("rotation", 0.0),
                      "scaleX": data.get("scaleX", 1.0), "scaleY": data.get("scaleY", 1.0),
                      "shearX": data.get("shearX", 0.0), "shearY": data.get("shearY", 0.0)}
        self.length = data.get("length", 0.0)
        mode = data.get(inherit_key, "normal")
        self.inherit = INHERIT[mode.lower()] if inherit_key == "transform" else INHERIT_42[mode]
        self.local = dict(self.setup)
        self.a = self.d = 1.0
        self.b = self.c = self.wx = self.wy = 0.0

    def world_point(self, x, y):
        return self.a * x + self.b * y + self.wx, self.c * x + self.d * y + self.wy


class Skeleton:
    def __init__(self, doc, atlas, scale=1.0, folder="."):
        self.doc, self.scale, self.folder = doc, scale, folder
        self.version = doc.get("skeleton", {}).get("spine", "")
        self.v38 = self.version.startswith("3.")
        numbers = [int(p) if p.isdigit() else 0 for p in self.version.split(".")[:2]] + [0, 0]
        self.major_minor = (numbers[0], numbers[1])
        # Keys moved between versions; each file is read by the names of its own version only.
        self.inherit_key = "inherit" if self.major_minor >= (4, 2) else "transform"
        self.deform_key = "attachments" if self.major_minor >= (4, 1) else "deform"
        self.colour_keys = ("color", "twoColor") if self.v38 else ("rgba", "rgb", "alpha", "rgba2", "rgb2")
        self.short_rotation = self.v38
        self.pages, self.regions = atlas
        self.page_sizes = {p["name"]: p["size"] for p in self.pages}
        self.notes = []
        for section in ("ik", "transform", "path", "physics"):
            if doc.get(section):
                self.notes.append(f"skips {section} constraints")
        self.bones, self.bone_by_name = [], {}
        for k, bd in enumerate(doc.get("bones", [])):
            parent = self.bone_by_name[bd["parent"]] if "parent" in bd else None
            b = Bone(bd, k, parent, self.inherit_key)
            self.bones.append(b)
            self.bone_by_name[b.name] = b
        self.slots = doc.get("slots", [])
        self.slot_index = {s["name"]: k for k, s in enumerate(self.slots)}
        skins = doc.get("skins", [])
        if isinstance(skins, dict):
            raise ValueError("skins as an object (before 3.8) are not read")
        self.skin = next((s.get("attachments", {}) for s in skins if s.get("name") == "default"), {})
        self.animations = doc.get("animations", {})
        self.setup_pose()

    @classmethod
    def load(cls, json_path, atlas_path=None, scale=1.0):
        with open(json_path, encoding="utf-8") as f:
            doc = json.load(f)
        atlas_path = atlas_path or os.path.splitext(json_path)[0] + ".atlas"
        return cls(doc, read_atlas(atlas_path), scale, os.path.dirname(json_path))

    # --- state
    def setup_pose(self):
        for b in self.bones:
            b.local = dict(b.setup)
        self.slot_attachment = {s["name"]: s.get("attachment") for s in self.slots}
        self.slot_colour = {s["name"]: _colour(s.get("color", "ffffffff")) for s in self.slots}
        self.deforms = {}
        self.draw_order = [s["name"] for s in self.slots]

    def duration(self, name):
        """The latest key time of any timeline of the animation."""
        anim = self.animations[name]
        lists = []
        for group in ("bones", "slots"):
            for timelines in anim.get(group, {}).values():
                lists += timelines.values()
        for per_slot in anim.get("deform", {}).values():
            for per_att in per_slot.values():
                lists += per_att.values()
        for per_slot in anim.get("attachments", {}).values():
            for per_att in per_slot.values():
                for tls in per_att.values():
                    lists += tls.values()
        lists += [anim.get("drawOrder", anim.get("draworder", [])), anim.get("events", [])]
        return max((k.get("time", 0.0) for keys in lists for k in keys), default=0.0)

    def events(self, name):
        return [(e.get("time", 0.0), e["name"]) for e in self.animations[name].get("events", [])]

    def pose(self, name, t, loop=False):
        """Setup pose, then the animation at time t (mod duration when looping), then world transforms."""
        self.setup_pose()
        if name is not None:
            d = self.duration(name)
            t = math.fmod(t, d) if loop and d > 0 else min(t, d)
            self.apply(self.animations[name], t)
        self.update_world()

    # --- applying timelines
    def _keys(self, entries, fields, defaults):
        out = []
        for e in entries:
            values = [float(e.get(f, d)) for f, d in zip(fields, defaults)]
            out.append(Key(float(e.get("time", 0.0)), values, _curve_of(e, self.v38, len(fields))))
        return out

    def apply(self, anim, t):
        """Bone values stay in file units here; update_world applies the loading scale."""
        for bone_name, timelines in anim.get("bones", {}).items():
            b = self.bone_by_name[bone_name]
            for kind, entries in timelines.items():
                if kind == "rotate":
                    field = "angle" if self.v38 else "value"
                    v = interpolate(self._keys(entries, [field], [0.0]), t, 1, self.short_rotation)
                    if v is not None:
                        b.local["rotation"] = b.setup["rotation"] + v[0]
                elif kind in ("translate", "shear"):
                    v = interpolate(self._keys(entries, ["x", "y"], [0.0, 0.0]), t, 2)
                    if v is not None:
                        px, py = ("x", "y") if kind == "translate" else ("shearX", "shearY")
                        b.local[px] = b.setup[px] + v[0]
                        b.local[py] = b.setup[py] + v[1]
                elif kind == "scale":
                    v = interpolate(self._keys(entries, ["x", "y"], [1.0, 1.0]), t, 2)
                    if v is not None:
                        b.local["scaleX"] = b.setup["scaleX"] * v[0]
                        b.local["scaleY"] = b.setup["scaleY"] * v[1]
                elif kind in ("translatex", "translatey", "scalex", "scaley", "shearx", "sheary"):
                    prop = {"translatex": "x", "translatey": "y", "scalex": "scaleX", "scaley": "scaleY",
                            "shearx": "shearX", "sheary": "shearY"}[kind]
                    default = 1.0 if kind.startswith("scale") else 0.0
                    v = interpolate(self._keys(entries, ["value"], [default]), t, 1)
                    if v is not None:
                        if kind.startswith("scale"):
                            b.local[prop] = b.setup[prop] * v[0]
                        else:
                            b.local[prop] = b.setup[prop] + v[0]
                else:
                    self.notes.append(f"skips bone timeline {kind}")
        for slot_name, timelines in anim.get("slots", {}).items():
            for kind, entries in timelines.items():
                if kind == "attachment":
                    current = None
                    for e in entries:
                        if e.get("time", 0.0) <= t:
                            current = e
                    if current is not None:
                        self.slot_attachment[slot_name] = current.get("name")
                elif kind in self.colour_keys:
                    self._apply_colour(slot_name, kind, entries, t)
                else:
                    self.notes.append(f"skips slot timeline {kind}")
        if self.deform_key == "deform":
            for per_slot in anim.get("deform", {}).values():
                for slot_name, per_att in per_slot.items():
                    for att_name, entries in per_att.items():
                        self._apply_deform(slot_name, att_name, entries, t)
        else:
            for per_slot in anim.get("attachments", {}).values():
                for slot_name, per_att in per_slot.items():
                    for att_name, tls in per_att.items():
                        if "deform" in tls:
                            self._apply_deform(slot_name, att_name, tls["deform"], t)
        order = anim.get("drawOrder", anim.get("draworder"))
        if order:
            current = None
            for e in order:
                if e.get("time", 0.0) <= t:
                    current = e
            if current is not None:
                self.draw_order = self._ordered(current.get("offsets", []))

    def _apply_colour(self, slot_name, kind, entries, t):
        if kind in ("color", "rgba", "rgba2", "twoColor"):
            field = "light" if kind in ("rgba2", "twoColor") else "color"
            keys = [Key(float(e.get("time", 0.0)), _colour(e[field]), _curve_of(e, self.v38, 4)) for e in entries]
            v = interpolate(keys, t, 4)
            if v is not None:
                self.slot_colour[slot_name] = v
        elif kind in ("rgb", "rgb2"):
            field = "light" if kind == "rgb2" else "color"
            keys = [Key(float(e.get("time", 0.0)), _colour(e[field])[:3], _curve_of(e, self.v38, 3)) for e in entries]
            v = interpolate(keys, t, 3)
            if v is not None:
                self.slot_colour[slot_name] = v + [self.slot_colour[slot_name][3]]
        elif kind == "alpha":
            v = interpolate(self._keys(entries, ["value"], [1.0]), t, 1)
            if v is not None:
                self.slot_colour[slot_name] = self.slot_colour[slot_name][:3] + [v[0]]

    def _apply_deform(self, slot_name, att_name, entries, t):
        att = self.skin.get(slot_name, {}).get(att_name)
        if att is None:
            return
        count = self._deform_length(att)

        def offsets(e):
            out = [0.0] * count
            start = int(e.get("offset", 0))
            for k, v in enumerate(e.get("vertices", [])):
                out[start + k] = float(v) * self.scale
            return out
        keys = []
        for e in entries:
            c = e.get("curve")
            if c is None or c == "stepped":
                curve = c
            elif self.v38:
                curve = _curve_of(e, True, 1)
            elif isinstance(c, list) and len(c) >= 4:
                curve = ("abs01", [float(v) for v in c[:4]])
            else:
                curve = None
            keys.append((float(e.get("time", 0.0)), offsets(e), curve))
        if not keys or t < keys[0][0]:
            return
        if t >= keys[-1][0]:
            self.deforms[(slot_name, att_name)] = keys[-1][1]
            return
        n = max(i for i in range(len(keys)) if keys[i][0] <= t)
        (t1, a, curve), (t2, b, _) = keys[n], keys[n + 1]
        if curve == "stepped":
            f = 0.0
        elif curve is None:
            f = (t - t1) / (t2 - t1)
        elif curve[0] == "unit":
            u = _solve(0, curve[1], curve[3], 1, (t - t1) / (t2 - t1))
            f = _bezier(0, curve[2], curve[4], 1, u)
        else:
            cx1, cy1, cx2, cy2 = curve[1]
            u = _solve(t1, cx1, cx2, t2, t)
            f = _bezier(0, cy1, cy2, 1, u)
        self.deforms[(slot_name, att_name)] = [x + (y - x) * f for x, y in zip(a, b)]

    def _deform_length(self, att):
        vertices, uvs = att["vertices"], att["uvs"]
        if len(vertices) == len(uvs):
            return len(vertices)
        n, k = 0, 0
        while k < len(vertices):
            bones = int(vertices[k])
            n += 2 * bones
            k += 1 + 4 * bones
        return n

    def _ordered(self, offsets):
        names = [s["name"] for s in self.slots]
        count = len(names)
        result = [None] * count
        unchanged = []
        original = 0
        for o in offsets:
            index = self.slot_index[o["slot"]]
            while original != index:
                unchanged.append(names[original])
                original += 1
            result[original + int(o["offset"])] = names[original]
            original += 1
        unchanged += names[original:]
        for k in range(count):
            if result[k] is None:
                result[k] = unchanged.pop(0)
        return result

    # --- world transforms
    def update_world(self):
        for b in self.bones:
            lc = b.local
            r, sx, sy, hx, hy = lc["rotation"], lc["scaleX"], lc["scaleY"], lc["shearX"], lc["shearY"]
            x, y = lc["x"] * self.scale, lc["y"] * self.scale
            if b.parent is None:
                b.a, b.b, b.c, b.d = _basis(r + hx, r + 90 + hy, sx, sy)
                b.wx, b.wy = x, y
                continue
            p = b.parent
            pa, pb, pc, pd = p.a, p.b, p.c, p.d
            b.wx = pa * x + pb * y + p.wx
            b.wy = pc * x + pd * y + p.wy
            mode = b.inherit
            if mode == "normal":
                la, lb, lc_, ld = _basis(r + hx, r + 90 + hy, sx, sy)
                b.a, b.b = pa * la + pb * lc_, pa * lb + pb * ld
                b.c, b.d = pc * la + pd * lc_, pc * lb + pd * ld
            elif mode == "onlyTranslation":
                b.a, b.b, b.c, b.d = _basis(r + hx, r + 90 + hy, sx, sy)
            elif mode == "noRotationOrReflection":
                q = pa * pa + pc * pc
                if q > 0.0001:
                    k = abs(pa * pd - pb * pc) / q
                    pb2, pd2 = pc * k, pa * k
                    phi = math.degrees(math.atan2(pc, pa))
                else:
                    pa, pc = 0.0, 0.0
                    pb2, pd2 = pb, pd
                    phi = 90 - math.degrees(math.atan2(pd, pb))
                la, lb, lc_, ld = _basis(r + hx - phi, r + hy - phi + 90, sx, sy)
                b.a, b.b = pa * la - pb2 * lc_, pa * lb - pb2 * ld
                b.c, b.d = pc * la + pd2 * lc_, pc * lb + pd2 * ld
            else:
                rr = math.radians(r)
                za, zc = pa * math.cos(rr) + pb * math.sin(rr), pc * math.cos(rr) + pd * math.sin(rr)
                n = math.hypot(za, zc)
                if n > 0.00001:
                    za, zc = za / n, zc / n
                k = math.hypot(za, zc)
                if mode == "noScale" and pa * pd - pb * pc < 0:
                    k = -k
                theta = math.radians(90) + math.atan2(zc, za)
                zb, zd = k * math.cos(theta), k * math.sin(theta)
                la, lb, lc_, ld = _basis(hx, 90 + hy, sx, sy)
                b.a, b.b = za * la + zb * lc_, za * lb + zb * ld
                b.c, b.d = zc * la + zd * lc_, zc * lb + zd * ld

    # --- attachments
    def attachment(self, slot_name):
        name = self.slot_attachment.get(slot_name)
        if name is None:
            return None, None
        return name, self.skin.get(slot_name, {}).get(name)

    def region_of(self, att, name):
        return self.regions.get(att.get("path", name))

    def world_vertices(self, slot_name):
        """(attachment name, attachment, world vertices [(x, y)], uvs [(u, v)] in page fractions, triangles, page)
        for the slot's current attachment, or None when it shows nothing."""
        name, att = self.attachment(slot_name)
        if att is None:
            return None
        kind = att.get("type", "region")
        bone = self.bone_by_name[next(s["bone"] for s in self.slots if s["name"] == slot_name)]
        region = self.region_of(att, name)
        if kind == "region":
            verts = [bone.world_point(x, y) for x, y in self._region_local(att, region)]
            uvs = _region_uvs(region, self.page_sizes[region["page"]])
            return name, att, verts, uvs, [0, 1, 2, 0, 2, 3], region["page"]
        if kind == "mesh":
            verts = self._mesh_world(slot_name, name, att, bone)
            uvs = _mesh_uvs(att["uvs"], region, self.page_sizes[region["page"]])
            return name, att, verts, uvs, att["triangles"], region["page"]
        return None

    def _region_local(self, att, region):
        s = self.scale
        W, H = att["width"] * s, att["height"] * s
        sx, sy = att.get("scaleX", 1.0), att.get("scaleY", 1.0)
        pw, ph = region["size"]
        ow, oh = region["orig"]
        ox, oy = region["offset"]
        kx, ky = W / ow * sx, H / oh * sy
        left = -W / 2 * sx + ox * kx
        bottom = -H / 2 * sy + oy * ky
        right, top = left + pw * kx, bottom + ph * ky
        rot = math.radians(att.get("rotation", 0.0))
        cr, sr = math.cos(rot), math.sin(rot)
        x, y = att.get("x", 0.0) * s, att.get("y", 0.0) * s
        return [(px * cr - py * sr + x, px * sr + py * cr + y)
                for px, py in ((left, bottom), (left, top), (right, top), (right, bottom))]

    def _mesh_world(self, slot_name, name, att, bone):
        vertices, uvs = att["vertices"], att["uvs"]
        deform = self.deforms.get((slot_name, name))
        s = self.scale
        out = []
        if len(vertices) == len(uvs):
            for k in range(0, len(vertices), 2):
                x, y = vertices[k] * s, vertices[k + 1] * s
                if deform:
                    x, y = x + deform[k], y + deform[k + 1]
                out.append(bone.world_point(x, y))
            return out
        k = f = 0
        while k < len(vertices):
            n = int(vertices[k])
            k += 1
            wx = wy = 0.0
            for _ in range(n):
                b = self.bones[int(vertices[k])]
                bx, by, w = vertices[k + 1] * s, vertices[k + 2] * s, vertices[k + 3]
                if deform:
                    bx, by = bx + deform[f], by + deform[f + 1]
                f += 2
                px, py = b.world_point(bx, by)
                wx, wy = wx + px * w, wy + py * w
                k += 4
            out.append((wx, wy))
        return out

    def centre(self, slot_name):
        wv = self.world_vertices(slot_name)
        if wv is None:
            return None
        verts = wv[2]
        return sum(x for x, _ in verts) / len(verts), sum(y for _, y in verts) / len(verts)

    def drawables(self):
        """Visible attachments in draw order: (slot, name, verts, uvs, triangles, page, rgba)."""
        out = []
        for slot_name in self.draw_order:
            wv = self.world_vertices(slot_name)
            if wv is None:
                continue
            name, att, verts, uvs, triangles, page = wv
            rgba = [a * b for a, b in zip(self.slot_colour[slot_name], _colour(att.get("color", "ffffffff")))]
            out.append((slot_name, name, verts, uvs, triangles, page, rgba))
        return out

    def bounds(self):
        pts = [p for d in self.drawables() for p in d[2]]
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        return min(xs), min(ys), max(xs), max(ys)


def _basis(angle_x, angle_y, sx, sy):
    ax, ay = math.radians(angle_x), math.radians(angle_y)
    return math.cos(ax) * sx, math.cos(ay) * sy, math.sin(ax) * sx, math.sin(ay) * sy


def _region_uvs(region, page_size):
    pw_, ph_ = page_size
    x, y = region["xy"]
    w, h = region["size"]
    if region["rotate"]:
        u, v, u2, v2 = x / pw_, y / ph_, (x + h) / pw_, (y + w) / ph_
        return [(u2, v2), (u, v2), (u, v), (u2, v)]
    u, v, u2, v2 = x / pw_, y / ph_, (x + w) / pw_, (y + h) / ph_
    return [(u, v2), (u, v), (u2, v), (u2, v2)]


def _mesh_uvs(uvs, region, page_size):
    pw_, ph_ = page_size
    x, y = region["xy"]
    w, h = region["size"]
    ow, oh = region["orig"]
    ox, oy = region["offset"]
    u, v = x / pw_, y / ph_
    out = []
    for k in range(0, len(uvs), 2):
        a, b = uvs[k], uvs[k + 1]
        if region["rotate"]:
            out.append((u - (oh - oy - h) / pw_ + b * oh / pw_, v - (ow - ox - w) / ph_ + (1 - a) * ow / ph_))
        else:
            out.append((u - ox / pw_ + a * ow / pw_, v - (oh - oy - h) / ph_ + b * oh / ph_))
    return out
