#!/usr/bin/python3
"""Review sheets: every screen of the tour at four sizes in four languages.

The tour of tour.py (with Match Me's other two levels and each Find Me
character at four moments: arriving, waiting, catching and after the catch)
runs at 1280x800, 960x540 (phone), 1024x768 and 2560x1600 in English,
French, Spanish and Portuguese. Each screen then gets one contact sheet,
SHEETS/NN-screen.png: a row per language, the four sizes side by side at one
height, so that a person sees at a glance whether it fits everywhere. A
screen missing at one size (a step that failed) shows as a grey cell.

    scripts/trials/sheets.py [--bin build/desktop/lettrova] [--assets build/assets] [--out sheets]
                             [--languages en,fr,es,pt] [--sizes tablet,phone,tablet-4x3,tablet-2x] [--jobs 4]

Needs python3-pil (scripts/setup.sh installs it for the content pack).
Exit status 0 when every step was reached everywhere, 1 otherwise.
"""
import argparse
import os
import shutil
import sys
from concurrent.futures import ThreadPoolExecutor

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import game  # noqa: E402
import tour  # noqa: E402
from session import item  # noqa: E402

SIZES = ["tablet", "phone", "tablet-4x3", "tablet-2x"]
LANGUAGES = list(game.LANGUAGES)  # every content language
CELL_HEIGHT = 300       # every shot is scaled to this height in its sheet
GAP = 12
CAPTION = 26            # the band above each row that names the language and sizes
PAPER, INK, MISSING = (236, 236, 236), (40, 40, 40), (190, 190, 190)

# Match Me's levels beyond the first, with the time a deal takes to land face up.
OTHER_LEVELS = [(1, "matchme-medium"), (2, "matchme-hard")]
DEAL_LANDS = 1.0 + 0.15 * 8 + 0.2
# Find Me: the moments of a round, in seconds after the last step.
ARRIVED, WAITING, CAUGHT, AFTER = 0.2, 2.8, 1.0, 1.5


class SheetTour(tour.Tour):
    """The tour, with Match Me's Medium and Hard deals before the last step."""

    def plan(self):
        steps = super().plan()
        return steps[:-1] + [("Match Me's other levels", self.match_me_other_levels)] + steps[-1:]

    def match_me_other_levels(self):
        for level, name in OTHER_LEVELS:
            self.tap(item(self.dump(), game.MENU_MATCH_ME), "Match Me button")
            self.settle(0.3)
            self.tap(game.level_button(self.dump(), level), "level %d button" % (level + 1))
            self.settle(DEAL_LANDS)
            self.screenshot(name)
            self.to_menu("Match Me")
        return "levels 2 and 3 dealt"


class FindMeSheet(tour.FindMeTour):
    """A Find Me round with a picture at each moment that shows how the character fits."""

    def round(self):
        name = "findme-" + self.character.lower()
        self.tap(item(self.dump(), game.MENU_FIND_ME), "Find Me button")
        self.settle(ARRIVED)
        self.expect_screen(self.dump(), game.is_find_me, "the Find Me button")
        self.screenshot(name + "-1-arriving")
        self.settle(WAITING)
        self.screenshot(name + "-2-waiting")
        for _ in range(tour.FIND_ME_ANSWER_TRIES):
            letter, answer = game.find_me_target(self.dump())
            if answer is None:
                raise tour.StepFailed("no answer button shows the letter asked for")
            self.tap(answer, "answer %s" % letter)
            if self.game.store().get(game.FIND_ME_SCORE, 0) > 0:
                break
            self.settle(0.5)
        else:
            raise tour.StepFailed("the answer was never taken")
        self.settle(CAUGHT)
        self.screenshot(name + "-3-catching")
        self.settle(AFTER)
        self.screenshot(name + "-4-caught")
        return "caught %s" % letter


class Options:
    def __init__(self, args):
        self.bin, self.assets = args.bin, args.assets
        self.seed, self.window, self.pause = 1, False, 0.0
        self.find_me_seeds = args.find_me_seeds


def shoot(args, language, sizes):
    """Every screen of one language at every size; returns (language, tours, faults, notes)."""
    out = os.path.join(args.out, "shots", language)
    shutil.rmtree(out, ignore_errors=True)
    tours, notes, faults = tour.run_tours(Options(args), sizes, out, tour_class=SheetTour,
                                          find_me_class=FindMeSheet, language=language)
    return language, tours, faults, notes


