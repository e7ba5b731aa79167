"""The monkey: sits on its branch, jumps down, dances, leaps for the apple.

Drawn about 300 units tall and shown at 0.85 of that (its root bone's scale),
at scale H / 1024 a quarter of the window high; it faces left. The setup pose
stands with its feet on the origin; "sit" lowers it so that its seat is on the
origin, where the game puts the branch, a little right of it, clear of the
score board's number; in its tree it stays below the restart button. In "catch" the game lifts the node to
the apple: at catch_2 the body hangs below the origin with both hands
(slots hand1_3 and hand1_6) overhead, half an apple below it, so that the
apple the game rests on the hands stays where it hung. From then on, and in
the "have_fun" dance, the hands stay up above the head: the apple they hold
(as tall as 0.18 H, 190 units) is carried clear of the face. The tail is a
mesh weighted along five bones.
"""

import math

from characters.record import BOARD_PICTURE, Animation, Board, BoardText, Character, Letter, Placement, Sound, label_height
from characters.skeleton_art import (BLUSH, INK, blob, circle, curve, ellipse, eye, eye_closed, highlight, limb, merged,
                          open_mouth, outline_of, smile, tube)
from characters.skeleton_rig import Rig, distance_weights
from pictures import art
from sounds import sfx

FUR = "#c8793e"
FUR_LINE = outline_of(FUR)
SKIN = "#ffd9b0"
SKIN_LINE = outline_of("#e8a878")
NOSE = "#7a4424"
LINE = 4.0

# Skeleton-space joints of the setup pose.
SHOULDER_F, ELBOW_F, WRIST_F = (-30, 168), (-38, 108), (-42, 50)
SHOULDER_B, ELBOW_B, WRIST_B = (30, 168), (38, 108), (42, 50)
HIP_F, KNEE_F, ANKLE_F = (-18, 86), (-24, 48), (-30, 14)
HIP_B, KNEE_B, ANKLE_B = (20, 86), (24, 48), (26, 14)
TAIL = [(30, 82), (75, 66), (118, 84), (136, 130), (128, 178), (104, 200)]


def _bones(rig):
    rig.bone("root", None, 0, 0)
    rig.bone("hip", "root", 0, 92, 90, 40)
    rig.bone("body", "hip", 0, 100, 90, 65)
    rig.bone("head", "body", -4, 170, 90, 110)
    for side, (s, e, w) in (("f", (SHOULDER_F, ELBOW_F, WRIST_F)), ("b", (SHOULDER_B, ELBOW_B, WRIST_B))):
        rig.bone(f"arm_{side}1", "body", *s, _angle(s, e), _dist(s, e))
        rig.bone(f"arm_{side}2", f"arm_{side}1", *e, _angle(e, w), _dist(e, w))
        rig.bone(f"hand_{side}", f"arm_{side}2", *w, _angle(e, w), 18)
    for side, (h, k, a) in (("f", (HIP_F, KNEE_F, ANKLE_F)), ("b", (HIP_B, KNEE_B, ANKLE_B))):
        rig.bone(f"leg_{side}1", "hip", *h, _angle(h, k), _dist(h, k))
        rig.bone(f"leg_{side}2", f"leg_{side}1", *k, _angle(k, a), _dist(k, a))
        rig.bone(f"foot_{side}", f"leg_{side}2", *a, 180, 30)
    parent = "hip"
    for n in range(len(TAIL) - 1):
        rig.bone(f"tail{n + 1}", parent, *TAIL[n], _angle(TAIL[n], TAIL[n + 1]), _dist(TAIL[n], TAIL[n + 1]))
        parent = f"tail{n + 1}"


def _angle(a, b):
    import math
    return round(math.degrees(math.atan2(b[1] - a[1], b[0] - a[0])), 2)


def _dist(a, b):
    import math
    return round(math.hypot(b[0] - a[0], b[1] - a[1]), 2)


def _hand(w, side):
    """A round mitten below the wrist, thumb towards the front."""
    x, y = w[0] - 2, w[1] - 10
    thumb = (x - 11, y + 6) if side == "f" else (x + 11, y + 6)
    return (ellipse(*thumb, 7, 9, SKIN, SKIN_LINE, LINE - 1, rotation=30 if side == "f" else -30) +
            ellipse(x, y, 14, 15, SKIN, SKIN_LINE, LINE) + curve([(x - 6, y - 8), (x - 4, y - 2)], SKIN_LINE, 2) +
            curve([(x + 2, y - 9), (x + 3, y - 3)], SKIN_LINE, 2))


