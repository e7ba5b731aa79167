#!/usr/bin/python3
"""A tour of the whole game: every screen as a child and a parent meet it.

Start-up and splash, the menu, the grid, a letter page with a picture and its
caption, tracing a letter's first stroke, the slideshow, the parents' area scrolled, a language switch, a
Match Me deal and its celebration with the parents' overlay, a Find Me round
with each character (a scan of --seed finds one for each), the more-apps
overlay with the grown-ups' gate of one of its apps, and the back key on
every screen. Each step writes a screenshot per
device (1280x800 tablet, 960x540 phone); the trace's scene changes are
printed at the end. Every tap point comes from a dump.

    scripts/trials/tour.py [--bin build/desktop/lettrova] [--assets build/assets] [--out tour]
    scripts/trials/tour.py --window          # the same in a window, paced for a person

Headless, the runs (each device, each Find Me round, the seeds scanned) go
--jobs at a time, each a program of its own with its own data folder.

Exit status 0 when every step was reached on every device, 1 otherwise.
"""
import argparse
import concurrent.futures
import json
import os
import re
import shutil
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # no caches beside the scripts
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import game  # noqa: E402
from session import Ended, Session, centre, item, of_kind, tap_command  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DEVICES = {"tablet": (1280, 800, "tablet"), "phone": (960, 540, "phone"),
           # Beside the two the tour walks: a 4:3 tablet and a large one (the review sheets).
           "tablet-4x3": (1024, 768, "tablet"), "tablet-2x": (2560, 1600, "tablet")}


HOME_BUTTON_WAITS = 12  # a quarter of a second apart


class StepFailed(Exception):
    pass


