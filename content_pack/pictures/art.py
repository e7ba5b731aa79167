"""Our own drawings of the game's pictures, written as SVG.

One style throughout: bright flat colours, round shapes, a white rim and a
darker lower edge that makes buttons look pressable. Every function returns
(svg_text, width, height); the generator renders it with rsvg-convert.
Pictures that name a .jpg become JPEG, the rest PNG with alpha.
"""

import math
import random

FONT = "Andika"

# Palette
RED, ORANGE, YELLOW, GREEN, TEAL, BLUE, PURPLE, PINK = (
    "#f25c54", "#ff9f1c", "#ffd23f", "#5cc46b", "#2ec4b6", "#3a86ff", "#8e6cef", "#ff70a6")
WOOD, WOOD_DARK, CREAM, WHITE, INK = "#c98b4f", "#8c5a2b", "#fff6e0", "#ffffff", "#3d3356"
CHALK = "#2f4a48"  # a chalk board's face, under white writing
TELL_US = "#b9520a"  # a deep orange under white writing


def shade(hex_colour, factor):
    """Darker (factor < 1) or lighter (factor > 1) form of a colour."""
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    if factor < 1:
        r, g, b = (int(c * factor) for c in (r, g, b))
    else:
        r, g, b = (int(c + (255 - c) * (factor - 1)) for c in (r, g, b))
    return "#%02x%02x%02x" % (r, g, b)


def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'<defs>{defs}</defs>{body}</svg>', w, h)


def text(x, y, s, size, fill=WHITE, weight="bold", anchor="middle", stroke=None, sw=0):
    st = f' stroke="{stroke}" stroke-width="{sw}" paint-order="stroke" stroke-linejoin="round"' if stroke else ""
    s = s.replace("&", "&amp;").replace("<", "&lt;")
    return (f'<text x="{x}" y="{y}" font-family="{FONT}" font-size="{size}" font-weight="{weight}" '
            f'text-anchor="{anchor}" dominant-baseline="central" fill="{fill}"{st}>{s}</text>')


def grad(gid, top, bottom, vertical=True):
    x2, y2 = ("0", "1") if vertical else ("1", "0")
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="{x2}" y2="{y2}">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')


# Round buttons ------------------------------------------------------------------

def _glyph_home():
    return ('<path d="M128 58 L206 124 H184 V196 H146 V152 H110 V196 H72 V124 H50 Z" fill="#fff" '
            'stroke="#fff" stroke-width="10" stroke-linejoin="round"/>')


def _glyph_sound():
    return ('<path d="M62 104 H92 L132 70 V186 L92 152 H62 Z" fill="#fff" stroke="#fff" stroke-width="10" '
            'stroke-linejoin="round"/>'
            '<path d="M154 100 Q172 128 154 156 M174 80 Q206 128 174 176" fill="none" stroke="#fff" '
            'stroke-width="16" stroke-linecap="round"/>')


def _glyph_arrow(left):
    d = "M152 62 L86 128 L152 194" if left else "M104 62 L170 128 L104 194"
    return f'<path d="{d}" fill="none" stroke="#fff" stroke-width="34" stroke-linecap="round" stroke-linejoin="round"/>'


def _glyph_exit():
    return ('<path d="M84 84 L172 172 M172 84 L84 172" stroke="#fff" stroke-width="34" stroke-linecap="round"/>')


def _gear_path(cx, cy, r_out, r_in, teeth):
    pts = []
    for k in range(teeth * 4):
        a = 2 * math.pi * k / (teeth * 4)
        r = r_out if (k % 4) in (1, 2) else r_in
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return "M" + " L".join(pts) + " Z"


def _glyph_setting():
    return (f'<path d="{_gear_path(128, 128, 78, 60, 8)}" fill="#fff" stroke="#fff" stroke-width="8" '
            f'stroke-linejoin="round"/><circle cx="128" cy="128" r="24" fill="{BLUE}"/>')


def _glyph_refresh():
    return ('<path d="M186 128 A58 58 0 1 1 163 82" fill="none" stroke="#fff" stroke-width="28" '
            'stroke-linecap="round"/><path d="M146 52 L196 70 L168 114 Z" fill="#fff" stroke="#fff" '
            'stroke-width="10" stroke-linejoin="round"/>')


def _glyph_pencil():
    # A pencil leaning to the upper right, point down at the lower left.
    return ('<g transform="rotate(-45 128 128)">'
            '<rect x="76" y="106" width="96" height="44" rx="7" fill="#fff"/>'
            '<path d="M76 106 L42 128 L76 150 Z" fill="#fff" stroke="#fff" stroke-width="8" stroke-linejoin="round"/>'
            f'<path d="M55 120 L42 128 L55 136 Z" fill="{INK}"/>'
            '<rect x="180" y="106" width="26" height="44" rx="9" fill="#fff"/>'
            f'<path d="M84 128 H164" stroke="{PINK}" stroke-width="7" stroke-linecap="round" opacity="0.5"/></g>')


GLYPHS = {
    "home": (ORANGE, _glyph_home), "sound": (PURPLE, _glyph_sound),
    "previous": (GREEN, lambda: _glyph_arrow(True)), "next": (GREEN, lambda: _glyph_arrow(False)),
    "exit": (RED, _glyph_exit), "setting": (BLUE, _glyph_setting), "refresh": (TEAL, _glyph_refresh),
    "pencil": (PINK, _glyph_pencil),
}


def round_button(name, pressed=False):
    colour, glyph = GLYPHS[name]
    face = shade(colour, 0.82) if pressed else colour
    drop = 4 if pressed else 12
    body = (f'<circle cx="128" cy="{128 + drop / 2 + 2}" r="112" fill="{shade(colour, 0.6)}"/>'
            f'<circle cx="128" cy="{128 - drop / 2 + 2}" r="112" fill="#fff"/>'
            f'<circle cx="128" cy="{128 - drop / 2 + 2}" r="100" fill="{face}"/>'
            f'<ellipse cx="128" cy="{78 - drop / 2}" rx="62" ry="24" fill="#fff" opacity="0.22"/>'
            f'<g transform="translate(0 {2 - drop / 2}) translate(128 128) scale(0.92) translate(-128 -128)">{glyph()}</g>')
    return svg(256, 256, body)


# Boxes --------------------------------------------------------------------------

# The parents' area puts a box a quarter of its picture's height above its row's
# middle: so the box is drawn low in its picture, its middle about a quarter of
# the picture below the picture's, level with the row's text.

def checkbox(checked):
    body = (f'<rect x="35" y="68" width="58" height="58" rx="14" fill="{shade(GREEN, 0.6)}"/>'
            f'<rect x="35" y="62" width="58" height="58" rx="14" fill="#fff" stroke="{GREEN}" stroke-width="5"/>')
    if checked:
        body += ('<path d="M48 91 L60 104 L81 77" fill="none" stroke="#2f9e44" stroke-width="10" '
                 'stroke-linecap="round" stroke-linejoin="round"/>')
    return svg(128, 128, body)


def radiobutton(checked):
    body = (f'<circle cx="64" cy="96" r="29" fill="{shade(BLUE, 0.6)}"/>'
            f'<circle cx="64" cy="91" r="29" fill="#fff" stroke="{BLUE}" stroke-width="5"/>')
    if checked:
        body += f'<circle cx="64" cy="91" r="15" fill="{BLUE}"/>'
    return svg(128, 128, body)


# The grown-ups' gate: a panel with the parents' teal band on top, where the
# game writes its title (centred GATE_TITLE_DROP of the panel's height below
# its top edge), and a cream face for the message and the hold button.
GATE_PANEL_W, GATE_PANEL_H = 900, 640
GATE_TITLE_DROP = 0.144


def grownups_panel():
    w, h, drop, rim = GATE_PANEL_W, GATE_PANEL_H, 14, 16
    face_w, face_h = w - 12 - 2 * rim, h - drop - 6 - 2 * rim
    band = round(2 * GATE_TITLE_DROP * h) - 6 - rim
    body = (f'<rect x="6" y="{6 + drop}" width="{w - 12}" height="{h - drop - 6}" rx="70" fill="{shade(TEAL, 0.55)}"/>'
            f'<rect x="6" y="6" width="{w - 12}" height="{h - drop - 6}" rx="70" fill="#fff"/>'
            f'<rect x="{6 + rim}" y="{6 + rim}" width="{face_w}" height="{face_h}" rx="56" fill="{CREAM}"/>'
            f'<rect x="{6 + rim}" y="{6 + rim}" width="{face_w}" height="{band}" rx="56" fill="{TEAL}"/>'
            f'<rect x="{6 + rim}" y="{6 + rim + band - 56}" width="{face_w}" height="56" fill="{TEAL}"/>'
            f'<rect x="{6 + rim + 30}" y="{6 + rim + 14}" width="{face_w - 60}" height="30" rx="15" fill="#fff" opacity="0.18"/>')
    return svg(w, h, body)


