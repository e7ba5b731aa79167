"""The kangaroo: bounds in, twitches its ears, stands on its tail.

Drawn about 340 units tall with the origin at its feet, and shown at 0.55 of
that (its root bone's scale): at scale H / 768 a quarter of the window high,
so that standing on the highest letter at the left it stays below the home
button. It faces right: the game mirrors it so that it looks left at the
letters. "jump" is one bound that starts and ends crouched and lifts the body
in between, so a leap to a letter passes over the letters on its way (the
game also lifts and lowers the node over the 0.6 s of its first bound);
"stand_on_tail" ends balanced on the bent tail with both feet kicked up, a
pose the game holds until the next answer. The torso and the tail are meshes
weighted along their bones.
"""

import math

from characters.record import BOARD_PICTURE, Animation, Board, BoardText, Character, Letter, Placement, Sound
from characters.skeleton_art import (BLUSH, INK, blob, curve, ellipse, eye, eye_closed, highlight, limb, open_mouth,
                          outline_of, smile, tube)
from characters.skeleton_rig import Rig, chain_weights, distance_weights
from pictures import art
from sounds import sfx

FUR = "#eda15a"
FUR_LINE = outline_of("#c97a36")
FUR_FAR = "#d88c47"
CREAM = "#ffe6c4"
PINK = "#ffb3c1"
NOSE = "#5a3825"
LINE = 3.5

TAIL = [(-20, 86), (-62, 58), (-108, 32), (-150, 16), (-184, 10)]
HIP = (4, 96)
LEGS = {"f": (HIP, (34, 50), (8, 16)), "b": ((-6, 100), (22, 56), (-2, 21))}
ARMS = {"f": ((46, 196), (62, 170), (68, 152)), "b": ((34, 200), (50, 174), (56, 156))}


def _angle(a, b):
    return math.degrees(math.atan2(b[1] - a[1], b[0] - a[0]))


def _dist(a, b):
    return math.hypot(b[0] - a[0], b[1] - a[1])


def _bones(rig):
    rig.bone("root", None, 0, 0)
    rig.bone("hip", "root", *HIP, 90, 74)
    rig.bone("chest", "hip", 8, 170, 80, 60)
    rig.bone("head", "chest", 40, 232, 60, 50)
    rig.bone("ear_f", "head", 44, 278, 92, 52)
    rig.bone("ear_b", "head", 30, 274, 108, 52)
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


def _leg(rig, side, fur):
    h, k, a = LEGS[side]
    rig.region(f"thigh_{side}", f"thigh_{side}",
               svg=ellipse(h[0] + 12, h[1] - 30, 36, 44, fur, FUR_LINE, LINE, rotation=-28) +
               highlight(h[0] + 2, h[1] - 10, 12, 6, 40, 0.25))
    rig.region(f"shin_{side}", f"shin_{side}", svg=limb(k, a, 12, 10, fur, FUR_LINE, LINE))
    foot = blob([(a[0] - 12, a[1] - 10), (a[0] - 14, a[1] + 2), (a[0] + 4, a[1] + 4), (a[0] + 44, a[1] - 4),
                 (a[0] + 70, a[1] - 8), (a[0] + 72, a[1] - 14), (a[0] + 40, a[1] - 16)], fur, FUR_LINE, LINE)
    rig.region(f"foot_{side}", f"foot_{side}", svg=foot)


def _arm(rig, side, fur):
    s, e, w = ARMS[side]
    rig.region(f"arm_{side}", f"arm_{side}", svg=limb(s, e, 9, 8, fur, FUR_LINE, LINE))
    rig.region(f"paw_{side}", f"paw_{side}", svg=limb(e, w, 8, 7, fur, FUR_LINE, LINE) +
               ellipse(w[0] + 1, w[1] - 2, 8, 7, fur, FUR_LINE, LINE))


