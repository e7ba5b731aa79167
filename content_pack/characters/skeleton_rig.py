"""The model our characters are described in: bones, slots, drawings, animations.

A character file builds one `Rig`. It is drawn and posed in skeleton space
(units, y up, angles counter-clockwise): bones are placed by their setup
position and angle in that space, every drawing is SVG in the same space, so
parts line up as drawn. `skeletons.py` renders the drawings, packs the atlas
and writes the files; nothing here touches the disk.
"""

import math

# Named eases: control points of the unit-square Bezier, the same for every channel.
EASES = {
    "inout": (0.42, 0.0, 0.58, 1.0),   # gentle start and stop
    "smooth": (0.25, 0.0, 0.75, 1.0),  # stronger, for swings
    "in": (0.5, 0.0, 1.0, 1.0),        # accelerates (falling, winding up)
    "out": (0.0, 0.0, 0.5, 1.0),       # decelerates (take-off, settling)
    "snap": (0.1, 0.7, 0.3, 1.0),      # a quick pop that settles
}
INHERIT_MODES = ("normal", "onlyTranslation", "noRotationOrReflection", "noScale", "noScaleOrReflection")
DEFAULT_EASE = "inout"


def wrap_degrees(a):
    """The same angle in (-180, 180]."""
    a = math.fmod(a, 360.0)
    if a <= -180:
        a += 360
    elif a > 180:
        a -= 360
    return a


def rotate_point(x, y, degrees):
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    return x * c - y * s, x * s + y * c


class Bone:
    def __init__(self, name, parent, x, y, rotation, length, inherit):
        self.name, self.parent = name, parent
        self.wx, self.wy, self.wrot = x, y, rotation  # setup pose in skeleton space
        self.length, self.inherit = length, inherit

    def to_local(self, x, y):
        """A skeleton-space point of the setup pose in this bone's space."""
        return rotate_point(x - self.wx, y - self.wy, -self.wrot)

    def vector_to_local(self, dx, dy):
        return rotate_point(dx, dy, -self.wrot)


class Slot:
    def __init__(self, name, bone, attachment, color, blend):
        self.name, self.bone, self.attachment, self.color, self.blend = name, bone, attachment, color, blend


class Drawing:
    """One picture of the atlas: SVG elements in skeleton space (y up), setup pose."""

    def __init__(self, name, svg, page):
        self.name, self.svg, self.page = name, svg, page


class Region:
    """A region attachment showing a drawing where it was drawn, or moved by (dx, dy)
    and mirrored or scaled about the drawing's centre."""

    def __init__(self, slot, name, drawing, dx, dy, scale_x, scale_y, color):
        self.slot, self.name, self.drawing = slot, name, drawing
        self.dx, self.dy, self.scale_x, self.scale_y, self.color = dx, dy, scale_x, scale_y, color


class Mesh:
    """A grid mesh over a drawing's picture. `weights(x, y)` gives [(bone, weight), ...]
    for a setup-pose point, or is None for a mesh that follows its slot's bone alone."""

    def __init__(self, slot, name, drawing, cols, rows, weights, inset):
        self.slot, self.name, self.drawing = slot, name, drawing
        self.cols, self.rows, self.weights, self.inset = cols, rows, weights, inset