# Main menu ----------------------------------------------------------------------

def _block(x, y, s, colour, letter, rot=0):
    return (f'<g transform="rotate({rot} {x + s / 2} {y + s / 2})">'
            f'<rect x="{x}" y="{y + 10}" width="{s}" height="{s}" rx="{s * 0.18}" fill="{shade(colour, 0.65)}"/>'
            f'<rect x="{x}" y="{y}" width="{s}" height="{s}" rx="{s * 0.18}" fill="{colour}"/>'
            f'<rect x="{x + s * 0.1}" y="{y + s * 0.1}" width="{s * 0.8}" height="{s * 0.8}" rx="{s * 0.12}" '
            f'fill="#fff" opacity="0.25"/>{text(x + s / 2, y + s * 0.52, letter, s * 0.72)}</g>')


def alphabet_button():
    body = (_block(40, 150, 150, RED, "A", -8) + _block(180, 60, 150, BLUE, "B", 4) +
            _block(320, 150, 150, GREEN, "C", 9))
    return svg(512, 340, body)


def _card(x, y, w, h, colour, inner, rot):
    return (f'<g transform="rotate({rot} {x + w / 2} {y + h / 2})">'
            f'<rect x="{x}" y="{y + 10}" width="{w}" height="{h}" rx="26" fill="{shade(colour, 0.6)}"/>'
            f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="26" fill="#fff" stroke="{colour}" stroke-width="14"/>'
            f'{inner}</g>')


def _star_path(cx, cy, r_out, r_in, points=5, rot=-90):
    pts = []
    for k in range(points * 2):
        a = math.radians(rot + 180 * k / points)
        r = r_out if k % 2 == 0 else r_in
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return "M" + " L".join(pts) + " Z"


def matchme_button():
    star = f'<path d="{_star_path(170, 170, 70, 30)}" fill="{YELLOW}" stroke="{ORANGE}" stroke-width="8" stroke-linejoin="round"/>'
    star2 = f'<path d="{_star_path(340, 160, 70, 30)}" fill="{YELLOW}" stroke="{ORANGE}" stroke-width="8" stroke-linejoin="round"/>'
    body = _card(70, 40, 200, 260, PINK, star, -10) + _card(240, 30, 200, 260, PURPLE, star2, 8)
    return svg(512, 340, body)


def findme_button():
    lens = (f'<clipPath id="lens"><circle cx="318" cy="150" r="92"/></clipPath>'
            f'<circle cx="318" cy="150" r="92" fill="#fff"/>'
            f'<g clip-path="url(#lens)">{text(318, 156, "a", 170, ORANGE)}</g>'
            f'<circle cx="318" cy="150" r="92" fill="none" stroke="{INK}" stroke-width="24"/>'
            f'<path d="M384 218 L452 290" stroke="{INK}" stroke-width="40" stroke-linecap="round"/>'
            f'<ellipse cx="286" cy="104" rx="30" ry="14" fill="#fff" opacity="0.8"/>')
    body = _block(40, 120, 150, RED, "b", -8) + _block(120, 20, 120, BLUE, "c", 6) + lens
    return svg(512, 340, body)


def _family(colour):
    return (f'<circle cx="104" cy="84" r="30" fill="#fff"/><path d="M60 200 V150 Q60 122 104 122 Q148 122 148 150 V200 Z" fill="#fff"/>'
            f'<circle cx="172" cy="116" r="22" fill="#fff"/><path d="M140 200 V170 Q140 146 172 146 Q204 146 204 170 V200 Z" fill="#fff"/>')


def parent_button(pressed=False):
    colour = shade(TEAL, 0.8) if pressed else TEAL
    drop = 4 if pressed else 12
    body = (f'<rect x="12" y="{22}" width="232" height="226" rx="56" fill="{shade(TEAL, 0.55)}"/>'
            f'<rect x="12" y="{22 - drop}" width="232" height="226" rx="56" fill="#fff"/>'
            f'<rect x="24" y="{34 - drop}" width="208" height="202" rx="46" fill="{colour}"/>'
            f'<g transform="translate(0 {4 - drop})">{_family(colour)}</g>')
    return svg(256, 256, body)


def fitted_size(label, width, start, bold=True):
    """The largest font size, at most `start`, at which label fits in width."""
    from PIL import ImageFont
    path = "/usr/share/fonts/truetype/andika/Andika-%s.ttf" % ("Bold" if bold else "Regular")
    size = start
    while size > 8 and ImageFont.truetype(path, size).getlength(label) > width:
        size -= 1
    return size


def _gamepad(x, y, colour):
    return (f'<path d="M{x} {y + 14} Q{x} {y} {x + 18} {y} H{x + 62} Q{x + 80} {y} {x + 80} {y + 14} L{x + 86} {y + 44} '
            f'Q{x + 88} {y + 58} {x + 74} {y + 58} Q{x + 66} {y + 58} {x + 60} {y + 46} H{x + 20} Q{x + 14} {y + 58} {x + 6} {y + 58} '
            f'Q{x - 8} {y + 58} {x - 6} {y + 44} Z" fill="#fff"/>'
            f'<rect x="{x + 12}" y="{y + 22}" width="22" height="7" rx="2" fill="{colour}"/>'
            f'<rect x="{x + 19.5}" y="{y + 14.5}" width="7" height="22" rx="2" fill="{colour}"/>'
            f'<circle cx="{x + 58}" cy="{y + 19}" r="5.5" fill="{colour}"/><circle cx="{x + 68}" cy="{y + 30}" r="5.5" fill="{colour}"/>')


def new_game_frame(label, frame):
    """Frame 1..3 of the advert button: a square badge whose sparkles twinkle.

    Square, so that at its size on phones it stays clear of the Find Me button."""
    hue = [ORANGE, PINK, PURPLE][frame - 1]
    sparkles = ""
    spots = [(30, 34), (226, 28), (236, 150), (22, 140), (128, 14)]
    for k, (x, y) in enumerate(spots):
        if (k + frame) % 3 == 0:
            continue
        r = 16 if (k + frame) % 2 else 10
        sparkles += f'<path d="{_star_path(x, y, r, r * 0.4, 4, 0)}" fill="{YELLOW}"/>'
    size = fitted_size(label, 196, 40)
    body = (f'<rect x="12" y="24" width="232" height="226" rx="56" fill="{shade(hue, 0.6)}"/>'
            f'<rect x="12" y="12" width="232" height="226" rx="56" fill="#fff"/>'
            f'<rect x="24" y="24" width="208" height="202" rx="46" fill="{hue}"/>'
            f'<g transform="translate(128 98) scale(1.5) translate(-40 -29)">{_gamepad(0, 0, hue)}</g>'
            f'{text(128, 182, label, size)}{sparkles}')
    return svg(256, 256, body)


# Scenery --------------------------------------------------------------------------

def _cloud(x, y, s, opacity=0.95):
    return (f'<g opacity="{opacity}" fill="#fff"><ellipse cx="{x}" cy="{y}" rx="{60 * s}" ry="{34 * s}"/>'
            f'<ellipse cx="{x - 50 * s}" cy="{y + 12 * s}" rx="{44 * s}" ry="{26 * s}"/>'
            f'<ellipse cx="{x + 52 * s}" cy="{y + 10 * s}" rx="{48 * s}" ry="{28 * s}"/>'
            f'<ellipse cx="{x + 10 * s}" cy="{y - 22 * s}" rx="{40 * s}" ry="{30 * s}"/></g>')


def _sun(x, y, r):
    rays = "".join(
        f'<path d="M{x + (r + 14) * math.cos(a):.0f} {y + (r + 14) * math.sin(a):.0f} '
        f'L{x + (r + 44) * math.cos(a):.0f} {y + (r + 44) * math.sin(a):.0f}" stroke="#ffd23f" '
        f'stroke-width="14" stroke-linecap="round"/>'
        for a in (2 * math.pi * k / 12 for k in range(12)))
    return f'{rays}<circle cx="{x}" cy="{y}" r="{r}" fill="#ffd23f"/><circle cx="{x}" cy="{y}" r="{r * 0.75}" fill="#ffe27a"/>'


