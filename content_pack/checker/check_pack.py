#!/usr/bin/python3
"""Checks a content pack against what the game reads from it.

    check_pack.py ASSETS_DIR [--jobs N]

ASSETS_DIR is the folder the game searches (assets_common, assets_android,
Shaders, then the folder itself). The checker knows the game's fixed asset
paths, alphabets, phrase lists and text keys on its own; it does not import
the generator, so a generator fault cannot hide itself. The Find Me
characters' facts it takes from their records (characters/record.py), which
tests/content/find_me_records_test.py holds to the game's own. It prints one
line per problem and exits 1 when there is any, 0 when the pack is sound.
"""

import argparse
import array
import json
import math
import os
import re
import subprocess
import sys
import unicodedata
import warnings
from concurrent.futures import ThreadPoolExecutor

with warnings.catch_warnings():
    warnings.simplefilter("ignore", DeprecationWarning)
    import audioop  # noqa: E402

# Run as a script, this file needs the content pack's root on the path for the characters' records
# and for the game's timings table (read from the game's source, not from the generator).
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from characters.record import BOARD_PICTURE, characters, label_height  # noqa: E402
from sounds import timings  # noqa: E402
from sounds.loudness import active_db  # noqa: E402

SEARCH_PATHS = ("assets_common", "assets_android", "Shaders", "")

LATIN = [chr(c) for c in range(ord("A"), ord("Z") + 1)]
SPANISH = []
for _c in LATIN:
    SPANISH.append(_c)
    SPANISH += {"C": ["Ch"], "L": ["LL"], "N": ["Ñ"]}.get(_c, [])

# The game's content languages, known here on their own (the game's table is ZuLocale's, the
# generator's language/languages.py): name (key prefix and sound folder), code, alphabet
# (upper-case forms). A new language is a row.
LOCALES = (("English", "en", LATIN), ("French", "fr", LATIN), ("Spanish", "es", SPANISH),
           ("Portuguese", "pt", LATIN))

LOCALIZED_KEYS = (
    "Back Button", "Warning", "Alphabets", "Match Me", "Find Me",
    "Rate on exit text1", "Rate on exit text2", "Rate on exit title", "Rate on exit no", "Rate on exit yes",
    "Rate on exit cancel", "Parent touch text", "Parents", "New game touch text", "New game touch title",
    "Tab", "SuggestText", "Back", "SuggestBtnText",
    "Title Language", *(name + "Language" for name, _, _ in LOCALES),
    "Title Text", "Show Text", "Capitalization", "Title Slideshow", "Slideshow", "Title Sound",
    "Play Background Music", "Play Pronounciation Sound", "Play Alphabate Sound", "Title Audio",
    "matchme_capital", "matchme_small", "matchme_images", "matchme_images_n_letters", "matchme_hint",
    "matchme_beginner", "matchme_intermediate", "matchme_advanced", "More apps",
    "Gate title", "Gate text",
    "Title Progress", "Progress new", "Progress met", "Progress practised", "Progress mastered",
    "Progress mix-ups", "Progress times", "Progress once", "Progress start again",
    "Progress start again title", "Progress start again text", "Progress keep", "Progress cancel",
)

SUCCESS = ("good_thinking", "good_work", "good", "great_going", "impressive", "nice_work", "oh_yeah", "perfect",
           "right_on", "superb", "sweet", "thats_right", "very_good", "way_to_go", "well_done", "you_are_smart",
           "you_did_it", "youre_good")
FAILURE = ("give_it_another_try", "look_again", "no", "not_this_one", "oh_no", "oh_oh", "oops", "sorry",
           "think_again", "try_again")
COMPLETION = ("exceptional", "hurray", "keep_it_up", "nicely_done", "you_did_really_well")
FIND_INTRO = ("lets_have_fun_with_alphabets", "lets_have_fun_with_letters", "touch_the_correct_letter")
PROMPT_DURATIONS = {
    "dont_forget_we_need": {"en": 2.0, "fr": 2.0, "es": 2.0, "pt": 3.0},
    "find": {"en": 1.0, "fr": 1.0, "es": 1.0, "pt": 1.0},
    "which_one_is_letter": {"en": 2.0, "fr": 1.0, "es": 2.0, "pt": 2.0},
}
LEVEL_SELECTION = ("choose_the_category", "alright_lets_go_then")
# The letter page says a picture's name timings.name_delay after the letter's "as in" (or "for")
# phrase began and plays the picture's own sound ITEM_SOUND_DELAY after the name: the game's own
# table (Classes/ZuSoundTimings.h, only parsed by sounds/timings.py). A phrase ends PHRASE_MARGIN
# before the name, a name NAME_MARGIN before the picture's sound.
NAME_DELAY = timings.NAME_DELAY
ITEM_SOUND_DELAY = timings.ITEM_SOUND_DELAY
PHRASE_MARGIN = 0.1
NAME_MARGIN = 0.05
ITEM_SOUND_MAX_SECONDS = 2.0
# Levels that fit together, in active loudness (the blocks that are not silence): every voice within
# VOICE_SPREAD_DB of every other, every effect EFFECT_UNDER_DB and the music MUSIC_UNDER_DB under the
# quietest voice; no sample above PEAK_MAX_DB, none at full scale.
VOICE_SPREAD_DB = 3.0
EFFECT_UNDER_DB = 3.0
MUSIC_UNDER_DB = 8.0
PEAK_MAX_DB = -1.0
MUSIC = "sound/bgsound.ogg"
MIN_ITEMS_PER_LETTER = 3
# Find Me speaks praise or "try again" 1.0 s after a letter, and its first
# prompt 3.1 s after the menu's Find Me phrase: each must be over by then.
LETTER_MAX_SECONDS = 1.0
FIND_INTRO_MAX_SECONDS = 3.1
# Shapes the layout relies on. Level buttons are scaled to 0.3 W and must end
# above their labels at 0.25 H on a 16:9 phone. A card's front lays a white
# panel of 0.95 of the card over its picture. A tile frame (0.225 W wide) must
# reach below its centre past two title lines on a 1280x800 tablet: 0.1105 W
# plus two lines of H / 20, in frame widths.
LEVEL_BUTTON_MAX_ASPECT = 0.7
CARD_PANEL = 0.95
TILE_FRAME_DEPTH = (0.1105 * 1280 + 2 * 46) / (0.225 * 1280)
BOX_DROP, BOX_DROP_SLACK = 0.25, 0.06  # of a checkbox picture's height

