"""The frog: sits on its lily pad, puffs its throat, blinks, hops.

Origin at its feet on the pad; about 300 units tall at scale H / 1536; faces
left. The body is a mesh weighted between two bones, so it stretches when the
frog leaps; the throat is a mesh whose deform keys puff it out. The eyes do not
inherit scale, so they stay round while the body squashes.
"""

import math

from characters.record import BOARD_PICTURE, Animation, Board, BoardText, Character, Letter, Placement, Sound, label_height
from characters.skeleton_art import (BLUSH, INK, blob, circle, curve, ellipse, eye, eye_closed, highlight, limb,
                          open_mouth, outline_of, smile)
from characters.skeleton_rig import Rig, chain_weights
from pictures import art
from sounds import sfx

GREEN = "#6fcf5c"
DARK = outline_of(GREEN)
BELLY = "#e4f5a8"
SAC = "#f3f9c8"
LINE = 4.0


def _drawings(rig):
    body = blob([(-100, 6), (-114, 52), (-102, 112), (-78, 160), (-40, 186), (0, 192), (40, 186), (78, 160),
                 (102, 112), (114, 52), (100, 6), (0, -2)], GREEN, DARK, LINE)
    body += ellipse(-14, 78, 62, 64, BELLY)
    body += highlight(-52, 150, 26, 12, rotation=20)
    rig.mesh("body", "body", body, 5, 6, weights=chain_weights(["body", "chest"], [40, 150], (0, 1)))

    head = blob([(-126, 196), (-112, 236), (-62, 258), (0, 262), (60, 256), (106, 234), (120, 196), (96, 150),
                 (40, 132), (-30, 130), (-96, 148)], GREEN, DARK, LINE)
    head += highlight(-20, 240, 40, 10)
    rig.region("head", "head", svg=head)
    rig.region("cheeks", "cheeks", svg=ellipse(-102, 174, 16, 10, BLUSH, opacity=0.8) +
               ellipse(66, 178, 14, 9, BLUSH, opacity=0.8))
    rig.region("mouth", "smile", svg=smile([(-104, 188), (-64, 166), (-22, 164), (18, 172), (44, 186)], LINE + 1))
    rig.region("mouth", "mouth_open", svg=open_mouth(-34, 170, 96, 44))

    sac = ellipse(-30, 140, 48, 20, SAC, outline_of(GREEN), LINE - 1)
    rig.mesh("throat", "throat", sac, 4, 3)

    lid = GREEN
    rig.region("eye_l", "eye", "eye", svg=circle(-62, 258, 44, lid, DARK, LINE) +
               eye(-64, 260, 32, 34, look=(-0.5, 0.1), width=3))
    rig.region("eye_l", "eye_closed", "eye_closed", svg=circle(-62, 258, 44, lid, DARK, LINE) +
               eye_closed(-64, 256, 30, INK, LINE + 1))
    # The right side reuses the left side's pictures (attachment "path"), moved, scaled or mirrored.
    rig.region("eye_r", "eye_r", "eye", dx=106, dy=-4, scale_x=0.9, scale_y=0.9)
    rig.region("eye_r", "eye_r_closed", "eye_closed", dx=106, dy=-4, scale_x=0.9, scale_y=0.9)

    rig.region("arm_l", "arm", svg=limb((-56, 112), (-68, 24), 19, 14, GREEN, DARK, LINE))
    rig.region("arm_r", "arm_r", "arm", dx=114, scale_x=-1)
    hand = (ellipse(-70, 12, 22, 10, GREEN, DARK, LINE) + circle(-90, 8, 8, GREEN, DARK, LINE - 1) +
            circle(-74, 3, 8, GREEN, DARK, LINE - 1) + circle(-56, 6, 8, GREEN, DARK, LINE - 1))
    rig.region("hand_l", "hand", svg=hand)
    rig.region("hand_r", "hand_r", "hand", dx=128, scale_x=-1)

    thigh = ellipse(-92, 58, 44, 56, GREEN, DARK, LINE, rotation=-24) + highlight(-104, 84, 14, 7, 40)
    rig.region("thigh_l", "thigh", svg=thigh)
    rig.region("thigh_r", "thigh_r", "thigh", dx=184, scale_x=-1)
    foot = blob([(-96, 4), (-118, 16), (-148, 22), (-174, 18), (-180, 6), (-166, -2), (-130, -4)],
                GREEN, DARK, LINE) + curve([(-150, 14), (-164, 8)], DARK, 2.5)
    rig.region("foot_l", "foot", svg=foot)
    rig.region("foot_r", "foot_r", "foot", dx=276, scale_x=-1)