def _hills(w, h, base, colours):
    out = ""
    for k, c in enumerate(colours):
        y0 = base + k * h * 0.08
        amp = h * 0.06
        d = f"M0 {h} L0 {y0:.0f} "
        steps = 8
        for s in range(steps + 1):
            x = w * s / steps
            y = y0 - amp * math.sin(s * 1.3 + k * 2.1)
            d += f"L{x:.0f} {y:.0f} "
        d += f"L{w} {h} Z"
        out += f'<path d="{d}" fill="{c}" stroke-linejoin="round"/>'
    return out


def _flowers(w, h, y0, seed, n=26):
    rnd = random.Random(seed)
    out = ""
    for _ in range(n):
        x, y = rnd.uniform(0, w), rnd.uniform(y0, h - 20)
        c = rnd.choice([RED, YELLOW, PINK, "#fff", PURPLE])
        r = rnd.uniform(6, 12) * (0.6 + 0.8 * (y - y0) / (h - y0))
        out += "".join(f'<circle cx="{x + r * math.cos(a):.1f}" cy="{y + r * math.sin(a):.1f}" r="{r * 0.7:.1f}" fill="{c}"/>'
                       for a in (2 * math.pi * k / 5 for k in range(5)))
        out += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r * 0.55:.1f}" fill="{YELLOW if c != YELLOW else ORANGE}"/>'
    return out


def meadow(w, h, sky=("#7ec8ff", "#d6f0ff"), hills=("#8fd694", "#6cc070", "#4fae57"), seed=1, sun=True):
    defs = grad("sky", *sky)
    body = f'<rect width="{w}" height="{h}" fill="url(#sky)"/>'
    if sun:
        body += _sun(w * 0.12, h * 0.16, h * 0.07)
    rnd = random.Random(seed)
    for k in range(4):
        body += _cloud(w * (0.3 + 0.2 * k) + rnd.uniform(-40, 40), h * rnd.uniform(0.1, 0.3), h / 800 * rnd.uniform(0.7, 1.1))
    body += _hills(w, h, h * 0.62, hills)
    body += _flowers(w, h, h * 0.8, seed)
    return svg(w, h, body, defs)


def confetti_bg(w, h, base, seed, shapes=60):
    """A calm, light pattern for screens full of letters or cards."""
    rnd = random.Random(seed)
    defs = grad("bg", shade(base, 1.25), base)
    body = f'<rect width="{w}" height="{h}" fill="url(#bg)"/>'
    colours = [RED, ORANGE, YELLOW, GREEN, TEAL, BLUE, PURPLE, PINK]
    for _ in range(shapes):
        x, y, s = rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(14, 40) * w / 1280
        c = rnd.choice(colours)
        kind = rnd.randrange(3)
        if kind == 0:
            body += f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{s:.0f}" fill="{c}" opacity="0.16"/>'
        elif kind == 1:
            body += f'<path d="{_star_path(x, y, s, s * 0.45)}" fill="{c}" opacity="0.16"/>'
        else:
            body += (f'<rect x="{x:.0f}" y="{y:.0f}" width="{s * 1.6:.0f}" height="{s * 1.6:.0f}" rx="{s * 0.4:.0f}" '
                     f'fill="{c}" opacity="0.14" transform="rotate({rnd.uniform(-30, 30):.0f} {x:.0f} {y:.0f})"/>')
    return svg(w, h, body, defs)


def ring_table_bg(w, h, base, seed):
    """Match Me's Medium table: its six cards stand in a ring, so the ring's middle holds a
    big smiling star, the cards' own sign, in the pattern's soft colours."""
    svg_text, _, _ = confetti_bg(w, h, base, seed)
    cx, cy, r = w / 2, h / 2, h * 0.12
    rays = "".join(f'<path d="{_star_path(cx + 1.75 * r * math.cos(a), cy + 1.75 * r * math.sin(a), r * 0.16, r * 0.07)}" '
                   f'fill="#fff" opacity="0.8"/>' for a in (2 * math.pi * (k + 0.5) / 5 - math.pi / 2 for k in range(5)))
    face = (f'<circle cx="{cx - r * 0.22:.0f}" cy="{cy - r * 0.02:.0f}" r="{r * 0.07:.0f}" fill="{INK}"/>'
            f'<circle cx="{cx + r * 0.22:.0f}" cy="{cy - r * 0.02:.0f}" r="{r * 0.07:.0f}" fill="{INK}"/>'
            f'<path d="M{cx - r * 0.2:.0f} {cy + r * 0.2:.0f} Q{cx:.0f} {cy + r * 0.38:.0f} {cx + r * 0.2:.0f} '
            f'{cy + r * 0.2:.0f}" stroke="{INK}" stroke-width="{r * 0.06:.0f}" fill="none" stroke-linecap="round"/>'
            f'<ellipse cx="{cx - r * 0.4:.0f}" cy="{cy + r * 0.16:.0f}" rx="{r * 0.1:.0f}" ry="{r * 0.06:.0f}" '
            f'fill="{PINK}" opacity="0.6"/><ellipse cx="{cx + r * 0.4:.0f}" cy="{cy + r * 0.16:.0f}" '
            f'rx="{r * 0.1:.0f}" ry="{r * 0.06:.0f}" fill="{PINK}" opacity="0.6"/>')
    centre = (f'<circle cx="{cx}" cy="{cy}" r="{r * 1.45:.0f}" fill="#fff" opacity="0.45"/>{rays}'
              f'<path d="{_star_path(cx, cy + r * 0.06, r, r * 0.5)}" fill="{shade(ORANGE, 0.9)}" opacity="0.5"/>'
              f'<path d="{_star_path(cx, cy, r, r * 0.5)}" fill="{YELLOW}" stroke="#fff" stroke-width="{r * 0.06:.0f}" '
              f'stroke-linejoin="round"/>{face}')
    return svg_text.replace("</svg>", centre + "</svg>"), w, h


def splash_screen(w, h):
    s, w0, h0, defs = meadow(w, h, seed=7)[0], w, h, ""
    inner = s[s.index("<defs>"):s.rindex("</svg>")]
    colours = [RED, ORANGE, GREEN, BLUE, PURPLE, PINK, TEAL, RED]
    title = "".join(text(w * (0.22 + 0.08 * k), h * 0.4 + (12 if k % 2 else -12), ch, h * 0.17, colours[k], stroke="#fff",
                         sw=h * 0.02) for k, ch in enumerate("Lettrova"))
    blocks = _block(w * 0.34, h * 0.58, h * 0.14, RED, "A", -8) + _block(w * 0.45, h * 0.56, h * 0.14, BLUE, "B", 5) + \
        _block(w * 0.56, h * 0.58, h * 0.14, GREEN, "C", 10)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w0}" height="{h0}" viewBox="0 0 {w0} {h0}">'
            f'{inner}{title}{blocks}</svg>', w0, h0)


# Letter page ----------------------------------------------------------------------

def shadow_frame():
    """The frame behind a picture: a white card on a soft shadow.

    Item pictures are 4:3 and drawn at 0.89 of this frame's height, centred. The frame
    stands on the window's lower edge, where the caption's bar lies over the picture's
    foot: so the card runs down to the picture's lower edge, and the bar, clipped by the
    window, stays on the card."""
    defs = ('<filter id="soft" x="-20%" y="-20%" width="140%" height="140%">'
            '<feGaussianBlur stdDeviation="14"/></filter>')
    body = ('<rect x="34" y="40" width="596" height="520" rx="40" fill="#000" opacity="0.28" filter="url(#soft)"/>'
            '<path d="M16 512 V52 Q16 16 52 16 H612 Q648 16 648 52 V512 Z" fill="#fff"/>')
    return svg(664, 512, body, defs)


def progress_tile():
    """A letter's tile on the parents' progress page: white, so the game tints it by what the
    child has done; the rim under it takes the tint a shade darker."""
    s, r = 128, 24
    body = (f'<rect x="4" y="10" width="{s - 8}" height="{s - 14}" rx="{r}" fill="#c8c8c8"/>'
            f'<rect x="4" y="4" width="{s - 8}" height="{s - 14}" rx="{r}" fill="#fff"/>')
    return svg(s, s, body)


