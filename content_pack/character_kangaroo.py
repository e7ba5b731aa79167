"""The kangaroo: bounds in, twitches its ears, stands on its tail.

About 300 units tall at scale H / 768 with the origin at its feet. It faces
right: the game mirrors it so that it looks left at the letters. "jump" is one
bound that starts and ends crouched (the game lifts and lowers the node over
its 0.6 s); "stand_on_tail" ends balanced on the tail with both feet kicked up,
a pose the game holds until the next answer.
"""

import math

from skeleton_art import (BLUSH, INK, blob, circle, curve, ellipse, eye, eye_closed, highlight, limb, open_mouth,
                          outline_of, smile, tube)
from skeleton_rig import Rig, distance_weights

FUR = "#e8a05c"
FUR_LINE = outline_of("#c77a3a")
FUR_FAR = "#d18a48"
CREAM = "#ffe4bd"
PINK = "#ffb3c1"
NOSE = "#5a3825"
LINE = 3.5

TAIL = [(-18, 86), (-62, 60), (-110, 34), (-150, 16), (-178, 10)]


def _angle(a, b):
    return math.degrees(math.atan2(b[1] - a[1], b[0] - a[0]))


def _dist(a, b):
    return math.hypot(b[0] - a[0], b[1] - a[1])


LEGS = {"f": ((6, 96), (44, 52), (22, 16)), "b": ((-6, 98), (30, 54), (8, 18))}
ARMS = {"f": ((34, 186), (56, 156), (62, 140)), "b": ((22, 190), (44, 160), (50, 144))}


def _bones(rig):
    rig.bone("root", None, 0, 0)
    rig.bone("hip", "root", 0, 100, 90, 50)
    rig.bone("chest", "hip", 4, 150, 78, 60)
    rig.bone("head", "chest", 26, 214, 60, 60)
    rig.bone("ear_f", "head", 34, 270, 96, 50)
    rig.bone("ear_b", "head", 20, 266, 112, 50)
    for side, (s, e, w) in ARMS.items():
        rig.bone(f"arm_{side}", "chest", *s, _angle(s, e), _dist(s, e))
        rig.bone(f"paw_{side}", f"arm_{side}", *e, _angle(e, w), _dist(e, w))
    for side, (h, k, a) in LEGS.items():
        rig.bone(f"thigh_{side}", "hip", *h, _angle(h, k), _dist(h, k))
        rig.bone(f"shin_{side}", f"thigh_{side}", *k, _angle(k, a), _dist(k, a))
        rig.bone(f"foot_{side}", f"shin_{side}", *a, 0, 70)
    parent = "hip"
    for n in range(len(TAIL) - 1):
        rig.bone(f"tail{n + 1}", parent, *TAIL[n], _angle(TAIL[n], TAIL[n + 1]), _dist(TAIL[n], TAIL[n + 1]))
        parent = f"tail{n + 1}"