class Animation:
    def __init__(self, rig, name):
        self.rig, self.name = rig, name
        self.bone_keys = {}    # (bone, "rotate"|"translate"|"scale") -> [(time, values, curve)]
        self.attachment_keys = {}  # slot -> [(time, name or None)]
        self.color_keys = {}   # slot -> [(time, "rrggbbaa", curve)]
        self.deform_keys = {}  # (slot, attachment) -> [(time, {vertex: (dx, dy)} or None, curve)]
        self.draw_order_keys = []  # [(time, {slot: offset})]
        self.events = []       # [(time, name)]

    # Bone timelines. Keys are (time, value...) or (time, value..., curve); the curve
    # shapes the way to the next key: an EASES name, "linear", "stepped" or 4 numbers.
    def _bone(self, bone, kind, keys, width):
        if bone not in self.rig.bones:
            raise ValueError(f"{self.name}: no bone {bone}")
        if (bone, kind) in self.bone_keys:
            raise ValueError(f"{self.name}: {bone} {kind} keyed twice")
        out = []
        for k in keys:
            t, values = k[0], tuple(k[1:1 + width])
            curve = k[1 + width] if len(k) > 1 + width else DEFAULT_EASE
            out.append((t, values, curve))
        self.bone_keys[(bone, kind)] = sorted(out, key=lambda k: k[0])
        return self

    def rotate(self, bone, keys):
        return self._bone(bone, "rotate", keys, 1)

    def translate(self, bone, keys):
        return self._bone(bone, "translate", keys, 2)

    def scale(self, bone, keys):
        return self._bone(bone, "scale", keys, 2)

    def poses(self, keys, poses):
        """Keys every channel that any of the named poses sets, from a list of
        (time, pose name[, curve]); a pose leaves the channels it omits at setup."""
        channels = {}
        for _, pose_name, *_ in keys:
            for (bone, kind) in poses[pose_name]:
                channels.setdefault((bone, kind), None)
        for bone, kind in channels:
            default = (0.0,) if kind == "rotate" else (0.0, 0.0) if kind == "translate" else (1.0, 1.0)
            seq = []
            for key in keys:
                t, pose_name = key[0], key[1]
                curve = key[2] if len(key) > 2 else DEFAULT_EASE
                v = poses[pose_name].get((bone, kind), default)
                seq.append((t, *(v if isinstance(v, tuple) else (v,)), curve))
            self._bone(bone, kind, seq, len(default))
        return self

    def attachment(self, slot, keys):
        self.attachment_keys.setdefault(slot, []).extend(keys)
        self.attachment_keys[slot].sort(key=lambda k: k[0])
        return self

    def blink(self, slots, times, closed, opened, length=0.12):
        for slot in slots:
            keys = []
            for t in times:
                keys += [(t, closed[slot] if isinstance(closed, dict) else closed),
                         (round(t + length, 4), opened[slot] if isinstance(opened, dict) else opened)]
            self.attachment(slot, keys)
        return self

    def color(self, slot, keys):
        self.color_keys[slot] = [(k[0], k[1], k[2] if len(k) > 2 else DEFAULT_EASE) for k in keys]
        return self

    def deform(self, slot, attachment, keys):
        self.deform_keys[(slot, attachment)] = [(k[0], k[1], k[2] if len(k) > 2 else DEFAULT_EASE) for k in keys]
        return self

    def draw_order(self, keys):
        self.draw_order_keys.extend(keys)
        self.draw_order_keys.sort(key=lambda k: k[0])
        return self

    def event(self, t, name):
        if name not in self.rig.events:
            self.rig.events.append(name)
        self.events.append((t, name))
        self.events.sort(key=lambda e: e[0])
        return self

    def duration(self):
        times = [k[0] for keys in self.bone_keys.values() for k in keys]
        times += [k[0] for keys in self.attachment_keys.values() for k in keys]
        times += [k[0] for keys in self.color_keys.values() for k in keys]
        times += [k[0] for keys in self.deform_keys.values() for k in keys]
        times += [k[0] for k in self.draw_order_keys] + [e[0] for e in self.events]
        return max(times, default=0.0)