def strip_more():
    """Over the end of the letter page's strip while more thumbnails lie past it: the strip
    fades to white under an arrow pointing on (the page mirrors it for the other end)."""
    w, h = 180, 360
    cx, cy, r = 112, h / 2, 54
    defs = ('<linearGradient id="fade" x1="0" y1="0" x2="1" y2="0">'
            '<stop offset="0" stop-color="#fff" stop-opacity="0"/>'
            '<stop offset="1" stop-color="#fff" stop-opacity="0.9"/></linearGradient>')
    body = (f'<rect width="{w}" height="{h}" fill="url(#fade)"/>'
            f'<circle cx="{cx}" cy="{cy + 6}" r="{r}" fill="{shade(BLUE, 0.6)}" opacity="0.35"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#fff"/>'
            f'<path d="M{cx - 14} {cy - 28} L{cx + 14} {cy} L{cx - 14} {cy + 28}" fill="none" stroke="{BLUE}" '
            f'stroke-width="15" stroke-linecap="round" stroke-linejoin="round"/>')
    return svg(w, h, body, defs)


def item_backdrop(colour):
    """Behind every item picture: a pastel card with a lighter halo."""
    defs = (f'<radialGradient id="halo" cx="0.5" cy="0.5" r="0.55">'
            f'<stop offset="0" stop-color="#ffffff" stop-opacity="0.85"/>'
            f'<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>')
    body = f'<rect width="768" height="576" fill="{colour}"/><ellipse cx="384" cy="288" rx="330" ry="260" fill="url(#halo)"/>'
    return svg(768, 576, body, defs)


ITEM_PASTELS = ["#fde2e4", "#fff1c1", "#d8f3dc", "#dbeafe", "#ede4ff", "#ffe5d0", "#d2f4f0", "#fbe4f3"]


# Match Me ---------------------------------------------------------------------------

# Both faces of a Match Me card are this picture stretched to the card; the
# front lays a white panel of 95 % of the card's width and height over its
# centre. So the card fills the picture with corners small enough to hold the
# panel's square corners, and the outer 2.5 % is a coloured rim around it.
CARD_SIZE = (300, 230)
CARD_PANEL = 0.95
CARD_CORNER = 12


def card_back():
    w, h = CARD_SIZE
    rnd = random.Random(3)
    stars = ""
    for _ in range(12):
        x, y = rnd.uniform(36, w - 36), rnd.uniform(36, h - 36)
        if abs(x - w / 2) < 80 and abs(y - h / 2) < 80:
            continue
        stars += f'<path d="{_star_path(x, y, 13, 5.5)}" fill="#fff" opacity="0.4"/>'
    inset = 16
    rim = math.ceil((1 - CARD_PANEL) / 2 * w) + 1  # the rim shows in one colour around the front's panel
    body = (f'<rect width="{w}" height="{h}" rx="{CARD_CORNER}" fill="{shade(BLUE, 0.7)}"/>'
            f'<rect x="{rim}" y="{rim}" width="{w - 2 * rim}" height="{h - 2 * rim}" rx="{CARD_CORNER - rim / 2}" '
            f'fill="{BLUE}"/>'
            f'<rect x="{inset}" y="{inset}" width="{w - 2 * inset}" height="{h - 2 * inset}" rx="8" fill="none" '
            f'stroke="#fff" stroke-width="3" stroke-dasharray="10 7" opacity="0.55"/>{stars}'
            f'<circle cx="{w / 2}" cy="{h / 2}" r="62" fill="#fff"/>'
            f'<path d="{_star_path(w / 2, h / 2 + 4, 50, 21)}" fill="{YELLOW}" stroke="{ORANGE}" stroke-width="6" '
            f'stroke-linejoin="round"/>')
    return svg(w, h, body)


# The level buttons are scaled to 0.3 W; wider than tall, so that on a wide
# phone they end above their labels at 0.25 H.
LEVEL_BUTTON_SIZE = (400, 260)


def level_button(level):
    w, h = LEVEL_BUTTON_SIZE
    colour = [GREEN, ORANGE, RED][level - 1]
    cols = [2, 3, 4][level - 1]
    cards = ""
    cw, ch, gap = 40, 52, 10
    total = cols * cw + (cols - 1) * gap
    for r in range(2):
        for c in range(cols):
            x = w / 2 - total / 2 + c * (cw + gap)
            y = 96 + r * (ch + gap)
            cards += (f'<rect x="{x}" y="{y}" width="{cw}" height="{ch}" rx="10" fill="#fff"/>'
                      f'<rect x="{x + 5}" y="{y + 5}" width="{cw - 10}" height="{ch - 10}" rx="6" '
                      f'fill="{shade(colour, 1.35)}"/>')
    stars = "".join(f'<path d="{_star_path(w / 2 + (k - (level - 1) / 2) * 64, 58, 28, 12)}" fill="{YELLOW}" '
                    f'stroke="#fff" stroke-width="5" stroke-linejoin="round"/>' for k in range(level))
    body = (f'<rect x="8" y="20" width="{w - 16}" height="{h - 24}" rx="46" fill="{shade(colour, 0.6)}"/>'
            f'<rect x="8" y="8" width="{w - 16}" height="{h - 24}" rx="46" fill="#fff"/>'
            f'<rect x="20" y="20" width="{w - 40}" height="{h - 48}" rx="36" fill="{colour}"/>{stars}{cards}')
    return svg(w, h, body)


def balloon(colour):
    body = (f'<path d="M100 236 Q92 262 104 286 Q114 306 100 330" fill="none" stroke="#777" stroke-width="4"/>'
            f'<ellipse cx="100" cy="118" rx="84" ry="104" fill="{colour}"/>'
            f'<path d="M88 220 L112 220 L104 236 L96 236 Z" fill="{shade(colour, 0.8)}"/>'
            f'<ellipse cx="70" cy="76" rx="20" ry="34" fill="#fff" opacity="0.45" transform="rotate(-20 70 76)"/>')
    return svg(200, 340, body)


def balloon_blast(colour):
    rnd = random.Random(5)
    pieces = ""
    for k in range(14):
        a = 2 * math.pi * k / 14
        r = rnd.uniform(90, 140)
        x, y = 170 + r * math.cos(a), 150 + r * math.sin(a)
        pieces += (f'<path d="M{x:.0f} {y:.0f} l{rnd.uniform(-16, 16):.0f} {rnd.uniform(8, 22):.0f} '
                   f'l{rnd.uniform(10, 26):.0f} {rnd.uniform(-10, 10):.0f} Z" fill="{colour}"/>')
    body = (f'<path d="{_star_path(170, 150, 120, 60, 10)}" fill="{shade(colour, 1.3)}" opacity="0.9"/>'
            f'<path d="{_star_path(170, 150, 70, 34, 8)}" fill="#fff"/>{pieces}')
    return svg(340, 300, body)


def star_sprite(colour):
    body = (f'<path d="{_star_path(64, 66, 58, 26)}" fill="{shade(colour, 0.75)}" stroke-linejoin="round"/>'
            f'<path d="{_star_path(64, 62, 56, 25)}" fill="{colour}" stroke="#fff" stroke-width="6" stroke-linejoin="round"/>'
            f'<circle cx="48" cy="48" r="8" fill="#fff" opacity="0.6"/>')
    return svg(128, 128, body)


# Parents' area ------------------------------------------------------------------

def page_title_bg():
    """The parents' area's title tab. The game stretches it to 1.5 times its title's width and
    writes the title at its middle height, shifted right by a twentieth of this picture's
    own width: the tab's face is centred on its height, a little right of the picture's
    middle, and the picture is narrow so that the shift stays small."""
    w, h = 240, 130
    left = 14
    body = (f'<rect x="{left}" y="16" width="{w - left}" height="{h - 16}" rx="30" fill="{shade(PURPLE, 0.6)}"/>'
            f'<rect x="{left}" y="8" width="{w - left}" height="{h - 16}" rx="30" fill="{PURPLE}"/>'
            f'<rect x="{left + 10}" y="18" width="{w - left - 20}" height="26" rx="13" fill="#fff" opacity="0.18"/>')
    return svg(w, h, body)


def parent_page_bg():
    rnd = random.Random(11)
    dots = "".join(f'<circle cx="{rnd.uniform(0, 1280):.0f}" cy="{rnd.uniform(0, 900):.0f}" r="{rnd.uniform(6, 18):.0f}" '
                   f'fill="{rnd.choice([PURPLE, TEAL, ORANGE, PINK])}" opacity="0.08"/>' for _ in range(50))
    body = (f'<rect width="1280" height="900" rx="0" fill="#f4f0ff"/>{dots}'
            f'<rect x="0" y="0" width="1280" height="18" fill="{PURPLE}" opacity="0.35"/>')
    return svg(1280, 900, body)


