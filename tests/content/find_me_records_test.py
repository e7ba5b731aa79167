#!/usr/bin/python3
"""The content pack's record of each Find Me character says what the game's
says, fact by fact: the same characters, folders, backgrounds and where they
sit, answer points, boards, skeleton scales, animations with their events,
slots, pictures and sounds; and the generator makes every picture a record
names.

    find_me_records_test.py GAME_FACTS

GAME_FACTS is the game_facts program (tests/game/facts), whose --find-me
prints the game's records.
"""

import json
import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content_pack"))
from characters.record import characters  # noqa: E402

GAME_FACTS = None
CLOSE = 1e-6  # the game's numbers are floats


def game_records():
    out = subprocess.run([GAME_FACTS, "--find-me"], check=True, capture_output=True, text=True, timeout=60).stdout
    return {r["folder"]: r for r in json.loads(out)}


def text(t):
    return [t.x_of_board, t.y_of_board, t.y_of_own]


def facts(c):
    """A pack record as the game prints its own."""
    at, b = c.background_at, c.board
    return {
        "background": c.background,
        "backgroundAt": {"anchor": list(at.anchor), "ofWindow": list(at.of_window), "ofOwnWidth": at.of_own_width,
                         "wideShare": at.wide_share, "wideAnchor": list(at.wide_anchor)},
        "answersIn": c.answers_in,
        "answerPoints": [list(p) for p in c.answer_points],
        "board": {"ofHeight": b.of_height, "ofWindow": list(b.of_window), "ofBoard": list(b.of_board),
                  "fontDivisor": b.font_divisor, "colour": list(b.colour), "rotation": b.rotation,
                  "caption": text(b.caption), "number": text(b.number)},
        "skeletonScaleDivisor": c.skeleton_scale_divisor,
        "animations": {name: {"events": list(a.events), "anyEvent": a.any_event} for name, a in c.animations.items()},
        "slots": list(c.slots),
        "pictures": list(c.pictures),
        "sounds": list(c.sounds),
    }


def game_facts(r):
    """The game's record with its board texts as lists, like facts()."""
    r = dict(r)
    board = dict(r["board"])
    for key in ("caption", "number"):
        board[key] = [board[key]["xOfBoard"], board[key]["yOfBoard"], board[key]["yOfOwn"]]
    r["board"] = board
    del r["folder"]
    return r


def differences(game, pack, where=""):
    """Where two values differ, floats within CLOSE."""
    if isinstance(game, dict) and isinstance(pack, dict):
        out = [f"{where}.{k}: only the {'game' if k in game else 'pack'} has it" for k in set(game) ^ set(pack)]
        for k in sorted(set(game) & set(pack)):
            out += differences(game[k], pack[k], f"{where}.{k}")
        return out
    if isinstance(game, list) and isinstance(pack, (list, tuple)):
        if len(game) != len(pack):
            return [f"{where}: the game has {game}, the pack {list(pack)}"]
        return [d for i, (g, p) in enumerate(zip(game, pack)) for d in differences(g, p, f"{where}[{i}]")]
    numbers = (int, float)
    if isinstance(game, numbers) and isinstance(pack, numbers) and not isinstance(game, bool) \
            and not isinstance(pack, bool):
        return [] if abs(game - pack) <= CLOSE else [f"{where}: the game has {game}, the pack {pack}"]
    return [] if game == pack else [f"{where}: the game has {game!r}, the pack {pack!r}"]


class FakePack:
    def __init__(self):
        self.paths = []

    def add(self, path, kind, *args):
        self.paths.append(path)

    def svg(self, path, drawing, width=None, height=None):
        self.paths.append(path)


class FindMeRecords(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.game = game_records()
        cls.pack = {c.folder: c for c in characters()}

    def test_the_pack_has_a_record_for_every_character_of_the_game_and_no_other(self):
        self.assertEqual(sorted(self.pack), sorted(self.game),
                         "a character file (content_pack/characters/character_<folder>.py) for each row of "
                         "ZuFindAlphabetCharacters, and none more")

    def test_every_fact_of_a_record_is_the_games(self):
        for folder in sorted(set(self.game) & set(self.pack)):
            with self.subTest(folder):
                found = differences(game_facts(self.game[folder]), facts(self.pack[folder]), folder)
                self.assertEqual(found, [], "\n".join(found))

    def test_the_generator_makes_each_picture_a_record_names_and_no_other(self):
        for c in characters():
            with self.subTest(c.folder):
                pack = FakePack()
                base = f"textures/findAlphabet/{c.folder}/"
                c.add_pictures(pack, base, lambda name: "<svg/>")
                self.assertEqual(sorted(pack.paths), sorted(base + n for n in c.all_pictures()))


if __name__ == "__main__":
    GAME_FACTS = sys.argv.pop(1)
    unittest.main()
