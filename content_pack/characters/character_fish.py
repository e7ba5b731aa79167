"""The fish: floats at the water line, leaps in an arc, flips into the water.

About 400 units long at scale H / 2048, facing left. The origin is the point
where it leaves and meets the water: "idle" keeps its head and back above it;
"jump" rises from it, clears the water line by more than a body length at the
top and falls back to it (jump1 at the leap, jump2 a second later as it dives
in, then it sinks out of sight); "dive" flips it in, with "splash" as its nose
meets the water. The body is a mesh weighted along four bones, which bend it
through the leap.
"""

import math

from characters.record import BOARD_PICTURE, Animation, Board, BoardText, Character, Letter, Placement, Sound, label_height
from characters.skeleton_art import (BLUSH, INK, blob, circle, curve, ellipse, eye, eye_closed, highlight, outline_of, smile)
from characters.skeleton_rig import Rig, chain_weights
from pictures import art
from sounds import sfx

BODY = "#ff9f1c"
BODY_LINE = outline_of(BODY)
BELLY = "#ffd23f"
FIN = "#ff7b54"
FIN_LINE = outline_of(FIN)
LINE = 5.0

APEX = 1120.0    # the body's centre at the top of the leap
LEAP = 1.0       # seconds from jump1 to jump2: the game's straight move takes as long


def _drawings(rig):
    outline = [(-196, 6), (-182, 46), (-124, 78), (-34, 86), (48, 64), (104, 26), (118, 0), (104, -24), (48, -56),
               (-40, -72), (-130, -62), (-186, -30)]
    clip = "fishbody"
    body = (f'<clipPath id="{clip}"><path d="{_path(outline)}"/></clipPath>' + blob(outline, BODY, BODY_LINE, LINE) +
            f'<g clip-path="url(#{clip})">' + ellipse(-40, -52, 150, 44, BELLY) +
            "".join(curve([(x, 40 - abs(x) * 0.1), (x + 16, 28 - abs(x) * 0.1), (x, 16 - abs(x) * 0.1)],
                          "#ffb84d", 6) for x in (-50, -10, 30)) + '</g>' +
            curve([(-112, 58), (-98, 20), (-112, -38)], BODY_LINE, LINE) + highlight(-90, 62, 50, 10, 4, 0.4))
    rig.mesh("body", "body", body, 9, 4,
             weights=chain_weights(["head", "spine1", "spine2", "tail"], [-120, -30, 50, 110]))
    rig.region("cheek", "cheek", svg=ellipse(-150, -12, 16, 10, BLUSH, opacity=0.85))
    rig.region("eye", "eye_open", svg=eye(-140, 22, 27, 28, look=(-0.5, 0.1), width=4))
    rig.region("eye", "eye_closed", svg=circle(-140, 22, 27, BODY, BODY_LINE, LINE) +
               eye_closed(-140, 18, 22, INK, LINE))
    rig.region("mouth", "smile", svg=smile([(-194, -6), (-180, -16), (-166, -12)], LINE))
    rig.region("mouth", "mouth_o", svg=ellipse(-186, -8, 11, 13, "#8a2f4a", INK, 4) + ellipse(-186, -13, 6, 5, "#ff6f91"))
    rays = "".join(curve([(x0, y0), (x1, y1)], FIN_LINE, 3.5) for x0, y0, x1, y1 in
                   ((-60, 84, -44, 120), (-20, 80, -14, 126), (16, 72, 18, 112)))
    rig.region("fin_top", "fin_top", svg=blob([(-82, 74), (-48, 126), (-8, 138), (30, 118), (52, 62), (-10, 78)],
                                               FIN, FIN_LINE, LINE) + rays)
    tail = blob([(100, 0), (150, 46), (208, 92), (222, 60), (190, 2), (222, -58), (208, -92), (150, -46)],
                FIN, FIN_LINE, LINE)
    tail += "".join(curve([(118, 0), (x, y)], FIN_LINE, 3.5) for x, y in ((200, 66), (178, 20), (178, -20), (200, -66)))
    rig.region("fin_tail", "fin_tail", svg=tail)
    rig.region("fin_low", "fin_low", svg=blob([(-10, -64), (30, -96), (64, -94), (56, -56)], FIN, FIN_LINE, LINE))
    rig.region("fin_side", "fin_side", svg=blob([(-84, -8), (-40, 8), (-14, -6), (-26, -40), (-62, -40)],
                                                 FIN, FIN_LINE, LINE) +
               curve([(-76, -10), (-34, -14)], FIN_LINE, 3) + curve([(-74, -16), (-42, -32)], FIN_LINE, 3))


def _path(points):
    from characters.skeleton_art import _catmull
    return _catmull(points, True)