def pill_button(colour, arrow=False, w=420, h=150):
    body = (f'<rect x="6" y="16" width="{w - 12}" height="{h - 22}" rx="{(h - 22) / 2}" fill="{shade(colour, 0.6)}"/>'
            f'<rect x="6" y="6" width="{w - 12}" height="{h - 22}" rx="{(h - 22) / 2}" fill="#fff"/>'
            f'<rect x="16" y="16" width="{w - 32}" height="{h - 42}" rx="{(h - 42) / 2}" fill="{colour}"/>')
    if arrow:
        cy = 6 + (h - 22) / 2
        body += (f'<circle cx="{h * 0.5}" cy="{cy}" r="{h * 0.3}" fill="#fff"/>'
                 f'<path d="M{h * 0.56} {cy - h * 0.15} L{h * 0.4} {cy} L{h * 0.56} {cy + h * 0.15}" fill="none" '
                 f'stroke="{colour}" stroke-width="{h * 0.09}" stroke-linecap="round" stroke-linejoin="round"/>')
    return svg(w, h, body)


def _icon_tile(colour, glyph):
    body = (f'<rect x="12" y="22" width="232" height="226" rx="56" fill="{shade(colour, 0.6)}"/>'
            f'<rect x="12" y="10" width="232" height="226" rx="56" fill="#fff"/>'
            f'<rect x="24" y="22" width="208" height="202" rx="46" fill="{colour}"/>{glyph}')
    return svg(256, 256, body)


def link_icon(kind):
    g = {
        # A thumbs-up: "tell your friends you like it".
        "facebook": (BLUE, '<path d="M70 118 H100 V190 H70 Z M108 190 V118 L134 70 Q150 64 152 82 L146 112 H184 '
                           'Q198 114 194 130 L182 180 Q178 190 166 190 Z" fill="#fff" stroke="#fff" stroke-width="8" '
                           'stroke-linejoin="round"/>'),
        # A speech bubble: a short public message.
        "twitter": (TEAL, '<path d="M64 78 H192 Q206 78 206 92 V152 Q206 166 192 166 H118 L84 196 V166 H64 '
                          'Q50 166 50 152 V92 Q50 78 64 78 Z" fill="#fff"/><circle cx="94" cy="122" r="10" fill="%s"/>'
                          '<circle cx="128" cy="122" r="10" fill="%s"/><circle cx="162" cy="122" r="10" fill="%s"/>'
                          % (TEAL, TEAL, TEAL)),
        "google+": (RED, '<path d="M128 72 V176 M76 124 H180" stroke="#fff" stroke-width="30" stroke-linecap="round"/>'),
        "share": (ORANGE, '<rect x="56" y="80" width="144" height="100" rx="14" fill="#fff"/>'
                          f'<path d="M62 88 L128 140 L194 88" fill="none" stroke="{ORANGE}" stroke-width="12" '
                          'stroke-linejoin="round" stroke-linecap="round"/>'),
        "website": (GREEN, '<circle cx="128" cy="124" r="70" fill="none" stroke="#fff" stroke-width="14"/>'
                           '<ellipse cx="128" cy="124" rx="30" ry="70" fill="none" stroke="#fff" stroke-width="12"/>'
                           '<path d="M58 124 H198 M70 88 H186 M70 160 H186" stroke="#fff" stroke-width="12"/>'),
        "rate": (YELLOW, f'<path d="{_star_path(128, 126, 80, 34)}" fill="#fff" stroke="#fff" stroke-width="10" '
                         'stroke-linejoin="round"/>'),
        "moreapps": (PINK, '<rect x="62" y="60" width="56" height="56" rx="14" fill="#fff"/>'
                           '<rect x="138" y="60" width="56" height="56" rx="14" fill="#fff"/>'
                           '<rect x="62" y="134" width="56" height="56" rx="14" fill="#fff"/>'
                           '<rect x="138" y="134" width="56" height="56" rx="14" fill="#fff"/>'),
    }[kind]
    return _icon_tile(*g)


# More apps --------------------------------------------------------------------

# A tile's frame is scaled to 0.225 W and centred on its tile; the app picture
# (0.13 W high, raised by 0.05 of the frame width) sits in its upper part and
# the title hangs from 0.1105 W below the centre, one or two lines tall. The
# frame therefore reaches 0.21 W below its centre but only 0.1 W above it: the
# picture is twice that depth tall, transparent above the frame.
TILE_WIDTH = 400
TILE_ABOVE = 0.10 / 0.225   # frame top above the centre, in frame widths
TILE_BELOW = 0.21 / 0.225   # frame bottom below the centre
TILE_BAND_TOP = 0.095 / 0.225  # top of the title band below the centre
APP_COLOURS = [ORANGE, GREEN, BLUE, PINK]


def tile_frame(k):
    colour = APP_COLOURS[k - 1]
    w = TILE_WIDTH
    h = round(2 * TILE_BELOW * w)
    cy = h / 2
    top, band = round(cy - TILE_ABOVE * w), round(cy + TILE_BAND_TOP * w)
    drop, rim = 10, 7
    bottom = h - drop
    body = (f'<rect x="2" y="{top + drop}" width="{w - 4}" height="{bottom - top}" rx="44" fill="{shade(colour, 0.6)}"/>'
            f'<rect x="2" y="{top}" width="{w - 4}" height="{bottom - top}" rx="44" fill="{colour}"/>'
            f'<rect x="{2 + rim}" y="{top + rim}" width="{w - 4 - 2 * rim}" height="{bottom - top - 2 * rim}" rx="38" '
            f'fill="{shade(colour, 1.5)}"/>'
            f'<rect x="{2 + rim}" y="{top + rim}" width="{w - 4 - 2 * rim}" height="{band - top - rim}" rx="38" '
            f'fill="{shade(colour, 1.8)}"/>'
            f'<rect x="{2 + rim}" y="{band - 40}" width="{w - 4 - 2 * rim}" height="40" fill="{shade(colour, 1.8)}"/>'
            f'<rect x="{2 + rim}" y="{band - 3}" width="{w - 4 - 2 * rim}" height="6" fill="{colour}" opacity="0.6"/>')
    return svg(w, h, body)


def _paw(cx, cy, s, fill):
    toes = [(-0.62, -0.55, -20), (-0.22, -0.92, -6), (0.22, -0.92, 6), (0.62, -0.55, 20)]
    out = f'<path d="M{cx - 0.55 * s:.1f} {cy + 0.3 * s:.1f} Q{cx - 0.6 * s:.1f} {cy - 0.25 * s:.1f} {cx:.1f} {cy - 0.28 * s:.1f} ' \
          f'Q{cx + 0.6 * s:.1f} {cy - 0.25 * s:.1f} {cx + 0.55 * s:.1f} {cy + 0.3 * s:.1f} ' \
          f'Q{cx + 0.4 * s:.1f} {cy + 0.62 * s:.1f} {cx:.1f} {cy + 0.5 * s:.1f} ' \
          f'Q{cx - 0.4 * s:.1f} {cy + 0.62 * s:.1f} {cx - 0.55 * s:.1f} {cy + 0.3 * s:.1f} Z" fill="{fill}"/>'
    for dx, dy, rot in toes:
        x, y = cx + dx * s, cy + dy * s
        out += f'<ellipse cx="{x:.1f}" cy="{y:.1f}" rx="{0.19 * s:.1f}" ry="{0.25 * s:.1f}" fill="{fill}" ' \
               f'transform="rotate({rot} {x:.1f} {y:.1f})"/>'
    return out


def app_icon(k):
    """The four advertised apps, in tile order: numbers, shapes, colours, animal sounds."""
    colour = APP_COLOURS[k - 1]
    glyph = {
        1: text(128, 132, "123", 96),
        2: (f'<circle cx="84" cy="92" r="38" fill="#fff"/>'
            f'<rect x="134" y="56" width="74" height="74" rx="10" fill="{YELLOW}"/>'
            f'<path d="M128 136 L178 214 H78 Z" fill="{PURPLE}" stroke="{PURPLE}" stroke-width="8" '
            f'stroke-linejoin="round"/>'),
        3: ''.join(f'<circle cx="{128 + 58 * math.cos(a):.0f}" cy="{132 + 58 * math.sin(a):.0f}" r="29" fill="{c}"/>'
                   for a, c in zip([2 * math.pi * j / 5 - math.pi / 2 for j in range(5)],
                                   [RED, YELLOW, GREEN, PURPLE, "#fff"])),
        4: (_paw(108, 150, 78, "#fff") +
            ''.join(f'<path d="M{176 + 16 * j} {96 - 14 * j} Q{200 + 22 * j} {140} {176 + 16 * j} {184 + 14 * j}" '
                    f'fill="none" stroke="#fff" stroke-width="12" stroke-linecap="round"/>' for j in range(2))),
    }[k]
    body = (f'<rect x="8" y="8" width="240" height="240" rx="56" fill="{colour}"/>'
            f'<rect x="8" y="8" width="240" height="80" rx="40" fill="#fff" opacity="0.15"/>{glyph}')
    return svg(256, 256, body)


