"""The chameleon: rests on its branch at the window's right edge and catches bees.

About 270 units long at scale H / 768, facing left, all of it left of the
origin (the window's edge). Its feet grip the branch's upper edge, which the
game draws 30 to 50 units above the origin. The head is two region
attachments, head_top and head_bottom, on two jaw bones hinged at the back of
the mouth: "eat" opens them wide at once and holds them open while the
game's tongue goes out and back, then closes them with a gulp. The midpoint of
the two jaw centres stays in the mouth whether they are shut or open, since
the game starts the tongue there.
"""

import math

from characters.record import BOARD_PICTURE, Animation, Board, BoardText, Character, Letter, Placement, Sound, label_height
from characters.skeleton_art import (BLUSH, INK, blob, circle, curve, ellipse, eye_closed, highlight, limb, outline_of,
                          smile, tube)
from characters.skeleton_rig import Rig, distance_weights
from pictures import art
from sounds import sfx

SKIN = "#8fd14f"
SKIN_LINE = outline_of("#5fa83a")
BELLY = "#e2f58a"
STRIPE = "#5cbf7a"
CREST = "#ffb347"
LINE = 3.5

HINGE = (-212, 100)       # where the jaws meet, at the back of the mouth
TAIL = [(-64, 92), (-38, 80), (-27, 58), (-32, 36), (-50, 28), (-64, 38), (-59, 51), (-50, 48)]


def _drawings(rig):
    rig.mesh("tail", "tail", tube(TAIL, 15, 4, SKIN, SKIN_LINE, LINE) +
             "".join(circle(x, y, 3.5, STRIPE) for x, y in TAIL[1:4]), 6, 6,
             weights=distance_weights(rig, [f"tail{n}" for n in range(1, 7)]))
    for name, hip, foot, shade_ in (("leg_bf", (-66, 76), (-80, 45), 0.85), ("leg_ff", (-168, 78), (-182, 53), 0.85),
                                    ("leg_b", (-76, 76), (-94, 43), 1.0), ("leg_f", (-180, 80), (-200, 52), 1.0)):
        skin = SKIN if shade_ == 1.0 else "#78bb40"
        rig.region(name, name, svg=limb(hip, foot, 13, 9, skin, SKIN_LINE, LINE) +
                   ellipse(foot[0] - 8, foot[1] - 2, 12, 7, skin, SKIN_LINE, LINE) +
                   ellipse(foot[0] + 8, foot[1] - 3, 10, 6, skin, SKIN_LINE, LINE))
    body = blob([(-214, 112), (-196, 142), (-150, 158), (-96, 154), (-56, 132), (-42, 98), (-58, 66), (-104, 56),
                 (-160, 58), (-204, 76)], SKIN, SKIN_LINE, LINE)
    body += blob([(-204, 80), (-160, 62), (-104, 60), (-62, 70), (-70, 80), (-110, 72), (-160, 74), (-200, 92)],
                 BELLY)
    for x in (-170, -135, -100):
        body += curve([(x, 152), (x + 8, 122), (x, 96)], STRIPE, 7)
    body += highlight(-130, 146, 36, 7, -4, 0.3)
    rig.region("body", "body", svg=body)
    crest = blob([(-244, 136), (-230, 168), (-206, 176), (-190, 152), (-204, 132)], CREST, outline_of(CREST), LINE)
    top = blob([(-292, 104), (-280, 124), (-250, 142), (-214, 150), (-194, 136), (-192, 112), HINGE, (-250, 100)],
               SKIN, SKIN_LINE, LINE)
    top += curve([(-290, 102), (-250, 100), HINGE], SKIN_LINE, LINE)
    rig.region("head_top", "head_top", svg=crest + top + circle(-280, 112, 2.5, SKIN_LINE))
    bottom = blob([(-290, 100), (-270, 82), (-236, 72), (-204, 80), (-194, 96), HINGE, (-250, 98)],
                  BELLY, SKIN_LINE, LINE)
    bottom += smile([(-286, 98), (-268, 94), (-252, 97)], LINE - 0.5)
    rig.region("head_bottom", "head_bottom", svg=bottom)
    rig.region("cheek", "cheek", svg=ellipse(-236, 94, 10, 6, BLUSH, opacity=0.8))
    rig.region("eye", "eye_open", svg=circle(-238, 124, 23, SKIN, SKIN_LINE, LINE) + circle(-240, 125, 17, "#ffffff") +
               highlight(-230, 141, 8, 4, 20, 0.5))
    rig.region("eye", "eye_closed", svg=circle(-238, 124, 23, SKIN, SKIN_LINE, LINE) +
               eye_closed(-239, 122, 15, INK, LINE))
    rig.region("pupil", "pupil", svg=circle(-245, 125, 10, "#2b2340") + circle(-249, 129, 3.6, "#ffffff") +
               circle(-241, 121, 1.6, "#ffffff"))