def _drawings(rig):
    rig.mesh("tail", "tail", tube(TAIL, 24, 8, FUR, FUR_LINE, LINE) + highlight(-84, 58, 28, 5, -30, 0.3), 7, 4,
             weights=distance_weights(rig, [f"tail{n}" for n in range(1, 5)]))
    rig.region("ear_b", "ear_b", svg=ellipse(24, 300, 12, 28, FUR_FAR, FUR_LINE, LINE, rotation=18) +
               ellipse(24, 298, 6, 19, PINK, rotation=18))
    _arm(rig, "b", FUR_FAR)
    _leg(rig, "b", FUR_FAR)
    body = blob([(-28, 70), (-42, 116), (-32, 164), (-6, 204), (12, 240), (40, 246), (54, 218), (58, 172), (52, 122),
                 (34, 78), (6, 62)], FUR, FUR_LINE, LINE)
    body += ellipse(38, 146, 17, 50, CREAM, rotation=-10) + curve([(22, 112), (38, 106), (54, 112)], FUR_LINE, 3)
    body += highlight(-14, 170, 10, 24, -20, 0.22)
    rig.mesh("body", "body", body, 4, 6, weights=chain_weights(["hip", "chest"], [112, 196], (0, 1)))
    _leg(rig, "f", FUR)
    head = blob([(16, 246), (20, 270), (44, 286), (72, 280), (96, 264), (108, 250), (100, 236), (68, 226), (36, 228)],
                FUR, FUR_LINE, LINE)
    head += ellipse(88, 244, 19, 12, CREAM) + ellipse(106, 252, 6.5, 5, NOSE) + highlight(40, 274, 14, 6, 20, 0.3)
    rig.region("head", "head", svg=head)
    rig.region("ear_f", "ear_f", svg=ellipse(42, 306, 13, 30, FUR, FUR_LINE, LINE, rotation=-6) +
               ellipse(42, 304, 7, 21, PINK, rotation=-6))
    rig.region("cheek", "cheek", svg=ellipse(70, 240, 9, 6, BLUSH, opacity=0.8))
    rig.region("eye", "eye_open", svg=eye(58, 258, 12, 14, look=(0.6, 0.1)))
    rig.region("eye", "eye_closed", svg=eye_closed(58, 254, 11, INK, LINE))
    rig.region("mouth", "smile", svg=smile([(80, 236), (91, 230), (102, 236)], LINE))
    rig.region("mouth", "mouth_open", svg=open_mouth(90, 234, 22, 16))
    _arm(rig, "f", FUR)


def _slots(rig):
    for slot, bone, att in (("tail", "tail1", "tail"), ("ear_b", "ear_b", "ear_b"), ("arm_b", "arm_b", "arm_b"),
                            ("paw_b", "paw_b", "paw_b"), ("shin_b", "shin_b", "shin_b"), ("foot_b", "foot_b", "foot_b"),
                            ("thigh_b", "thigh_b", "thigh_b"), ("body", "hip", "body"), ("shin_f", "shin_f", "shin_f"),
                            ("foot_f", "foot_f", "foot_f"), ("thigh_f", "thigh_f", "thigh_f"), ("head", "head", "head"),
                            ("ear_f", "ear_f", "ear_f"), ("cheek", "head", "cheek"), ("eye", "head", "eye_open"),
                            ("mouth", "head", "smile"), ("arm_f", "arm_f", "arm_f"), ("paw_f", "paw_f", "paw_f")):
        rig.slot(slot, bone, att)


def _legs(thigh, shin, foot, spread=6):
    """Both legs by world angles; the far leg a little behind the near one."""
    return {"thigh_f": {"angle": thigh}, "shin_f": {"angle": shin}, "foot_f": {"angle": foot},
            "thigh_b": {"angle": thigh + spread}, "shin_b": {"angle": shin + spread}, "foot_b": {"angle": foot}}


def _feet_down(move):
    """Legs folded so that both ankles stay where they stand while the hip moves by `move`."""
    spec = {}
    for side in ("f", "b"):
        h, _, a = LEGS[side]
        spec[f"thigh_{side}"] = {"reach": (a[0] - h[0] - move[0], a[1] - h[1] - move[1]), "bend": 1}
        spec[f"foot_{side}"] = {"angle": 0}
    return spec