def more_apps_bg(w, h):
    return confetti_bg(w, h, "#bde0fe", 21, shapes=90)


# Find Me ------------------------------------------------------------------------

def letter_card():
    body = (f'<rect x="10" y="22" width="280" height="330" rx="40" fill="{shade(ORANGE, 0.6)}"/>'
            f'<rect x="10" y="10" width="280" height="330" rx="40" fill="#fff"/>'
            f'<rect x="24" y="24" width="252" height="302" rx="30" fill="{CREAM}" stroke="{ORANGE}" stroke-width="10"/>'
            f'<path d="{_star_path(262, 40, 24, 10)}" fill="{YELLOW}" stroke="#fff" stroke-width="4"/>')
    return svg(300, 360, body)


BOARD_SIZE = (400, 296)
BOARD_FRAME = 24  # the wood around a board's face, in picture pixels


def score_board(colour, face, chalk=False, hang=False, legs=False):
    """A wooden sign with its face where the game writes the caption and the score.

    `face` is (left, top, right, bottom) in fractions of the 400 x 296 picture; the wood
    frames it, and what is left of the picture stays clear, so a sign whose writing lies
    low hangs on two ropes from the picture's top (`hang`) or stands on two legs
    (`legs`). A chalk board has a dark face, for captions written in white."""
    w, h = BOARD_SIZE
    fx0, fy0, fx1, fy1 = face[0] * w, face[1] * h, face[2] * w, face[3] * h
    f = BOARD_FRAME
    bx0, by0, bx1, by1 = max(2, fx0 - f), max(2, fy0 - f), min(w - 2, fx1 + f), min(h - 2, fy1 + f)
    drop = min(8, h - by1)  # the board's darker lower edge, as far as the picture reaches
    body = ""
    if hang:
        for x in (bx0 + 0.22 * (bx1 - bx0), bx1 - 0.22 * (bx1 - bx0)):
            body += (f'<path d="M{x:.1f} 0 V{by0 + 12:.1f}" stroke="{WOOD_DARK}" stroke-width="7" stroke-linecap="round"/>'
                     f'<circle cx="{x:.1f}" cy="{by0 + 12:.1f}" r="8" fill="{WOOD_DARK}"/>')
    if legs:
        for x in (bx0 + 0.2 * (bx1 - bx0), bx1 - 0.2 * (bx1 - bx0)):
            body += f'<rect x="{x - 9:.1f}" y="{by1 - 10:.1f}" width="18" height="{h - by1 + 10:.1f}" rx="6" fill="{WOOD_DARK}"/>'
    radius = min(46, 0.3 * (by1 - by0))
    body += (f'<rect x="{bx0:.1f}" y="{by0 + drop:.1f}" width="{bx1 - bx0:.1f}" height="{by1 - by0:.1f}" rx="{radius:.1f}" '
             f'fill="{WOOD_DARK}"/>'
             f'<rect x="{bx0:.1f}" y="{by0:.1f}" width="{bx1 - bx0:.1f}" height="{by1 - by0:.1f}" rx="{radius:.1f}" '
             f'fill="{WOOD}"/>')
    if not chalk:
        mid = 0.5 * (by0 + by1)
        body += "".join(f'<circle cx="{x:.1f}" cy="{mid:.1f}" r="6" fill="{WOOD_DARK}"/>'
                        for x in (0.5 * (bx0 + fx0 - 5), 0.5 * (bx1 + fx1 + 5)))
    inner = max(8, min(30, 0.25 * (fy1 - fy0)))
    # The stroke lies outside the face, on the frame: the face keeps its one colour to its edge.
    body += (f'<rect x="{fx0 - 5:.1f}" y="{fy0 - 5:.1f}" width="{fx1 - fx0 + 10:.1f}" height="{fy1 - fy0 + 10:.1f}" '
             f'rx="{inner + 5:.1f}" fill="{colour}"/>'
             f'<rect x="{fx0:.1f}" y="{fy0:.1f}" width="{fx1 - fx0:.1f}" height="{fy1 - fy0:.1f}" rx="{inner:.1f}" '
             f'fill="{CHALK if chalk else CREAM}"/>')
    return svg(w, h, body)


def jungle_bg(w, h):
    defs = grad("sky", "#9be7ff", "#e8fbff")
    rnd = random.Random(31)
    body = f'<rect width="{w}" height="{h}" fill="url(#sky)"/>'
    for k in range(3):
        body += _cloud(w * (0.15 + 0.25 * k), h * rnd.uniform(0.08, 0.2), h / 900)
    # Far jungle
    for k in range(14):
        x = w * k / 13
        body += f'<circle cx="{x:.0f}" cy="{h * 0.62:.0f}" r="{h * rnd.uniform(0.14, 0.2):.0f}" fill="#7bc47f"/>'
    body += f'<rect x="0" y="{h * 0.62:.0f}" width="{w}" height="{h * 0.4:.0f}" fill="#7bc47f"/>'
    # Ground where the monkey lands (0.1 H from the bottom).
    body += f'<path d="M0 {h * 0.8:.0f} Q{w * 0.5:.0f} {h * 0.74:.0f} {w} {h * 0.8:.0f} V{h} H0 Z" fill="#5fae5a"/>'
    body += f'<path d="M0 {h * 0.88:.0f} Q{w * 0.4:.0f} {h * 0.84:.0f} {w} {h * 0.9:.0f} V{h} H0 Z" fill="#4c9a4a"/>'
    # The monkey's tree near the right edge; its branch at 0.6 H.
    tx = w - h * 0.27
    body += (f'<path d="M{tx - 60:.0f} {h} Q{tx - 30:.0f} {h * 0.6:.0f} {tx - 40:.0f} {h * 0.25:.0f} H{tx + 50:.0f} '
             f'Q{tx + 40:.0f} {h * 0.6:.0f} {tx + 80:.0f} {h} Z" fill="{WOOD_DARK}"/>'
             f'<path d="M{tx:.0f} {h * 0.42:.0f} Q{tx - 200:.0f} {h * 0.38:.0f} {tx - 330:.0f} {h * 0.42:.0f}" '
             f'stroke="{WOOD_DARK}" stroke-width="34" fill="none" stroke-linecap="round"/>')
    for k in range(9):
        a = 2 * math.pi * k / 9
        body += (f'<ellipse cx="{tx + 150 * math.cos(a):.0f}" cy="{h * 0.2 + 90 * math.sin(a):.0f}" rx="170" ry="110" '
                 f'fill="{["#3f9d4d", "#4fb05b", "#38904a"][k % 3]}"/>')
    # Vines along the top where the apples hang.
    for k in range(12):
        x = w * (0.02 + 0.08 * k)
        body += (f'<path d="M{x:.0f} 0 Q{x + 30:.0f} {h * 0.06:.0f} {x:.0f} {h * 0.12:.0f}" stroke="#3f9d4d" '
                 f'stroke-width="10" fill="none"/><ellipse cx="{x + 8:.0f}" cy="{h * 0.12:.0f}" rx="22" ry="12" fill="#4fb05b"/>')
    body += f'<rect x="0" y="0" width="{w}" height="{h * 0.04:.0f}" fill="#3f9d4d"/>'
    body += _flowers(w, h, h * 0.86, 32, 30)
    return svg(w, h, body, defs)


def rope():
    body = '<rect x="8" y="0" width="16" height="512" fill="#a0703c"/>' + "".join(
        f'<path d="M8 {y} L24 {y + 10}" stroke="#7a5128" stroke-width="4"/>' for y in range(0, 512, 16))
    return svg(32, 512, body)


# The chameleon's bees carry their yellow letters over most of the picture's left
# two thirds, up to 0.8 of its height: the forest there stays dark enough for them
# (its lightest leaves keep 3:1 against the letters' yellow), and the sky only
# shows above it.
FOREST_DEEP, FOREST, FOREST_LEAF, FOREST_LEAF_DARK = "#173f2a", "#1f5436", "#2a6a42", "#215a38"
FOREST_GROUND = "#1a4026"


