#!/usr/bin/python3
"""The Find Me characters, posed from their files, fit the moves the game makes around them.

    skeleton_poses_test.py --fixture tests/fixtures/skeleton/pack [--pack ASSETS_DIR]

With --pack the five characters of a built pack are posed by the pose reader
(content_pack/characters/skeleton_pose.py) and checked against the game's timings and
places: when events fire, where the monkey's hands are at catch_2, how high
the fish leaps, where each character stands. The fixture checks run always:
the 3.8 copy of the fixture character poses exactly like its 4.2 copy.
Distances are in skeleton units; a fraction of H becomes units through the
character's scale H / D.
"""

import argparse
import math
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "content_pack"))

from characters.skeleton_pose import Skeleton  # noqa: E402

D = {"monkey": 1024, "chameleon": 768, "fish": 2048, "frog": 1536, "kangaroo": 768}
LOOPS = {"monkey": ["sit", "have_fun"], "chameleon": ["idle"], "fish": ["idle"], "frog": ["idle"],
         "kangaroo": ["jump", "idle"]}
STEP = 1 / 60
ARGS = None


def H(folder, fraction):
    """A fraction of the window height in the folder's skeleton units."""
    return fraction * D[folder]


def times(skel, animation, step=STEP):
    d = skel.duration(animation)
    n = max(1, int(math.ceil(d / step)))
    return [d * k / n for k in range(n + 1)]


def event_time(skel, animation, name):
    return next(t for t, n in skel.events(animation) if n == name)


def slot_box(skel, slots):
    pts = [p for s in slots for p in (skel.world_vertices(s) or (None, None, []))[2]]
    return min(x for x, _ in pts), min(y for _, y in pts), max(x for x, _ in pts), max(y for _, y in pts)


def snapshot(skel):
    """What is drawn: slot, attachment, world vertices and colour, in draw order."""
    return [(d[0], d[1], [tuple(v) for v in d[2]], tuple(d[6])) for d in skel.drawables()]


def worst_difference(a, b, colour_weight=100.0):
    """The largest vertex distance, in units; a colour channel counts 0.01 as one unit."""
    if [(s, n) for s, n, _, _ in a] != [(s, n) for s, n, _, _ in b]:
        return math.inf
    verts = [abs(p[k] - q[k]) for (_, _, va, _), (_, _, vb, _) in zip(a, b) for p, q in zip(va, vb) for k in (0, 1)]
    colours = [abs(x - y) * colour_weight for (_, _, _, ca), (_, _, _, cb) in zip(a, b) for x, y in zip(ca, cb)]
    return max(verts + colours, default=0.0)


class PackCase(unittest.TestCase):
    skeletons = {}

    @classmethod
    def setUpClass(cls):
        if not ARGS.pack:
            raise unittest.SkipTest("no pack given")
        base = os.path.join(ARGS.pack, "assets_common", "textures", "findAlphabet")
        cls.skeletons = {f: Skeleton.load(os.path.join(base, f, "skeleton.json")) for f in D}

    def skel(self, folder):
        return self.skeletons[folder]