class Tour:
    """One device's tour in one run of the program."""

    def __init__(self, binary, assets, device, out, seed=1, window=False, pause=0.0, language="en",
                 answer_timeout=30.0, run_limit=300.0, env=None, extra_args=()):
        self.width, self.height, self.kind = DEVICES[device]
        self.device = device
        self.assets = assets
        self.out = out
        self.pause = pause if window else 0.0
        self.data = tempfile.mkdtemp(prefix="lettrova-tour-")
        self.steps = []       # (name, reached, note)
        self.notes = []
        self.shot = 0
        self.deadline = time.monotonic() + run_limit
        self.language = language
        self.seed = seed
        self.reached = False
        # The options that make the run what it is (a replay needs the same).
        self.options = ["--seed", str(seed), "--window", "%dx%d" % (self.width, self.height), "--device", self.kind,
                        "--device-language", language] + list(extra_args)
        args = ["--assets", assets, "--data-dir", self.data] + self.options
        self.game = Session(binary, args, headless=not window, answer_timeout=answer_timeout, env=env)
        if out:
            os.makedirs(out, exist_ok=True)

    def clear_pictures(self):
        """Removes the pictures an earlier tour left in this device's folder."""
        if self.out:
            for name in os.listdir(self.out):
                if name.endswith(".png"):
                    os.unlink(os.path.join(self.out, name))

    # --- plumbing

    def send(self, lines):
        if time.monotonic() > self.deadline:
            raise Ended("the run's time limit passed")
        self.game.send(lines)

    def dump(self):
        return self.game.dump()

    def trace(self):
        return self.game.trace()

    def settle(self, seconds=0.0):
        """Lets the game run; in a window, also the pause a person needs to look."""
        total = seconds + self.pause
        if total > 0:
            self.send("wait %.3f" % total)

    def screenshot(self, name):
        if not self.out:
            return
        self.shot += 1
        path = os.path.join(self.out, "%02d-%s.png" % (self.shot, name))
        self.send("screenshot " + path)

    def expect_screen(self, dump, name, what):
        shown = game.screen_name(dump)
        ok = shown == name if not callable(name) else name(shown)
        if not ok:
            raise StepFailed("%s: the screen is %s" % (what, shown))

    def tap(self, node, what, fx=0.5, fy=0.5):
        if node is None:
            raise StepFailed("no %s to tap" % what)
        self.send(tap_command(node, fx, fy) + "\nframes 1")

    def step(self, name, action):
        """Runs one step; a failed step is noted and ends this device's tour."""
        try:
            note = action()
            self.steps.append((name, True, note or ""))
            return True
        except StepFailed as failure:
            self.steps.append((name, False, str(failure)))
            raise

    def back_key_only_warns(self, what):
        """The device's back key shows a warning box and leaves the screen as it is."""
        before = game.screen_name(self.dump())
        self.trace()
        self.send("back\nframes 1")
        events = self.trace()
        after = game.screen_name(self.dump())
        boxes = of_kind(events, "messageBox")
        scenes = of_kind(events, "scene")
        if scenes or after != before:
            raise StepFailed("the back key on %s changed the screen to %s" % (what, after))
        return "back key: %d warning box%s" % (len(boxes), "" if len(boxes) == 1 else "es")

    # --- the steps

    def start(self):
        self.send("frames 1")
        self.screenshot("splash")
        self.settle(game.SPLASH_SECONDS + 0.1)
        menu = self.dump()
        self.expect_screen(menu, game.MENU, "after the splash")
        self.screenshot("menu")
        return self.back_key_only_warns("the menu")

    def to_menu(self, what):
        """Home buttons until the menu shows (the letter page's leads to the grid first).
        A screen just made may not show its home button yet (a new Find Me game
        adds its buttons a moment after it starts): the tour waits for it a while."""
        waits = 0
        for _ in range(3):
            dump = self.dump()
            shown = game.screen_name(dump)
            if shown == game.MENU:
                return
            tag = game.home_tag(shown)
            home = item(dump, tag) if tag is not None else None
            while home is None and tag is not None and waits < HOME_BUTTON_WAITS:
                waits += 1
                self.settle(0.25)
                dump = self.dump()
                if game.screen_name(dump) != shown:
                    break
                home = item(dump, tag)
            if home is None and game.screen_name(dump) != shown:
                continue  # the screen moved on by itself
            self.tap(home, "home button of %s" % shown)
            self.settle(game.NEW_SCREEN_SECONDS)
        self.expect_screen(self.dump(), game.MENU, "home from " + what)

    def grid_and_letter(self):
        menu = self.dump()
        self.tap(item(menu, game.MENU_ALPHABETS), "Alphabets button")
        self.settle(0.3)
        grid = self.dump()
        self.expect_screen(grid, game.GRID, "the Alphabets button")
        self.screenshot("grid")
        note = self.back_key_only_warns("the grid")
        self.tap(item(grid, 1), "letter B")
        self.settle(0.5)
        page = self.dump()
        self.expect_screen(page, game.LETTER, "the letter B")
        self.screenshot("letter")
        # A tap in the middle of the page shows the first picture with its caption.
        self.send("tap %.2f %.2f\nframes 1" % (0.5 * self.width, 0.5 * self.height))
        self.settle(1.2)
        self.screenshot("letter-picture")
        self.back_key_only_warns("the letter page")
        self.to_menu("the letter page")
        return note

    def tracing(self):
        """The pencil of a letter page, its first stroke followed; the back key goes back to the page."""
        self.tap(item(self.dump(), game.MENU_ALPHABETS), "Alphabets button")
        self.settle(0.3)
        self.tap(item(self.dump(), 4), "letter E")
        self.settle(0.5)
        self.tap(item(self.dump(), game.LETTER_PENCIL), "pencil of the letter page")
        self.settle(game.NEW_SCREEN_SECONDS)
        screen = self.dump()
        self.expect_screen(screen, game.TRACE, "the pencil")
        self.screenshot("trace")
        self.trace()
        self.send(game.follow(game.of_type(screen, game.TRACE)["strokes"][0]))
        verdicts = of_kind(self.trace(), "trace")
        if not verdicts or not verdicts[-1].get("accepted"):
            raise StepFailed("the first stroke of E, followed, was not taken: %s" % verdicts)
        self.settle(0.2)
        self.screenshot("trace-stroke")
        self.send("back\nframes 1")
        self.settle(0.4)
        self.expect_screen(self.dump(), game.LETTER, "the back key on the trace screen")
        self.to_menu("the letter page after tracing")
        return "first stroke of E traced"

    def parents_area(self):
        menu = self.dump()
        button = game.of_type(menu, "ZuParentButton")
        if button is None:
            raise StepFailed("no parents' button")
        self.send(game.hold(button))
        self.settle(game.NEW_SCREEN_SECONDS)
        area = self.dump()
        self.expect_screen(area, game.PARENTS, "holding the parents' button")
        self.screenshot("parents")
        return self.back_key_only_warns("the parents' area")

    def scroll_to(self, find_node, what, tries=12):
        """Drags the parents' panel until the node find_node picks stands in the view."""
        for _ in range(tries):
            dump = self.dump()
            node = find_node(dump)
            if node is None:
                raise StepFailed("no %s in the parents' area" % what)
            if game.in_view(dump, node):
                return dump, node
            vx, vy, vw, vh = game.view_rect(dump)
            target_y = vy + vh / 2
            delta = max(-0.4 * vh, min(0.4 * vh, target_y - centre(node)[1]))
            y0 = vy + vh / 2 - delta / 2
            self.send(game.drag(vx + vw / 2, y0, vx + vw / 2, y0 + delta))
            self.settle(0.3)  # the panel comes to rest
        raise StepFailed("the %s did not scroll into view" % what)

    def switch_on(self, key, setting, what):
        text = game.localized(self.assets, self.language, key)

        def shown(dump):
            box = game.checkbox_of_row(dump, text)
            if box is None and game.row_label(dump, text) is None:
                box = game.checkbox_by_order(dump, key)  # the texts cannot be read
            return game.shown_item(box) if box else None
        dump, item_shown = self.scroll_to(shown, what)
        if self.game.store().get(setting, False) is not True:
            self.tap(item_shown, what)
        if self.game.store().get(setting) is not True:
            raise StepFailed("the %s did not switch %s on" % (what, setting))

    def parents_scrolled_and_slideshow(self):
        self.switch_on("Slideshow", "slideshow", "slideshow box")
        self.screenshot("parents-scrolled")
        self.switch_on("Play Background Music", "play_bg_music", "music box")
        return "slideshow and music on"

    def language_switch(self):
        switched = {}
        for code in ("fr", self.language):
            number = game.LANGUAGES[code]
            dump, button = self.scroll_to(lambda d: game.language_button(d, number), code + " language button")
            self.trace()
            self.tap(button, code + " language button")
            self.settle(game.NEW_SCREEN_SECONDS)
            events = self.trace()
            if self.game.store().get("language") != number:
                raise StepFailed("the %s button did not store language %d" % (code, number))
            switched[code] = len(of_kind(events, "scene"))
            if code == "fr":
                self.scroll_to(lambda d: game.language_button(d, number), code + " language button")
                self.screenshot("parents-french")
        return "language fr then %s" % self.language

    def parents_more_apps(self):
        dump = self.dump()
        self.tap(item(dump, game.PARENTS_MORE_APPS), "More apps button")
        self.settle(0.3)
        shown = self.dump()
        panel = game.overlay(shown, game.MORE_APPS)
        if panel is None:
            raise StepFailed("the More apps button showed no overlay")
        self.screenshot("parents-more-apps")
        note = self.back_key_only_warns("the more-apps overlay")
        self.tap(game.find(panel, lambda n: n.get("tag") == game.MORE_APPS_CLOSE and "enabled" in n),
                 "overlay's close button")
        self.settle(0.2)
        if game.overlay(self.dump(), game.MORE_APPS) is not None:
            raise StepFailed("the overlay's close button left it open")
        dump = self.dump()
        self.tap(item(dump, game.PARENTS_BACK), "parents' back button")
        self.settle(game.NEW_SCREEN_SECONDS)
        self.expect_screen(self.dump(), game.MENU, "the parents' back button")
        return note

    def slideshow(self):
        menu = self.dump()
        self.tap(item(menu, game.MENU_ALPHABETS), "Alphabets button")
        self.settle(0.3)
        grid = self.dump()
        self.expect_screen(grid, game.GRID, "the Alphabets button")
        self.tap(item(grid, 2), "letter C")
        self.settle(0.5)
        self.send("tap %.2f %.2f\nframes 1" % (0.5 * self.width, 0.5 * self.height))
        self.settle(1.0)
        self.trace()
        self.screenshot("slideshow-first")
        # The slideshow turns the page by itself once the picture's sounds have played.
        self.settle(8.0)
        events = self.trace()
        plays = [e for e in of_kind(events, "sound") if e.get("op") == "play"]
        self.screenshot("slideshow-later")
        if not plays:
            raise StepFailed("the slideshow played nothing in 8 s")
        self.to_menu("the slideshow")
        return "%d sounds in 8 s" % len(plays)

    def match_me_levels_and_parents(self):
        menu = self.dump()
        self.tap(item(menu, game.MENU_MATCH_ME), "Match Me button")
        self.settle(0.3)
        levels = self.dump()
        self.expect_screen(levels, game.MATCH_ME, "the Match Me button")
        self.screenshot("matchme-levels")
        note = self.back_key_only_warns("the level selection")
        # The settings button lays the parents' Match Me sections over the selection.
        self.tap(item(levels, game.MATCH_SETTINGS), "Match Me's settings button")
        self.settle(0.3)
        area = game.overlay(self.dump(), game.PARENTS)
        if area is None:
            raise StepFailed("the settings button laid no parents' area over Match Me")
        self.screenshot("matchme-parents")
        self.back_key_only_warns("the parents' overlay")
        self.tap(game.find(area, lambda n: n.get("tag") == game.PARENTS_BACK and "enabled" in n),
                 "overlay's back button")
        self.settle(0.2)
        if game.overlay(self.dump(), game.PARENTS) is not None:
            raise StepFailed("the overlay's back button left it open")
        return note

    def match_me_deal(self):
        levels = self.dump()
        self.tap(game.level_button(levels, 0), "level 1 button")
        self.settle(0.5)
        self.screenshot("matchme-deal")
        self.settle(game.MATCH_FACE_UP[0] + game.MATCH_FLIP + 0.2)
        table = self.dump()
        dealt = game.cards(table)
        if not dealt:
            raise StepFailed("no cards were dealt")
        note = self.back_key_only_warns("a Match Me deal")
        done = set()
        for card in dealt:
            if card["tag"] in done:
                continue
            done.update({card["tag"], card.get("pair")})
            self.tap(game.card_target(self.dump(), card["tag"]), "card %d" % card["tag"])
            self.tap(game.card_target(self.dump(), card.get("pair")), "card %d" % card.get("pair", -1))
            self.settle(0.5)
        self.settle(game.MATCH_RESULT_DELAY + 0.6)
        self.screenshot("matchme-celebration")
        # A matched card ends its flip face up; none may be face down.
        up = [c for c in game.cards(self.dump()) if c.get("state") in ("Opened", "Paired")]
        if len(up) != len(dealt):
            raise StepFailed("%d of %d cards face up after every pair was found" % (len(up), len(dealt)))
        self.settle(3.0)
        self.to_menu("Match Me")
        return note + "; %d cards paired" % len(dealt)

    def more_apps_and_exit(self):
        menu = self.dump()
        self.tap(item(menu, game.MENU_EXIT), "exit button")
        self.settle(0.3)
        shown = self.dump()
        panel = game.overlay(shown, game.MORE_APPS)
        if panel is None:
            raise StepFailed("the exit button showed no more-apps overlay")
        self.screenshot("more-apps")
        note = self.back_key_only_warns("the menu's more-apps overlay")
        # An app's store page waits behind the grown-ups' gate; the back key closes it.
        self.trace()
        self.tap(item(panel, 0), "first app of the overlay")
        self.settle(0.2)
        if game.overlay(self.dump(), game.GATE) is None:
            raise StepFailed("an app of the overlay showed no grown-ups' gate")
        self.screenshot("grownups-gate")
        self.send("back\nframes 1")
        events = self.trace()
        if of_kind(events, "open"):
            raise StepFailed("an app of the overlay opened its link past the gate")
        if game.overlay(self.dump(), game.GATE) is not None:
            raise StepFailed("the back key left the grown-ups' gate open")
        note += "; an app asked for a grown-up"
        self.tap(game.find(panel, lambda n: n.get("tag") == game.MORE_APPS_CLOSE and "enabled" in n),
                 "overlay's close button")
        # The menu's overlay closes the app: the run ends by itself.
        try:
            self.send("frames 2")
            self.dump()
        except Ended:
            return note + "; the close button quit the game"
        raise StepFailed("the close button did not quit the game")

    def plan(self):
        """(name, action) of every step, in order."""
        return [("start-up, splash and menu", self.start),
                ("grid and letter page with a picture", self.grid_and_letter),
                ("tracing a letter", self.tracing),
                ("parents' area", self.parents_area),
                ("parents' area scrolled, slideshow on", self.parents_scrolled_and_slideshow),
                ("language switch", self.language_switch),
                ("more-apps overlay from the parents' area", self.parents_more_apps),
                ("slideshow", self.slideshow),
                ("Match Me levels and its parents' overlay", self.match_me_levels_and_parents),
                ("Match Me deal and celebration", self.match_me_deal),
                ("more-apps overlay and exit", self.more_apps_and_exit)]

    def run(self):
        """Every step in order; returns True when all were reached."""
        try:
            for name, action in self.plan():
                self.step(name, action)
        except StepFailed:
            pass
        except Ended as end:
            self.steps.append(("(run)", False, str(end)))
        return self.finish()

    def finish(self):
        try:
            self.trace()
        except Ended:
            pass
        self.status, self.stderr = self.game.finish()
        self.pictures_mib = decoded_pictures_mib(self.stderr)
        shutil.rmtree(self.data, ignore_errors=True)
        self.replay = None
        if self.game.timed_out:
            self.replay = keep_replay(self)
            self.steps.append(("(hang)", False, "%s; killed (pid %d); replay: lettrova --headless --script %s %s" % (
                self.game.hang, self.game.pid, self.replay, " ".join(self.options))))
        elif self.status != 0:
            self.steps.append(("(exit)", False, "exit status %d" % self.status))
        self.reached = all(reached for _, reached, _ in self.steps)
        return self.reached

    @property
    def events(self):
        return self.game.events


