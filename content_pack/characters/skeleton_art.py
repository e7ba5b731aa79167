"""SVG pieces for the characters' drawings, in skeleton space (y up).

The renderer flips the y axis once around every drawing, so coordinates here
read like the skeleton's: up is +y. Shapes are flat colours with an outline a
shade darker than the fill, which keeps the silhouettes clear at phone size.
"""

import math
import zlib

from pictures.art import INK, shade

WHITE = "#ffffff"
PUPIL = "#2b2340"
BLUSH = "#ff8fab"
TONGUE = "#ff6f91"
MOUTH = "#8a2f4a"


def _f(v):
    r = round(v, 2)
    return str(int(r)) if r == int(r) else str(r)


def paint(fill, stroke=None, width=0.0, opacity=None):
    out = f'fill="{fill}"'
    if stroke:
        out += f' stroke="{stroke}" stroke-width="{_f(width)}" stroke-linejoin="round" stroke-linecap="round"'
    if opacity is not None:
        out += f' opacity="{opacity}"'
    return out


def outline_of(fill):
    return shade(fill, 0.62)


def circle(cx, cy, r, fill, stroke=None, width=0.0, opacity=None):
    return f'<circle cx="{_f(cx)}" cy="{_f(cy)}" r="{_f(r)}" {paint(fill, stroke, width, opacity)}/>'


def ellipse(cx, cy, rx, ry, fill, stroke=None, width=0.0, rotation=0.0, opacity=None):
    rot = f' transform="rotate({_f(rotation)} {_f(cx)} {_f(cy)})"' if rotation else ""
    return (f'<ellipse cx="{_f(cx)}" cy="{_f(cy)}" rx="{_f(rx)}" ry="{_f(ry)}" '
            f'{paint(fill, stroke, width, opacity)}{rot}/>')


def _catmull(points, closed):
    """Cubic Bezier path through the points (Catmull-Rom)."""
    n = len(points)
    d = f"M{_f(points[0][0])} {_f(points[0][1])}"
    segments = n if closed else n - 1
    for i in range(segments):
        p0 = points[(i - 1) % n] if closed or i > 0 else points[0]
        p1, p2 = points[i % n], points[(i + 1) % n]
        p3 = points[(i + 2) % n] if closed or i + 2 < n else points[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += f" C{_f(c1[0])} {_f(c1[1])} {_f(c2[0])} {_f(c2[1])} {_f(p2[0])} {_f(p2[1])}"
    return d + (" Z" if closed else "")


def blob(points, fill, stroke=None, width=0.0, opacity=None):
    """A smooth closed shape through the points."""
    return f'<path d="{_catmull(points, True)}" {paint(fill, stroke, width, opacity)}/>'


def curve(points, stroke, width, opacity=None):
    """A smooth open stroke through the points, round ends."""
    op = f' opacity="{opacity}"' if opacity is not None else ""
    return (f'<path d="{_catmull(points, False)}" fill="none" stroke="{stroke}" stroke-width="{_f(width)}" '
            f'stroke-linecap="round" stroke-linejoin="round"{op}/>')


def polygon(points, fill, stroke=None, width=0.0):
    pts = " ".join(f"{_f(x)},{_f(y)}" for x, y in points)
    return f'<polygon points="{pts}" {paint(fill, stroke, width)}/>'


def limb(a, b, ra, rb, fill, stroke=None, width=0.0):
    """A rounded, tapering limb from a (radius ra) to b (radius rb)."""
    ang = math.atan2(b[1] - a[1], b[0] - a[0])
    pts = []
    steps = 7
    for k in range(steps + 1):  # round cap at b
        t = ang - math.pi / 2 + math.pi * k / steps
        pts.append((b[0] + rb * math.cos(t), b[1] + rb * math.sin(t)))
    for k in range(steps + 1):  # round cap at a
        t = ang + math.pi / 2 + math.pi * k / steps
        pts.append((a[0] + ra * math.cos(t), a[1] + ra * math.sin(t)))
    d = f"M{_f(pts[0][0])} {_f(pts[0][1])}" + "".join(f" L{_f(x)} {_f(y)}" for x, y in pts[1:]) + " Z"
    return f'<path d="{d}" {paint(fill, stroke, width)}/>'


def eye(cx, cy, rx, ry, look=(0.0, 0.0), iris=PUPIL, outline=INK, width=3.0):
    """A big round eye: white, a dark iris looking towards `look` (fractions of the
    radius) and two highlights."""
    ix, iy = cx + look[0] * rx * 0.35, cy + look[1] * ry * 0.35
    ir = min(rx, ry) * 0.62
    return (ellipse(cx, cy, rx, ry, WHITE, outline, width) +
            ellipse(ix, iy, ir, ir * 1.08, iris) +
            circle(ix - ir * 0.32, iy + ir * 0.36, ir * 0.34, WHITE) +
            circle(ix + ir * 0.3, iy - ir * 0.3, ir * 0.14, WHITE))


def eye_closed(cx, cy, rx, colour=INK, width=4.0, lid=None, ry=None):
    """A happy closed eye: a lid (if given) with a curved line."""
    out = ellipse(cx, cy, rx, ry or rx, lid, outline_of(lid), width * 0.8) if lid else ""
    return out + curve([(cx - rx * 0.75, cy + rx * 0.05), (cx, cy - rx * 0.35), (cx + rx * 0.75, cy + rx * 0.05)],
                       colour, width)


def smile(points, width=4.0, colour=INK):
    return curve(points, colour, width)


def open_mouth(cx, cy, w, h, tilt=0.0, outline=INK, width=3.0):
    """An open, happy mouth: a rounded D with a tongue, no teeth."""
    top = [(cx - w / 2, cy + h * 0.15), (cx, cy + h * 0.05), (cx + w / 2, cy + h * 0.15)]
    pts = top + [(cx + w * 0.3, cy - h * 0.55), (cx, cy - h * 0.85), (cx - w * 0.3, cy - h * 0.55)]
    rot = f' transform="rotate({_f(tilt)} {_f(cx)} {_f(cy)})"' if tilt else ""
    clip = "m%08x" % zlib.crc32(repr((cx, cy, w, h, tilt)).encode())
    return (f'<g{rot}><clipPath id="{clip}"><path d="{_catmull(pts, True)}"/></clipPath>'
            f'{blob(pts, MOUTH, outline, width)}'
            f'<g clip-path="url(#{clip})">{ellipse(cx, cy - h * 0.75, w * 0.3, h * 0.35, TONGUE)}</g>'
            f'<path d="{_catmull(pts, True)}" fill="none" stroke="{outline}" stroke-width="{_f(width)}" '
            f'stroke-linejoin="round"/></g>')


def highlight(cx, cy, rx, ry, rotation=0.0, opacity=0.35):
    return ellipse(cx, cy, rx, ry, WHITE, rotation=rotation, opacity=opacity)


def _spline_samples(points, per_segment=12):
    """Points along the Catmull-Rom curve through `points` (open)."""
    out = []
    n = len(points)
    for i in range(n - 1):
        p0 = points[i - 1] if i > 0 else points[0]
        p1, p2 = points[i], points[i + 1]
        p3 = points[i + 2] if i + 2 < n else points[-1]
        for k in range(per_segment):
            t = k / per_segment
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * ((2 * p1[c]) + (-p0[c] + p2[c]) * t + (2 * p0[c] - 5 * p1[c] + 4 * p2[c] - p3[c]) * t2 +
                                    (-p0[c] + 3 * p1[c] - 3 * p2[c] + p3[c]) * t3) for c in (0, 1)))
    out.append(tuple(points[-1]))
    return out