def _bones(rig):
    rig.bone("root", None, 0, 0)
    rig.bone("fish", "root", 0, 0)
    rig.bone("head", "fish", -120, 0, 0, 90)
    rig.bone("spine1", "head", -30, 0, 0, 80)
    rig.bone("spine2", "spine1", 50, 0, 0, 60)
    rig.bone("tail", "spine2", 110, 0, 0, 90)
    rig.bone("fin_top", "spine1", -20, 76, 0, 40)
    rig.bone("fin_side", "head", -80, -6, -20, 50)
    rig.bone("fin_low", "spine2", 20, -60, -30, 40)


def _slots(rig):
    for slot, bone, att in (("fin_top", "fin_top", "fin_top"), ("fin_tail", "tail", "fin_tail"),
                            ("fin_low", "fin_low", "fin_low"), ("body", "head", "body"), ("cheek", "head", "cheek"),
                            ("eye", "head", "eye_open"), ("mouth", "head", "smile"),
                            ("fin_side", "fin_side", "fin_side")):
        rig.slot(slot, bone, att)


def _poses(rig):
    P = rig.pose
    idle = {"fish": {"move": (10, -18), "angle": -22}}
    return {
        "float": P(idle),
        "float_turn": P({"fish": {"angle": -22}}),
        "dip_turn": P({"fish": {"angle": -40}, "spine1": {"turn": 8}, "spine2": {"turn": 10}, "tail": {"turn": 14}}),
        "float_up": P({"fish": {"move": (10, -10), "angle": -19}, "tail": {"turn": 10}, "fin_side": {"turn": 18}}),
        "float_down": P({"fish": {"move": (10, -22), "angle": -24}, "tail": {"turn": -10}, "fin_side": {"turn": -8}}),
        "dip": P({"fish": {"move": (20, -70), "angle": -40}, "spine1": {"turn": 8}, "spine2": {"turn": 10},
                  "tail": {"turn": 14}}),
        # Through the leap the fish's height is keyed on its own (see _animations); these only turn it.
        "launch": P({"fish": {"angle": -62}, "spine1": {"turn": -10}, "spine2": {"turn": -14},
                     "tail": {"turn": -20}, "fin_side": {"turn": 30}}),
        "rise": P({"fish": {"angle": -30}, "spine1": {"turn": 4}, "spine2": {"turn": 6},
                   "tail": {"turn": 12}, "fin_side": {"turn": 40}, "fin_top": {"turn": -8}}),
        "apex": P({"fish": {"angle": 0}, "spine1": {"turn": -3}, "spine2": {"turn": -4},
                   "tail": {"turn": -8}, "fin_side": {"turn": 30}}),
        "fall": P({"fish": {"angle": 32}, "spine1": {"turn": 6}, "spine2": {"turn": 8},
                   "tail": {"turn": 10}, "fin_side": {"turn": 44}}),
        "enter": P({"fish": {"angle": 62}, "spine1": {"turn": -6}, "spine2": {"turn": -8},
                    "tail": {"turn": -14}, "fin_side": {"turn": 50}}),
        "gone": P({"fish": {"angle": 78}, "spine1": {"turn": 4}, "spine2": {"turn": 6},
                   "tail": {"turn": 18}, "fin_side": {"turn": 50}}),
        "hop": P({"fish": {"move": (30, 90), "angle": -38}, "spine2": {"turn": -10}, "tail": {"turn": -16}}),
        "flip": P({"fish": {"move": (-40, 250), "angle": 40}, "spine1": {"turn": 8}, "spine2": {"turn": 10},
                   "tail": {"turn": 16}, "fin_side": {"turn": 40}}),
        "plunge": P({"fish": {"move": (-70, 190), "angle": 92}, "spine1": {"turn": -4}, "spine2": {"turn": -6},
                     "tail": {"turn": -12}, "fin_side": {"turn": 50}}),
        "sunk": P({"fish": {"move": (-80, -260), "angle": 96}, "tail": {"turn": 12}, "fin_side": {"turn": 50}}),
    }


def _fade(anim, start, end):
    for slot in ("fin_top", "fin_tail", "fin_low", "body", "cheek", "eye", "mouth", "fin_side"):
        anim.color(slot, [(start, "ffffffff", "in"), (end, "ffffff00")])


