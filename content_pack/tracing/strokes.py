"""Stroke data for tracing: every glyph of the four alphabets as the strokes a
child writes, in order and direction, in a unit box.

The shapes, order and directions are those of ball-and-stick manuscript print
(the Zaner-Bloser manuscript model): straight lines are pulled down or slid to
the right, round letters start at the top right and "circle back"
(anticlockwise), strokes go from the top to the bottom and from left to right,
and dots and tildes come last. Each glyph is built here from lines, arcs and
curves on the four writing lines, then sampled into polylines.

The box runs from (0, 0) at the lower left to (1, 1), y up. A glyph is centred
in it from left to right; its own width is what its points span.

    strokes.py --out FILE     # writes the JSON the game reads, for looking at
"""

import argparse
import json
import math

# The writing lines, as fractions of the box's height: capitals and tall
# letters reach from the baseline to the top line, small ones to the midline,
# tails down to the descender line; accents above capitals go above the top line.
DESCENDER, BASELINE, MIDLINE, TOP = 0.06, 0.32, 0.59, 0.86
CAP = TOP - BASELINE
X = MIDLINE - BASELINE
STEP = 0.012           # the longest piece of a sampled curve
DOT_LENGTH = 0.05      # a dot is a short pull down, which a finger can follow
MODEL = "Zaner-Bloser manuscript (ball-and-stick print)"


class Stroke:
    """One stroke, built piece by piece from where the last piece ended."""

    def __init__(self, x, y):
        self.points = [(x, y)]

    @property
    def end(self):
        return self.points[-1]

    def to(self, x, y):
        self.points.append((x, y))
        return self

    def arc(self, cx, cy, rx, ry, a0, a1):
        """Along an ellipse from angle a0 to a1 (degrees; a1 > a0 is anticlockwise)."""
        n = max(2, math.ceil(abs(math.radians(a1 - a0)) * max(rx, ry) / STEP))
        for k in range(n + 1):
            a = math.radians(a0 + (a1 - a0) * k / n)
            p = (cx + rx * math.cos(a), cy + ry * math.sin(a))
            if k > 0 or math.dist(p, self.end) > 1e-9:
                self.points.append(p)
        return self

    def curve(self, c1, c2, end):
        """A cubic Bezier curve from where the stroke is."""
        p0 = self.end
        length = math.dist(p0, c1) + math.dist(c1, c2) + math.dist(c2, end)
        n = max(2, math.ceil(length / STEP))
        for k in range(1, n + 1):
            t = k / n
            u = 1 - t
            self.points.append(tuple(u ** 3 * p0[i] + 3 * u * u * t * c1[i] + 3 * u * t * t * c2[i] + t ** 3 * end[i]
                                     for i in (0, 1)))
        return self


def line(x0, y0, x1, y1):
    return Stroke(x0, y0).to(x1, y1)


def dot(x, top):
    """A dot over i or j: a short pull down from its top."""
    return line(x, top, x, top - DOT_LENGTH)


def tilde(x0, x1, y):
    """The wave over n: left to right, up, down and up again."""
    w = x1 - x0
    return Stroke(x0, y - 0.01).curve((x0 + 0.3 * w, y + 0.045), (x0 + 0.65 * w, y - 0.045), (x1, y + 0.012))


def circle_back(cx, cy, rx, ry, start=45, end=None):
    """Round letters: start at the upper right and go anticlockwise."""
    a0 = start
    return Stroke(cx + rx * math.cos(math.radians(a0)), cy + ry * math.sin(math.radians(a0))).arc(
        cx, cy, rx, ry, a0, a0 + 360 if end is None else end)


# Capitals (x from 0 to their width; centred later) -----------------------------

def cap_a():
    w = 0.52
    leg = 0.36  # the crossbar's height, of the capital
    return [line(w / 2, TOP, 0, BASELINE), line(w / 2, TOP, w, BASELINE),
            line(w / 2 * leg, BASELINE + leg * CAP, w - w / 2 * leg, BASELINE + leg * CAP)]