_T = "textures/"
FIXED_PICTURES = [
    _T + "SpashScreen.jpg", _T + "menu/menu_screen_bg.jpg",
    _T + "gui/exit.png", _T + "gui/exit_hover.png", _T + "gui/home.png", _T + "gui/home_pressed.png",
    _T + "gui/sound.png", _T + "gui/sound_pressed.png", _T + "gui/previous.png", _T + "gui/previous_pressed.png",
    _T + "gui/next.png", _T + "gui/next_pressed.png", _T + "gui/setting.png", _T + "gui/setting_hover.png",
    _T + "gui/checkbox_checked.png", _T + "gui/checkbox_unchecked.png",
    _T + "gui/radiobutton_checked.png", _T + "gui/radiobutton.png", _T + "gui/grownups_panel.png",
    _T + "menu/Alphabet_btn.png", _T + "menu/MatchMe_btn.png", _T + "menu/FindMe_btn.png",
    _T + "menu/ParentalControlIcon.png", _T + "menu/ParentalControlIcon_pressed.png",
    _T + "pixel.png", _T + "pixel1x1.png", _T + "shadow.png", _T + "gui/strip_more.png",
    _T + "parent/progress_tile.png",
    _T + "match/level3_bg.jpg", _T + "match/level1_bg.jpg", _T + "match/level2_bg.jpg",
    _T + "match/level-selecttion_bg.jpg", _T + "match/card_bg.png", _T + "match/refresh.png",
    _T + "match/refresh_pressed.png", _T + "match/level1_btn.png", _T + "match/level2_btn.png",
    _T + "match/level3_btn.png",
    _T + "match/effects/balloon_pink.png", _T + "match/effects/balloon_yellow.png",
    _T + "match/effects/balloon_pink_blast.png", _T + "match/effects/balloon_yellow_blast.png",
    _T + "match/effects/star_yellow0.png", _T + "match/effects/star_blue1.png",
    _T + "parent/page-title_bg.png", _T + "parent/parent-page_bg.png", _T + "parent/back-button_bg.png",
    _T + "parent/tell-us_button_bg.png", _T + "parent/facebook_icon.png", _T + "parent/twitter_icon.png",
    _T + "parent/google+_icon.png", _T + "parent/share_icon.png", _T + "parent/website_icon.png",
    _T + "parent/rate_icon.png", _T + "parent/moreapps_icon.png",
    _T + "moreApps/moreapps_bg-iPad.jpg",
    _T + "findAlphabet/letter_bg.png",
] + [f"{_T}moreApps/icon{k}_bg.png" for k in range(1, 5)] + [f"{_T}moreApps/App{k}.png" for k in range(1, 5)]

# Tracing: the pencil on the letter page and the trace screen's own pictures.
FIXED_PICTURES += [_T + "gui/pencil.png", _T + "gui/pencil_pressed.png", _T + "trace/board.png",
                   _T + "trace/brush.png"]
STROKES = "trace/strokes.json"
MIN_STROKE_LENGTH = 0.04   # of the box: a finger must be able to follow its direction
STRAIGHT_SLACK = 0.01      # how far a point of a straight stroke may lie off its line, of the box
LEVEL_SLACK = 0.01         # starts this close in height start at the same height
AXIS_DEGREES = 15          # a straight stroke this close to upright or level is a stem or a bar

FIND_ME = characters()  # every Find Me character's record
FIXED_SOUNDS = ["sound/bgsound", "sound/minigames/sfx/tap1", "sound/minigames/completion/clapping",
                "sound/minigames/completion/Balloon_blast"]
FONTS = ("fonts/ChalkboardSE_Regular.ttf", "fonts/Arial.ttf")


class Checker:
    def __init__(self, root):
        self.root = root
        self.problems = []

    def problem(self, where, what):
        self.problems.append(f"{where}: {what}")

    def find(self, rel):
        for sp in SEARCH_PATHS:
            full = os.path.join(self.root, sp, rel)
            if os.path.isfile(full):
                return full
        return None

    def need(self, rel, why):
        full = self.find(rel)
        if full is None:
            self.problem(rel, f"missing ({why})")
        return full

    def need_json(self, rel, why):
        """The parsed file, or None when it is missing or does not parse (reported)."""
        full = self.need(rel, why)
        if full is None:
            return None
        try:
            with open(full, encoding="utf-8") as f:
                return json.load(f)
        except (ValueError, UnicodeDecodeError) as e:
            self.problem(rel, f"does not parse: {e}")
            return None


# Localized strings, read the way the game reads them ------------------------------

def parse_localized(data):
    """Returns (table, skipped line numbers) following the game's parser."""
    table, skipped = {}, []
    if not data:
        return table, skipped
    text = data[:-1].decode("utf-8")
    for number, line in enumerate(text.split("\n"), start=1):
        if "/*" in line or "//" in line:
            skipped.append(number)
            continue
        if "=" not in line:
            continue
        key, value = line.split("=", 1)
        key, value = key.strip(" \t").strip('"'), value.strip(" \t").lstrip('"')
        value = value.rstrip("\r").rstrip(";").rstrip('"').replace("\\n", "\n")
        table[key] = value
    return table, skipped


def check_localized(ck):
    for _, code, _ in LOCALES:
        rel = f"localized/localized_{code}"
        full = ck.need(rel, "localized strings")
        if full is None:
            continue
        with open(full, "rb") as f:
            data = f.read()
        if not data.endswith(b"\n"):
            ck.problem(rel, "does not end with a line feed (the game drops the last byte)")
        try:
            table, skipped = parse_localized(data)
        except UnicodeDecodeError as e:
            ck.problem(rel, f"not UTF-8 ({e})")
            continue
        for number in skipped:
            ck.problem(rel, f"line {number} holds // or /* and is skipped by the game")
        for key in LOCALIZED_KEYS:
            if key not in table:
                ck.problem(rel, f'no key "{key}"')
            elif not table[key].strip():
                ck.problem(rel, f'key "{key}" is empty')


# Catalogue -----------------------------------------------------------------------

def base_letter(ch):
    if ch in "ñÑ":
        return "Ñ"
    return unicodedata.normalize("NFD", ch)[0].upper()


def caption_letter(code, caption):
    if code == "es":
        head = caption[:2].lower()
        if head == "ch":
            return "Ch"
        if head == "ll":
            return "LL"
    return base_letter(caption[0])


def lowers_by_32(ch):
    """The game lower-cases a caption's first letter by adding 32 to its code point."""
    c = ord(ch)
    return (0x41 <= c <= 0x5A) or (0xC0 <= c <= 0xDE and c != 0xD7)


def check_catalogue(ck):
    """Returns the item records of the catalogue (empty when it cannot be read)."""
    full = ck.need("MainData.json", "item catalogue")
    if full is None:
        return []
    try:
        with open(full, encoding="utf-8") as f:
            doc = json.load(f)
    except (ValueError, UnicodeDecodeError) as e:
        ck.problem("MainData.json", f"does not parse: {e}")
        return []
    records = doc.get("data") if isinstance(doc, dict) else None
    if not isinstance(records, list):
        ck.problem("MainData.json", 'has no "data" array')
        return []
    good = []
    for n, rec in enumerate(records):
        if not isinstance(rec, dict) or not all(isinstance(v, str) for v in rec.values()):
            ck.problem("MainData.json", f"item {n} is not an object of strings")
            continue
        for key in ("Object Name", "Object Image"):
            if not rec.get(key):
                ck.problem("MainData.json", f'item {n} has no "{key}"')
        good.append(rec)

    for name, code, alphabet in LOCALES:
        counts = {letter: 0 for letter in alphabet}
        for rec in good:
            letter = rec.get(name + "Letter")
            if letter is None:
                continue
            label = f'{name} item "{rec.get("Object Name", "?")}"'
            if letter not in counts:
                ck.problem("MainData.json", f'{label}: letter "{letter}" is not in the {name} alphabet')
                continue
            missing = [k for k in (f"{name} Object Name", f"{name} Object Pro", f"{name} Letter Pro",
                                   f"AS {name} Letter Pro", name + "Priority") if not rec.get(k)]
            if missing:
                ck.problem("MainData.json", f"{label}: missing {', '.join(missing)}")
                continue
            if not re.match(r"\d", rec[name + "Priority"]):
                ck.problem("MainData.json", f'{label}: priority "{rec[name + "Priority"]}" is not a number')
            caption = rec[f"{name} Object Name"]
            if caption_letter(code, caption) != letter:
                ck.problem("MainData.json", f'{label}: caption "{caption}" does not begin with {letter}')
                continue
            if not lowers_by_32(caption[0]):
                ck.problem("MainData.json", f'{label}: caption "{caption}" must begin with a capital A-Z or '
                                            f'Latin-1 capital letter')
                continue
            counts[letter] += 1
        for letter, count in counts.items():
            if count < MIN_ITEMS_PER_LETTER:
                ck.problem("MainData.json", f"{name} letter {letter} has {count} item(s); "
                                            f"at least {MIN_ITEMS_PER_LETTER} are needed")
    return good