def _forest_leaf(cx, cy, length, angle, fill, vein):
    a = math.radians(angle)
    dx, dy = math.cos(a) * length / 2, math.sin(a) * length / 2
    nx, ny = -dy * 0.42, dx * 0.42
    return (f'<path d="M{cx - dx:.0f} {cy - dy:.0f} Q{cx + nx:.0f} {cy + ny:.0f} {cx + dx:.0f} {cy + dy:.0f} '
            f'Q{cx - nx:.0f} {cy - ny:.0f} {cx - dx:.0f} {cy - dy:.0f} Z" fill="{fill}"/>'
            f'<path d="M{cx - dx:.0f} {cy - dy:.0f} L{cx + dx:.0f} {cy + dy:.0f}" stroke="{vein}" stroke-width="5" '
            f'opacity="0.7"/>')


def rainforest_bg(w, h):
    defs = grad("sky", "#9fdcff", "#e6f7ff") + grad("deep", FOREST, FOREST_DEEP)
    rnd = random.Random(41)
    body = f'<rect width="{w}" height="{h}" fill="url(#sky)"/>'
    body += _cloud(w * 0.3, h * 0.06, h / 1100) + _cloud(w * 0.78, h * 0.05, h / 1200)
    # The canopy's lower edge, then the deep forest below it.
    canopy = h * 0.17
    body += f'<rect x="0" y="{canopy:.0f}" width="{w}" height="{h - canopy:.0f}" fill="url(#deep)"/>'
    for k in range(26):
        x = w * k / 25 + rnd.uniform(-30, 30)
        body += f'<circle cx="{x:.0f}" cy="{canopy + rnd.uniform(-10, 30):.0f}" r="{h * rnd.uniform(0.07, 0.11):.0f}" fill="{FOREST}"/>'
    # Trunks, far and near.
    for k in range(7):
        x = w * (0.06 + 0.15 * k) + rnd.uniform(-40, 40)
        tw = rnd.uniform(40, 80)
        body += (f'<path d="M{x - tw / 2:.0f} {h} Q{x - tw * 0.3:.0f} {h * 0.5:.0f} {x - tw * 0.25:.0f} {canopy:.0f} '
                 f'H{x + tw * 0.25:.0f} Q{x + tw * 0.3:.0f} {h * 0.5:.0f} {x + tw / 2:.0f} {h} Z" fill="#3b2a1c" '
                 f'opacity="0.8"/>')
    # Hanging vines.
    for k in range(11):
        x = w * (0.04 + 0.09 * k) + rnd.uniform(-30, 30)
        end = h * rnd.uniform(0.3, 0.55)
        body += (f'<path d="M{x:.0f} {canopy - 20:.0f} Q{x + rnd.uniform(-60, 60):.0f} {(canopy + end) / 2:.0f} '
                 f'{x + rnd.uniform(-20, 20):.0f} {end:.0f}" stroke="{FOREST_LEAF}" stroke-width="9" fill="none"/>')
        for j in range(4):
            t = (j + 1) / 5
            body += _forest_leaf(x + rnd.uniform(-25, 25), canopy + (end - canopy) * t, 70, rnd.uniform(20, 160),
                                 FOREST_LEAF, FOREST_DEEP)
    # Big leaves all over, darker towards the ground.
    for _ in range(90):
        x, y = rnd.uniform(0, w), rnd.uniform(canopy, h)
        fill = FOREST_LEAF if rnd.random() < 0.5 else FOREST_LEAF_DARK
        body += _forest_leaf(x, y, rnd.uniform(110, 220), rnd.uniform(0, 180), fill, FOREST_DEEP)
    # The forest floor, with ferns and a few flowers at the right, under the chameleon.
    body += (f'<path d="M0 {h * 0.9:.0f} Q{w * 0.5:.0f} {h * 0.86:.0f} {w} {h * 0.9:.0f} V{h} H0 Z" '
             f'fill="{FOREST_GROUND}"/>')
    for _ in range(30):
        x = rnd.uniform(0, w)
        body += _forest_leaf(x, h * rnd.uniform(0.9, 0.98), rnd.uniform(80, 140), rnd.uniform(-160, -20),
                             FOREST_LEAF_DARK, FOREST_DEEP)
    for _ in range(9):
        x, y, r = rnd.uniform(w * 0.72, w), rnd.uniform(h * 0.55, h * 0.95), rnd.uniform(12, 20)
        body += "".join(f'<circle cx="{x + r * math.cos(a):.0f}" cy="{y + r * math.sin(a):.0f}" r="{r * 0.8:.0f}" '
                        f'fill="{PINK}"/>' for a in (2 * math.pi * k / 5 for k in range(5)))
        body += f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{r * 0.6:.0f}" fill="{YELLOW}"/>'
    return svg(w, h, body, defs)


def branch():
    body = (f'<path d="M0 190 Q300 150 760 200 L760 240 Q300 196 0 226 Z" fill="{WOOD_DARK}"/>'
            f'<path d="M0 196 Q300 160 760 206" stroke="{WOOD}" stroke-width="10" fill="none"/>'
            f'<path d="M260 176 Q220 100 160 60" stroke="{WOOD_DARK}" stroke-width="18" fill="none" stroke-linecap="round"/>')
    for x, y, r in [(150, 56, -30), (210, 92, 20), (420, 160, -60), (520, 232, 40), (90, 200, 80), (330, 150, -10)]:
        # A leaf where a bee's letter can hover: a green that keeps the letter readable.
        body += (f'<ellipse cx="{x}" cy="{y}" rx="54" ry="24" fill="#3a8a45" transform="rotate({r} {x} {y})"/>'
                 f'<path d="M{x - 40} {y} L{x + 40} {y}" stroke="#2b6f36" stroke-width="5" transform="rotate({r} {x} {y})"/>')
    return svg(800, 300, body)


def tongue_sprite():
    body = ('<rect x="20" y="14" width="492" height="20" rx="10" fill="#ff6f91"/>'
            '<circle cx="24" cy="24" r="22" fill="#ff4f7b"/><circle cx="18" cy="18" r="6" fill="#fff" opacity="0.5"/>')
    return svg(512, 48, body)


def bee_frames():
    """Three frames side by side: wings up, level, down."""
    out = ""
    for k, lift in enumerate([-26, 0, 18]):
        x0 = 200 * k
        wings = (f'<ellipse cx="{x0 + 92}" cy="{70 + lift / 2}" rx="34" ry="22" fill="#e3f6ff" stroke="#9cc9e6" stroke-width="4" '
                 f'opacity="0.9" transform="rotate({-30 + lift} {x0 + 100} 92)"/>'
                 f'<ellipse cx="{x0 + 122}" cy="{72 + lift / 2}" rx="30" ry="20" fill="#e3f6ff" stroke="#9cc9e6" stroke-width="4" '
                 f'opacity="0.9" transform="rotate({-10 + lift} {x0 + 112} 92)"/>')
        body = (f'<ellipse cx="{x0 + 104}" cy="120" rx="62" ry="44" fill="{YELLOW}" stroke="{INK}" stroke-width="6"/>'
                f'<path d="M{x0 + 90} 78 Q{x0 + 80} 120 {x0 + 90} 162 M{x0 + 120} 78 Q{x0 + 110} 120 {x0 + 120} 162" '
                f'stroke="{INK}" stroke-width="16" fill="none"/>'
                f'<circle cx="{x0 + 50}" cy="112" r="28" fill="{INK}"/><circle cx="{x0 + 42}" cy="104" r="8" fill="#fff"/>'
                f'<path d="M{x0 + 166} 120 L{x0 + 188} 128 L{x0 + 166} 136 Z" fill="{INK}"/>'
                f'<path d="M{x0 + 40} 86 Q{x0 + 30} 60 {x0 + 18} 56 M{x0 + 54} 84 Q{x0 + 54} 58 {x0 + 44} 48" '
                f'stroke="{INK}" stroke-width="5" fill="none" stroke-linecap="round"/>')
        out += body + wings
    return svg(600, 200, out)


# The ponds' water and lily pads are dark enough for the yellow letters on and
# above them (3:1 and more).
WATER_TOP, WATER_BOTTOM = "#2b78b8", "#0f4478"
PAD, PAD_DARK, PAD_VEIN = "#2e8540", "#185228", "#216b33"