def _bones(rig):
    rig.bone("root", None, 0, 0)
    rig.bone("body", "root", 0, 20, 90, 110)
    rig.bone("chest", "body", 0, 130, 90, 45)
    rig.bone("head", "chest", 0, 175, 90, 90)
    rig.bone("eye_l", "head", -62, 258, 90, inherit="noScale")
    rig.bone("eye_r", "head", 44, 254, 90, inherit="noScale")
    rig.bone("throat", "head", -30, 150, 90)
    rig.bone("arm_l", "chest", -56, 112, -98, 88)
    rig.bone("hand_l", "arm_l", -69, 16, 0)
    rig.bone("arm_r", "chest", 58, 112, -82, 88)
    rig.bone("hand_r", "arm_r", 59, 16, 0)
    rig.bone("thigh_l", "body", -76, 86, -120, 70)
    rig.bone("foot_l", "thigh_l", -104, 10, 180, 70)
    rig.bone("thigh_r", "body", 76, 86, -60, 70)
    rig.bone("foot_r", "thigh_r", 104, 10, 0, 70)


def _slots(rig):
    for name, bone, att in (("foot_r", "foot_r", "foot_r"), ("thigh_r", "thigh_r", "thigh_r"),
                            ("foot_l", "foot_l", "foot"), ("thigh_l", "thigh_l", "thigh"),
                            ("body", "body", "body"), ("arm_r", "arm_r", "arm_r"), ("hand_r", "hand_r", "hand_r"),
                            ("arm_l", "arm_l", "arm"), ("hand_l", "hand_l", "hand"), ("head", "head", "head"),
                            ("cheeks", "head", "cheeks"), ("throat", "throat", "throat"),
                            ("mouth", "head", "smile"), ("eye_r", "eye_r", "eye_r"), ("eye_l", "eye_l", "eye")):
        rig.slot(name, bone, att)


def puff(u, v):
    """The throat sac swells down and out, most at its lower edge (v = 1)."""
    return (u - 0.5) * 22 * v, -20 * v * v


def _animations(rig):
    P = rig.pose
    poses = {
        "sit": P({}),
        "crouch": P({"body": {"scale": (0.9, 1.06)}, "chest": {"move": (0, -6)}, "head": {"turn": -4},
                     "thigh_l": {"turn": -6}, "thigh_r": {"turn": 6}}),
        "air": P({"body": {"scale": (1.1, 0.94)}, "chest": {"move": (0, 18)}, "head": {"turn": 6},
                  "thigh_l": {"angle": -160}, "thigh_r": {"angle": -20}, "foot_l": {"angle": -124, "move": (-12, -4)},
                  "foot_r": {"angle": -56, "move": (12, -4)}, "arm_l": {"angle": -150}, "arm_r": {"angle": -30},
                  "hand_l": {"angle": -30}, "hand_r": {"angle": 30}}),
        "tuck": P({"body": {"scale": (1.02, 1.0)}, "chest": {"move": (0, 6)},
                   "thigh_l": {"angle": -140}, "thigh_r": {"angle": -40}, "foot_l": {"angle": 200, "move": (-12, 0)},
                   "foot_r": {"angle": -20, "move": (12, 0)}, "arm_l": {"angle": -120}, "arm_r": {"angle": -60}}),
        "breathe": P({"chest": {"scale": (1.0, 1.03)}, "head": {"turn": 2}}),
    }
    idle = rig.animation("idle")
    idle.poses([(0, "sit"), (1.6, "breathe"), (3.2, "sit")], poses)
    idle.deform("throat", "throat", [(0, None), (0.5, None), (0.8, puff), (1.1, None), (1.3, puff), (1.6, None),
                                     (3.2, None)])
    shut = {"eye_l": "eye_closed", "eye_r": "eye_r_closed"}
    seeing = {"eye_l": "eye", "eye_r": "eye_r"}
    idle.blink(["eye_l", "eye_r"], [2.3], shut, seeing)
    idle.color("cheeks", [(0, "ffffffb3"), (1.6, "ffffffff"), (3.2, "ffffffb3")])

    jump = rig.animation("jump")
    jump.poses([(0, "sit", "out"), (0.06, "crouch", "out"), (0.15, "air"), (0.28, "tuck", "in"),
                (0.35, "crouch", "out"), (0.5, "sit")], poses)
    jump.attachment("mouth", [(0.06, "mouth_open"), (0.35, "smile")])
    jump.blink(["eye_l", "eye_r"], [0.34], shut, seeing, 0.08)
    jump.event(0.35, "land")