def _drawings(rig):
    rig.mesh("tail", "tail", tube(TAIL, 22, 8, FUR, FUR_LINE, LINE) + highlight(-80, 62, 30, 5, -28, 0.3), 7, 4,
             weights=distance_weights(rig, ["tail1", "tail2", "tail3", "tail4"]))
    for side, far in (("b", True), ("f", False)):
        fur = FUR_FAR if far else FUR
        h, k, a = LEGS[side]
        rig.region(f"thigh_{side}", f"thigh_{side}",
                   svg=ellipse(h[0] + 18, h[1] - 22, 36, 46, fur, FUR_LINE, LINE, rotation=-30))
        rig.region(f"shin_{side}", f"shin_{side}", svg=limb(k, a, 11, 9, fur, FUR_LINE, LINE))
        foot = blob([(a[0] - 12, a[1] - 12), (a[0] - 14, a[1] + 2), (a[0] + 10, a[1] + 2), (a[0] + 50, a[1] - 4),
                     (a[0] + 66, a[1] - 10), (a[0] + 60, a[1] - 16)], fur, FUR_LINE, LINE)
        rig.region(f"foot_{side}", f"foot_{side}", svg=foot)
        s, e, w = ARMS[side]
        rig.region(f"arm_{side}", f"arm_{side}", svg=limb(s, e, 9, 7, fur, FUR_LINE, LINE))
        rig.region(f"paw_{side}", f"paw_{side}", svg=ellipse(w[0], w[1], 8, 10, fur, FUR_LINE, LINE))
    rig.region("ear_b", "ear_b", svg=ellipse(16, 296, 12, 30, FUR_FAR, FUR_LINE, LINE, rotation=22) +
               ellipse(16, 294, 6, 20, PINK, rotation=22))
    body = blob([(-30, 84), (-38, 130), (-22, 182), (10, 206), (44, 196), (56, 160), (48, 110), (26, 76), (-6, 70)],
                FUR, FUR_LINE, LINE)
    body += ellipse(28, 138, 20, 46, CREAM, rotation=-10) + curve([(12, 112), (28, 106), (44, 114)], FUR_LINE, 3)
    rig.region("body", "body", svg=body)
    head = blob([(6, 236), (14, 266), (42, 282), (72, 272), (96, 252), (102, 238), (86, 224), (52, 218), (22, 222)],
                FUR, FUR_LINE, LINE)
    head += ellipse(82, 236, 20, 14, CREAM) + ellipse(100, 246, 7, 5, NOSE) + highlight(36, 270, 16, 6, 20, 0.3)
    rig.region("head", "head", svg=head)
    rig.region("ear_f", "ear_f", svg=ellipse(34, 300, 13, 32, FUR, FUR_LINE, LINE, rotation=-8) +
               ellipse(34, 298, 7, 22, PINK, rotation=-8))
    rig.region("cheek", "cheek", svg=ellipse(62, 238, 9, 6, BLUSH, opacity=0.8))
    rig.region("eye", "eye_open", svg=eye(54, 256, 13, 15, look=(0.6, 0.1)))
    rig.region("eye", "eye_closed", svg=eye_closed(54, 252, 12, INK, LINE))
    rig.region("mouth", "smile", svg=smile([(74, 232), (86, 226), (98, 232)], LINE))
    rig.region("mouth", "mouth_open", svg=open_mouth(86, 230, 22, 16))


def _slots(rig):
    for slot, bone, att in (("tail", "tail1", "tail"), ("ear_b", "ear_b", "ear_b"), ("arm_b", "arm_b", "arm_b"),
                            ("paw_b", "paw_b", "paw_b"), ("thigh_b", "thigh_b", "thigh_b"),
                            ("shin_b", "shin_b", "shin_b"), ("foot_b", "foot_b", "foot_b"), ("body", "chest", "body"),
                            ("thigh_f", "thigh_f", "thigh_f"), ("shin_f", "shin_f", "shin_f"),
                            ("foot_f", "foot_f", "foot_f"), ("head", "head", "head"), ("ear_f", "ear_f", "ear_f"),
                            ("cheek", "head", "cheek"), ("eye", "head", "eye_open"), ("mouth", "head", "smile"),
                            ("arm_f", "arm_f", "arm_f"), ("paw_f", "paw_f", "paw_f")):
        rig.slot(slot, bone, att)