def _drawings(rig):
    rig.mesh("tail", "tail", tube(TAIL + [(96, 186)], 11, 7, FUR, FUR_LINE, LINE), 5, 7,
             weights=distance_weights(rig, ["tail1", "tail2", "tail3", "tail4", "tail5"]))
    for side, (s, e, w) in (("b", (SHOULDER_B, ELBOW_B, WRIST_B)), ("f", (SHOULDER_F, ELBOW_F, WRIST_F))):
        rig.region(f"arm_{side}1", f"arm_{side}1", svg=limb(s, e, 13, 11, FUR, FUR_LINE, LINE))
        rig.region(f"arm_{side}2", f"arm_{side}2", svg=limb(e, w, 11, 10, FUR, FUR_LINE, LINE))
    rig.region("hand1_3", "hand1_3", svg=_hand(WRIST_F, "f"))
    rig.region("hand1_6", "hand1_6", svg=_hand(WRIST_B, "b"))
    for side, (h, k, a) in (("b", (HIP_B, KNEE_B, ANKLE_B)), ("f", (HIP_F, KNEE_F, ANKLE_F))):
        rig.region(f"leg_{side}1", f"leg_{side}1", svg=limb(h, k, 16, 13, FUR, FUR_LINE, LINE))
        rig.region(f"leg_{side}2", f"leg_{side}2", svg=limb(k, a, 13, 11, FUR, FUR_LINE, LINE))
        rig.region(f"foot_{side}", f"foot_{side}", svg=ellipse(a[0] - 14, a[1] - 4, 24, 11, SKIN, SKIN_LINE, LINE))
    rig.region("body", "body", svg=ellipse(2, 128, 46, 54, FUR, FUR_LINE, LINE) +
               ellipse(-12, 120, 30, 38, SKIN) + highlight(-22, 160, 14, 8, 30, 0.25))
    rig.region("ear_b", "ear_b", svg=circle(54, 230, 21, FUR, FUR_LINE, LINE) + circle(54, 230, 11, SKIN))
    rig.region("ear_f", "ear_f", svg=circle(-64, 226, 19, FUR, FUR_LINE, LINE) + circle(-64, 226, 10, SKIN))
    head = blob([(-18, 270), (-12, 290), (0, 284), (10, 294), (16, 272)], FUR, FUR_LINE, LINE)
    head += circle(-4, 220, 58, FUR, FUR_LINE, LINE) + highlight(20, 258, 18, 8, -30, 0.18)
    rig.region("head", "head", svg=head)
    face = merged([lambda f, s, w: circle(-42, 230, 24, f, s, w), lambda f, s, w: circle(-4, 232, 22, f, s, w),
                   lambda f, s, w: ellipse(-24, 198, 38, 28, f, s, w)], SKIN, SKIN_LINE, LINE)
    face += ellipse(-28, 208, 3.2, 4.2, NOSE) + ellipse(-18, 208, 3.2, 4.2, NOSE)
    rig.region("face", "face", svg=face)
    rig.region("cheeks", "cheeks", svg=ellipse(-58, 202, 9, 6, BLUSH, opacity=0.8) +
               ellipse(10, 204, 8, 5.5, BLUSH, opacity=0.8))
    rig.region("eyes", "eyes_open", svg=eye(-42, 232, 14, 16, look=(-0.6, 0.0)) + eye(-5, 234, 13, 15, look=(-0.6, 0.0)))
    rig.region("eyes", "eyes_closed", svg=eye_closed(-42, 228, 14, INK, LINE) + eye_closed(-5, 230, 13, INK, LINE))
    rig.region("mouth", "smile", svg=smile([(-44, 192), (-28, 183), (-11, 190)], LINE))
    rig.region("mouth", "mouth_open", svg=open_mouth(-28, 189, 32, 22))


def _slots(rig):
    for slot, bone, att in (
            ("tail", "tail1", "tail"), ("arm_b1", "arm_b1", "arm_b1"), ("arm_b2", "arm_b2", "arm_b2"),
            ("hand1_6", "hand_b", "hand1_6"), ("leg_b1", "leg_b1", "leg_b1"), ("leg_b2", "leg_b2", "leg_b2"),
            ("foot_b", "foot_b", "foot_b"), ("ear_b", "head", "ear_b"), ("body", "body", "body"),
            ("leg_f1", "leg_f1", "leg_f1"), ("leg_f2", "leg_f2", "leg_f2"), ("foot_f", "foot_f", "foot_f"),
            ("arm_f1", "arm_f1", "arm_f1"), ("arm_f2", "arm_f2", "arm_f2"), ("hand1_3", "hand_f", "hand1_3"),
            ("ear_f", "head", "ear_f"), ("head", "head", "head"), ("face", "head", "face"),
            ("cheeks", "head", "cheeks"), ("eyes", "head", "eyes_open"), ("mouth", "head", "smile")):
        rig.slot(slot, bone, att)