def _bowl(s, x, top, bottom, right):
    """Slide right along top, curve forward down to bottom, slide left to the stem at x."""
    r = (top - bottom) / 2
    start = right - r
    return s.to(start, top).arc(start, bottom + r, r, r, 90, -90).to(x, bottom)


def cap_b():
    waist = BASELINE + 0.52 * CAP
    s = Stroke(0, TOP)
    _bowl(s, 0, TOP, waist, 0.36)
    _bowl(s, 0, waist, BASELINE, 0.42)
    return [line(0, TOP, 0, BASELINE), s]


def cap_c():
    return [circle_back(0.28, BASELINE + CAP / 2, 0.28, CAP / 2, 45, 315)]


def cap_d():
    r = CAP / 2
    s = Stroke(0, TOP).to(0.18, TOP).arc(0.18, BASELINE + r, 0.3, r, 90, -90).to(0, BASELINE)
    return [line(0, TOP, 0, BASELINE), s]


def cap_e():
    w = 0.38
    mid = BASELINE + CAP / 2
    return [line(0, TOP, 0, BASELINE), line(0, TOP, w, TOP), line(0, mid, 0.85 * w, mid),
            line(0, BASELINE, w, BASELINE)]


def cap_f():
    w = 0.38
    mid = BASELINE + CAP / 2
    return [line(0, TOP, 0, BASELINE), line(0, TOP, w, TOP), line(0, mid, 0.85 * w, mid)]


def cap_g():
    r, cy = 0.28, BASELINE + CAP / 2
    s = circle_back(r, cy, r, CAP / 2, 45, 360)
    return [s.to(r + 0.04, cy)]


def cap_h():
    w = 0.46
    mid = BASELINE + CAP / 2
    return [line(0, TOP, 0, BASELINE), line(w, TOP, w, BASELINE), line(0, mid, w, mid)]


def cap_i():
    w = 0.3
    return [line(w / 2, TOP, w / 2, BASELINE), line(0, TOP, w, TOP), line(0, BASELINE, w, BASELINE)]


def cap_j():
    r = 0.15
    return [Stroke(2 * r, TOP).to(2 * r, BASELINE + r).arc(r, BASELINE + r, r, r, 0, -180)]


def cap_k():
    w = 0.44
    joint = BASELINE + 0.45 * CAP
    return [line(0, TOP, 0, BASELINE), Stroke(w, TOP).to(0.02, joint).to(w, BASELINE)]


def cap_l():
    return [Stroke(0, TOP).to(0, BASELINE).to(0.36, BASELINE)]


def cap_m():
    w = 0.58
    return [line(0, TOP, 0, BASELINE), Stroke(0, TOP).to(w / 2, BASELINE).to(w, TOP).to(w, BASELINE)]


def cap_n():
    w = 0.46
    return [line(0, TOP, 0, BASELINE), Stroke(0, TOP).to(w, BASELINE).to(w, TOP)]


def _o():
    return circle_back(0.28, BASELINE + CAP / 2, 0.28, CAP / 2, 90)


def cap_o():
    return [_o()]


def cap_p():
    s = Stroke(0, TOP)
    _bowl(s, 0, TOP, BASELINE + 0.46 * CAP, 0.4)
    return [line(0, TOP, 0, BASELINE), s]


def cap_q():
    return [_o(), line(0.36, BASELINE + 0.22 * CAP, 0.58, BASELINE - 0.02)]


def cap_r():
    waist = BASELINE + 0.46 * CAP
    s = Stroke(0, TOP)
    _bowl(s, 0, TOP, waist, 0.4)
    return [line(0, TOP, 0, BASELINE), s.to(0.44, BASELINE)]