class EventTiming(PackCase):
    def test_events_come_in_the_games_order_and_at_its_times(self):
        cases = [
            # folder, animation, events in order, (first, second, seconds apart, tolerance) or None
            ("monkey", "jump_down", ["jump_down_1", "jump_down_3"], None),
            ("monkey", "catch", ["catch_1", "catch_2", "catch_4"], ("catch_1", "catch_2", 0.5, 0.1)),
            ("fish", "jump", ["jump1", "jump2"], ("jump1", "jump2", 1.0, 0.1)),
        ]
        for folder, animation, names, gap in cases:
            with self.subTest(f"{folder} {animation}"):
                events = self.skel(folder).events(animation)
                self.assertEqual([n for _, n in events if n in names], names)
                self.assertEqual([t for t, _ in events], sorted(t for t, _ in events))
                if gap:
                    a, b, seconds, tolerance = gap
                    skel = self.skel(folder)
                    self.assertAlmostEqual(event_time(skel, animation, b) - event_time(skel, animation, a), seconds,
                                           delta=tolerance)

    def test_the_monkey_unlocks_the_answers_after_it_has_landed(self):
        # jump_down_1 starts the game's half-second drop; jump_down_3 must not come before the landing.
        skel = self.skel("monkey")
        self.assertGreaterEqual(event_time(skel, "jump_down", "jump_down_3") -
                                event_time(skel, "jump_down", "jump_down_1"), 0.5)

    def test_the_monkey_cheers_after_it_is_down_again(self):
        # After catch_2 the game lowers the node for 0.25 s; catch_4 ends the catch.
        skel = self.skel("monkey")
        self.assertGreaterEqual(event_time(skel, "catch", "catch_4") - event_time(skel, "catch", "catch_2"), 0.25)

    def test_the_frog_lands_its_hop_at_the_first_event(self):
        skel = self.skel("frog")
        self.assertAlmostEqual(skel.events("jump")[0][0], 0.35, delta=0.05)
        self.assertAlmostEqual(skel.duration("jump"), 0.5, delta=0.05)

    def test_the_fish_dive_has_an_event_as_it_meets_the_water(self):
        skel = self.skel("fish")
        t = skel.events("dive")[0][0]
        skel.pose("dive", t)
        low, high = slot_box(skel, ["body"])[1], slot_box(skel, ["body"])[3]
        self.assertLess(low, 0.0)
        self.assertGreater(high, 0.0)

    def test_the_kangaroo_bound_lasts_as_long_as_the_games_rise_and_fall(self):
        self.assertAlmostEqual(self.skel("kangaroo").duration("jump"), 0.6, delta=0.02)