def _bones(rig):
    rig.bone("root", None, 0, 0)
    rig.bone("body", "root", -60, 96, 180, 130)
    rig.bone("neck", "body", -190, 100, 180, 22)
    rig.bone("jaw_top", "neck", *HINGE, 180, 80)
    rig.bone("jaw_bottom", "neck", *HINGE, 180, 80)
    rig.bone("eye", "jaw_top", -238, 124, 180)
    rig.bone("pupil", "eye", -245, 125)
    for name, hip, foot in (("leg_b", (-76, 76), (-94, 43)), ("leg_f", (-180, 80), (-200, 52)),
                            ("leg_bf", (-66, 76), (-80, 45)), ("leg_ff", (-168, 78), (-182, 53))):
        rig.bone(name, "body", *hip, math.degrees(math.atan2(foot[1] - hip[1], foot[0] - hip[0])), 40)
    parent = "root"  # the tail keeps still while the body breathes
    for n in range(len(TAIL) - 2):
        a, b = TAIL[n], TAIL[n + 1]
        rig.bone(f"tail{n + 1}", parent, *a, math.degrees(math.atan2(b[1] - a[1], b[0] - a[0])),
                 math.hypot(b[0] - a[0], b[1] - a[1]))
        parent = f"tail{n + 1}"


def _slots(rig):
    for slot, bone, att in (("leg_bf", "leg_bf", "leg_bf"), ("leg_ff", "leg_ff", "leg_ff"), ("tail", "tail1", "tail"),
                            ("head_bottom", "jaw_bottom", "head_bottom"), ("body", "body", "body"),
                            ("leg_b", "leg_b", "leg_b"), ("leg_f", "leg_f", "leg_f"), ("cheek", "jaw_bottom", "cheek"),
                            ("head_top", "jaw_top", "head_top"), ("eye", "eye", "eye_open"),
                            ("pupil", "pupil", "pupil")):
        rig.slot(slot, bone, att)


def _animations(rig):
    P = rig.pose
    poses = {
        "rest": P({}),
        "breathe": P({"body": {"scale": (1.0, 1.05)}, "neck": {"turn": -3}}),
        "open": P({"jaw_top": {"turn": -36}, "jaw_bottom": {"turn": 36}}),
        "open_hold": P({"jaw_top": {"turn": -34}, "jaw_bottom": {"turn": 34}}),
        "shut": P({"jaw_top": {"turn": 2}, "jaw_bottom": {"turn": -2}, "neck": {"turn": -4}}),
        "gulp": P({"neck": {"turn": 5}, "body": {"scale": (1.0, 1.08)}, "jaw_bottom": {"scale": (1.0, 1.15)}}),
    }
    idle = rig.animation("idle")
    idle.poses([(0, "rest"), (1.0, "breathe"), (2.0, "rest"), (3.0, "breathe"), (4.0, "rest")], poses)
    idle.translate("pupil", [(0, 0, 0), (0.8, 3, -4), (1.6, -4, -5), (2.4, -6, 3), (3.2, 2, 5), (4.0, 0, 0)])
    tail_keys = [(1, 6), (2, -6), (3, 8), (4, -6), (5, 6), (6, -4)]
    for n, amount in tail_keys:
        idle.rotate(f"tail{n}", [(0, 0), (1.2 + n * 0.1, amount), (2.6 + n * 0.1, -amount * 0.5), (4.0, 0)])
    shut, seeing = {"eye": "eye_closed", "pupil": None}, {"eye": "eye_open", "pupil": "pupil"}
    idle.blink(["eye", "pupil"], [2.9], shut, seeing)

    eat = rig.animation("eat")
    eat.poses([(0, "rest", "snap"), (0.08, "open"), (0.2, "open_hold"), (0.72, "open_hold", "in"),
               (0.8, "shut", "out"), (0.92, "gulp"), (1.06, "rest")], poses)
    eat.blink(["eye", "pupil"], [0.8], shut, seeing, 0.16)