PICTURES_LINE = re.compile(r"decoded pictures held at most ([0-9.]+) MiB")


def decoded_pictures_mib(stderr):
    """The most the run's decoded pictures held, as the program's last lines say (None if they do not)."""
    found = PICTURES_LINE.findall(stderr or "")
    return float(found[-1]) if found else None


# --- Find Me, one run per character

def find_me_seed(binary, assets, device, seed, answer_timeout=30.0, env=None, language=None):
    """What a Find Me game shows at this seed: (layer class, character drawn,
    every character in draw order), as the trace's draw event names them; the
    layer is None when the menu's button opens no Find Me game."""
    width, height, kind = DEVICES[device]
    data = tempfile.mkdtemp(prefix="lettrova-tour-")
    args = ["--assets", assets, "--data-dir", data, "--seed", str(seed), "--window", "%dx%d" % (width, height),
            "--device", kind] + (["--device-language", language] if language else [])
    s = Session(binary, args, answer_timeout=answer_timeout, env=env)
    try:
        s.send("wait %.2f" % (game.SPLASH_SECONDS + 0.1))
        s.send(tap_command(item(s.dump(), game.MENU_FIND_ME)) + "\nframes 2")
        layer = game.screen_name(s.dump())
        drawn, characters = game.find_me_draw(s.trace())
        return layer, drawn, characters
    except (Ended, KeyError, TypeError):
        return None, None, []
    finally:
        s.finish()
        shutil.rmtree(data, ignore_errors=True)