class Rig:
    """A character: `denominator` is D of its skeleton scale H / D; `height_px`
    is the screen height its atlas is drawn for at twice the size."""

    def __init__(self, folder, denominator, canvas, screen_height=800, scale=1.0):
        self.folder = folder
        # The root bone's scale: the whole figure, drawn and posed in these units, shows this much
        # smaller (or larger) in the files; its atlas keeps the resolution it has on the screen.
        self.scale = scale
        self.ppu = 2 * screen_height / denominator * scale  # atlas pixels per skeleton unit
        self.canvas = canvas  # (x0, y0, x1, y1): where the drawings lie, in units
        self.bones = {}
        self.bone_order = []
        self.slots = []
        self.drawings = {}
        self.attachments = []  # Region or Mesh, in the order they are declared
        self.events = []
        self.animations = {}
        self.pages = ["skeleton.png"]

    def bone(self, name, parent, x, y, rotation=0.0, length=0.0, inherit="normal"):
        if name in self.bones:
            raise ValueError(f"bone {name} twice")
        if parent is not None and parent not in self.bones:
            raise ValueError(f"bone {name}: parent {parent} comes later or is missing")
        if inherit not in INHERIT_MODES:
            raise ValueError(f"bone {name}: inherit mode {inherit}")
        self.bones[name] = Bone(name, parent, x, y, rotation, length, inherit)
        self.bone_order.append(name)
        return name

    def local_setup(self, name):
        """(x, y, rotation) of a bone relative to its parent, from the setup pose."""
        b = self.bones[name]
        if b.parent is None:
            return b.wx, b.wy, b.wrot
        p = self.bones[b.parent]
        x, y = p.to_local(b.wx, b.wy)
        # Setup scales are all 1, so a mode that drops the parent's rotation keeps the world angle.
        rot = b.wrot if b.inherit in ("onlyTranslation", "noRotationOrReflection") else b.wrot - p.wrot
        return x, y, wrap_degrees(rot)

    def slot(self, name, bone, attachment=None, color=None, blend="normal"):
        if bone not in self.bones:
            raise ValueError(f"slot {name}: no bone {bone}")
        if any(s.name == name for s in self.slots):
            raise ValueError(f"slot {name} twice")
        self.slots.append(Slot(name, bone, attachment, color, blend))
        return name

    def drawing(self, name, svg, page=None):
        if name in self.drawings:
            raise ValueError(f"drawing {name} twice")
        self.drawings[name] = Drawing(name, svg, page or self.pages[0])
        return name

    def region(self, slot, name, drawing=None, dx=0.0, dy=0.0, scale_x=1.0, scale_y=1.0, color=None, svg=None):
        """A region attachment; with `svg` the drawing of the same name is made too."""
        drawing = drawing or name
        if svg is not None:
            self.drawing(drawing, svg)
        self.attachments.append(Region(slot, name, drawing, dx, dy, scale_x, scale_y, color))
        return name

    def mesh(self, slot, name, svg, cols, rows, weights=None, inset=0.0):
        self.drawing(name, svg)
        self.attachments.append(Mesh(slot, name, name, cols, rows, weights, inset))
        return name

    def slot_bone(self, slot):
        return self.bones[next(s.bone for s in self.slots if s.name == slot)]

    def pose(self, spec):
        """A pose for Animation.poses from a spec {bone: {...}} in the terms one draws in:
        "angle" (the bone's world angle), "turn" (degrees on top of its parent's turn),
        "move" (a skeleton-space move of its origin), "scale", and "reach": (dx, dy) with
        "bend" +1 or -1, which turns this bone and its first child so that the child's
        tip lands that far from this bone's origin, the elbow turned counter-clockwise
        (+1) or clockwise (-1) off the straight line. Bones left out follow their parents.
        Scales are not taken into account for where children land."""
        posed, at, out, pending = {}, {}, {}, {}
        for name in self.bone_order:
            b = self.bones[name]
            s = dict(spec.get(name, {}))
            unknown = set(s) - {"angle", "turn", "move", "scale", "reach", "bend"}
            if unknown:
                raise ValueError(f"pose of {name}: {unknown}")
            parent_now = posed[b.parent] if b.parent else 0.0
            parent_setup = self.bones[b.parent].wrot if b.parent else 0.0
            lx, ly, _ = self.local_setup(name)
            move = rotate_point(*s["move"], -parent_now) if "move" in s else (0.0, 0.0)
            px, py = at[b.parent] if b.parent else (0.0, 0.0)
            ox, oy = rotate_point(lx + move[0], ly + move[1], parent_now)
            at[name] = (px + ox, py + oy)
            if "reach" in s:
                child = next(n for n in self.bone_order if self.bones[n].parent == name)
                target = (at[name][0] + s["reach"][0], at[name][1] + s["reach"][1])
                s["angle"], pending[child] = self._reach(at[name], b.length, self.bones[child].length,
                                                         target, s.get("bend", 1))
            if name in pending:
                s["angle"] = pending.pop(name)
            follows = b.inherit not in ("onlyTranslation", "noRotationOrReflection")
            carried = b.wrot + (parent_now - parent_setup if follows else 0.0)
            world = s["angle"] if "angle" in s else carried + s.get("turn", 0.0)
            delta = wrap_degrees(world - carried)
            posed[name] = carried + delta
            if abs(delta) > 1e-6:
                out[(name, "rotate")] = round(delta, 3)
            if "move" in s:
                out[(name, "translate")] = (round(move[0], 3), round(move[1], 3))
            if "scale" in s:
                out[(name, "scale")] = tuple(s["scale"])
        for name in spec:
            if name not in self.bones:
                raise ValueError(f"pose names no bone {name}")
        self.last_pose_points = at
        return out

    @staticmethod
    def _reach(start, l1, l2, target, bend):
        dx, dy = target[0] - start[0], target[1] - start[1]
        d = max(1e-6, min(math.hypot(dx, dy), l1 + l2 - 1e-3, ))
        base = math.atan2(dy, dx)
        cos_a = max(-1.0, min(1.0, (l1 * l1 + d * d - l2 * l2) / (2 * l1 * d)))
        first = base + bend * math.acos(cos_a)
        ex, ey = start[0] + l1 * math.cos(first), start[1] + l1 * math.sin(first)
        second = math.atan2(target[1] - ey, target[0] - ex)
        return math.degrees(first), math.degrees(second)

    def animation(self, name):
        if name in self.animations:
            raise ValueError(f"animation {name} twice")
        self.animations[name] = Animation(self, name)
        return self.animations[name]