def tube(points, r0, r1, fill, stroke=None, width=0.0):
    """A smooth tube along the points whose radius goes from r0 to r1, round at both ends."""
    samples = _spline_samples(points)
    lengths = [0.0]
    for a, b in zip(samples, samples[1:]):
        lengths.append(lengths[-1] + math.hypot(b[0] - a[0], b[1] - a[1]))
    total = lengths[-1] or 1.0
    left, right = [], []
    for k, p in enumerate(samples):
        a = samples[max(0, k - 1)]
        b = samples[min(len(samples) - 1, k + 1)]
        ang = math.atan2(b[1] - a[1], b[0] - a[0])
        r = r0 + (r1 - r0) * lengths[k] / total
        nx, ny = -math.sin(ang), math.cos(ang)
        left.append((p[0] + nx * r, p[1] + ny * r))
        right.append((p[0] - nx * r, p[1] - ny * r))
    end = samples[-1]
    a_end = math.atan2(end[1] - samples[-2][1], end[0] - samples[-2][0])
    start = samples[0]
    a_start = math.atan2(samples[1][1] - start[1], samples[1][0] - start[0])
    cap_end = [(end[0] + r1 * math.cos(a_end + math.pi / 2 - math.pi * k / 8),
                end[1] + r1 * math.sin(a_end + math.pi / 2 - math.pi * k / 8)) for k in range(1, 8)]
    cap_start = [(start[0] + r0 * math.cos(a_start - math.pi / 2 - math.pi * k / 8),
                  start[1] + r0 * math.sin(a_start - math.pi / 2 - math.pi * k / 8)) for k in range(1, 8)]
    pts = left + cap_end + right[::-1] + cap_start
    d = f"M{_f(pts[0][0])} {_f(pts[0][1])}" + "".join(f" L{_f(x)} {_f(y)}" for x, y in pts[1:]) + " Z"
    return f'<path d="{d}" {paint(fill, stroke, width)}/>'


def merged(shapes, fill, stroke, width):
    """Several shapes drawn as one: their outlines first, then their fills over the inner lines.
    `shapes` are functions taking (fill, stroke, width)."""
    return "".join(s(stroke, stroke, width) for s in shapes) + "".join(s(fill, None, 0) for s in shapes)