def _poses(rig):
    P = rig.pose
    legs = lambda thigh, shin, foot: {f"thigh_{s}": {"angle": thigh + d} for s, d in (("f", 0), ("b", 6))} | \
        {f"shin_{s}": {"angle": shin + d} for s, d in (("f", 0), ("b", 4))} | \
        {f"foot_{s}": {"angle": foot} for s in ("f", "b")}
    return {
        "stand": P({}),
        "breathe": P({"chest": {"scale": (1.04, 1.03)}, "head": {"turn": 3}, "tail4": {"turn": 6}}),
        "crouch": P({"hip": {"move": (-4, -30)}, "chest": {"turn": -22}, "head": {"turn": 14},
                     **legs(-20, -150, 0), "tail1": {"turn": 10}, "tail2": {"turn": 4},
                     "ear_f": {"turn": -10}, "ear_b": {"turn": -10}}),
        "push": P({"hip": {"move": (0, 8)}, "chest": {"turn": -14}, "head": {"turn": 8},
                   **legs(-80, -100, -40), "tail1": {"turn": 22}, "tail2": {"turn": 10},
                   "ear_f": {"turn": 18}, "ear_b": {"turn": 18}, "arm_f": {"turn": 20}, "arm_b": {"turn": 20}}),
        "tuck": P({"hip": {"move": (0, 0)}, "chest": {"turn": -6}, "head": {"turn": 4},
                   **legs(-10, -120, 10), "tail1": {"turn": 16}, "tail2": {"turn": 8}, "tail3": {"turn": 6},
                   "ear_f": {"turn": 24}, "ear_b": {"turn": 24}, "arm_f": {"turn": 30}, "arm_b": {"turn": 30}}),
        "reach": P({"hip": {"move": (0, 4)}, "chest": {"turn": -10}, "head": {"turn": 6},
                    **legs(-50, -110, 12), "tail1": {"turn": 6}, "ear_f": {"turn": 12}, "ear_b": {"turn": 12}}),
        "ear_twitch": P({"ear_f": {"turn": -24}}),
        "ear_twitch_b": P({"ear_b": {"turn": -22}}),
        "brace": P({"hip": {"move": (-6, -20)}, "chest": {"turn": -10}, **legs(-30, -140, 0),
                    "tail1": {"turn": 6}}),
        "lean": P({"hip": {"move": (-40, -14)}, "chest": {"turn": 26}, "head": {"turn": -10},
                   "thigh_f": {"angle": 10}, "shin_f": {"angle": -50}, "foot_f": {"angle": 30},
                   "thigh_b": {"angle": 0}, "shin_b": {"angle": -60}, "foot_b": {"angle": 20},
                   "tail1": {"angle": -120}, "tail2": {"angle": -150}, "tail3": {"angle": -168},
                   "arm_f": {"turn": 50}, "arm_b": {"turn": 60}, "ear_f": {"turn": 20}, "ear_b": {"turn": 20}}),
        "kick": P({"hip": {"move": (-50, -6)}, "chest": {"turn": 36}, "head": {"turn": -16},
                   "thigh_f": {"angle": 40}, "shin_f": {"angle": 30}, "foot_f": {"angle": 70},
                   "thigh_b": {"angle": 28}, "shin_b": {"angle": 16}, "foot_b": {"angle": 60},
                   "tail1": {"angle": -112}, "tail2": {"angle": -146}, "tail3": {"angle": -170},
                   "arm_f": {"turn": 80}, "arm_b": {"turn": 90}, "ear_f": {"turn": 30}, "ear_b": {"turn": 30}}),
        "balance": P({"hip": {"move": (-46, -8)}, "chest": {"turn": 30}, "head": {"turn": -8},
                      "thigh_f": {"angle": 34}, "shin_f": {"angle": 22}, "foot_f": {"angle": 60},
                      "thigh_b": {"angle": 24}, "shin_b": {"angle": 10}, "foot_b": {"angle": 50},
                      "tail1": {"angle": -114}, "tail2": {"angle": -148}, "tail3": {"angle": -170},
                      "arm_f": {"turn": 70}, "arm_b": {"turn": 100}, "ear_f": {"turn": 12}, "ear_b": {"turn": 26}}),
    }


def _animations(rig):
    poses = _poses(rig)
    jump = rig.animation("jump")
    jump.poses([(0, "crouch", "out"), (0.1, "push"), (0.3, "tuck"), (0.48, "reach", "in"), (0.6, "crouch")], poses)
    jump.attachment("mouth", [(0, "smile"), (0.1, "mouth_open"), (0.5, "smile")])

    idle = rig.animation("idle")
    idle.poses([(0, "stand"), (0.75, "breathe"), (1.5, "stand"), (2.25, "breathe"), (3.0, "stand")], poses)
    idle.rotate("ear_f", [(0, 0), (0.8, 0, "snap"), (0.86, -24), (0.94, 0, "snap"), (1.0, -20), (1.1, 0), (3.0, 0)])
    idle.rotate("ear_b", [(0, 0), (2.1, 0, "snap"), (2.18, -20), (2.3, 0), (3.0, 0)])
    idle.blink(["eye"], [1.6], "eye_closed", "eye_open")

    tail = rig.animation("stand_on_tail")
    tail.poses([(0, "stand", "out"), (0.15, "brace", "in"), (0.4, "lean", "out"), (0.6, "kick"), (0.85, "balance"),
                (1.2, "balance")], poses)
    tail.attachment("mouth", [(0.3, "mouth_open")])
    tail.blink(["eye"], [0.62], "eye_closed", "eye_open", 0.14)


def build():
    rig = Rig("kangaroo", 768, (-240, -40, 180, 360))
    _bones(rig)
    _slots(rig)
    _drawings(rig)
    _animations(rig)
    return rig