def shots_of(folder):
    """{screen name: file} of one size's folder; names lose the tour's step number."""
    found = {}
    if not os.path.isdir(folder):
        return found
    for name in sorted(os.listdir(folder)):
        if name.endswith(".png"):
            stem = name[:-4]
            head, _, rest = stem.partition("-")
            found[rest if head.isdigit() and rest else stem] = os.path.join(folder, name)
    return found


def screen_order(all_shots):
    """Screens in the tour's order: numbered steps first, then the Find Me rounds by name."""
    order = []
    for shots in all_shots:
        for name, path in shots.items():
            if name not in order:
                order.append(name)
    numbered = {}
    for shots in all_shots:
        for name, path in shots.items():
            head = os.path.basename(path).split("-", 1)[0]
            if head.isdigit():
                numbered.setdefault(name, int(head))
    return sorted(order, key=lambda n: (0, numbered[n], n) if n in numbered else (1, 0, n))


def compose(args, languages, sizes):
    """One sheet per screen; returns the sheets' paths."""
    from PIL import Image, ImageDraw, ImageFont
    font_path = os.path.join(args.assets, "assets_common", "fonts", "Arial.ttf")
    try:
        font = ImageFont.truetype(font_path, 18)
    except OSError:
        font = ImageFont.load_default()
    shots = {(lang, size): shots_of(os.path.join(args.out, "shots", lang, size)) for lang in languages for size in sizes}
    widths = [round(CELL_HEIGHT * tour.DEVICES[s][0] / tour.DEVICES[s][1]) for s in sizes]
    sheet_w = GAP + sum(w + GAP for w in widths)
    row_h = CAPTION + CELL_HEIGHT + GAP
    made = []
    for n, screen in enumerate(screen_order(list(shots.values())), 1):
        sheet = Image.new("RGB", (sheet_w, GAP + row_h * len(languages)), PAPER)
        draw = ImageDraw.Draw(sheet)
        for r, lang in enumerate(languages):
            y = GAP + r * row_h
            x = GAP
            for size, w in zip(sizes, widths):
                width, height, kind = tour.DEVICES[size]
                draw.text((x, y + 2), "%s  %dx%d %s" % (lang, width, height, kind), fill=INK, font=font)
                path = shots[(lang, size)].get(screen)
                box = (x, y + CAPTION, x + w, y + CAPTION + CELL_HEIGHT)
                if path:
                    with Image.open(path) as shot:
                        sheet.paste(shot.convert("RGB").resize((w, CELL_HEIGHT), Image.LANCZOS), box[:2])
                else:
                    draw.rectangle(box, fill=MISSING)
                    draw.text((x + 10, y + CAPTION + 10), "missing", fill=INK, font=font)
                x += w + GAP
        path = os.path.join(args.out, "%02d-%s.png" % (n, screen))
        sheet.save(path)
        made.append(path)
    return made


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--bin", default=os.path.join(tour.ROOT, "build", "desktop", "lettrova"))
    parser.add_argument("--assets", default=os.path.join(tour.ROOT, "build", "assets"))
    parser.add_argument("--out", default="sheets", help="folder for the sheets (the shots go to its shots/)")
    parser.add_argument("--languages", default=",".join(LANGUAGES))
    parser.add_argument("--sizes", default=",".join(SIZES))
    parser.add_argument("--jobs", type=int, default=4, help="languages toured at the same time")
    parser.add_argument("--find-me-seeds", type=int, default=60, help="seeds scanned for the five characters")
    args = parser.parse_args()
    languages = [code for code in args.languages.split(",") if code]
    sizes = [s for s in args.sizes.split(",") if s]
    for code in languages:
        if code not in game.LANGUAGES:
            parser.error("unknown language %s" % code)
    for s in sizes:
        if s not in tour.DEVICES:
            parser.error("unknown size %s (one of %s)" % (s, ", ".join(tour.DEVICES)))
    os.makedirs(args.out, exist_ok=True)
    for name in os.listdir(args.out):
        if name.endswith(".png"):
            os.unlink(os.path.join(args.out, name))
    ok = True
    with ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        for language, tours, faults, notes in pool.map(lambda code: shoot(args, code, sizes), languages):
            for t in tours:
                for name, done, note in t.steps:
                    if not done:
                        ok = False
                        print("FAIL %s %s: %s: %s" % (language, t.device, name, note))
            for fault in faults:
                ok = False
                print("FAIL %s: %s" % (language, fault))
            for note in notes:
                print("note %s: %s" % (language, note))
    made = compose(args, languages, sizes)
    print("sheets: %d screens in %s%s" % (len(made), args.out, "" if ok else "; some steps FAILED"))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