def _animations(rig):
    poses = _poses(rig)
    # Quadratic rise and fall: a thrown body's height is a parabola in time.
    up, down = (1 / 3, 2 / 3, 2 / 3, 1.0), (1 / 3, 0.0, 2 / 3, 1 / 3)

    idle = rig.animation("idle")
    idle.poses([(0, "float"), (0.6, "float_up"), (1.2, "float"), (1.8, "float_down"), (2.4, "float")], poses)
    idle.blink(["eye"], [1.5], "eye_closed", "eye_open")
    idle.attachment("mouth", [(0, "smile"), (0.9, "mouth_o"), (1.3, "smile")])

    t1 = 0.15
    half = LEAP / 2
    jump = rig.animation("jump")
    jump.poses([(0, "float_turn", "out"), (0.1, "dip_turn", "in"), (t1, "launch", "linear"),
                (t1 + half * 0.5, "rise", "linear"), (t1 + half, "apex", "linear"), (t1 + half * 1.5, "fall", "linear"),
                (t1 + LEAP, "enter", "out"), (t1 + LEAP + 0.3, "gone")], poses)
    float_at = poses["float"][("fish", "translate")]
    jump.translate("fish", [(0, *float_at, "out"), (0.1, 20, -70, "in"), (t1, 0, 0, up), (t1 + half, 0, APEX, down),
                            (t1 + LEAP, 0, 0, "in"), (t1 + LEAP + 0.3, 0, -520)])
    jump.attachment("mouth", [(t1, "mouth_o"), (t1 + half, "smile"), (t1 + LEAP - 0.1, "mouth_o")])
    jump.blink(["eye"], [t1 + LEAP - 0.02], "eye_closed", "eye_open", 0.4)
    _fade(jump, t1 + LEAP, t1 + LEAP + 0.3)
    jump.event(t1, "jump1").event(t1 + LEAP, "jump2")

    dive = rig.animation("dive")
    dive.poses([(0, "float", "out"), (0.18, "hop", "out"), (0.38, "flip", "in"), (0.52, "plunge", "in"),
                (0.8, "sunk")], poses)
    dive.attachment("mouth", [(0.1, "mouth_o")])
    dive.attachment("eye", [(0.5, "eye_closed")])
    _fade(dive, 0.52, 0.8)
    dive.event(0.52, "splash")


def build():
    rig = Rig(RECORD.folder, RECORD.skeleton_scale_divisor, (-280, -180, 300, 200))
    _bones(rig)
    _slots(rig)
    _drawings(rig)
    _animations(rig)
    return rig


# The game's record, the pond and the board ------------------------------------------

# The leaves, of W and H from the pond's lower-left corner; each leaf sits half its height above its point.
POINTS = ((0.10, 0.20), (0.145, 0.04), (0.30, 0.125), (0.32, 0.29), (0.54, 0.14))
LEAF_FONT = 0.125                            # the letters' font size: whole part of 0.125 H
LEAF_HEIGHTS = (0.175, 0.175 + 0.0075 * 9)   # the smallest and the largest leaf, of H
HOME = 0.82                                  # where it lives and dives, of W


def letters(W, H, left, bw, fonts):
    out = []
    for i, (fx, fy) in enumerate(POINTS):
        size = math.floor(LEAF_FONT * H)
        lh = label_height(fonts, size)
        for leaf in LEAF_HEIGHTS:
            centre = (fx * W, fy * H + 0.5 * leaf * H)
            out.append(Letter(i, size, (centre[0], centre[1] + 0.3 * lh), ("leaf.png", centre, leaf * H)))
    return out


def add_pictures(pack, base, emoji):
    pack.svg(base + RECORD.background, art.pond_bg(2400, 1200))
    pack.svg(base + "alpha_bg.png", art.water_front(2048, 360))
    pack.svg(base + "leaf.png", art.leaf())
    pack.svg(base + "water_splash.png", art.water_splash_sprite())
    pack.svg(base + BOARD_PICTURE, art.score_board(art.BLUE, RECORD.board.face))


def scenes(sc, out):
    W, H = sc.W, sc.H

    def scene(label, animation, t, node, leaves=True):
        s = sc.again()
        s.place_background()
        if leaves:
            for fx, fy in POINTS:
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
    scene("idle", "idle", 0.6, lambda s: (HOME * W, water))
    t1 = next(t for t, n in sc.skel.events("jump") if n == "jump1")
    for k, f in enumerate((0.25, 0.5, 0.75)):
        # A start fish: from the bottom edge at 0.82 W to 0.1 W, in a straight line over 1.0 s.
        scene(f"jump_start_{k}", "jump", t1 + f, lambda s, f=f: (HOME * W + (0.1 * W - HOME * W) * f, 0.0), False)


def _splash(k):
    return Sound(lambda: sfx.water_splash(k))


RECORD = Character(
    folder="fish",
    background="background.jpg",
    background_at=Placement(of_window=(0.0, 0.5), of_own_width=0.5),
    answers_in="window",
    answer_points=POINTS,
    # The caption 0.75 of its own height above the board's centre, the number a quarter of its own below.
    board=Board(of_height=0.2, of_window=(0.15, 0.7), font_divisor=21, face=(0.21, 0.08, 0.79, 0.79),
                colour=(0, 0, 0), rotation=-10, caption=BoardText(y_of_own=0.75), number=BoardText(y_of_own=-0.25)),
    skeleton_scale_divisor=2048,
    animations={"idle": Animation(), "jump": Animation(("jump1", "jump2")), "dive": Animation(any_event=True)},
    pictures=("alpha_bg.png", "leaf.png", "water_splash.png"),
    sounds={f"water-splash{k + 1}": _splash(k) for k in range(3)},
    letters=letters,
    add_pictures=add_pictures,
    scenes=scenes,
    pads="picture",
)