def _tail(*angles):
    return {f"tail{n + 1}": {"angle": a} for n, a in enumerate(angles)}


LEAP_RISE = 160  # how high the body rises in the middle of a bound


def _poses(rig):
    P = rig.pose
    return {
        "stand": P({}),
        "breathe": P({"chest": {"scale": (1.04, 1.03)}, "head": {"turn": 3}, "tail4": {"turn": 6},
                      "arm_f": {"turn": 6}, "arm_b": {"turn": 6}}),
        "crouch": P({"hip": {"move": (-4, -26)}, "chest": {"turn": -18}, "head": {"turn": 12},
                     **_feet_down((-4, -26)), **_tail(-138, -152, -166, -174),
                     "ear_f": {"turn": -12}, "ear_b": {"turn": -12}, "arm_f": {"turn": -10}}),
        "push": P({"hip": {"move": (4, 40)}, "chest": {"turn": -12}, "head": {"turn": 8},
                   **_legs(-74, -112, -48), **_tail(-166, -172, -178, 178),
                   "ear_f": {"turn": 16}, "ear_b": {"turn": 16}, "arm_f": {"turn": 24}, "arm_b": {"turn": 24}}),
        "tuck": P({"hip": {"move": (0, LEAP_RISE)}, "chest": {"turn": -4}, "head": {"turn": 4},
                   **_legs(-6, -118, 8), **_tail(176, 172, 168, 164),
                   "ear_f": {"turn": 26}, "ear_b": {"turn": 26}, "arm_f": {"turn": 34}, "arm_b": {"turn": 34}}),
        "reach": P({"hip": {"move": (0, 0.4 * LEAP_RISE)}, "chest": {"turn": -10}, "head": {"turn": 6},
                    **_legs(-44, -118, 8), **_tail(-158, -164, -170, -176), "ear_f": {"turn": 10}, "ear_b": {"turn": 10},
                    "arm_f": {"turn": 10}}),
        "brace": P({"hip": {"move": (-6, -18)}, "chest": {"turn": -10}, "head": {"turn": 6},
                    **_feet_down((-6, -18)), **_tail(-142, -154, -166, -174), "arm_f": {"turn": -14}}),
        "lean": P({"hip": {"move": (-16, 10)}, "chest": {"turn": 14}, "head": {"turn": 6},
                   **_legs(-10, -60, 10), **_tail(-104, -160, -176, -180),
                   "arm_f": {"turn": 60}, "arm_b": {"turn": 70}, "ear_f": {"turn": 20}, "ear_b": {"turn": 20}}),
        "kick": P({"hip": {"move": (-18, 24)}, "chest": {"turn": 18}, "head": {"turn": 16},
                   **_legs(24, 60, 84, -10), **_tail(-108, -162, -178, -180),
                   "arm_f": {"turn": 96}, "arm_b": {"turn": 110}, "ear_f": {"turn": 30}, "ear_b": {"turn": 34}}),
        "balance": P({"hip": {"move": (-16, 20)}, "chest": {"turn": 12}, "head": {"turn": 12},
                      **_legs(16, 50, 76, -10), **_tail(-106, -162, -178, -180),
                      "arm_f": {"turn": 84}, "arm_b": {"turn": 100}, "ear_f": {"turn": 14}, "ear_b": {"turn": 28}}),
    }


