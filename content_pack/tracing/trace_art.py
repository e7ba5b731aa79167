"""The tracing screen's own pictures, in the style of art.py."""

from pictures.art import svg, shade, CREAM

# The board is 1.2 times as wide as it is high: the game scales it to the
# letter's height, and the widest case ("Ch") fits with room on both sides.
BOARD_SIZE = (960, 800)
BRUSH_SIZE = 64


def board():
    """A sheet of paper with round corners and a soft shadow, for the writing lines."""
    w, h = BOARD_SIZE
    m, r = 24, 56
    defs = ('<filter id="soft" x="-10%" y="-10%" width="120%" height="120%">'
            '<feGaussianBlur stdDeviation="9"/></filter>')
    body = (f'<rect x="{m}" y="{m + 10}" width="{w - 2 * m}" height="{h - 2 * m}" rx="{r}" fill="#000" '
            f'opacity="0.22" filter="url(#soft)"/>'
            f'<rect x="{m}" y="{m}" width="{w - 2 * m}" height="{h - 2 * m}" rx="{r}" fill="#fffdf6" '
            f'stroke="{shade(CREAM, 0.86)}" stroke-width="6"/>')
    return svg(w, h, body, defs)


def brush():
    """A white disc whose rim fades out: ink and guides are drawn with it."""
    s = BRUSH_SIZE
    defs = ('<radialGradient id="rim" cx="0.5" cy="0.5" r="0.5">'
            '<stop offset="0.88" stop-color="#fff" stop-opacity="1"/>'
            '<stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient>')
    return svg(s, s, f'<circle cx="{s / 2}" cy="{s / 2}" r="{s / 2}" fill="url(#rim)"/>', defs)