def _arms(front, back, bend_f=1, bend_b=1, hand_f=None, hand_b=None):
    """Both arms by where their wrists go, measured from their shoulders."""
    spec = {"arm_f1": {"reach": front, "bend": bend_f}, "arm_b1": {"reach": back, "bend": bend_b}}
    if hand_f is not None:
        spec["hand_f"] = {"angle": hand_f}
    if hand_b is not None:
        spec["hand_b"] = {"angle": hand_b}
    return spec


HANG = ((-10, -114), (10, -114))
UP = ((-16, 112), (16, 112))  # overhead, wrists about 100 apart: the apple rests on both hands
LEAN_LEFT = ((-50, 100), (-20, 108))  # the dance sways the raised hands from side to side
LEAN_RIGHT = ((20, 108), (50, 100))
SIT_LEAN, SIT_LOOK = 8, -4  # degrees the sitting body leans forward, and its head back up
SIT_RIGHT = 36  # units the sitting monkey sits right of the point the game puts it at
SCALE = 0.85  # of the figure as drawn: sitting in its tree it stays below the restart button
# At catch_2 the hands hang this far below the origin: half the apple the game sets on them.
REACH_DROP = -400


def _poses(rig):
    P = rig.pose
    # Sitting, it leans a little forward over its branch and looks up at the apples; it sits a
    # little right of the branch's point, clear of the score board's number beside it.
    seat = {"hip": {"move": (SIT_RIGHT, -62)}, "body": {"turn": SIT_LEAN}}
    sit_legs = {"leg_f1": {"angle": 178}, "leg_f2": {"angle": -92}, "foot_f": {"angle": 180},
                "leg_b1": {"angle": 172}, "leg_b2": {"angle": -96}, "foot_b": {"angle": 180}}
    def hanging_tail(*angles):
        return {f"tail{n + 1}": {"angle": a} for n, a in enumerate(angles)}
    sit_tail = hanging_tail(-70, -40, 10, 60, 120)
    tail_right = hanging_tail(-56, -22, 34, 86, 142)   # the swing's two ends
    tail_left = hanging_tail(-84, -58, -14, 34, 96)
    sit_arms = _arms((-22, -60), (14, -76), 1, 1)
    up = _arms(*UP, 1, -1, 60, 120)
    bent_legs = {"leg_f1": {"angle": -150}, "leg_f2": {"angle": -64}, "leg_b1": {"angle": -36},
                 "leg_b2": {"angle": -118}}
    poses = {
        "sit": P({**seat, **sit_legs, **sit_arms, **sit_tail, "head": {"turn": SIT_LOOK}}),
        "sit_look": P({**seat, **sit_legs, **sit_arms, **tail_right, "head": {"turn": SIT_LOOK + 6}}),
        "sit_swing": P({**seat, **sit_legs, **sit_arms, **tail_left, "head": {"turn": SIT_LOOK}}),
        "sit_swing2": P({**seat, **sit_legs, **sit_arms, **tail_right, "head": {"turn": SIT_LOOK - 3}}),
        "sit_scratch": P({**seat, **sit_legs, **tail_left, "head": {"turn": SIT_LOOK + 10},
                          **_arms((-22, -60), (-44, -30), 1, 1, None, 200)}),
        "sit_scratch2": P({**seat, **sit_legs, **tail_left, "head": {"turn": SIT_LOOK + 12},
                           **_arms((-22, -60), (-50, -16), 1, 1, None, 180)}),
        "ready": P({"hip": {"move": (0, -62)}, "body": {"turn": 14}, "head": {"turn": -4}, **sit_legs,
                    "leg_f2": {"angle": -124}, "leg_b2": {"angle": -128}, **sit_tail,
                    **_arms((30, -96), (50, -90), 1, 1)}),
        "leap": P({"hip": {"move": (0, -30)}, "body": {"turn": 4}, "head": {"turn": -8}, **up,
                   "leg_f1": {"angle": -120}, "leg_f2": {"angle": -100}, "leg_b1": {"angle": -70},
                   "leg_b2": {"angle": -85}, "tail1": {"angle": -60}}),
        "fall": P({"hip": {"move": (0, 4)}, **_arms((-70, 80), (70, 80), 1, -1, 100, 80),
                   "leg_f1": {"angle": -104}, "leg_f2": {"angle": -98}, "leg_b1": {"angle": -80},
                   "leg_b2": {"angle": -86}, "tail1": {"angle": -10}, "tail3": {"angle": 110}}),
        "land": P({"hip": {"move": (0, -20)}, "body": {"turn": 8}, "head": {"turn": 4}, **bent_legs,
                   **_arms((-60, -70), (60, -70), 1, 1)}),
        "stand": P({}),
        "dance_a": P({"hip": {"move": (-4, -10)}, "body": {"turn": 8}, "head": {"turn": 6},
                      **_arms(*LEAN_LEFT, 1, -1, 70, 130),
                      "leg_f1": {"angle": -130}, "leg_f2": {"angle": -70}, "leg_b1": {"angle": -80},
                      "leg_b2": {"angle": -95}, "tail1": {"turn": 14}, "tail3": {"turn": 10}}),
        "dance_up": P({"hip": {"move": (0, 6)}, **up, "tail2": {"turn": -6}}),
        "dance_b": P({"hip": {"move": (4, -10)}, "body": {"turn": -8}, "head": {"turn": -6},
                      **_arms(*LEAN_RIGHT, 1, -1, 50, 110),
                      "leg_b1": {"angle": -50}, "leg_b2": {"angle": -110}, "leg_f1": {"angle": -100},
                      "leg_f2": {"angle": -85}, "tail1": {"turn": -14}, "tail3": {"turn": -10}}),
        "crouch": P({"hip": {"move": (0, -24)}, "body": {"turn": 12}, "head": {"turn": -8}, **bent_legs,
                     **_arms((20, -100), (50, -90), 1, 1)}),
        "reach": P({"hip": {"move": (0, REACH_DROP)}, "head": {"turn": -26, "move": (4, -14)}, **up,
                    "leg_f1": {"angle": -100}, "leg_f2": {"angle": -110}, "leg_b1": {"angle": -76},
                    "leg_b2": {"angle": -70}, "tail1": {"angle": -40}, "tail3": {"angle": 40}}),
        "carry_land": P({"hip": {"move": (0, -18)}, "body": {"turn": 4}, "head": {"turn": -10}, **up,
                         **bent_legs}),
        "cheer": P({"hip": {"move": (0, 8)}, "head": {"turn": -6}, **up,
                    "leg_f1": {"angle": -112}, "leg_f2": {"angle": -96}, "leg_b1": {"angle": -74},
                    "leg_b2": {"angle": -88}, "tail1": {"turn": 20}, "tail3": {"turn": 20}}),
    }
    return poses