def pond_bg(w, h, pads=(), seed=51):
    """Sky, far bank and water; `pads` are lily pads (x, y, rx, ry): the centre in fractions
    of the width and of the height from the bottom, the radii in fractions of the height."""
    defs = grad("sky", "#8fd3ff", "#e4f6ff") + grad("water", WATER_TOP, WATER_BOTTOM)
    body = f'<rect width="{w}" height="{h}" fill="url(#sky)"/>'
    rnd = random.Random(seed)
    for k in range(3):
        body += _cloud(w * (0.2 + 0.3 * k), h * rnd.uniform(0.08, 0.18), h / 900)
    body += _hills(w, h * 0.5, h * 0.3, ("#9bd68f", "#7cc470"))
    body += f'<rect x="0" y="{h * 0.42:.0f}" width="{w}" height="{h * 0.6:.0f}" fill="url(#water)"/>'
    for k in range(16):
        y = h * (0.46 + 0.034 * k)
        x = rnd.uniform(0, w)
        body += f'<path d="M{x - 60:.0f} {y:.0f} Q{x:.0f} {y - 8:.0f} {x + 60:.0f} {y:.0f}" stroke="#fff" stroke-width="4" opacity="0.18" fill="none"/>'
    for x, y, rx, ry in pads:
        body += _pad(w * x, h * (1 - y), h * rx, h * ry)
    return svg(w, h, body, defs)


def water_front(w, h):
    defs = grad("front", "#5ec4f2", "#2b8fd0")
    body = (f'<path d="M0 30 Q{w * 0.125:.0f} 0 {w * 0.25:.0f} 30 T{w * 0.5:.0f} 30 T{w * 0.75:.0f} 30 T{w} 30 V{h} H0 Z" '
            f'fill="url(#front)" opacity="0.3"/>'
            f'<path d="M0 30 Q{w * 0.125:.0f} 0 {w * 0.25:.0f} 30 T{w * 0.5:.0f} 30 T{w * 0.75:.0f} 30 T{w} 30" '
            f'fill="none" stroke="#fff" stroke-width="8" opacity="0.8"/>')
    rnd = random.Random(61)
    for side in (0, 1):
        for k in range(7):
            x = (rnd.uniform(0, w * 0.08) if side == 0 else w - rnd.uniform(0, w * 0.08))
            top = rnd.uniform(-10, h * 0.4)
            body += (f'<path d="M{x:.0f} {h} Q{x + 10:.0f} {(h + top) / 2:.0f} {x + rnd.uniform(-20, 20):.0f} {top + 40:.0f}" '
                     f'stroke="#3f9d4d" stroke-width="12" fill="none" stroke-linecap="round"/>'
                     f'<rect x="{x - 9:.0f}" y="{top + 20:.0f}" width="18" height="60" rx="9" fill="{WOOD_DARK}"/>')
    return svg(w, h, body, defs)


def _pad(cx, cy, rx, ry):
    a1, a2 = math.radians(-12), math.radians(12)
    p1 = (cx + rx * math.cos(a1), cy + ry * math.sin(a1))
    p2 = (cx + rx * math.cos(a2), cy + ry * math.sin(a2))
    return (f'<ellipse cx="{cx:.1f}" cy="{cy + ry * 0.14:.1f}" rx="{rx:.1f}" ry="{ry:.1f}" fill="{PAD_DARK}" opacity="0.7"/>'
            f'<path d="M{cx:.1f} {cy:.1f} L{p1[0]:.1f} {p1[1]:.1f} A{rx:.1f} {ry:.1f} 0 1 0 {p2[0]:.1f} {p2[1]:.1f} Z" '
            f'fill="{PAD}"/>')


def leaf():
    """A lily pad with its notch, filling its picture: a letter stands on its upper half."""
    cx, cy, rx, ry = 150, 110, 144, 104
    a1, a2 = math.radians(-12), math.radians(12)
    p1 = (cx + rx * math.cos(a1), cy + ry * math.sin(a1))
    p2 = (cx + rx * math.cos(a2), cy + ry * math.sin(a2))
    pad = f"M{cx} {cy} L{p1[0]:.1f} {p1[1]:.1f} A{rx} {ry} 0 1 0 {p2[0]:.1f} {p2[1]:.1f} Z"
    veins = "".join(f'<path d="M{cx} {cy} L{cx + rx * 0.85 * math.cos(a):.0f} {cy + ry * 0.85 * math.sin(a):.0f}" '
                    f'stroke="{PAD_VEIN}" stroke-width="6" stroke-linecap="round"/>'
                    for a in [math.radians(d) for d in (50, 100, 150, 200, 250, 300)])
    body = (f'<ellipse cx="{cx}" cy="{cy + 12}" rx="{rx}" ry="{ry}" fill="{PAD_DARK}" opacity="0.7"/>'
            f'<path d="{pad}" fill="{PAD}"/>{veins}'
            f'<ellipse cx="90" cy="{cy + 60}" rx="34" ry="12" fill="#fff" opacity="0.14"/>')
    return svg(300, 230, body)


def water_splash_sprite():
    drops = "".join(f'<ellipse cx="{128 + 90 * math.cos(a):.0f}" cy="{150 - 110 * abs(math.sin(a)):.0f}" rx="12" ry="18" '
                    f'fill="#bfe9ff" transform="rotate({math.degrees(a) + 90:.0f} {128 + 90 * math.cos(a):.0f} '
                    f'{150 - 110 * abs(math.sin(a)):.0f})"/>' for a in [math.pi * (0.1 + 0.1 * k) for k in range(9)])
    body = (f'<path d="M40 200 Q70 120 90 170 Q110 60 128 150 Q146 60 166 170 Q186 120 216 200 Z" fill="#8fd3ff"/>'
            f'<path d="M70 200 Q96 150 110 180 Q128 110 146 180 Q160 150 186 200 Z" fill="#e6f7ff"/>{drops}'
            f'<ellipse cx="128" cy="204" rx="100" ry="16" fill="#8fd3ff"/>')
    return svg(256, 256, body)


# The kangaroo's big letters stand on red earth up to 0.75 of the picture's height:
# the earth reaches 0.8 of it, dark enough for the letters' yellow (3:1 and more).
EARTH_TOP, EARTH_BOTTOM, EARTH_SHADE = "#a9502e", "#7c3420", "#5e2414"


def outback_bg(w, h, spots=(), seed=71):
    """Sky, far mesas and red earth; `spots` are the landing places (x, y) in fractions
    of the width and of the height from the bottom."""
    defs = grad("sky", "#ffd59e", "#fff3d6") + grad("sand", EARTH_TOP, EARTH_BOTTOM)
    horizon = h * 0.2
    # The sun stays clear of the restart button in the top right corner at every size.
    body = f'<rect width="{w}" height="{h}" fill="url(#sky)"/>' + _sun(w * 0.5, h * 0.08, h * 0.05)
    rnd = random.Random(seed)
    for k in range(2):
        body += _cloud(w * (0.3 + 0.35 * k), h * rnd.uniform(0.05, 0.1), h / 1200, 0.8)
    # Flat-topped hills on the horizon.
    for k in range(5):
        x0 = w * (0.05 + 0.2 * k) + rnd.uniform(-60, 60)
        top = horizon - h * rnd.uniform(0.03, 0.07)
        body += (f'<path d="M{x0 - 160:.0f} {horizon + 4:.0f} L{x0 - 60:.0f} {top:.0f} H{x0 + 90:.0f} '
                 f'L{x0 + 190:.0f} {horizon + 4:.0f} Z" fill="#c26a43"/>')
    body += f'<rect x="0" y="{horizon:.0f}" width="{w}" height="{h - horizon:.0f}" fill="url(#sand)"/>'
    for _ in range(50):
        x, y = rnd.uniform(0, w), rnd.uniform(horizon + 20, h)
        body += (f'<ellipse cx="{x:.0f}" cy="{y:.0f}" rx="{rnd.uniform(6, 16) * (0.5 + y / h):.0f}" ry="5" '
                 f'fill="{EARTH_SHADE}" opacity="0.35"/>')
    for _ in range(10):
        x = rnd.uniform(0, w)
        y = rnd.uniform(horizon + 40, h * 0.97)
        s = 0.5 + y / h
        body += "".join(f'<path d="M{x:.0f} {y:.0f} L{x + 24 * s * math.cos(a):.0f} {y - 40 * s * abs(math.sin(a)):.0f}" '
                        f'stroke="#6b7a2e" stroke-width="6" stroke-linecap="round"/>' for a in [0.6, 1.1, 1.57, 2.0, 2.5])
    for x, y in spots:
        cx, cy = w * x, h * (1 - y)
        body += (f'<ellipse cx="{cx:.0f}" cy="{cy + 6:.0f}" rx="{h * 0.1:.0f}" ry="{h * 0.03:.0f}" fill="{EARTH_SHADE}" '
                 f'opacity="0.6"/>'
                 f'<ellipse cx="{cx:.0f}" cy="{cy:.0f}" rx="{h * 0.085:.0f}" ry="{h * 0.022:.0f}" fill="#8e3d22"/>')
    return svg(w, h, body, defs)