def chain_weights(bones, stops, direction=(1.0, 0.0)):
    """Weights for a mesh that bends along a chain of bones.

    stops[i] is where bone i has its full say, measured along `direction` in
    skeleton space; a point between two stops is shared by those two bones,
    linearly, and the end bones take what lies beyond the ends."""
    ux, uy = direction
    n = math.hypot(ux, uy)
    ux, uy = ux / n, uy / n

    def weights(x, y):
        d = x * ux + y * uy
        if d <= stops[0]:
            return [(bones[0], 1.0)]
        for i in range(len(bones) - 1):
            a, b = stops[i], stops[i + 1]
            if d <= b:
                t = (d - a) / (b - a)
                return [(bones[i], 1.0 - t), (bones[i + 1], t)]
        return [(bones[-1], 1.0)]
    return weights


def distance_weights(rig, bones, power=3.0, softness=6.0):
    """Weights for a mesh along a curved chain: each point goes to the two bones
    whose setup segments lie nearest, the nearer one weighing more."""
    segments = []
    for name in bones:
        b = rig.bones[name]
        ex, ey = rotate_point(b.length, 0.0, b.wrot)
        segments.append((name, b.wx, b.wy, b.wx + ex, b.wy + ey))

    def weights(x, y):
        scored = []
        for name, ax, ay, bx, by in segments:
            dx, dy = bx - ax, by - ay
            n = dx * dx + dy * dy
            t = 0.0 if n == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / n))
            d = math.hypot(x - ax - t * dx, y - ay - t * dy)
            scored.append((1.0 / (d + softness) ** power, name))
        scored.sort(reverse=True)
        top = scored[:2]
        total = sum(w for w, _ in top)
        return [(name, w / total) for w, name in top]
    return weights
