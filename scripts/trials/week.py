#!/usr/bin/env python3
"""A week of a child's sessions through the real program, then the parents'
progress section as a parent sees it.

Seven days of one to three sessions, each a run of `lettrova` on one data
folder per language: letter pages opened from the grid and turned on through
their pictures, Find Me games answered as a child of four would (mostly
right, b and d, p and q, m and n often mixed up, now and then another
letter), a Match Me table, and now and then a letter traced, both cases. The
child meets more letters as the week goes on. Then the parents' area is
opened by its hold, its panel dragged until the progress section shows, and a
screenshot taken at 1280x800 and at 960x540 (phone) for each language:
OUT/progress-<code>-<device>.png. Every tap point comes from a dump.

usage: week.py [--bin ...] [--assets ...] [--out week] [--languages en,fr] [--days 7] [--seed 1]
"""
import argparse
import json
import os
import random
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import game  # noqa: E402
from session import Ended, Session, centre, item, of_kind, of_type, tap_command, walk  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DEVICES = {"tablet": (1280, 800), "phone": (960, 540)}
# Pairs a young child mixes up, either way round.
LOOK_ALIKE = {"B": "D", "D": "B", "P": "Q", "Q": "P", "M": "N", "N": "M"}
ANSWER_TRIES = 80       # a quarter of a second apart: a game's answers wait for its character
NEXT_GAME_SECONDS = 15  # from a catch to the next game, at most


class Child:
    """One run of the program, played by a child whose known letters grow."""

    def __init__(self, args, language, rng, known, log):
        self.game = Session(args.bin, ["--assets", args.assets, "--data-dir", args.data, "--device-language",
                                       language, "--seed", str(rng.randrange(1 << 30))])
        self.rng = rng
        self.known = known  # the capitals the child knows well
        self.log = log

    # --- plumbing

    def send(self, lines):
        self.game.send(lines)

    def dump(self):
        return self.game.dump()

    def tap(self, node, settle=0.0):
        self.send(tap_command(node) + "\nframes 1" + ("\nwait %.2f" % settle if settle else ""))

    def new_screen(self):
        self.send("wait %.2f" % (game.NEW_SCREEN_SECONDS + 0.05))

    def to_menu(self):
        for _ in range(4):
            dump = self.dump()
            shown = game.screen_name(dump)
            if shown == game.MENU:
                return
            tag = game.home_tag(shown)
            home = item(dump, tag) if tag is not None else None
            if home is None:
                self.send("wait 0.5")
                continue
            self.tap(home)
            self.new_screen()

    # --- what a child does

    def letter_pages(self, alphabet):
        """The grid, a letter, and on through its pictures into the next letters."""
        self.tap(item(self.dump(), game.MENU_ALPHABETS))
        self.new_screen()
        reach = min(len(alphabet), len(self.known) + 3)
        index = self.rng.randrange(reach)
        self.tap(item(self.dump(), index), settle=0.6)
        for _ in range(self.rng.randint(2, 9)):
            # The middle of the page: the next picture, or the next letter after the last.
            self.send("tap 0.5w 0.5h\nframes 1\nwait %.2f" % self.rng.uniform(0.6, 2.5))
        if self.rng.random() < 0.4:
            self.trace_letter()
        self.to_menu()

    def trace_letter(self):
        pencil = item(self.dump(), game.LETTER_PENCIL)
        if pencil is None:
            return
        self.tap(pencil)
        self.new_screen()
        for case in ("upper", "lower"):
            screen = of_type(self.dump(), game.TRACE)
            if screen is None or screen.get("case") != case:
                return
            for stroke in screen["strokes"]:
                self.send(game.follow(along(stroke, 10)))
            self.log.append("traced %s" % screen.get("letter"))
            self.send("wait 3.2")  # the small letter follows the capital

    def find_me(self, games):
        self.tap(item(self.dump(), game.MENU_FIND_ME))
        self.new_screen()
        for _ in range(games):
            if not self.find_me_game():
                break
            if not self.next_game():
                break
        self.to_menu()

    def find_me_game(self):
        self.game.trace()
        for _ in range(ANSWER_TRIES):
            dump = self.dump()
            asked, _ = game.find_me_target(dump)
            shown = answers(dump)
            if asked and asked in shown:
                break
            self.send("wait 0.25")
        else:
            return False
        # A look-alike on the screen lures most; else a letter the child knows is
        # found at once more often than one it is still meeting.
        lure = LOOK_ALIKE.get(asked)
        taps = []
        if lure in shown and self.rng.random() < 0.7:
            taps.append(lure)
        sure = 0.95 if asked in self.known else 0.75
        while self.rng.random() > sure and len(taps) < 2:
            others = [l for l in shown if l != asked and l not in taps]
            if not others:
                break
            taps.append(self.rng.choice(others))
        for wrong in taps:
            self.answer(wrong, lambda before, after: after != before)
        score = self.game.store().get(game.FIND_ME_SCORE, 0)
        self.answer(asked, lambda before, after: after.get(game.FIND_ME_SCORE, 0) > score)
        self.log.append("asked %s, tapped %s" % (asked, " ".join(taps + [asked])))
        return True

    def answer(self, letter, counted):
        """Taps the answer until the store says it counted (the answers wait for the character)."""
        before = self.game.store()
        for _ in range(ANSWER_TRIES):
            node = answers(self.dump()).get(letter)
            if node is None:
                return
            self.tap(node)
            if counted(before, self.game.store()):
                self.send("wait %.2f" % self.rng.uniform(0.3, 1.5))
                return
            self.send("wait 0.25")

    def next_game(self):
        for _ in range(int(NEXT_GAME_SECONDS / 0.5)):
            self.send("wait 0.5")
            if any(game.is_find_me(e.get("scene")) for e in of_kind(self.game.trace(), "scene")):
                self.new_screen()
                return True
        return False

    def match_me(self):
        self.tap(item(self.dump(), game.MENU_MATCH_ME))
        self.new_screen()
        self.tap(game.level_button(self.dump(), 0))
        self.send("wait %.2f" % (game.MATCH_FACE_UP[0] + game.MATCH_FLIP + 0.3))
        cards = game.cards(self.dump())
        done = set()
        for card in cards:
            if card["tag"] in done:
                continue
            # Now and then a card of another pair first: it turns back by itself.
            if self.rng.random() < 0.3:
                others = [c for c in cards if c["tag"] not in done and c["tag"] not in (card["tag"], card["pair"])]
                if others:
                    self.tap(game.card_target(self.dump(), card["tag"]))
                    self.tap(game.card_target(self.dump(), self.rng.choice(others)["tag"]), settle=2.8)
            done.update({card["tag"], card["pair"]})
            self.tap(game.card_target(self.dump(), card["tag"]))
            self.tap(game.card_target(self.dump(), card["pair"]), settle=0.8)
        self.log.append("matched %s" % " ".join(sorted({c.get("letter", "?") for c in cards})))
        self.send("wait 3")
        self.to_menu()

    def session(self, alphabet):
        self.send("wait %.2f" % (game.SPLASH_SECONDS + 0.2))
        plan = ["letters"] * (1 + (self.rng.random() < 0.5)) + ["find"] * (self.rng.random() < 0.8)
        plan += ["match"] * (self.rng.random() < 0.4)
        self.rng.shuffle(plan)
        for what in plan:
            if what == "letters":
                self.letter_pages(alphabet)
            elif what == "find":
                self.find_me(self.rng.randint(2, 5))
            else:
                self.match_me()
        return self.game.finish()