# Paths the game builds -------------------------------------------------------

def wanted_paths(records):
    """(path, kind, why) for every file the game can ask for."""
    out = [(p, "picture", "fixed picture") for p in FIXED_PICTURES]
    for c in FIND_ME:
        out += [(c.path(n), "picture", f"Find Me {c.folder}") for n in c.all_pictures()]
        out += [(c.sound_path(n) + ".ogg", "sound", f"Find Me {c.folder}") for n in c.sounds]
    out += [(s + ".ogg", "sound", "fixed sound") for s in FIXED_SOUNDS]
    out += [(f, "font", "font") for f in FONTS]
    for name, code, alphabet in LOCALES:
        out.append((f"sound/Quillo/{code}-LetsLearnAlphabetsWithAnimals.ogg", "sound", "menu greeting"))
        for folder, words in (("findAlphabet", FIND_INTRO + tuple(PROMPT_DURATIONS)), ("success", SUCCESS),
                              ("failure", FAILURE), ("completion", COMPLETION),
                              ("level_selection", LEVEL_SELECTION)):
            out += [(f"sound/minigames/{folder}/{code}-{w}.ogg", "sound", f"{folder} phrase") for w in words]
        for frame in (1, 2, 3):
            out.append((f"{_T}menu/new_game1/{code}_NewGame{frame}.png", "picture", "new-game button"))
        base = f"sound/{name} Audio/Alphabets Pro Audio"
        for letter in alphabet:
            out.append((f"{base}/Alphabet Audio/{letter}_{code}.ogg", "sound", "letter sound"))
            if code == "en":
                out.append((f"{base}/A for Audio/{letter}_for_en.ogg", "sound", "for phrase"))
        for rec in records:
            if (name + "Letter") not in rec:
                continue
            for key, pattern, why in ((f"{name} Object Pro", f"sound/{name} Audio/Objects Pro Audio/%s.ogg", "spoken name"),
                                      (f"{name} Letter Pro", f"{base}/Alphabet Audio/%s.ogg", "letter sound"),
                                      (f"AS {name} Letter Pro", f"{base}/As in Audio/%s.ogg", "as-in phrase")):
                if rec.get(key):
                    out.append((pattern % rec[key], "sound", why))
    for rec in records:
        if rec.get("Object Image"):
            out.append((f"{_T}itemsImages/{rec['Object Image']}", "picture", "item picture"))
        if rec.get("Object Name"):
            out.append((f"sound/Sounds/{rec['Object Name'].replace(' ', '')}.ogg", "item sound", "item sound"))
    seen, unique = set(), []
    for entry in out:
        if entry[0] not in seen:
            seen.add(entry[0])
            unique.append(entry)
    return unique


