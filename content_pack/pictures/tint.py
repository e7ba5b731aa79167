"""Recolours an emoji SVG so one drawing can show a related animal."""

import colorsys
import re

# palette -> (hue in degrees or None to keep, saturation factor, value factor)
PALETTES = {
    "gnu": (215, 0.25, 0.72),      # blue-grey wildebeest
    "xolo": (220, 0.12, 0.45),     # dark, nearly hairless dog
    "wapiti": (20, 0.9, 0.78),     # darker, redder deer
    "xerus": (35, 0.45, 0.92),     # sandy ground squirrel
    "quetzal": (135, 1.0, 0.8),    # green, long-tailed bird of the cloud forest
    "xylocopa": (255, 0.55, 0.42), # black carpenter bee with violet wings
    "yorkie": (32, 0.8, 0.8),      # small tan terrier
}


def _recolour(match, hue, sat, val):
    h = match.group(1)
    if len(h) == 3:
        h = "".join(c * 2 for c in h)
    r, g, b = (int(h[i:i + 2], 16) / 255 for i in (0, 2, 4))
    hh, s, v = colorsys.rgb_to_hsv(r, g, b)
    if s < 0.08 and (v < 0.15 or v > 0.92):  # keep black eyes and white highlights
        return match.group(0)
    if hue is not None:
        hh = hue / 360
    r, g, b = colorsys.hsv_to_rgb(hh, min(1.0, s * sat), min(1.0, v * val))
    return "#%02x%02x%02x" % (round(r * 255), round(g * 255), round(b * 255))


def tint(svg_text, palette):
    hue, sat, val = PALETTES[palette]
    return re.sub(r"#([0-9a-fA-F]{6}|[0-9a-fA-F]{3})\b", lambda m: _recolour(m, hue, sat, val), svg_text)