def answers(dump):
    """Find Me's answer buttons that take a tap, by the letter they show."""
    layer = game.layer_of(dump)
    found = {}
    if layer is None:
        return found
    for node, visible in walk(layer):
        if visible and node.get("enabled") and node.get("tag", -1) in range(0, 10):
            texts = [n.get("text") for n, _ in walk(node) if n.get("type") == "Label" and n.get("text")]
            if texts:
                found[texts[0]] = node
    return found


def along(points, step):
    """Points every `step` points along a polyline, its ends included."""
    out = [points[0]]
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        length = ((x1 - x0) ** 2 + (y1 - y0) ** 2) ** 0.5
        n = max(1, int(length // step))
        out += [(x0 + (x1 - x0) * k / n, y0 + (y1 - y0) * k / n) for k in range(1, n + 1)]
    return out


def alphabet_of(args, code):
    """The capitals of a language as its grid shows them, read from a dump."""
    with tempfile.TemporaryDirectory() as data:
        s = Session(args.bin, ["--assets", args.assets, "--data-dir", data, "--device-language", code])
        s.send("wait 0.7")
        s.send(tap_command(item(s.dump(), game.MENU_ALPHABETS)) + "\nframes 1\nwait 0.4")
        grid = s.dump()
        s.finish()
    letters = {}
    for node, _ in walk(grid):
        tag = node.get("tag", -1)
        if "enabled" in node and 0 <= tag < 1000:
            texts = [n.get("text") for n, _ in walk(node) if n.get("type") == "Label" and n.get("text")]
            if texts:
                letters[tag] = texts[0]
    return [letters[t] for t in sorted(letters)]


def section_edges(dump):
    """The top and bottom of what the progress section shows, in window points."""
    section = of_type(dump, "ZuProgressSection")
    boxes = [n["box"] for n, visible in walk(section) if visible and n is not section and n["box"][3] > 0
             and n.get("type") in ("Label", "ZuProgressTile", "MenuItemSprite")] if section else []
    if not boxes:
        return None
    return max(y + h for x, y, w, h in boxes), min(y for x, y, w, h in boxes)


def scroll_section(s, end):
    """Drags the panel until the section's top (or with end, its bottom) meets the view's edge."""
    for _ in range(16):
        dump = s.dump()
        edges = section_edges(dump)
        if edges is None:
            return
        vx, vy, vw, vh = game.view_rect(dump)
        margin = 0.02 * vh
        off = (vy + margin) - edges[1] if end else (vy + vh - margin) - edges[0]
        if abs(off) < 2:
            return
        step = max(-0.4 * vh, min(0.4 * vh, off))
        y0 = vy + vh / 2 - step / 2
        s.send(game.drag(vx + vw / 2, y0, vx + vw / 2, y0 + step))
        s.send("wait 0.6")


def screenshot_section(args, code, device, out):
    """The parents' area, its panel dragged until the section's top shows at the view's top, then its
    end at the view's bottom where the view cannot hold it all: progress-<code>-<device>[-end].png."""
    w, h = DEVICES[device]
    s = Session(args.bin, ["--assets", args.assets, "--data-dir", args.data, "--window", "%dx%d" % (w, h),
                           "--device", device, "--device-language", code])
    s.send("wait %.2f" % (game.SPLASH_SECONDS + 0.1))
    s.send(game.hold(of_type(s.dump(), "ZuParentButton")))
    s.send("wait %.2f" % (game.NEW_SCREEN_SECONDS + 0.1))
    scroll_section(s, end=False)
    shots = [os.path.join(out, "progress-%s-%s.png" % (code, device))]
    s.send("screenshot " + shots[0])
    dump = s.dump()
    top, bottom = section_edges(dump) or (0, 0)
    if bottom < game.view_rect(dump)[1]:
        scroll_section(s, end=True)
        shots.append(os.path.join(out, "progress-%s-%s-end.png" % (code, device)))
        s.send("screenshot " + shots[1])
    tiles = [n for n, _ in walk(s.dump()) if n.get("type") == "ZuProgressTile"]
    lines = [n.get("text") for n, _ in walk(of_type(s.dump(), "ZuProgressSection")) if n.get("type") == "Label"]
    store = s.store()
    status, stderr = s.finish()
    return status, tiles, lines, store, shots


def week(args, code):
    rng = random.Random("%s-%s" % (args.seed, code))
    args.data = tempfile.mkdtemp(prefix="lettrova-week-%s-" % code)
    alphabet = alphabet_of(args, code)
    print("%s: %d letters, data in %s" % (code, len(alphabet), args.data))
    problems = []
    for day in range(args.days):
        known = alphabet[:4 + 3 * day]
        for n in range(rng.randint(1, 3)):
            log = []
            try:
                status, stderr = Child(args, code, rng, known, log).session(alphabet)
            except Ended as e:
                status, stderr = -1, str(e)
            if status != 0:
                problems.append("day %d, session %d ended with %s: %s" % (day + 1, n + 1, status, stderr[-500:]))
            print("  day %d, session %d: %s" % (day + 1, n + 1, "; ".join(log) or "letter pages"))
    shots = []
    for device in DEVICES:
        status, tiles, lines, store, taken = screenshot_section(args, code, device, args.out)
        shots += taken
        if status != 0:
            problems.append("the parents' area in %s on the %s ended with %s" % (code, device, status))
        if len(tiles) != len(alphabet) or not any(t.get("state") != "new" for t in tiles):
            problems.append("the progress section in %s on the %s shows %d tiles, none done" % (code, device, len(tiles)))
    states = {}
    for t in tiles:
        states.setdefault(t.get("state"), []).append(t.get("letter"))
    print("  tiles: " + "; ".join("%s %s" % (s, " ".join(states[s])) for s in ("mastered", "practised", "met", "new")
                                  if s in states))
    mixed = [l for l in lines if "\u2194" in (l or "")]
    print("  mixed up: " + (mixed[0] if mixed else "nothing"))
    keys = {k: v for k, v in store.items() if k.startswith("progress/%s/" % code)}
    size = os.path.getsize(os.path.join(args.data, "settings.json"))
    print("  %d progress keys, settings.json %d bytes; %s" % (len(keys), size, ", ".join(shots)))
    if not args.keep:
        shutil.rmtree(args.data, ignore_errors=True)
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--bin", default=os.path.join(ROOT, "build", "desktop", "lettrova"))
    parser.add_argument("--assets", default=os.path.join(ROOT, "build", "assets"))
    parser.add_argument("--out", default="week")
    parser.add_argument("--languages", default="en,fr")
    parser.add_argument("--days", type=int, default=7)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--keep", action="store_true", help="keep each language's data folder")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    problems = []
    for code in args.languages.split(","):
        problems += week(args, code)
    for p in problems:
        print("problem: " + p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