def _animations(rig):
    poses = _poses(rig)

    sit = rig.animation("sit")
    sit.poses([(0, "sit"), (0.8, "sit_look"), (1.5, "sit_swing"), (1.8, "sit_scratch"), (2.0, "sit_scratch2"),
               (2.2, "sit_scratch"), (2.4, "sit_scratch2"), (2.6, "sit_scratch"), (3.0, "sit_swing2"),
               (3.5, "sit_swing"), (4.0, "sit")], poses)
    sit.blink(["eyes"], [0.9, 3.3], "eyes_closed", "eyes_open")

    jump = rig.animation("jump_down")
    jump.poses([(0, "sit"), (0.25, "ready", "in"), (0.3, "leap", "out"), (0.55, "fall"), (0.8, "land", "out"),
                (1.0, "dance_a")], poses)
    jump.attachment("mouth", [(0.3, "mouth_open")])
    jump.event(0.3, "jump_down_1").event(0.88, "jump_down_3")

    fun = rig.animation("have_fun")
    fun.poses([(0, "dance_a", "out"), (0.25, "dance_up", "in"), (0.5, "dance_b", "out"), (0.75, "dance_up", "in"),
               (1.0, "dance_a", "out"), (1.25, "dance_up", "in"), (1.5, "dance_b", "out"),
               (1.75, "dance_up", "in"), (2.0, "dance_a")], poses)
    fun.attachment("mouth", [(0, "mouth_open")])
    fun.attachment("eyes", [(0, "eyes_open"), (1.0, "eyes_closed"), (1.25, "eyes_open")])
    fun.color("cheeks", [(0, "ffffff80"), (0.5, "ffffffff"), (1.0, "ffffff80"), (1.5, "ffffffff"), (2.0, "ffffff80")])

    catch = rig.animation("catch")
    catch.poses([(0, "stand"), (0.14, "crouch", "in"), (0.2, "leap", "out"), (0.7, "reach", "inout"),
                 (0.95, "carry_land", "out"), (1.1, "cheer"), (1.25, "cheer")], poses)
    catch.attachment("mouth", [(0, "smile"), (0.2, "mouth_open")])
    catch.attachment("eyes", [(0, "eyes_open"), (1.1, "eyes_closed")])
    catch.event(0.2, "catch_1").event(0.7, "catch_2").event(1.1, "catch_4")