class Places(PackCase):
    def apple_half(self):
        """Half the caught apple's height in the monkey's units: the apple is 0.9 of its letter's
        line, whose font is 0.125 H."""
        from PIL import ImageFont
        size = 100
        font = ImageFont.truetype(os.path.join(ARGS.pack, "assets_common", "fonts", "ChalkboardSE_Regular.ttf"), size)
        return 0.5 * 0.9 * sum(font.getmetrics()) / size * H("monkey", 0.125)

    def test_at_catch_2_the_hands_meet_overhead_half_an_apple_below_the_origin(self):
        # The game rests the apple on the higher hand: so it stays where it hung when they take it.
        skel = self.skel("monkey")
        skel.pose("catch", event_time(skel, "catch", "catch_2"))
        (ax, ay), (bx, by) = skel.centre("hand1_3"), skel.centre("hand1_6")
        self.assertLessEqual(math.hypot(ax - bx, ay - by), H("monkey", 0.12))
        self.assertLessEqual(abs(max(ay, by) + self.apple_half()), H("monkey", 0.02))
        self.assertLessEqual(abs((ax + bx) / 2), H("monkey", 0.05))  # the apple jumps to this x
        # Overhead: the hands are up at the top of the head, well above its middle.
        head_x, head_y = skel.centre("head")
        self.assertGreater(min(ay, by), head_y + 40)

    def test_the_apple_on_the_raised_hands_stays_clear_of_the_face(self):
        skel = self.skel("monkey")
        caught = event_time(skel, "catch", "catch_2")
        for animation in ("catch", "have_fun"):
            for t in times(skel, animation):
                if animation == "catch" and t < caught:
                    continue
                skel.pose(animation, t, loop=animation == "have_fun")
                hands = max(skel.centre("hand1_3")[1], skel.centre("hand1_6")[1])
                self.assertGreater(hands, slot_box(skel, ["face", "eyes"])[3], f"{animation} t={t:.2f}")

    def test_the_hands_stay_together_while_the_apple_comes_down(self):
        skel = self.skel("monkey")
        for t in times(skel, "catch"):
            if event_time(skel, "catch", "catch_2") <= t <= event_time(skel, "catch", "catch_4"):
                skel.pose("catch", t)
                (ax, ay), (bx, by) = skel.centre("hand1_3"), skel.centre("hand1_6")
                self.assertLessEqual(math.hypot(ax - bx, ay - by), H("monkey", 0.14), f"t={t:.2f}")

    def test_the_fish_clears_the_water_at_the_top_of_its_leap(self):
        skel = self.skel("fish")
        t1, t2 = event_time(skel, "jump", "jump1"), event_time(skel, "jump", "jump2")
        lowest = []
        for t in times(skel, "jump"):
            if t1 <= t <= t2:
                skel.pose("jump", t)
                lowest.append(skel.bounds()[1])
        self.assertGreater(max(lowest), H("fish", 0.35))
        for t in (t1, t2):  # it leaves and meets the water at the origin
            skel.pose("jump", t)
            x0, y0, x1, y1 = skel.bounds()
            self.assertLess(y0, 0.0, f"t={t}")
            self.assertGreater(y1, 0.0, f"t={t}")

    def test_each_character_stands_where_the_game_puts_it(self):
        cases = [
            # folder, animation, time, slots, (low, high) for their lowest point
            ("monkey", "sit", 0.0, ["body", "leg_f1", "leg_b1"], (-6, 12)),
            ("monkey", "have_fun", 0.25, ["foot_f", "foot_b"], (-8, 8)),
            ("monkey", None, 0.0, ["foot_f", "foot_b"], (-8, 8)),
            ("chameleon", "idle", 0.0, ["leg_f", "leg_b"], (30, 50)),
            ("frog", "idle", 0.0, ["foot_l", "foot_r", "hand_l", "hand_r"], (-8, 8)),
            ("kangaroo", "idle", 0.0, ["foot_f", "foot_b"], (-8, 8)),
            ("kangaroo", "jump", 0.0, ["foot_f", "foot_b"], (-8, 8)),
        ]
        for folder, animation, t, slots, (low, high) in cases:
            with self.subTest(f"{folder} {animation} {slots}"):
                skel = self.skel(folder)
                skel.pose(animation, t)
                y = slot_box(skel, slots)[1]
                self.assertGreaterEqual(y, low)
                self.assertLessEqual(y, high)

    def test_sizes_and_facing(self):
        cases = [
            # folder, length measured (height or width), expected units, the eye's side of the centre
            ("monkey", "height", 255, "eyes", -1),  # a quarter of H: in its tree it stays below the restart button
            ("chameleon", "width", 270, "eye", -1),
            ("fish", "width", 400, "eye", -1),
            ("frog", "height", 300, "eye_l", -1),
            ("kangaroo", "height", 190, "eye", 1),  # a quarter of H: it stays below the home button
        ]
        for folder, measure, units, eye, side in cases:
            with self.subTest(folder):
                skel = self.skel(folder)
                skel.pose(None, 0)
                x0, y0, x1, y1 = skel.bounds()
                size = (y1 - y0) if measure == "height" else (x1 - x0)
                self.assertAlmostEqual(size, units, delta=units * 0.15)
                self.assertGreater((skel.centre(eye)[0] - (x0 + x1) / 2) * side, 0)

    def test_the_chameleon_lies_left_of_the_window_edge(self):
        skel = self.skel("chameleon")
        for animation in ("idle", "eat"):
            for t in times(skel, animation, 0.05):
                skel.pose(animation, t)
                self.assertLess(skel.bounds()[2], 0.0, f"{animation} t={t:.2f}")

    def test_the_fish_floats_with_its_head_above_the_water(self):
        skel = self.skel("fish")
        for t in times(skel, "idle", 0.1):
            skel.pose("idle", t, loop=True)
            self.assertGreater(skel.centre("eye")[1], 0.0)
            self.assertGreater(slot_box(skel, ["fin_top"])[3], 0.0)
            self.assertLess(skel.centre("fin_tail")[1], 0.0)

    def test_the_kangaroo_ends_on_its_tail_with_its_feet_up(self):
        skel = self.skel("kangaroo")
        skel.pose("stand_on_tail", skel.duration("stand_on_tail"))
        tail_low = slot_box(skel, ["tail"])[1]
        self.assertAlmostEqual(tail_low, 0.0, delta=10)
        self.assertGreater(slot_box(skel, ["foot_f", "foot_b"])[1], 40)
        self.assertLessEqual(tail_low, skel.bounds()[1] + 1e-6)