def build():
    rig = Rig(RECORD.folder, RECORD.skeleton_scale_divisor, (-240, -60, 240, 340))
    _bones(rig)
    _slots(rig)
    _drawings(rig)
    _animations(rig)
    return rig


# The game's record, the pond and the board ------------------------------------------

# The answer points, of the pond picture as drawn: the frog lands on a point and the letter
# stands above it, its foot 0.05 H higher (half the letter's line, less its descent). A pad a
# little above each point holds both; the frog's own pad is where it sits.
POINTS = ((0.16, 0.13), (0.285, 0.215), (0.33, 0.055), (0.42, 0.275), (0.46, 0.145))
PAD_RISE, PAD_RX, PAD_RY = 0.03, 0.1, 0.045
OWN_PAD = (0.7, 0.0625, 0.1, 0.04)
LETTER_DIVISOR = 7.804878  # the letters' font size: whole part of H / this
WIDE_SHARE = 0.7           # a pond wider than the window by this share of itself is shifted left


def letters(W, H, left, bw, fonts):
    out = []
    for i, (fx, fy) in enumerate(POINTS):
        size = math.floor(H / LETTER_DIVISOR)
        out.append(Letter(i, size, (left + fx * bw, fy * H + 0.5 * label_height(fonts, size))))
    return out


def add_pictures(pack, base, emoji):
    pads = [(x, y + PAD_RISE, PAD_RX, PAD_RY) for x, y in POINTS] + [OWN_PAD]
    pack.svg(base + RECORD.background, art.pond_bg(2400, 1200, pads, seed=52))
    # Written in white: a chalk board.
    pack.svg(base + BOARD_PICTURE, art.score_board(art.GREEN, RECORD.board.face, chalk=True, hang=True))


def scenes(sc, out):
    H = sc.H
    left, bottom, bw, bh = sc.place_background()
    for k, (fx, fy) in enumerate(POINTS):
        size = int(H / LETTER_DIVISOR)
        sc.label("abcde"[k], left + fx * bw, bottom + fy * bh + 0.6 * size, size)
    sc.character("idle", 0.8, left + OWN_PAD[0] * bw, bottom + OWN_PAD[1] * bh)
    sc.save(out("idle"))


RECORD = Character(
    folder="frog",
    background="background.jpg",
    background_at=Placement(anchor=(0.0, 0.5), of_window=(0.0, 0.5), wide_share=WIDE_SHARE, wide_anchor=(0.1, 0.5)),
    answers_in="background",
    answer_points=POINTS,
    # Written low on a hanging board, the number 0.9 of its own height below the board's centre.
    board=Board(of_height=0.2, of_window=(0.1, 0.7), font_divisor=21, face=(0.22, 0.43, 0.78, 0.965),
                number=BoardText(y_of_own=-0.9)),
    skeleton_scale_divisor=1536,
    animations={"idle": Animation(), "jump": Animation(any_event=True)},
    sounds={"frog-jump": Sound(sfx.frog_jump)},
    letters=letters,
    add_pictures=add_pictures,
    scenes=scenes,
    pads="background",
)