def build():
    rig = Rig(RECORD.folder, RECORD.skeleton_scale_divisor, (-220, -60, 260, 340), scale=SCALE)
    _bones(rig)
    _slots(rig)
    _drawings(rig)
    _animations(rig)
    return rig


# The game's record, the jungle and the board ------------------------------------------

POINTS = ((0.10, 0.70), (0.23, 0.70), (0.37, 0.70), (0.48, 0.70), (0.64, 0.70))  # the apples, of W and H
APPLE_FONT = 0.125  # the letters' font size: whole part of 0.125 H; an apple is 0.9 of a letter's line
TREE = (0.85, 0.6)  # where it sits, of W and H
GROUND = 0.1        # where it dances, of H


def letters(W, H, left, bw, fonts):
    out = []
    for i, (fx, fy) in enumerate(POINTS):
        size = math.floor(APPLE_FONT * H)
        apple_h = 0.9 * label_height(fonts, size)
        out.append(Letter(i, size, (fx * W, fy * H + 0.1 * apple_h), ("apple.png", (fx * W, fy * H), apple_h)))
    return out


def add_pictures(pack, base, emoji):
    pack.svg(base + RECORD.background, art.jungle_bg(2400, 1200))
    pack.add(base + "apple.png", "svg", emoji("red-apple"), 256, 256)
    pack.svg(base + "string.png", art.rope())
    # 0.35 H high, centred at 0.775 W, it stays narrow to clear the last apple's string and the
    # restart button, and hangs from the top edge.
    pack.svg(base + BOARD_PICTURE, art.score_board(art.GREEN, RECORD.board.face, hang=True))


def scenes(sc, out):
    W, H = sc.W, sc.H
    apple_h = 0.9 * APPLE_FONT * H * 1.15   # 0.9 of the label's height; a label is about 1.15 of its font size

    def fresh(caught=None):
        s = sc.again()
        s.place_background()
        for k, (fx, fy) in enumerate(POINTS):
            x, y = fx * W, fy * H
            s.sprite("string.png", x, y, scale_xy=((H - y) / s.size_of("string.png")[1],) * 2, anchor=(0.5, 0))
            if k != caught:
                s.sprite("apple.png", x, y, height=apple_h)
                s.label("abcde"[k], x, y + 0.05 * apple_h, APPLE_FONT * H)
        return s

    for label, animation, t, node in (("sit", "sit", 2.0, (TREE[0] * W, TREE[1] * H)),
                                      ("dance", "have_fun", 0.5, (TREE[0] * W, GROUND * H))):
        s = fresh()
        s.character(animation, t, *node)
        s.save(out(label))
    # catch_2: the node is at the apple's height; the apple follows the hands' midpoint.
    target = 2
    px, py = POINTS[target][0] * W, POINTS[target][1] * H
    s = fresh(caught=target)
    t2 = next(t for t, n in s.skel.events("catch") if n == "catch_2")
    s.character("catch", t2, px, py, loop=False)
    (ax, ay), (bx, by) = s.world("hand1_3", px, py), s.world("hand1_6", px, py)
    mx, my = (ax + bx) / 2, max(ay, by) + 0.35 * apple_h
    s.sprite("apple.png", mx, my, height=apple_h)
    s.label("c", mx, my + 0.05 * apple_h, APPLE_FONT * H)
    s.canvas.line(0, H - py, W, H - py)
    s.save(out("catch_2"))


RECORD = Character(
    folder="monkey",
    background="background.jpg",
    background_at=Placement(anchor=(1.0, 0.5), of_window=(1.0, 0.5)),
    answers_in="window",
    answer_points=POINTS,
    # At the top, hanging from the edge; the number a quarter of the board's height below its centre.
    board=Board(of_height=0.35, of_window=(0.775, 1.0), of_board=(0.0, -0.5), font_divisor=17,
                face=(0.25, 0.43, 0.75, 0.88), colour=(0, 0, 0), number=BoardText(y_of_board=-0.25)),
    skeleton_scale_divisor=1024,
    animations={"sit": Animation(), "jump_down": Animation(("jump_down_1", "jump_down_3")), "have_fun": Animation(),
                "catch": Animation(("catch_1", "catch_2", "catch_4"))},
    slots=("hand1_3", "hand1_6"),
    pictures=("apple.png", "string.png"),
    sounds={"monkey-dance": Sound(sfx.monkey_dance, loops=True)},
    letters=letters,
    add_pictures=add_pictures,
    scenes=scenes,
)