class Jaws(PackCase):
    def gap(self, skel):
        (ax, ay), (bx, by) = skel.centre("head_top"), skel.centre("head_bottom")
        return math.hypot(ax - bx, ay - by), ((ax + bx) / 2, (ay + by) / 2)

    def opening(self, skel):
        """Degrees between the two jaw pictures' horizontal edges: 0 when shut."""
        def direction(slot):
            verts = skel.world_vertices(slot)[2]  # bottom-left, top-left, top-right, bottom-right
            return math.degrees(math.atan2(verts[3][1] - verts[0][1], verts[3][0] - verts[0][0]))
        d = direction("head_bottom") - direction("head_top")
        return abs((d + 180) % 360 - 180)

    def test_the_jaws_open_within_a_tenth_and_stay_open_for_the_tongue(self):
        # Wide open: at least 50 degrees, and nine tenths of the widest, from 0.1 s to 0.7 s.
        skel = self.skel("chameleon")
        skel.pose("idle", 0)
        self.assertLess(self.opening(skel), 5)
        widest = 0.0
        for t in times(skel, "eat"):
            skel.pose("eat", t)
            widest = max(widest, self.opening(skel))
        self.assertGreater(widest, 50)
        for t in [0.1 + k * 0.02 for k in range(31)]:
            skel.pose("eat", t)
            self.assertGreater(self.opening(skel), 0.9 * widest, f"t={t:.2f}")
        skel.pose("eat", skel.duration("eat"))
        self.assertLess(self.opening(skel), 5)

    def test_the_tongue_starts_inside_the_open_mouth(self):
        # The game places the tongue's root from the idle pose the moment "eat" starts; while the
        # tongue is out, that point must lie between the open jaws, in front of their hinge.
        skel = self.skel("chameleon")
        starts = []
        for t in times(skel, "idle", 0.1):
            skel.pose("idle", t, loop=True)
            starts.append(self.gap(skel)[1])
        for t in [0.1 + k * 0.05 for k in range(13)]:
            skel.pose("eat", t)
            top, bottom = skel.bone_by_name["jaw_top"], skel.bone_by_name["jaw_bottom"]
            upper = math.degrees(math.atan2(top.c, top.a)) % 360
            lower = math.degrees(math.atan2(bottom.c, bottom.a)) % 360
            for x, y in starts:
                angle = math.degrees(math.atan2(y - top.wy, x - top.wx)) % 360
                self.assertTrue(upper < angle < lower, f"t={t:.2f}: {angle:.0f} not within {upper:.0f}..{lower:.0f}")
                self.assertLess(math.hypot(x - top.wx, y - top.wy), top.length)