def sound_stat(path):
    """Decodes the whole file; returns {seconds, rms_db, active_db, peak_db, clipped} or an error text."""
    rate = 22050
    r = subprocess.run(["sox", path, "-t", "raw", "-e", "signed", "-b", "16", "-c", "1", "-r", str(rate), "-"],
                       capture_output=True)
    if r.returncode != 0:
        err = r.stderr.decode(errors="replace").strip()
        return err.splitlines()[-1] if err else "sox cannot decode it"
    data = r.stdout
    if len(data) < 2:
        return "no length"
    data = data[:len(data) // 2 * 2]
    rms = audioop.rms(data, 2) / 32768
    peak = max(audioop.max(data, 2), 1)
    samples = array.array("h", data)
    clipped = samples.count(32767) + samples.count(-32768)
    return {"seconds": len(data) / 2 / rate, "rms_db": 20 * math.log10(max(rms, 1e-6)),
            "active_db": active_db(data, rate), "peak_db": 20 * math.log10(peak / 32768), "clipped": clipped}


def check_files(ck, wanted, jobs):
    from PIL import Image
    found = {}
    for rel, kind, why in wanted:
        full = ck.need(rel, why)
        if full:
            found[rel] = (full, kind)

    def check_one(rel):
        full, kind = found[rel]
        if kind in ("sound", "item sound"):
            with open(full, "rb") as f:
                if f.read(4) != b"OggS":
                    return rel, "is not an Ogg file"
            stat = sound_stat(full)
            if isinstance(stat, str):
                return rel, f"does not decode: {stat}"
            if kind == "item sound" and stat["seconds"] > ITEM_SOUND_MAX_SECONDS:
                return rel, f"lasts {stat['seconds']:.2f} s; item sounds stay under {ITEM_SOUND_MAX_SECONDS:.0f} s"
            return rel, stat
        if kind == "picture":
            try:
                with Image.open(full) as img:
                    img.load()
                    fmt = img.format
            except Exception as e:  # PIL raises many kinds
                return rel, f"does not open as a picture: {e}"
            expected = "JPEG" if rel.endswith(".jpg") else "PNG"
            if fmt != expected:
                return rel, f"is {fmt}, not {expected}"
            return rel, None
        if kind == "font":
            with open(full, "rb") as f:
                magic = f.read(4)
            if magic not in (b"\x00\x01\x00\x00", b"true", b"OTTO"):
                return rel, "is not a TrueType font"
        return rel, None

    durations, levels = {}, {}
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        for rel, result in pool.map(check_one, sorted(found)):
            if isinstance(result, str):
                ck.problem(rel, result)
            elif isinstance(result, dict):
                durations[rel], levels[rel] = result["seconds"], result
    return durations, levels


def check_prompts(ck, durations):
    for _, code, _ in LOCALES:
        for phrase, limits in PROMPT_DURATIONS.items():
            rel = f"sound/minigames/findAlphabet/{code}-{phrase}.ogg"
            if rel in durations and durations[rel] > limits[code]:
                ck.problem(rel, f"lasts {durations[rel]:.2f} s but the letter follows after {limits[code]:.1f} s")


def _open_rgba(ck, rel):
    from PIL import Image
    full = ck.find(rel)
    if full is None:
        return None
    try:
        with Image.open(full) as img:
            return img.convert("RGBA")
    except Exception:  # reported by check_files
        return None


def check_picture_shapes(ck):
    """Pictures whose shape a layout formula depends on."""
    for level in (1, 2, 3):
        rel = f"{_T}match/level{level}_btn.png"
        img = _open_rgba(ck, rel)
        if img and img.height > LEVEL_BUTTON_MAX_ASPECT * img.width:
            ck.problem(rel, f"is {img.width}x{img.height}; at 0.3 W its height must stay within "
                            f"{LEVEL_BUTTON_MAX_ASPECT} of its width to clear the labels")
    rel = f"{_T}match/card_bg.png"
    img = _open_rgba(ck, rel)
    if img:
        w, h = img.size
        margin_x, margin_y = (1 - CARD_PANEL) / 2 * w, (1 - CARD_PANEL) / 2 * h
        corners = [(math.ceil(margin_x), math.ceil(margin_y)), (math.floor(w - margin_x) - 1, math.ceil(margin_y)),
                   (math.ceil(margin_x), math.floor(h - margin_y) - 1),
                   (math.floor(w - margin_x) - 1, math.floor(h - margin_y) - 1)]
        if any(img.getpixel(c)[3] < 250 for c in corners):
            ck.problem(rel, f"the front's square panel ({CARD_PANEL:.0%} of the card) has corners outside the "
                            "picture's shape")
        rim = [(int(margin_x / 2), h // 2), (w - 1 - int(margin_x / 2), h // 2), (w // 2, int(margin_y / 2)),
               (w // 2, h - 1 - int(margin_y / 2))]
        if any(img.getpixel(p)[3] < 250 or min(img.getpixel(p)[:3]) > 230 for p in rim):
            ck.problem(rel, "has no coloured rim around the front's panel")
    # The parents' area puts a box a quarter of its height above its row's middle: the box
    # is drawn that far below its picture's middle, level with the row.
    for name in ("checkbox_checked", "checkbox_unchecked", "radiobutton_checked", "radiobutton"):
        rel = f"{_T}gui/{name}.png"
        img = _open_rgba(ck, rel)
        if img is None:
            continue
        rows = [y for y in range(img.height) if any(img.getpixel((x, y))[3] > 128 for x in range(img.width))]
        if not rows:
            continue
        middle = 0.5 * (rows[0] + rows[-1]) / img.height
        if abs(middle - (0.5 + BOX_DROP)) > BOX_DROP_SLACK:
            ck.problem(rel, f"its box's middle is {middle:.2f} of its height from the top; the row's middle is at "
                            f"{0.5 + BOX_DROP:.2f}")
    for k in (1, 2, 3, 4):
        rel = f"{_T}moreApps/icon{k}_bg.png"
        img = _open_rgba(ck, rel)
        if img is None:
            continue
        w, h = img.size
        depth = h / 2 + TILE_FRAME_DEPTH * w
        if depth >= h or img.getpixel((w // 2, int(depth)))[3] < 250:
            ck.problem(rel, f"ends above {TILE_FRAME_DEPTH:.2f} of its width below its centre, where the "
                            "tile's title can reach")


SCORE_CONTRAST_MIN = 4.5  # what a child's reading eye needs of text against its ground


def _relative_luminance(rgb):
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in rgb[:3])
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast_ratio(a, b):
    la, lb = sorted((_relative_luminance(a), _relative_luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def check_score_boards(ck):
    """The score is written on the middle of its board: the two must contrast."""
    from PIL import ImageStat
    for c in FIND_ME:
        writing = c.board.colour  # the chameleon and the frog leave the label's default white
        rel = c.path(BOARD_PICTURE)
        img = _open_rgba(ck, rel)
        if img is None:
            continue
        w, h = img.size
        face = img.crop((int(0.3 * w), int(0.3 * h), int(0.7 * w), int(0.7 * h))).convert("RGB")
        ratio = contrast_ratio(ImageStat.Stat(face).median, writing)
        if ratio < SCORE_CONTRAST_MIN:
            name = "white" if writing == (255, 255, 255) else "black"
            ck.problem(rel, f"its face and the score's {name} writing contrast {ratio:.1f} to 1; "
                            f"{SCORE_CONTRAST_MIN} is needed to read it")


# Find Me's answer letters, placed as the game places them ------------------------

# The window sizes the letters must read at: tablet, phone, 4:3 tablet, large tablet.
WINDOWS = ((1280, 800), (960, 540), (1024, 768), (2560, 1600))
ANSWER_COLOUR = (233, 255, 9)
ANSWER_CONTRAST_MIN = 3.0
# The share of the ground right behind a letter that must give that contrast.
ANSWER_GROUND_SHARE = 0.9
MAIN_FONT = "fonts/ChalkboardSE_Regular.ttf"
def main_fonts(ck):
    """The pack's main font at any size (each size opened once), or None without it."""
    from PIL import ImageFont
    path = ck.find(MAIN_FONT)
    if path is None:
        return None
    cache = {}

    def fonts(size):
        if size not in cache:
            cache[size] = ImageFont.truetype(path, size)
        return cache[size]
    return fonts


def background_left(c, width, height, bg_size):
    """The background's left edge and width in the window; it is always H tall."""
    bw = bg_size[0] * height / bg_size[1]
    return c.background_at.left(width, height, bw), bw


def answer_letters(c, width, height, bg_size, fonts):
    """Every answer letter of a character's game at one window size, as the game draws it;
    the background's size matters to those whose points are its fractions."""
    left, bw = background_left(c, width, height, bg_size) if bg_size else (0.0, 2.0 * height)
    return c.letters(width, height, left, bw, fonts)


def glyph_box(fonts, letter, window_height):
    """The rows and columns (picture coordinates, y down) a capital covers: as wide as a W,
    as tall as an H, centred where the game centres its label."""
    font = fonts(letter.font_size)
    left, _, right, _ = font.getbbox("W")
    _, top, _, bottom = font.getbbox("H")
    cx, cy = letter.centre
    label_top = window_height - (cy + 0.5 * label_height(fonts, letter.font_size))
    w = right - left
    return (round(cx - 0.5 * w), round(label_top + top), round(cx + 0.5 * w), round(label_top + bottom))


def _window_crop(picture, box, left, top, scale, fill):
    """The part of a picture drawn at (left, top) and scaled by `scale` that covers a box of the
    window (picture coordinates, y down), at the window's pixels; outside the picture is `fill`."""
    from PIL import Image
    x0, y0, x1, y1 = box
    return picture.transform((max(1, x1 - x0), max(1, y1 - y0)), Image.AFFINE,
                             (1 / scale, 0, (x0 - left) / scale, 0, 1 / scale, (y0 - top) / scale),
                             resample=Image.BILINEAR, fillcolor=fill)


def _ground(ck, c, width, height, bg, letter, box):
    """What lies behind a letter's glyph box: the background, the character's pictures under
    every letter and the answer's own picture."""
    from PIL import Image
    left, _ = background_left(c, width, height, bg.size)
    # Off the picture counts as white: the worst ground for a yellow letter.
    ground = _window_crop(bg, box, left, 0, height / bg.size[1], (255, 255, 255)).convert("RGBA")

    def size_of(name):
        pic = _open_rgba(ck, c.path(name))
        return pic.size if pic else None
    layers = c.behind(width, height, size_of)
    for rel, (px, py), ph in layers + ([letter.picture] if letter.picture else []):
        pic = _open_rgba(ck, c.path(rel))
        if pic:
            scale = ph / pic.height
            layer = _window_crop(pic, box, px - 0.5 * pic.width * scale, height - py - 0.5 * ph, scale, (0, 0, 0, 0))
            ground = Image.alpha_composite(ground, layer)
    return ground.convert("RGB")


def letter_contrast(ground):
    """The contrast the answer colour keeps against all but the brightest tenth of its ground."""
    lums = sorted(_relative_luminance(p) for p in ground.getdata())
    bright = lums[min(len(lums) - 1, int(ANSWER_GROUND_SHARE * len(lums)))]
    return (_relative_luminance(ANSWER_COLOUR) + 0.05) / (bright + 0.05)


def find_me_contrasts(ck):
    """(folder, window, answer index, contrast) for every letter a Find Me game can show."""
    from PIL import Image
    fonts = main_fonts(ck)
    if fonts is None:
        return []
    found = []
    for c in FIND_ME:
        bg_path = ck.find(c.path(c.background))
        if bg_path is None:
            continue
        try:
            with Image.open(bg_path) as img:
                bg = img.convert("RGB")
        except Exception:  # reported by check_files
            continue
        for width, height in WINDOWS:
            for letter in answer_letters(c, width, height, bg.size, fonts):
                box = glyph_box(fonts, letter, height)
                found.append((c, (width, height), letter.index,
                              letter_contrast(_ground(ck, c, width, height, bg, letter, box))))
    return found


def check_find_me_contrast(ck):
    """Answer letters read against what lies behind them, for every character at every size."""
    worst = {}
    for c, window, index, ratio in find_me_contrasts(ck):
        if ratio < ANSWER_CONTRAST_MIN and (c.folder not in worst or ratio < worst[c.folder][1]):
            worst[c.folder] = (c, ratio, window, index)
    for _, (c, ratio, (w, h), index) in sorted(worst.items()):
        ck.problem(c.path(c.background),
                   f"answer {index}'s letter contrasts {ratio:.2f} to 1 with what lies behind it at {w}x{h}; "
                   f"{ANSWER_CONTRAST_MIN} is needed")


SCORE_TEXTS = ("0", "88", "888")  # the score as it grows: one to three figures
FACE_COLOUR_DISTANCE = 60        # how far from the face's own colour a pixel of it may be


def _ink_points(font, text, centre, rotation, steps=10):
    """Points over the ink of a label's text centred at `centre` (window, y up), turned by
    `rotation` degrees clockwise about its centre as the engine turns labels."""
    left, top, right, bottom = font.getbbox(text)
    ascent, descent = font.getmetrics()
    cx, cy = centre
    box_left, box_top = -0.5 * font.getlength(text), 0.5 * (ascent + descent)
    a = math.radians(rotation)
    points = []
    for i in range(steps + 1):
        for j in range(steps + 1):
            x = box_left + left + (right - left) * i / steps
            y = box_top - (top + (bottom - top) * j / steps)
            points.append((cx + x * math.cos(a) + y * math.sin(a), cy - x * math.sin(a) + y * math.cos(a)))
    return points


def score_writing_faults(ck, fonts):
    """(folder, window, what, share of its ink off the face) of every score text that is
    not wholly on its board's writing face."""
    faults = []
    for c in FIND_ME:
        b = c.board
        board = _open_rgba(ck, c.path(BOARD_PICTURE))
        if board is None:
            continue
        face = board.getpixel((board.width // 2, board.height // 2))
        for W, H in WINDOWS:
            bh = b.of_height * H
            scale = bh / board.height
            bw = board.width * scale
            bx, by = b.centre(W, H, (bw, bh))
            font = fonts(math.floor(H / b.font_divisor))
            lh = label_height(fonts, math.floor(H / b.font_divisor))
            writing = [("score", "the caption", b.caption.at((bx, by), (bw, bh), lh))]
            writing += [(t, f"the score {t}", b.number.at((bx, by), (bw, bh), lh)) for t in SCORE_TEXTS]
            for text, what, centre in writing:
                points = _ink_points(font, text, centre, b.rotation)
                off = 0
                for x, y in points:
                    u, v = (x - (bx - 0.5 * bw)) / scale, (by + 0.5 * bh - y) / scale
                    if not (0 <= u < board.width and 0 <= v < board.height):
                        off += 1
                        continue
                    p = board.getpixel((int(u), int(v)))
                    if p[3] < 250 or math.dist(p[:3], face[:3]) > FACE_COLOUR_DISTANCE:
                        off += 1
                if off:
                    faults.append((c.folder, (W, H), what, off / len(points)))
    return faults


def check_score_writing(ck):
    """The caption and the score are written on the board's face, not on its frame or beside it."""
    fonts = main_fonts(ck)
    if fonts is None:
        return
    reported = set()
    for folder, (w, h), what, off in score_writing_faults(ck, fonts):
        if (folder, what) in reported:
            continue
        reported.add((folder, what))
        ck.problem(f"{_T}findAlphabet/{folder}/{BOARD_PICTURE}",
                   f"{what} runs off the board's writing face at {w}x{h} ({off:.0%} of its ink)")


def _green(pixel):
    """A lily pad's pixel: opaque and green above all."""
    r, g, b = pixel[:3]
    return (len(pixel) < 4 or pixel[3] >= 250) and g > max(r, b) + 15


def _leaf_box(point, leaf_height, leaf_size, window_height):
    """A fish leaf's picture box in the window's pixels (y down) and its scale."""
    px, py = point
    scale = leaf_height / leaf_size[1]
    w = leaf_size[0] * scale
    return (px - 0.5 * w, window_height - py - leaf_height, px + 0.5 * w, window_height - py), scale


def _background_pad_faults(ck, c, fonts):
    """Letters on pads of the background (the frog's pond): their foot and the point the
    character lands on lie on a pad."""
    from PIL import Image
    faults = []
    bg_path = ck.find(c.path(c.background))
    if bg_path is None:
        return faults
    try:
        with Image.open(bg_path) as img:
            pond = img.convert("RGB")
    except Exception:  # reported by check_files
        return faults
    for W, H in WINDOWS:
        left, bw = background_left(c, W, H, pond.size)
        scale = H / pond.size[1]
        for letter in answer_letters(c, W, H, pond.size, fonts):
            x0, _, x1, y1 = glyph_box(fonts, letter, H)
            fx, fy = c.answer_points[letter.index]
            land = (left + fx * bw, H - fy * H) if c.answers_in == "background" else (fx * W, H - fy * H)
            # The letter's foot, and the point the character lands on.
            for what, (x, y) in (("its foot", (0.5 * (x0 + x1), y1)), ("the frog's landing point", land)):
                u, v = (x - left) / scale, y / scale
                inside = 0 <= u < pond.width and 0 <= v < pond.height
                if not inside or not _green(pond.getpixel((int(u), int(v)))):
                    faults.append((c.folder, (W, H), letter.index, what, c.background))
    return faults


def _picture_pad_faults(ck, c, fonts):
    """Letters on their answer's own picture (the fish's leaves): their foot lies on it."""
    faults, opened = [], {}
    for W, H in WINDOWS:
        for letter in answer_letters(c, W, H, None, fonts):
            name, (px, py), leaf_h = letter.picture
            if name not in opened:
                opened[name] = _open_rgba(ck, c.path(name))
            leaf = opened[name]
            if leaf is None:
                continue
            point = (px, py - 0.5 * leaf_h)
            box, scale = _leaf_box(point, leaf_h, leaf.size, H)
            gx0, gy0, gx1, gy1 = glyph_box(fonts, letter, H)
            u, v = (0.5 * (gx0 + gx1) - box[0]) / scale, (gy1 - box[1]) / scale
            if not (0 <= u < leaf.width and 0 <= v < leaf.height) or not _green(leaf.getpixel((int(u), int(v)))):
                faults.append((c.folder, (W, H), letter.index, "its foot", name))
    return faults


def pad_faults(ck, fonts):
    """(folder, window, answer, what, picture) where a letter that stands on a pad (a frog's on
    its pond, a fish's on its leaf) does not."""
    faults = []
    for c in FIND_ME:
        if c.pads == "background":
            faults += _background_pad_faults(ck, c, fonts)
        elif c.pads == "picture":
            faults += _picture_pad_faults(ck, c, fonts)
    return faults


def check_find_me_pads(ck):
    """Each letter that stands on a pad stands on it: a frog's on a pad of the pond where the
    frog lands, a fish's on its leaf."""
    fonts = main_fonts(ck)
    if fonts is None:
        return
    reported = set()
    for folder, (w, h), index, what, picture in pad_faults(ck, fonts):
        if (folder, index, what) in reported:
            continue
        reported.add((folder, index, what))
        ck.problem(f"{_T}findAlphabet/{folder}/{picture}", f"answer {index}'s letter lacks a pad under {what} at {w}x{h}")


# The letter page's caption, laid over its picture's frame -------------------------

# On a tablet: the strip takes the top quarter (its thumbnails 0.9 of it, centred), the frame
# fills the height below it, the caption's labels are 0.175 H high at 0.085 H, on a bar 0.16 H
# high lowered by 0.11 of itself and 0.1 W wider than the labels; a caption wider than 0.88 of
# the room between the previous and next buttons (0.11 H high, one width in from the sides) is
# made smaller to that width.
TABLET_WINDOWS = [(w, h) for w, h in WINDOWS if w / h < 1.7]  # the phone has no frame
CAPTION_FONT_SIZE, CAPTION_OF_HEIGHT, CAPTION_Y = 64, 0.175, 0.085
CAPTION_BAR_OF_HEIGHT, CAPTION_BAR_DROP, CAPTION_BAR_EXTRA = 0.16, 0.11, 0.1
CAPTION_FIT, PAGE_BUTTON_OF_HEIGHT = 0.88, 0.11
FRAME_OF_HEIGHT = 1 - 0.5 * (0.25 - 0.225) - 0.225


def caption_widths(records, fonts, height):
    """(caption, width of its labels on the page at that window height) for every caption, in
    both forms the page writes it (capitals on and off)."""
    font = fonts(CAPTION_FONT_SIZE)
    scale = CAPTION_OF_HEIGHT * height / label_height(fonts, CAPTION_FONT_SIZE)
    for rec in records:
        for name, code, _ in LOCALES:
            caption = rec.get(f"{name} Object Name")
            if not caption or not rec.get(name + "Letter"):
                continue
            n = 2 if code == "es" and rec[name + "Letter"] in ("Ch", "LL") else 1
            for first, rest in ((caption[:n], caption[n:]), (caption[:n].lower(), caption[n:].lower())):
                yield caption, (1.2 * font.getlength(first) + font.getlength(rest)) * scale


def caption_frame_faults(ck, records, fonts):
    """(caption, window, how far out) of every caption bar that leaves the white of its frame."""
    frame = _open_rgba(ck, f"{_T}shadow.png")
    button = _open_rgba(ck, f"{_T}gui/previous.png")
    if frame is None or button is None:
        return []
    faults = []
    for W, H in TABLET_WINDOWS:
        c = FRAME_OF_HEIGHT * H
        scale = c / frame.height
        left = 0.5 * W - 0.5 * frame.width * scale
        button_w = PAGE_BUTTON_OF_HEIGHT * H * button.width / button.height
        limit = CAPTION_FIT * (W - 3 * button_w)
        bar_h = CAPTION_BAR_OF_HEIGHT * H
        bar_cy = CAPTION_Y * H - CAPTION_BAR_DROP * bar_h
        bottom, top = max(0.0, bar_cy - 0.5 * bar_h), bar_cy + 0.5 * bar_h  # below the window is not seen
        widest = {}
        for caption, width in caption_widths(records, fonts, H):
            widest[caption] = max(widest.get(caption, 0.0), min(width, limit))
        for caption, width in widest.items():
            half = 0.5 * (width + CAPTION_BAR_EXTRA * W)
            # The bar's edge, walked round, must lie on the frame's opaque white.
            edge = [(0.5 * W + half * k / 10, y) for k in range(-10, 11) for y in (bottom + 0.5, top - 0.5)]
            edge += [(0.5 * W + sx * (half - 0.5), bottom + 0.5 + (top - bottom - 1) * k / 10) for k in range(11)
                     for sx in (-1, 1)]
            out = 0
            for x, y in edge:
                u, v = (x - left) / scale, (c - y) / scale
                inside = 0 <= u < frame.width and 0 <= v < frame.height
                p = frame.getpixel((int(u), int(v))) if inside else (0, 0, 0, 0)
                if p[3] < 250 or min(p[:3]) < 245:
                    out += 1
            if out:
                faults.append((caption, (W, H), out / len(edge)))
    return faults


def check_caption_frame(ck, records):
    """On a tablet every caption's bar lies on its picture's white frame."""
    fonts = main_fonts(ck)
    if fonts is None:
        return
    faults = caption_frame_faults(ck, records, fonts)
    for (w, h) in TABLET_WINDOWS:
        here = [f for f in faults if f[1] == (w, h)]
        if here:
            worst = max(here, key=lambda f: f[2])
            ck.problem(f"{_T}shadow.png", f"the caption bar of {len(here)} caption(s) leaves the frame at {w}x{h} "
                                          f"(\"{worst[0]}\": {worst[2]:.0%} of its edge)")


def check_button_writing(ck):
    """The tell-us button's white label reads on its face."""
    rel = f"{_T}parent/tell-us_button_bg.png"
    img = _open_rgba(ck, rel)
    if img is None:
        return
    face = img.getpixel((img.width // 2, img.height // 2))
    ratio = contrast_ratio(face, (255, 255, 255))
    if ratio < SCORE_CONTRAST_MIN:
        ck.problem(rel, f"its face and its white writing contrast {ratio:.1f} to 1; {SCORE_CONTRAST_MIN} is needed")


def check_find_me_timing(ck, durations):
    """Letter recordings and the menu's Find Me phrases end before the sound that follows them."""
    for name, code, alphabet in LOCALES:
        folder = f"sound/{name} Audio/Alphabets Pro Audio/Alphabet Audio/"
        for rel in sorted(r for r in durations if r.startswith(folder)):
            if durations[rel] >= LETTER_MAX_SECONDS:
                ck.problem(rel, f"lasts {durations[rel]:.2f} s but Find Me speaks after a letter at "
                                f"{LETTER_MAX_SECONDS:.1f} s")
        for phrase in FIND_INTRO:
            rel = f"sound/minigames/findAlphabet/{code}-{phrase}.ogg"
            if rel in durations and durations[rel] >= FIND_INTRO_MAX_SECONDS:
                ck.problem(rel, f"lasts {durations[rel]:.2f} s but the first prompt follows after "
                                f"{FIND_INTRO_MAX_SECONDS:.1f} s")


def check_letter_page_timing(ck, records, durations):
    """The phrase, the picture's name and its own sound follow each other without overlapping."""
    phrases, names = {}, set()  # phrase path -> (letter, its name delay); name paths
    for name, code, alphabet in LOCALES:
        base = f"sound/{name} Audio/Alphabets Pro Audio"
        if code == "en":
            for letter in alphabet:
                phrases[f"{base}/A for Audio/{letter}_for_en.ogg"] = (letter, NAME_DELAY)
        for rec in records:
            letter = rec.get(name + "Letter")
            if letter is None:
                continue
            if rec.get(f"AS {name} Letter Pro"):
                rel = f"{base}/As in Audio/{rec[f'AS {name} Letter Pro']}.ogg"
                delay = timings.name_delay(code, letter)
                if rel not in phrases or delay < phrases[rel][1]:
                    phrases[rel] = (letter, delay)
            if rec.get(f"{name} Object Pro"):
                names.add(f"sound/{name} Audio/Objects Pro Audio/{rec[f'{name} Object Pro']}.ogg")
    for rel in sorted(phrases):
        letter, delay = phrases[rel]
        limit = delay - PHRASE_MARGIN
        if rel in durations and durations[rel] > limit + 1e-6:
            ck.problem(rel, f"lasts {durations[rel]:.3f} s but the letter page says the name after {delay:.1f} s "
                            f"(letter {letter}); it must end by {limit:.2f} s")
    limit = ITEM_SOUND_DELAY - NAME_MARGIN
    for rel in sorted(names):
        if rel in durations and durations[rel] > limit + 1e-6:
            ck.problem(rel, f"lasts {durations[rel]:.3f} s but the picture's own sound follows its name after "
                            f"{ITEM_SOUND_DELAY:.1f} s; it must end by {limit:.2f} s")


def is_voice(rel):
    """Spoken files: a language's audio folders, the greetings, the games' phrases ("en-good")."""
    if rel.startswith("sound/Quillo/") or any(rel.startswith(f"sound/{name} Audio/") for name, _, _ in LOCALES):
        return True
    file = rel.rsplit("/", 1)[-1]
    return rel.startswith("sound/minigames/") and any(file.startswith(code + "-") for _, code, _ in LOCALES)


def loudness_spread(values):
    """(median, 5th percentile, 95th percentile) of a list of levels."""
    v = sorted(values)
    pick = lambda q: v[min(len(v) - 1, max(0, round(q * (len(v) - 1))))]
    return pick(0.5), pick(0.05), pick(0.95)


def check_sound_levels(ck, levels):
    """Voices alike, effects and music under them, nothing peaking or clipping."""
    for rel, stat in sorted(levels.items()):
        if stat["peak_db"] > PEAK_MAX_DB:
            ck.problem(rel, f"peaks at {stat['peak_db']:.1f} dBFS, above {PEAK_MAX_DB:.0f} dBFS")
        if stat["clipped"]:
            ck.problem(rel, f"clips: {stat['clipped']} samples at full scale")
    voices = {rel: s["active_db"] for rel, s in levels.items() if is_voice(rel)}
    if not voices:
        return
    quietest = min(voices.values())
    loudest = max(voices, key=voices.get)
    if voices[loudest] - quietest > VOICE_SPREAD_DB:
        for rel, db in sorted(voices.items()):
            if db - quietest > VOICE_SPREAD_DB:
                ck.problem(rel, f"is {db:.1f} dB loud while speaking, more than {VOICE_SPREAD_DB:.0f} dB above the "
                                f"quietest voice ({quietest:.1f} dB)")
    for rel, stat in sorted(levels.items()):
        if rel in voices:
            continue
        under = MUSIC_UNDER_DB if rel == MUSIC else EFFECT_UNDER_DB
        what = "the music" if rel == MUSIC else "an effect"
        if stat["active_db"] > quietest - under:
            ck.problem(rel, f"is {stat['active_db']:.1f} dB loud; {what} plays at least {under:.0f} dB under the "
                            f"quietest voice ({quietest:.1f} dB)")


def check_sound_credits(ck):
    """Every sound file in the pack has its line in CREDITS.txt."""
    credits = ck.find("CREDITS.txt")
    if not credits:
        ck.problem("CREDITS.txt", "is missing")
        return
    with open(credits, encoding="utf-8") as f:
        credited = {m.group(1) for m in re.finditer(r"^\s+(sound/\S.*?\.ogg): \S", f.read(), re.M)}
    for top in SEARCH_PATHS:
        base = os.path.join(ck.root, top) if top else ck.root
        folder = os.path.join(base, "sound")
        for dirpath, _, names in os.walk(folder):
            for n in sorted(names):
                rel = os.path.relpath(os.path.join(dirpath, n), base).replace(os.sep, "/")
                if n.endswith(".ogg") and rel not in credited:
                    ck.problem(rel, "has no credit line in CREDITS.txt")


# Find Me skeletons ------------------------------------------------------------------

SKELETON_VERSIONS = ("3.8.", "4.0.", "4.1.", "4.2.")


def parse_atlas(text):
    """Pages {name: {"size": (w, h)}} and regions [(name, page, x, y, w, h, rotated)] of either atlas style."""
    pages, regions = {}, []
    page = region = None

    def close():
        if region is not None:
            regions.append(region)
    for raw in text.replace("\r", "").split("\n"):
        line = raw.strip()
        if not line:
            close()
            page = region = None
            continue
        if ":" not in line:
            close()
            if page is None:
                page = line
                pages[page] = {"size": None}
                region = None
            else:
                region = {"name": line, "page": page, "xy": None, "size": None, "rotate": False}
            continue
        key, _, rest = line.partition(":")
        key, values = key.strip(), [v.strip() for v in rest.split(",")]
        try:
            if region is None:
                if key == "size":
                    pages[page]["size"] = (int(values[0]), int(values[1]))
            elif key == "bounds":
                region["xy"], region["size"] = (int(values[0]), int(values[1])), (int(values[2]), int(values[3]))
            elif key in ("xy", "size"):
                region[key] = (int(values[0]), int(values[1]))
            elif key == "rotate":
                region["rotate"] = values[0] in ("true", "90", "270")
        except (ValueError, IndexError):
            raise ValueError(f'line "{line}" has no numbers where they belong')
    close()
    return pages, regions


def check_skeleton_atlas(ck, folder, rel):
    """Returns the names of the atlas regions (None when the atlas cannot be read)."""
    from PIL import Image
    full = ck.need(rel, f"Find Me {folder} atlas")
    if full is None:
        return None
    try:
        with open(full, encoding="utf-8") as f:
            pages, regions = parse_atlas(f.read())
    except (ValueError, UnicodeDecodeError) as e:
        ck.problem(rel, f"does not parse: {e}")
        return None
    if not pages:
        ck.problem(rel, "names no page")
    base = os.path.dirname(rel)
    for page, info in pages.items():
        page_rel = f"{base}/{page}"
        page_full = ck.find(page_rel)
        if page_full is None:
            ck.problem(rel, f"page {page} is missing")
            continue
        try:
            with Image.open(page_full) as img:
                fmt, size = img.format, img.size
        except Exception as e:  # PIL raises many kinds
            ck.problem(page_rel, f"does not open as a picture: {e}")
            continue
        if fmt != "PNG":
            ck.problem(page_rel, f"is {fmt}, not PNG")
        if info["size"] is not None and info["size"] != size:
            ck.problem(rel, f"page {page} is {info['size'][0]}x{info['size'][1]} in the atlas but "
                            f"{size[0]}x{size[1]} as a picture")
        info["picture"] = size
    for r in regions:
        if r["xy"] is None or r["size"] is None:
            ck.problem(rel, f"region {r['name']} has no place on its page")
            continue
        size = pages[r["page"]].get("picture") or pages[r["page"]]["size"]
        w, h = r["size"][::-1] if r["rotate"] else r["size"]
        x, y = r["xy"]
        if size and (x < 0 or y < 0 or x + w > size[0] or y + h > size[1]):
            ck.problem(rel, f"region {r['name']} ({x},{y} {w}x{h}) runs outside page {r['page']}")
    return {r["name"] for r in regions}


def check_skeleton(ck, folder, animations, region_slots, need_events):
    base = f"{_T}findAlphabet/{folder}"
    rel = f"{base}/skeleton.json"
    regions = check_skeleton_atlas(ck, folder, f"{base}/skeleton.atlas")
    full = ck.need(rel, f"Find Me {folder} skeleton")
    if full is None:
        return
    try:
        with open(full, encoding="utf-8") as f:
            doc = json.load(f)
    except (ValueError, UnicodeDecodeError) as e:
        ck.problem(rel, f"does not parse: {e}")
        return
    version = doc.get("skeleton", {}).get("spine", "") if isinstance(doc, dict) else ""
    if not isinstance(version, str) or not version.startswith(SKELETON_VERSIONS):
        ck.problem(rel, f'version "{version}" is not one the game reads (3.8, 4.0 to 4.2)')
        return
    skins = doc.get("skins", [])
    if not isinstance(skins, list):
        ck.problem(rel, "skins are an object (before 3.8); the game reads them as a list")
        return
    slots = {s.get("name"): s for s in doc.get("slots", []) if isinstance(s, dict)}
    attachments = {}  # slot -> [(entry name, attachment)]
    for skin in skins:
        for slot, entries in skin.get("attachments", {}).items():
            for entry, att in entries.items():
                attachments.setdefault(slot, []).append((entry, att))
                kind = att.get("type", "region")
                if kind in ("region", "mesh", "linkedmesh"):
                    path = att.get("path", att.get("name", entry))
                    if regions is not None and path not in regions:
                        ck.problem(rel, f'{kind} attachment {entry} of slot {slot} names region "{path}", '
                                        f"which the atlas lacks")
    anims = doc.get("animations", {})
    for name, events in animations.items():
        if name not in anims:
            ck.problem(rel, f'has no animation "{name}"')
            continue
        keys = [e for e in anims[name].get("events", []) if isinstance(e, dict)]
        keyed = [e.get("name") for e in keys]
        for event in events:
            if event not in keyed:
                ck.problem(rel, f'animation "{name}" has no event "{event}"')
        times = {e: keys[keyed.index(e)].get("time", 0) for e in events if e in keyed}
        if len(times) == len(events) and list(times.values()) != sorted(times.values()):
            ck.problem(rel, f'animation "{name}" has its events in the order '
                            f'{", ".join(sorted(times, key=times.get))}; the game waits for {", ".join(events)}')
        if name in need_events and not keyed:
            ck.problem(rel, f'animation "{name}" has no event; the game waits for one')
    for slot in region_slots:
        if slot not in slots:
            ck.problem(rel, f"has no slot {slot}")
            continue
        held = attachments.get(slot, [])
        if not held:
            ck.problem(rel, f"slot {slot} holds no attachment; the game reads a region attachment there")
        for entry, att in held:
            if att.get("type", "region") != "region":
                ck.problem(rel, f"slot {slot} holds a {att.get('type')} attachment ({entry}); "
                                f"the game reads a region attachment there")


def check_skeletons(ck):
    """Each character's skeleton holds the animations, events and slots its record names."""
    for c in FIND_ME:
        animations = {name: a.events for name, a in c.animations.items()}
        need_events = tuple(name for name, a in c.animations.items() if a.any_event)
        check_skeleton(ck, c.folder, animations, c.slots, need_events)


# Tracing strokes ---------------------------------------------------------------------

def _stroke_length(points):
    return sum(math.dist(points[i - 1], points[i]) for i in range(1, len(points)))


def _straight_axis(points):
    """'stem' or 'bar' for a straight stroke near upright or level, else None."""
    (x0, y0), (x1, y1) = points[0], points[-1]
    length = math.dist(points[0], points[-1])
    if length <= 0:
        return None
    for x, y in points:
        if abs((x1 - x0) * (y0 - y) - (x0 - x) * (y1 - y0)) / length > STRAIGHT_SLACK:
            return None
    angle = math.degrees(math.atan2(abs(y1 - y0), abs(x1 - x0)))
    if angle >= 90 - AXIS_DEGREES:
        return "stem"
    if angle <= AXIS_DEGREES:
        return "bar"
    return None


def _check_glyph_order(ck, where, strokes):
    """Stems are pulled down and bars go right; parallel ones come left to right
    and top to bottom; a stroke starts no higher than the one before, unless it
    is a mark (a dot or a tilde) lying above all before it, and marks come last."""
    seen = {"stem": [], "bar": []}
    mark_seen = False
    for k, points in enumerate(strokes):
        axis = _straight_axis(points)
        (x0, y0), (x1, y1) = points[0], points[-1]
        if axis == "stem" and y1 >= y0:
            ck.problem(where, f"stroke {k + 1} is a stem pushed up; stems are pulled down")
        if axis == "bar" and x1 <= x0:
            ck.problem(where, f"stroke {k + 1} is a bar drawn to the left; bars go to the right")
        if axis == "stem" and any(min(p[0] for p in points) < min(q[0] for q in s) - LEVEL_SLACK
                                  for s in seen["stem"]):
            ck.problem(where, f"stroke {k + 1} is a stem left of an earlier one; stems come left to right")
        if axis == "bar" and any(max(p[1] for p in points) > max(q[1] for q in s) + LEVEL_SLACK for s in seen["bar"]):
            ck.problem(where, f"stroke {k + 1} is a bar above an earlier one; bars come top to bottom")
        if axis:
            seen[axis].append(points)
        if k == 0:
            continue
        before = [p for s in strokes[:k] for p in s]
        is_mark = min(p[1] for p in points) > max(p[1] for p in before)
        if y0 > strokes[k - 1][0][1] + LEVEL_SLACK and not is_mark:
            ck.problem(where, f"stroke {k + 1} starts above stroke {k}; strokes go from the top down")
        if mark_seen and not is_mark:
            ck.problem(where, f"stroke {k + 1} comes after a dot or tilde; those are made last")
        mark_seen = mark_seen or (is_mark and y0 > strokes[k - 1][0][1] + LEVEL_SLACK)


def check_strokes(ck):
    doc = ck.need_json(STROKES, "the trace screen's strokes")
    if doc is None:
        return
    lines = doc.get("lines") if isinstance(doc, dict) else None
    names = ("descender", "baseline", "midline", "top")
    if not isinstance(lines, dict) or not all(isinstance(lines.get(n), (int, float)) for n in names) \
            or not 0 <= lines["descender"] < lines["baseline"] < lines["midline"] < lines["top"] <= 1:
        ck.problem(STROKES, "needs four writing lines (descender, baseline, midline, top) rising inside the box")
    glyphs = doc.get("glyphs") if isinstance(doc, dict) else None
    if not isinstance(glyphs, dict):
        ck.problem(STROKES, "has no glyphs")
        return
    wanted = []
    for _, _, alphabet in LOCALES:
        for upper in alphabet:
            for form in (upper, upper.lower()):
                wanted += [c for c in form if c not in wanted]
    for ch in wanted:
        if not glyphs.get(ch):
            ck.problem(STROKES, f'no strokes for "{ch}"')
    for ch, strokes in glyphs.items():
        where = f'{STROKES}: "{ch}"'
        if not isinstance(strokes, list) or not all(
                isinstance(s, list) and len(s) >= 2 and all(
                    isinstance(p, list) and len(p) == 2 and all(isinstance(v, (int, float)) for v in p) for p in s)
                for s in strokes):
            ck.problem(where, "needs strokes of at least two [x, y] points")
            continue
        for k, points in enumerate(strokes):
            if any(not (0 <= v <= 1) for p in points for v in p):
                ck.problem(where, f"stroke {k + 1} leaves the unit box")
            if _stroke_length(points) < MIN_STROKE_LENGTH:
                ck.problem(where, f"stroke {k + 1} is {_stroke_length(points):.3f} long, under {MIN_STROKE_LENGTH}")
        _check_glyph_order(ck, where, strokes)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("assets", help="the assets folder (holding assets_common)")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    args = ap.parse_args()
    if not os.path.isdir(args.assets):
        print(f"{args.assets}: not a folder")
        return 1
    ck = Checker(args.assets)
    check_localized(ck)
    records = check_catalogue(ck)
    durations, levels = check_files(ck, wanted_paths(records), args.jobs)
    check_prompts(ck, durations)
    check_find_me_timing(ck, durations)
    check_letter_page_timing(ck, records, durations)
    check_sound_levels(ck, levels)
    check_sound_credits(ck)
    check_picture_shapes(ck)
    check_score_boards(ck)
    check_button_writing(ck)
    check_find_me_contrast(ck)
    check_score_writing(ck)
    check_find_me_pads(ck)
    check_caption_frame(ck, records)
    check_skeletons(ck)
    check_strokes(ck)
    for line in ck.problems:
        print(line)
    for what, keep in (("voices", is_voice), ("effects", lambda r: not is_voice(r) and r != MUSIC),
                       ("music", lambda r: r == MUSIC)):
        values = [s["active_db"] for r, s in levels.items() if keep(r)]
        if values:
            median, low, high = loudness_spread(values)
            print(f"check_pack: {len(values)} {what}: active loudness median {median:.1f} dB, 5th-95th percentile "
                  f"{low:.1f} to {high:.1f} dB", file=sys.stderr)
    print(f"check_pack: {len(ck.problems)} problem(s) in {args.assets}", file=sys.stderr)
    return 1 if ck.problems else 0


if __name__ == "__main__":
    sys.exit(main())