def scan_find_me_seeds(binary, assets, device, most=60, env=None, language=None, jobs=1):
    """Per character drawn, the first seed that draws it; every character the
    draws name; the layer classes seen. Seeds are tried `jobs` at a time and
    their answers taken in seed order."""
    draws, characters, seen = {}, [], set()
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        for first in range(1, most + 1, max(1, jobs)):
            batch = range(first, min(most, first + max(1, jobs) - 1) + 1)
            answers = list(pool.map(lambda seed: find_me_seed(binary, assets, device, seed, env=env, language=language),
                                    batch))
            for seed, (layer, drawn, named) in zip(batch, answers):
                seen.add(layer)
                if not game.is_find_me(layer):
                    return draws, characters, seen  # no Find Me game at all: no seed will give one
                characters = named or characters
                if drawn:
                    draws.setdefault(drawn, seed)
                if characters and all(c in draws for c in characters):
                    return draws, characters, seen
    return draws, characters, seen


FIND_ME_ANSWER_TRIES = 40  # half a second apart


class FindMeTour(Tour):
    """One Find Me round with the character this seed draws."""

    def __init__(self, character, *args, **kwargs):
        super().__init__(*args, **kwargs)
        self.character = character

    def screenshot(self, name):
        """Only the round's own pictures, named after the character (the tour has the menu's)."""
        if not self.out or name in ("splash", "menu"):
            return
        self.send("screenshot " + os.path.join(self.out, "%s.png" % name))

    def round(self):
        menu = self.dump()
        self.tap(item(menu, game.MENU_FIND_ME), "Find Me button")
        self.settle(0.2)
        dump = self.dump()
        self.expect_screen(dump, game.is_find_me, "the Find Me button")
        self.screenshot("findme-%s" % self.character.lower())
        note = self.back_key_only_warns("Find Me")
        # The prompt plays and the character comes down; until then the answers
        # rest. The child taps the apple showing the card's letter until the
        # catch counts (the score on disk goes up).
        for _ in range(FIND_ME_ANSWER_TRIES):
            self.settle(0.5)
            letter, answer = game.find_me_target(self.dump())
            if answer is None:
                raise StepFailed("no answer button shows the letter asked for")
            self.tap(answer, "answer %s" % letter)
            if self.game.store().get(game.FIND_ME_SCORE, 0) > 0:
                break
        else:
            raise StepFailed("the answer %s was never taken in %.0f s" % (letter, 0.5 * FIND_ME_ANSWER_TRIES))
        self.settle(1.0)
        self.screenshot("findme-%s-caught" % self.character.lower())
        self.settle(4.0)
        self.expect_screen(self.dump(), game.is_find_me, "after the catch")
        self.to_menu("Find Me")
        return note + "; caught %s" % letter

    def run(self):
        try:
            self.step("start-up", self.start)
            self.step("Find Me round with the %s" % self.character, self.round)
        except StepFailed:
            pass
        except Ended as end:
            self.steps.append(("(run)", False, str(end)))
        return self.finish()