class Everything(PackCase):
    def test_every_pose_is_finite_and_every_attachment_has_its_region(self):
        for folder in D:
            skel = self.skel(folder)
            for animation in skel.animations:
                for t in times(skel, animation):
                    skel.pose(animation, t)
                    for slot, name, verts, uvs, _, page, rgba in skel.drawables():
                        self.assertTrue(all(math.isfinite(c) for v in verts + uvs for c in v),
                                        f"{folder} {animation} {t:.2f} {slot}")
                        self.assertTrue(all(-1e-6 <= c <= 1 + 1e-6 for v in uvs for c in v),
                                        f"{folder} {animation} {slot}: uvs leave the page")

    def test_loops_end_on_the_pose_they_start_with(self):
        for folder, animations in LOOPS.items():
            skel = self.skel(folder)
            for animation in animations:
                with self.subTest(f"{folder} {animation}"):
                    skel.pose(animation, 0)
                    start = snapshot(skel)
                    skel.pose(animation, skel.duration(animation))
                    self.assertLess(worst_difference(start, snapshot(skel)), 0.05)

    def test_the_named_slots_show_a_region_in_every_animation(self):
        for folder, slots in (("monkey", ["hand1_3", "hand1_6"]), ("chameleon", ["head_top", "head_bottom"])):
            skel = self.skel(folder)
            for animation in skel.animations:
                for t in times(skel, animation, 0.05):
                    skel.pose(animation, t)
                    for slot in slots:
                        name, att = skel.attachment(slot)
                        self.assertIsNotNone(att, f"{folder} {animation} {t:.2f} {slot}")
                        self.assertEqual(att.get("type", "region"), "region")


class Fixture(unittest.TestCase):
    def test_the_3_8_copy_poses_like_the_4_2_copy(self):
        base = os.path.join(ARGS.fixture, "frog")
        new = Skeleton.load(os.path.join(base, "skeleton.json"))
        old = Skeleton.load(os.path.join(base, "skeleton-3.8.json"))
        self.assertTrue(new.version.startswith("4.2"))
        self.assertTrue(old.version.startswith("3.8"))
        self.assertEqual(sorted(new.animations), sorted(old.animations))
        for animation in new.animations:
            self.assertAlmostEqual(new.duration(animation), old.duration(animation), places=6)
            self.assertEqual(new.events(animation), old.events(animation))
            for t in times(new, animation, 0.01):
                new.pose(animation, t)
                old.pose(animation, t)
                # 4.x curves hold rounded absolute values, 3.8 curves fractions: a hair apart.
                self.assertLess(worst_difference(snapshot(new), snapshot(old), 5.0), 0.01, f"{animation} t={t:.2f}")

    def test_the_fixture_uses_the_paths_the_runtime_must_cover(self):
        # A weighted mesh, an unweighted mesh with deform keys, a bone that ignores its parent's
        # scale, attachment swaps, a colour key, a turned atlas region, and region attachments
        # that reuse another's picture (path), mirrored.
        base = os.path.join(ARGS.fixture, "frog")
        for name in ("skeleton.json", "skeleton-3.8.json"):
            skel = Skeleton.load(os.path.join(base, name))
            meshes = [a for atts in skel.skin.values() for a in atts.values() if a.get("type") == "mesh"]
            self.assertTrue(any(len(m["vertices"]) > len(m["uvs"]) for m in meshes), name)
            self.assertTrue(any(len(m["vertices"]) == len(m["uvs"]) for m in meshes), name)
            self.assertTrue(any(b.inherit != "normal" for b in skel.bones), name)
            anims = skel.animations.values()
            self.assertTrue(any(a.get("deform") or a.get("attachments") for a in anims), name)
            self.assertTrue(any("attachment" in tl for a in anims for tl in a.get("slots", {}).values()), name)
            self.assertTrue(any(set(tl) & {"color", "rgba"} for a in anims for tl in a.get("slots", {}).values()), name)
            self.assertTrue(any(r["rotate"] for r in skel.regions.values()), name)
            regions = [a for atts in skel.skin.values() for a in atts.values() if a.get("type", "region") == "region"]
            self.assertTrue(any("path" in a and a.get("scaleX", 1) < 0 for a in regions), name)


def main():
    global ARGS
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--pack", help="assets folder holding assets_common")
    ap.add_argument("--fixture", required=True, help="folder of the committed skeleton fixture")
    ARGS, rest = ap.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