def _animations(rig):
    poses = _poses(rig)
    jump = rig.animation("jump")
    jump.poses([(0, "crouch", "out"), (0.1, "push"), (0.3, "tuck"), (0.48, "reach", "in"), (0.6, "crouch")], poses)
    jump.attachment("mouth", [(0, "smile"), (0.1, "mouth_open"), (0.5, "smile")])

    idle = rig.animation("idle")
    idle.poses([(0, "stand"), (0.75, "breathe"), (1.5, "stand"), (2.25, "breathe"), (3.0, "stand")], poses)
    # A twitch: the ear flicks back at once (a stepped key), then eases up again.
    idle.rotate("ear_f", [(0, 0), (0.8, 0, "stepped"), (0.84, -24), (0.94, 0, "snap"), (1.0, -20), (1.1, 0), (3.0, 0)])
    idle.rotate("ear_b", [(0, 0), (2.1, 0, "snap"), (2.18, -20), (2.3, 0), (3.0, 0)])
    idle.blink(["eye"], [1.6], "eye_closed", "eye_open")

    tail = rig.animation("stand_on_tail")
    tail.poses([(0, "stand", "out"), (0.15, "brace", "in"), (0.4, "lean", "out"), (0.6, "kick"),
                (0.85, "balance"), (1.2, "balance")], poses)
    tail.attachment("mouth", [(0.3, "mouth_open")])
    tail.blink(["eye"], [0.62], "eye_closed", "eye_open", 0.14)


def build():
    rig = Rig(RECORD.folder, RECORD.skeleton_scale_divisor, (-240, -40, 180, 360), scale=0.55)
    _bones(rig)
    _slots(rig)
    _drawings(rig)
    _animations(rig)
    return rig


# The game's record, the outback and the board ------------------------------------------

# The answer points, of the outback picture as drawn; its big letters stand on spots of red earth there.
POINTS = ((0.12, 0.55), (0.20, 0.275), (0.33, 0.50), (0.425, 0.63), (0.56, 0.45))
LETTER_DIVISOR = 4.923077  # the letters' font size: whole part of H / this
TOUCH = 0.27               # the touch area's side, of H; a letter stands 0.2 of it above its point
FEET = 0.0625              # its feet, of the background's height


def letters(W, H, left, bw, fonts):
    out = []
    for i, (fx, fy) in enumerate(POINTS):
        size = math.floor(H / LETTER_DIVISOR)
        out.append(Letter(i, size, (fx * bw, fy * H + 0.2 * TOUCH * H)))
    return out


def add_pictures(pack, base, emoji):
    pack.svg(base + RECORD.background, art.outback_bg(2400, 1200, POINTS))
    pack.svg(base + BOARD_PICTURE, art.score_board(art.ORANGE, RECORD.board.face))


def scenes(sc, out):
    W, H = sc.W, sc.H
    left, bottom, bw, bh = sc.place_background()
    for k, (fx, fy) in enumerate(POINTS):
        size = int(H / LETTER_DIVISOR)
        sc.label("abcde"[k], left + fx * bw, bottom + fy * bh + 0.2 * TOUCH * H, size)
    x = 0.82 * W if W / H > 1.5 else 0.7 * W
    sc.character("idle", 0.3, x, bottom + FEET * bh, mirrored=True)
    sc.save(out("idle"))
    sc2 = sc.again()
    sc2.place_background()
    sc2.character("stand_on_tail", 5.0, x, bottom + FEET * bh, mirrored=True, loop=False)
    sc2.save(out("stand_on_tail"))


RECORD = Character(
    folder="kangaroo",
    background="background.jpg",
    background_at=Placement(of_window=(0.0, 0.5), of_own_width=0.5),
    answers_in="background",
    answer_points=POINTS,
    # In the lower-left corner; the caption half its own height above the centre, the number a quarter below.
    board=Board(of_height=0.15, of_board=(0.5, 0.5), font_divisor=17, face=(0.1, 0.09, 0.9, 0.885),
                colour=(0, 0, 0), caption=BoardText(y_of_own=0.5), number=BoardText(y_of_own=-0.25)),
    skeleton_scale_divisor=768,
    animations={"jump": Animation(), "idle": Animation(), "stand_on_tail": Animation()},
    sounds={"kangaroo-jump": Sound(sfx.kangaroo_jump)},
    letters=letters,
    add_pictures=add_pictures,
    scenes=scenes,
)