def build():
    rig = Rig(RECORD.folder, RECORD.skeleton_scale_divisor, (-320, -20, 40, 220))
    _bones(rig)
    _slots(rig)
    _drawings(rig)
    _animations(rig)
    return rig


# The game's record, the rainforest and the board ------------------------------------------

POINTS = ((0.11, 0.45), (0.24, 0.15), (0.34, 0.47), (0.40, 0.20), (0.54, 0.60))  # the bees, of W and H
BEE_DIVISOR = 5.3333335  # the letters' font size: whole part of H / this
BEE = 0.15               # a bee's height, of H
PERCH = (1.0, 0.15)      # where it sits, of W and H
BRANCH = 0.44            # the branch's height, of H, hung from the perch by this point of it:
BRANCH_ANCHOR = (1.02, 0.25)


def letters(W, H, left, bw, fonts):
    out = []
    for i, (fx, fy) in enumerate(POINTS):
        size = math.floor(H / BEE_DIVISOR)
        lh, bee_h = label_height(fonts, size), BEE * H
        for drop in (0.0, 0.01 * H):  # the bees hover
            out.append(Letter(i, size, (fx * W, fy * H - drop - 0.5 * (lh + bee_h) + 0.89 * lh)))
    return out


def behind(W, H, size_of):
    """The branch, under every letter."""
    size = size_of("branch.png")
    if size is None:
        return []
    bh = BRANCH * H
    bw = size[0] * bh / size[1]
    return [("branch.png", (W - (BRANCH_ANCHOR[0] - 0.5) * bw, PERCH[1] * H + (0.5 - BRANCH_ANCHOR[1]) * bh), bh)]


def add_pictures(pack, base, emoji):
    pack.svg(base + RECORD.background, art.rainforest_bg(2400, 1200))
    pack.svg(base + "branch.png", art.branch())
    pack.svg(base + "toungue.png", art.tongue_sprite())
    pack.svg(base + "bee.png", art.bee_frames())
    # Written in white: a chalk board, standing in the corner.
    pack.svg(base + BOARD_PICTURE, art.score_board(art.ORANGE, RECORD.board.face, chalk=True, legs=True))


def scenes(sc, out):
    W, H = sc.W, sc.H
    sc.place_background()
    node = (PERCH[0] * W, PERCH[1] * H)
    bw, bh = sc.size_of("branch.png")
    sc.sprite("branch.png", *node, scale=BRANCH * H / bh, anchor=BRANCH_ANCHOR)
    # Where the game starts the tongue: the midpoint of the jaw centres, from the idle pose.
    sc.skel.pose("idle", 0.0, loop=True)
    (ax, ay), (bx, by) = sc.world("head_top", *node), sc.world("head_bottom", *node)
    root = ((ax + bx) / 2, (ay + by) / 2)
    bee = (POINTS[2][0] * W, POINTS[2][1] * H)
    tw, th = sc.size_of("toungue.png")
    dist = math.hypot(bee[0] - root[0], bee[1] - root[1])
    theta = math.atan2(root[1] - bee[1], root[0] - bee[0])
    sc.sprite("toungue.png", *root, scale_xy=(dist / tw, dist / tw), anchor=(1, 0.5),
              rotation=-math.degrees(theta))
    sc.character("eat", 0.35, *node, loop=False)
    sc.canvas.mark(bee[0], H - bee[1], "#1d4ed8")
    sc.canvas.mark(root[0], H - root[1], "#1d4ed8", 5)
    sc.save(out("eat"))


RECORD = Character(
    folder="chameleon",
    background="background.jpg",
    background_at=Placement(of_window=(0.5, 0.5)),
    answers_in="window",
    answer_points=POINTS,
    # In the lower-left corner; both texts 0.05 of its width left of its centre, the caption a
    # quarter of its height above.
    board=Board(of_height=0.2, of_board=(0.5, 0.5), font_divisor=21, face=(0.17, 0.15, 0.73, 0.68),
                caption=BoardText(x_of_board=-0.05, y_of_board=0.25), number=BoardText(x_of_board=-0.05)),
    skeleton_scale_divisor=768,
    animations={"idle": Animation(), "eat": Animation()},
    slots=("head_top", "head_bottom"),
    pictures=("branch.png", "toungue.png", "bee.png"),
    sounds={"bee-fly": Sound(sfx.bee_fly, loops=True), "chameleon-tounge": Sound(sfx.tongue)},
    letters=letters,
    add_pictures=add_pictures,
    scenes=scenes,
    behind=behind,
)