def _s(w, top, bottom):
    """Curve back round the upper bowl, curve forward round the lower one."""
    h = top - bottom
    upper = (w / 2, bottom + 0.75 * h)
    lower = (w / 2, bottom + 0.25 * h)
    s = Stroke(upper[0] + 0.46 * w * math.cos(math.radians(25)), upper[1] + h / 4 * math.sin(math.radians(25)))
    s.arc(upper[0], upper[1], 0.46 * w, h / 4, 25, 270)
    return s.arc(lower[0], lower[1], w / 2, h / 4, 90, -155)


def cap_s():
    return [_s(0.44, TOP, BASELINE)]


def cap_t():
    w = 0.46
    return [line(w / 2, TOP, w / 2, BASELINE), line(0, TOP, w, TOP)]


def cap_u():
    r = 0.23
    return [Stroke(0, TOP).to(0, BASELINE + r).arc(r, BASELINE + r, r, r, 180, 360).to(2 * r, TOP)]


# Letters of straight slants, capital or small: from `top` down to the baseline.
def _v(w, top):
    return [Stroke(0, top).to(w / 2, BASELINE).to(w, top)]


def _w(w, top):
    return [Stroke(0, top).to(w / 4, BASELINE).to(w / 2, top).to(3 * w / 4, BASELINE).to(w, top)]


def _x(w, top):
    return [line(0, top, w, BASELINE), line(w, top, 0, BASELINE)]


def _z(w, top):
    return [Stroke(0, top).to(w, top).to(0, BASELINE).to(w, BASELINE)]


def cap_v():
    return _v(0.5, TOP)


def cap_w():
    return _w(0.72, TOP)


def cap_x():
    return _x(0.48, TOP)


def cap_y():
    w = 0.5
    mid = BASELINE + 0.5 * CAP
    return [line(0, TOP, w / 2, mid), Stroke(w, TOP).to(w / 2, mid).to(w / 2, BASELINE)]


def cap_z():
    return _z(0.44, TOP)


def cap_n_tilde():
    return cap_n() + [tilde(0.06, 0.4, TOP + 0.055)]


# Small letters --------------------------------------------------------------------

R = X / 2          # the radius of o and of the bowls of a, b, d, g, p, q
CY = BASELINE + R  # their centre


def small_a():
    return [circle_back(R, CY, R, R, 45, 360).to(2 * R, MIDLINE).to(2 * R, BASELINE)]


def small_b():
    return [Stroke(0, TOP).to(0, BASELINE).to(0, CY).arc(R, CY, R, R, 180, -180)]


def small_c():
    return [circle_back(R, CY, R, R, 45, 315)]


def small_d():
    return [circle_back(R, CY, R, R, 45, 360).to(2 * R, TOP).to(2 * R, BASELINE)]


def small_e():
    return [Stroke(0, CY).to(2 * R, CY).arc(R, CY, R, R, 0, 315)]


def small_f():
    r, stem = 0.09, 0.1
    hook = Stroke(stem + r + r * math.cos(math.radians(35)), TOP - r + r * math.sin(math.radians(35)))
    hook.arc(stem + r, TOP - r, r, r, 35, 180).to(stem, BASELINE)
    return [hook, line(0, MIDLINE, 0.22, MIDLINE)]


def small_g():
    r = 0.11
    s = circle_back(R, CY, R, R, 45, 360).to(2 * R, MIDLINE).to(2 * R, DESCENDER + r)
    return [s.arc(2 * R - r, DESCENDER + r, r, r, 0, -170)]


def _humps(s, x, humps, r):
    """Push up the stem at x, then humps of radius r each ending in a pull down."""
    shoulder = MIDLINE - r
    for k in range(humps):
        left = x + 2 * r * k
        s.to(left, shoulder).arc(left + r, shoulder, r, r, 180, 0).to(left + 2 * r, BASELINE)
    return s


def small_h():
    return [_humps(Stroke(0, TOP).to(0, BASELINE), 0, 1, R)]


def small_i():
    return [line(0, MIDLINE, 0, BASELINE), dot(0, MIDLINE + 0.11)]