# --- the command

def scene_lines(events):
    lines = []
    for e in of_kind(events, "scene"):
        lines.append("  %7.2f s  %-7s %s" % (e.get("t", 0), e.get("op", ""), e.get("scene", "")))
    return lines


def opened_files(events):
    """Every file of the pack a run opened, relative to the content root."""
    return sorted({e["path"] for e in of_kind(events, "file") if "path" in e})


def find_me_seeds(options, devices, language=None):
    """Per device: the first seed that gives each character a round of its own;
    notes (none now: every character plays itself); faults (a Find Me button
    that opens no game, a draw the trace does not name, a character never drawn)."""
    seeds, notes, faults = {}, [], []
    jobs = jobs_of(options)
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, len(devices))) as pool:
        scans = list(pool.map(lambda device: scan_find_me_seeds(
            options.bin, options.assets, device, most=options.find_me_seeds, env=getattr(options, "env", None),
            language=language, jobs=max(1, jobs // max(1, len(devices)))), devices))
    for device, (draws, characters, seen) in zip(devices, scans):
        if not any(game.is_find_me(name) for name in seen):
            faults.append("%s: Find Me: its button opens no Find Me game (seen: %s)" % (
                device, ", ".join(sorted(str(s) for s in seen))))
            continue
        if not characters:
            faults.append("%s: Find Me: no draw was traced (a findMe event)" % device)
            continue
        seeds[device] = {c: seed for c, seed in draws.items() if c in characters}
        missing = [c for c in characters if c not in draws]
        if missing:
            faults.append("%s: Find Me: no seed up to %d draws the %s" % (
                device, options.find_me_seeds, ", ".join(missing)))
    return seeds, notes, faults


def run_tours(options, devices, out_root, seeds=None, tour_class=None, find_me_class=None, **tour_args):
    """The tour on each device, then a Find Me round per character found by
    the seeds (scanned when not given); returns (tours, notes, faults)."""
    notes, faults = [], []
    if seeds is None:
        seeds, notes, faults = find_me_seeds(options, devices, tour_args.get("language"))
    tours = []
    for device in devices:
        out = os.path.join(out_root, device) if out_root else None
        t = (tour_class or Tour)(options.bin, options.assets, device, out, seed=options.seed, window=options.window,
                                 pause=options.pause, **tour_args)
        t.clear_pictures()
        tours.append(t)
        for character, seed in sorted(seeds.get(device, {}).items(), key=lambda kv: kv[1]):
            tours.append((find_me_class or FindMeTour)(character, options.bin, options.assets, device, out, seed=seed,
                                                       window=options.window, pause=options.pause, **tour_args))
    # Each run is a program of its own with its own data and pictures; in a
    # window they come one after the other, for the person watching.
    with concurrent.futures.ThreadPoolExecutor(max_workers=1 if options.window else jobs_of(options)) as pool:
        list(pool.map(lambda tour: tour.run(), tours))
    return tours, notes, faults


def jobs_of(options):
    """How many runs of the program go at once (one in a window)."""
    return 1 if getattr(options, "window", False) else max(1, getattr(options, "jobs", 1))


def replay_script(tour):
    """The run's input as a script: everything it sent but the questions and pictures,
    which change nothing in the game (a replay on the same options does the same)."""
    lines = []
    for chunk in tour.game.sent:
        for line in chunk.splitlines():
            word = line.split(" ", 1)[0]
            if word not in ("dump", "trace", "store", "screenshot"):
                lines.append(line)
    return "\n".join(lines) + "\n"


def keep_replay(tour):
    """The run's replay script in a folder of its own that stays; its path."""
    folder = tempfile.mkdtemp(prefix="lettrova-hang-")
    name = "%s%s.txt" % (tour.device, "-findme-" + tour.character.lower() if isinstance(tour, FindMeTour) else "")
    path = os.path.join(folder, name)
    with open(path, "w") as out:
        out.write(replay_script(tour))
    return path


def write_record(tours, folder):
    """Each run's replay script and options, with its steps and peak RSS, in folder/runs.json."""
    os.makedirs(folder, exist_ok=True)
    runs = []
    for n, t in enumerate(tours, 1):
        name = "%02d-%s%s.txt" % (n, t.device, "-findme-" + t.character.lower() if isinstance(t, FindMeTour) else "")
        with open(os.path.join(folder, name), "w") as out:
            out.write(replay_script(t))
        runs.append({"script": name, "options": t.options, "device": t.device, "reached": t.reached,
                     "character": getattr(t, "character", None), "peak_rss_kb": t.game.max_rss_kb,
                     "decoded_pictures_mib": getattr(t, "pictures_mib", None),
                     "scenes": [e.get("scene") for e in of_kind(t.events, "scene")]})
    with open(os.path.join(folder, "runs.json"), "w") as out:
        json.dump(runs, out, indent=1)


def report_tours(tours, notes, faults=(), report=print):
    for t in tours:
        if isinstance(t, FindMeTour):
            report("  -- Find Me with the %s (%s, seed %d)" % (t.character, t.device, t.seed))
        else:
            report("== %s (%dx%d)" % (t.device, t.width, t.height))
        for name, done, note in t.steps:
            report("  %s %s%s" % ("ok  " if done else "FAIL", name, (": " + note) if note else ""))
        if t.game.max_rss_kb:
            report("  peak RSS %.1f MiB" % (t.game.max_rss_kb / 1024))
        if getattr(t, "pictures_mib", None) is not None:
            report("  decoded pictures at most %.1f MiB" % t.pictures_mib)
        report("  scene changes:")
        for line in scene_lines(t.events):
            report(line)
        if not t.reached and t.stderr:
            report("  stderr (last lines):\n    " + "\n    ".join(t.stderr.strip().splitlines()[-10:]))
    for note in notes:
        report("note: " + note)
    for fault in faults:
        report("FAIL " + fault)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--bin", default=os.path.join(ROOT, "build", "desktop", "lettrova"))
    parser.add_argument("--assets", default=os.path.join(ROOT, "build", "assets"))
    parser.add_argument("--out", default="tour", help="folder for the screenshots (one folder per device)")
    parser.add_argument("--devices", default="tablet,phone")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--window", action="store_true", help="play in a window instead of headless")
    parser.add_argument("--pause", type=float, default=1.5, help="in a window: seconds to look at each step")
    parser.add_argument("--find-me-seeds", type=int, default=60, help="seeds scanned for the five characters")
    parser.add_argument("--jobs", type=int, default=4, help="runs of the program at once (headless)")
    parser.add_argument("--files", help="write the files the tour opened here, one a line")
    parser.add_argument("--record", help="write each run's replay script and figures (runs.json) into this folder")
    options = parser.parse_args()
    devices = [d for d in options.devices.split(",") if d]
    for d in devices:
        if d not in DEVICES:
            parser.error("unknown device %s" % d)
    tours, notes, faults = run_tours(options, devices, options.out)
    report_tours(tours, notes, faults)
    ok = all(t.reached for t in tours) and not faults
    if options.files:
        events = [e for t in tours for e in t.events]
        with open(options.files, "w") as out:
            out.write("\n".join(opened_files(events)) + "\n")
    if options.record:
        write_record(tours, options.record)
    peaks = [t.game.max_rss_kb for t in tours if t.game.max_rss_kb]
    if peaks:
        print("tour: peak RSS of a run %.1f MiB" % (max(peaks) / 1024))
    pictures = [t.pictures_mib for t in tours if getattr(t, "pictures_mib", None) is not None]
    if pictures:
        print("tour: decoded pictures of a run at most %.1f MiB" % max(pictures))
    print("tour: %s; screenshots in %s" % ("every step reached" if ok else "FAILED", options.out))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