def small_j():
    r = 0.1
    s = Stroke(2 * r, MIDLINE).to(2 * r, DESCENDER + r).arc(r, DESCENDER + r, r, r, 0, -170)
    return [s, dot(2 * r, MIDLINE + 0.11)]


def small_k():
    w = 0.26
    joint = BASELINE + 0.45 * X
    return [line(0, TOP, 0, BASELINE), Stroke(w, MIDLINE).to(0.02, joint).to(w, BASELINE)]


def small_l():
    return [line(0, TOP, 0, BASELINE)]


def small_m():
    return [_humps(Stroke(0, MIDLINE).to(0, BASELINE), 0, 2, 0.115)]


def small_n():
    return [_humps(Stroke(0, MIDLINE).to(0, BASELINE), 0, 1, R)]


def small_o():
    return [circle_back(R, CY, R, R, 90)]


def small_p():
    return [Stroke(0, MIDLINE).to(0, DESCENDER).to(0, CY).arc(R, CY, R, R, 180, -180)]


def small_q():
    return [circle_back(R, CY, R, R, 45, 360).to(2 * R, MIDLINE).to(2 * R, DESCENDER)]


def small_r():
    r = 0.11
    shoulder = MIDLINE - r
    return [Stroke(0, MIDLINE).to(0, BASELINE).to(0, shoulder).arc(r, shoulder, r, r, 180, 30)]


def small_s():
    return [_s(0.25, MIDLINE, BASELINE)]


def small_t():
    w = 0.24
    return [line(w / 2, TOP, w / 2, BASELINE), line(0, MIDLINE, w, MIDLINE)]


def small_u():
    s = Stroke(0, MIDLINE).to(0, CY).arc(R, CY, R, R, 180, 360)
    return [s.to(2 * R, MIDLINE).to(2 * R, BASELINE)]


def small_v():
    return _v(0.3, MIDLINE)


def small_w():
    return _w(0.46, MIDLINE)


def small_x():
    return _x(0.28, MIDLINE)


def small_y():
    w = 0.3
    return [line(0, MIDLINE, w / 2, BASELINE), line(w, MIDLINE, 0, DESCENDER)]


def small_z():
    return _z(0.26, MIDLINE)


def small_n_tilde():
    return small_n() + [tilde(0.0, 0.28, MIDLINE + 0.1)]


GLYPHS = {c: globals()["cap_" + c.lower()] for c in "ABCDEFGHIJKLMNOPQRSTUVWXYZ"}
GLYPHS.update({c: globals()["small_" + c] for c in "abcdefghijklmnopqrstuvwxyz"})
GLYPHS.update({"Ñ": cap_n_tilde, "ñ": small_n_tilde})


def glyph(ch):
    """The glyph's strokes, centred in the box, each a list of (x, y)."""
    strokes = [s.points for s in GLYPHS[ch]()]
    xs = [x for s in strokes for x, _ in s]
    shift = 0.5 - (min(xs) + max(xs)) / 2
    return [[(round(x + shift, 4), round(y, 4)) for x, y in s] for s in strokes]


def document():
    """What the game reads: the writing lines and every glyph's strokes."""
    return {
        "model": MODEL,
        "lines": {"descender": DESCENDER, "baseline": BASELINE, "midline": MIDLINE, "top": TOP},
        "glyphs": {ch: glyph(ch) for ch in GLYPHS},
    }


def text():
    # One glyph a line keeps the file small and still readable.
    doc = document()
    head = {k: v for k, v in doc.items() if k != "glyphs"}
    lines = [json.dumps(head, ensure_ascii=False)[:-1] + ', "glyphs": {']
    entries = [f" {json.dumps(ch, ensure_ascii=False)}: {json.dumps(s, separators=(',', ':'))}"
               for ch, s in doc["glyphs"].items()]
    return "\n".join(lines) + "\n" + ",\n".join(entries) + "\n}}\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", required=True)
    args = ap.parse_args()
    with open(args.out, "w", encoding="utf-8") as f:
        f.write(text())


if __name__ == "__main__":
    main()
