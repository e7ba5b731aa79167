#!/usr/bin/python3
"""Writes the default content pack: pictures, sounds, fonts, texts, catalogue.

    generate.py --out ASSETS_DIR [--jobs N] [--cache FILE]

The pack goes to ASSETS_DIR/assets_common. Every file is one job; jobs run in
a process pool. A job whose recipe and inputs did not change since the last
run (recorded in the cache file, outside the pack) is skipped, so editing one
word only redoes that word's files. The same inputs give the same bytes.
"""

import argparse
import array
import hashlib
import io
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile
import time
import wave
import zlib
from concurrent.futures import ProcessPoolExecutor, as_completed

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import art  # noqa: E402
import catalogue  # noqa: E402
import sfx  # noqa: E402
import skeletons  # noqa: E402
import synth  # noqa: E402
import texts  # noqa: E402
from languages import LANGUAGES  # noqa: E402
from tint import tint  # noqa: E402

EMOJI_DIR = os.path.join(HERE, "node_modules", "fluentui-emoji", "icons", "flat")
OWN_ITEMS_DIR = os.path.join(HERE, "art", "items")
ANDIKA = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf"
LIBERATION_SANS = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"

# Voice settings: a slow, bright female voice; letters slowest.
VOICE_VARIANT = "f3"
VOICE_PITCH = 62
VOICE_SPEED = {"letter": 115, "word": 125, "phrase": 140}
VOICE_PEAK_DB = -2
SILENCE_DB = -45  # quieter than this, the start and end of a recording are cut off
LEAD_BREATH, TAIL_BREATH = 0.01, 0.03  # seconds of silence left around the words
PROMPT_MARGIN = 0.1  # seconds left between a recording's end and the sound that follows it
MAX_FIT_SPEED = 175  # words per minute at most when a recording must be made shorter
MAX_FIT_TEMPO = 1.15  # and at most this much faster by stretching it: more sounds hurried
FIT_PAUSE = 0.15  # seconds a pause inside such a recording keeps at most
# Find Me speaks its praise or "try again" 1.0 s after a letter's recording.
LETTER_MAX_SECONDS = 1.0
# The first Find Me prompt starts 3.1 s after the menu's Find Me phrase: keep them well short of it.
FIND_INTRO_MAX_SECONDS = 2.8
# The letter page says a picture's name this long after the letter's "as in" (or "for") phrase, and
# plays the picture's own sound ITEM_SOUND_DELAY after the name.
NAME_DELAY = 1.5
SPANISH_NAME_DELAY, SPANISH_LONG_NAME_DELAY, SPANISH_LONG_LETTERS = 2.0, 2.5, ("w", "u", "x", "y", "z")
ITEM_SOUND_DELAY = 1.0
NAME_MARGIN = 0.05  # the picture's sound may follow its name more closely than a prompt's letter
# The faces of the Find Me score boards, (left, top, right, bottom) of the picture: each holds
# the caption and a score of up to three figures where its game writes them, with a margin.
# The monkey's board (0.35 H high, centred at 0.775 W) stays narrow to clear the last apple's
# string and the restart button, and hangs from the top edge; the frog writes low on its board,
# which hangs too; the chameleon's stands in the corner.
# The frog's answer points, of its pond picture: the frog lands on a point and the letter stands
# above it, its foot 0.05 H higher (half the letter's line, less its descent). A pad a little
# above each point holds both; the frog's own pad is where it sits.
FROG_POINTS = [(0.16, 0.13), (0.285, 0.215), (0.33, 0.055), (0.42, 0.275), (0.46, 0.145)]
FROG_PAD_RISE, FROG_PAD_RX, FROG_PAD_RY = 0.03, 0.1, 0.045
FROG_OWN_PAD = (0.7, 0.0625, 0.1, 0.04)
BOARD_FACES = {
    "monkey": (0.25, 0.43, 0.75, 0.88),
    "chameleon": (0.17, 0.15, 0.73, 0.68),
    "fish": (0.21, 0.08, 0.79, 0.79),
    "frog": (0.22, 0.43, 0.78, 0.965),
    "kangaroo": (0.1, 0.09, 0.9, 0.885),
}

SFX_PEAK_DB = -3
# A picture's own sound follows its spoken name (about -17 dB RMS): a sustained effect levelled
# only by its peak would be far louder than the name, so it is turned down to this average level.
ITEM_SOUND_MAX_RMS_DB = -18

ITEM_SIZE = (768, 576)
ITEM_EMOJI_PX = 440

# Which source modules each kind of job depends on: a change there redoes those jobs.
KIND_SOURCES = {
    "svg": ["art.py"], "item": ["art.py", "tint.py"], "voice": ["generate.py"],
    "sfx": ["sfx.py", "synth.py"], "copy": [], "text": [], "skeleton": skeletons.SOURCES,
}


def _hash_files(names):
    h = hashlib.sha256()
    for n in names:
        with open(os.path.join(HERE, n), "rb") as f:
            h.update(f.read())
    return h.hexdigest()


# Job runners (top level so the process pool can call them) ---------------------

# sox dithers with a random seed unless told to repeat itself (-R).
def _run(cmd, **kw):
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, **kw)


def _render_svg(svg_text, width=None, height=None):
    cmd = ["rsvg-convert", "-f", "png"]
    if width:
        cmd += ["-w", str(width)]
    if height:
        cmd += ["-h", str(height)]
    return subprocess.run(cmd, input=svg_text.encode(), check=True, capture_output=True).stdout


def _save_picture(png_bytes, out):
    from PIL import Image
    if out.endswith(".jpg"):
        img = Image.open(io.BytesIO(png_bytes)).convert("RGB")
        img.save(out, "JPEG", quality=86, optimize=True)
    else:
        with open(out, "wb") as f:
            f.write(png_bytes)


def job_svg(out, svg_text, width, height):
    _save_picture(_render_svg(svg_text, width, height), out)


def job_item(out, emoji_svg, backdrop_svg):
    from PIL import Image
    back = Image.open(io.BytesIO(_render_svg(backdrop_svg))).convert("RGBA")
    pic = Image.open(io.BytesIO(_render_svg(emoji_svg, ITEM_EMOJI_PX, ITEM_EMOJI_PX))).convert("RGBA")
    back.alpha_composite(pic, ((ITEM_SIZE[0] - ITEM_EMOJI_PX) // 2, (ITEM_SIZE[1] - ITEM_EMOJI_PX) // 2))
    # Flat art: an adaptive 256-colour palette keeps the files small without visible loss.
    back.convert("RGB").quantize(colors=256, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE).save(
        out, "PNG", optimize=True)


def job_pixel(out, size):
    from PIL import Image
    Image.new("RGBA", (size, size), (255, 255, 255, 255)).save(out, "PNG")


def _wav_seconds(path):
    with wave.open(path) as w:
        return w.getnframes() / w.getframerate()


def _encode_ogg(wav, out, quality):
    serial = zlib.crc32(os.path.basename(out).encode()) & 0x7FFFFFFF
    _run(["oggenc", "-Q", "--serial", str(serial), "-q", str(quality), "-o", out, wav])


def _speak(text, voice, speed, pitch, raw, clean, max_pause=None, tempo=None):
    """Speaks text into clean (trimmed, levelled); returns its length in seconds.

    max_pause shortens every pause inside the words to that length; tempo
    stretches the speech (not the breaths added around it) to be that much faster.
    """
    _run(["espeak-ng", "-v", f"{voice}+{VOICE_VARIANT}", "-s", str(speed), "-p", str(pitch),
          "-a", "140", "-g", "3", "-w", raw, text])
    # Trim the silence around the words, even out the loudness, leave a short breath.
    quiet = f"{SILENCE_DB}d"
    head = ["silence", "1", "0.02", quiet]
    if max_pause is not None:
        head = ["silence", "-l", "1", "0.02", quiet, "-1", str(max_pause), quiet]
    cmd = ["sox", "-R", raw, "-r", "22050", "-c", "1", "-b", "16", clean, "highpass", "60",
           *head, "reverse", "silence", "1", "0.02", quiet, "reverse"]
    if tempo is not None:
        cmd += ["tempo", "-s", f"{tempo:.4f}"]
    _run(cmd + ["norm", str(VOICE_PEAK_DB), "pad", str(LEAD_BREATH), str(TAIL_BREATH)])
    return _wav_seconds(clean)


def _fit_speech(text, voice, style, pitch, budget, raw, clean):
    """Speaks text into clean within budget seconds (None: as long as it takes).

    Returns (seconds, speed, tempo). Long pauses go first, then the voice speaks
    faster up to MAX_FIT_SPEED (which sounds more natural than a stretched
    recording), and what is still over is stretched, at most MAX_FIT_TEMPO.
    """
    speed = VOICE_SPEED[style]
    seconds = _speak(text, voice, speed, pitch, raw, clean)
    if budget is None or seconds <= budget:
        return seconds, speed, 1.0
    seconds = _speak(text, voice, speed, pitch, raw, clean, FIT_PAUSE)
    # Breaths and pauses do not shrink with the speed: a second try makes up for them.
    for _ in range(2):
        if seconds <= budget or speed >= MAX_FIT_SPEED:
            break
        speed = min(MAX_FIT_SPEED, math.ceil(speed * seconds / budget * 1.03))
        seconds = _speak(text, voice, speed, pitch, raw, clean, FIT_PAUSE)
    tempo = 1.0
    if seconds > budget:
        breaths = LEAD_BREATH + TAIL_BREATH
        # Rounded up, and a few samples spare, so the stretched file is never over.
        tempo = math.ceil((seconds - breaths) / (budget - breaths - 0.002) * 10000) / 10000
        if tempo > MAX_FIT_TEMPO:
            raise ValueError(f"{text!r} lasts {seconds:.2f} s at {speed} words a minute; fitting it into "
                             f"{budget:.2f} s needs a stretch of {tempo:.2f}, over {MAX_FIT_TEMPO}: shorten it")
        seconds = _speak(text, voice, speed, pitch, raw, clean, FIT_PAUSE, tempo)
    if seconds > budget:
        raise ValueError(f"{text!r} lasts {seconds:.3f} s after fitting, over {budget:.3f} s")
    return seconds, speed, tempo


def job_voice(out, text, voice, style, budget, pitch=VOICE_PITCH):
    """A spoken recording; with a budget it lasts at most that many seconds."""
    with tempfile.TemporaryDirectory() as tmp:
        raw, clean = os.path.join(tmp, "raw.wav"), os.path.join(tmp, "clean.wav")
        _fit_speech(text, voice, style, pitch, budget, raw, clean)
        _encode_ogg(clean, out, 2)


def _wav_rms_db(path):
    with wave.open(path) as w:
        samples = array.array("h", w.readframes(w.getnframes()))
    if not samples:
        return -120.0
    rms = math.sqrt(sum(v * v for v in samples) / len(samples)) / 32768
    return 20 * math.log10(max(rms, 1e-6))


def job_sfx(out, recipe, loop, max_rms_db=None):
    """A synthesised sound; with max_rms_db turned down until it is no louder than that on average."""
    fn = sfx.GAME_SOUNDS.get(recipe) or sfx.ITEM_SOUNDS[recipe]
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "s.wav")
        synth.write_wav(wav, fn())
        if not loop:
            trimmed = os.path.join(tmp, "t.wav")
            _run(["sox", "-R", wav, trimmed, "silence", "1", "0.005", "-50d", "reverse", "silence", "1", "0.005", "-50d",
                  "reverse", "norm", str(SFX_PEAK_DB)])
            wav = trimmed
        if max_rms_db is not None:
            over = _wav_rms_db(wav) - max_rms_db
            if over > 0:
                quieter = os.path.join(tmp, "q.wav")
                _run(["sox", "-R", wav, quieter, "gain", f"{-over:.2f}"])
                wav = quieter
        _encode_ogg(wav, out, 3)


def job_copy(out, src):
    shutil.copyfile(src, out)


def job_text(out, content):
    with open(out, "w", encoding="utf-8", newline="\n") as f:
        f.write(content)


RUNNERS = {"svg": job_svg, "item": job_item, "pixel": job_pixel, "voice": job_voice, "sfx": job_sfx,
           "copy": job_copy, "text": job_text, **skeletons.RUNNERS}


def run_job(root, job):
    out = os.path.join(root, job["path"])
    os.makedirs(os.path.dirname(out), exist_ok=True)
    tmp = out + ".part" + os.path.splitext(out)[1]
    RUNNERS[job["kind"]](tmp, *job["args"])
    os.replace(tmp, out)
    return job["path"]


# The pack's contents ---------------------------------------------------------

class Pack:
    def __init__(self):
        self.jobs = {}

    def add(self, path, kind, *args):
        if path in self.jobs:
            raise ValueError(f"two jobs write {path}")
        self.jobs[path] = {"path": path, "kind": kind, "args": list(args)}

    def svg(self, path, drawing, width=None, height=None):
        svg_text, w, h = drawing
        self.add(path, "svg", svg_text, width or w, height or h)


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def item_svg(source):
    if source.startswith("own:"):
        return read(os.path.join(OWN_ITEMS_DIR, source[4:] + ".svg"))
    if source.startswith("tint:"):
        _, emoji, palette = source.split(":")
        return tint(read(os.path.join(EMOJI_DIR, emoji + ".svg")), palette)
    return read(os.path.join(EMOJI_DIR, source + ".svg"))


def add_items(pack, used):
    for item in used:
        if not (item.sound.startswith("say") or item.sound in sfx.SPOKEN or item.sound in sfx.ITEM_SOUNDS):
            raise ValueError(f"{item.name}: no sound recipe {item.sound!r}")
        pastel = art.ITEM_PASTELS[zlib.crc32(item.name.encode()) % len(art.ITEM_PASTELS)]
        pack.add("textures/itemsImages/" + item.image_file, "item", item_svg(item.picture),
                 art.item_backdrop(pastel)[0])
        sound = "sound/Sounds/" + item.sound_name + ".ogg"
        if item.sound.startswith("say"):
            pitch, _, call = item.sound[3:].partition(":")
            pack.add(sound, "voice", call, "en-us", "word", None, int(pitch[1:]) if pitch else VOICE_PITCH)
        elif item.sound in sfx.SPOKEN:
            pack.add(sound, "voice", sfx.SPOKEN[item.sound], "en-us", "word", None)
        else:
            pack.add(sound, "sfx", item.sound, False, ITEM_SOUND_MAX_RMS_DB)


def letter_said(lang, letter):
    return lang.letter_names[letter].rstrip(".")


def name_delay(lang, letter):
    """Seconds after the start of a letter's "as in" phrase at which the page says the picture's name."""
    if lang.code != "es":
        return NAME_DELAY
    return SPANISH_LONG_NAME_DELAY if letter.lower in SPANISH_LONG_LETTERS else SPANISH_NAME_DELAY


def add_voices(pack, grouped):
    for lang in LANGUAGES:
        c, L = lang.code, lang.name
        base = f"sound/{L} Audio/Alphabets Pro Audio"
        for letter in lang.alphabet:
            U = letter.upper
            pack.add(f"{base}/Alphabet Audio/{U}_{c}.ogg", "voice", lang.letter_names[U], lang.voice, "letter",
                     LETTER_MAX_SECONDS - PROMPT_MARGIN)
            first = grouped[L][U][0] if grouped[L][U] else None
            if first is not None:
                word = texts.spoken(c, first.captions[L])
                budget = name_delay(lang, letter) - PROMPT_MARGIN
                pack.add(f"{base}/As in Audio/{U}_as_in_{c}.ogg", "voice",
                         f"{letter_said(lang, U)}, {texts.AS_IN[c]} {word}.", lang.voice, "word", budget)
                if c == "en":
                    pack.add(f"{base}/A for Audio/{U}_for_en.ogg", "voice",
                             f"{letter_said(lang, U)}, for {word}.", lang.voice, "word", budget)
        for group in grouped[L].values():
            for item in group:
                pack.add(f"sound/{L} Audio/Objects Pro Audio/{item.sound_name}_{c}.ogg", "voice",
                         texts.spoken(c, item.captions[L]) + ".", lang.voice, "word", ITEM_SOUND_DELAY - NAME_MARGIN)
        pack.add(f"sound/Quillo/{c}-LetsLearnAlphabetsWithAnimals.ogg", "voice", texts.GREETING[c], lang.voice,
                 "phrase", None)
        for word, t in texts.FIND_INTRO.items():
            pack.add(f"sound/minigames/findAlphabet/{c}-{word}.ogg", "voice", t[c], lang.voice, "phrase",
                     FIND_INTRO_MAX_SECONDS - PROMPT_MARGIN)
        for word, t in texts.PROMPTS.items():
            pack.add(f"sound/minigames/findAlphabet/{c}-{word}.ogg", "voice", t[c], lang.voice, "phrase",
                     texts.PROMPT_DURATIONS[word][c] - PROMPT_MARGIN)
        for folder, table in (("success", texts.SUCCESS), ("failure", texts.FAILURE),
                              ("completion", texts.COMPLETION), ("level_selection", texts.LEVEL_SELECTION)):
            for word, t in table.items():
                pack.add(f"sound/minigames/{folder}/{c}-{word}.ogg", "voice", t[c], lang.voice, "phrase", None)


def add_game_sounds(pack):
    for name in sfx.GAME_SOUNDS:
        pack.add(name + ".ogg", "sfx", name, name in sfx.LOOPING)


def add_pictures(pack):
    T = "textures/"
    # The first picture of every start, shown for half a second: at the
    # desktop's window size it decodes in a third of the time of 2048 x 1280.
    pack.svg(T + "SpashScreen.jpg", art.splash_screen(1280, 800))
    pack.svg(T + "menu/menu_screen_bg.jpg", art.meadow(2048, 1280, seed=2))
    for name in ("home", "sound", "previous", "next"):
        pack.svg(f"{T}gui/{name}.png", art.round_button(name))
        pack.svg(f"{T}gui/{name}_pressed.png", art.round_button(name, True))
    pack.svg(T + "gui/exit.png", art.round_button("exit"))
    pack.svg(T + "gui/exit_hover.png", art.round_button("exit", True))
    pack.svg(T + "gui/setting.png", art.round_button("setting"))
    pack.svg(T + "gui/setting_hover.png", art.round_button("setting", True))
    pack.svg(T + "gui/checkbox_checked.png", art.checkbox(True))
    pack.svg(T + "gui/checkbox_unchecked.png", art.checkbox(False))
    pack.svg(T + "gui/radiobutton_checked.png", art.radiobutton(True))
    pack.svg(T + "gui/radiobutton.png", art.radiobutton(False))
    pack.svg(T + "menu/Alphabet_btn.png", art.alphabet_button())
    pack.svg(T + "menu/MatchMe_btn.png", art.matchme_button())
    pack.svg(T + "menu/FindMe_btn.png", art.findme_button())
    pack.svg(T + "menu/ParentalControlIcon.png", art.parent_button())
    pack.svg(T + "menu/ParentalControlIcon_pressed.png", art.parent_button(True))
    for lang in LANGUAGES:
        for frame in (1, 2, 3):
            pack.svg(f"{T}menu/new_game1/{lang.code}_NewGame{frame}.png",
                     art.new_game_frame(texts.NEW_GAME_BADGE[lang.code], frame))
    pack.add(T + "pixel.png", "pixel", 4)
    pack.add(T + "pixel1x1.png", "pixel", 1)
    pack.svg(T + "shadow.png", art.shadow_frame())
    pack.svg(T + "gui/strip_more.png", art.strip_more())
    # Match Me
    pack.svg(T + "match/level-selecttion_bg.jpg", art.meadow(2048, 1280, sky=("#ffd6e8", "#fff4f9"),
                                                             hills=("#b8e6b0", "#9bdc91", "#7fcf74"), seed=3))
    pack.svg(T + "match/level1_bg.jpg", art.confetti_bg(2048, 1280, "#c8f0d0", 4))
    pack.svg(T + "match/level2_bg.jpg", art.ring_table_bg(2048, 1280, "#ffe3c2", 5))
    pack.svg(T + "match/level3_bg.jpg", art.confetti_bg(2048, 1280, "#d6e6ff", 6))
    pack.svg(T + "match/card_bg.png", art.card_back(), 450, 345)
    pack.svg(T + "match/refresh.png", art.round_button("refresh"))
    pack.svg(T + "match/refresh_pressed.png", art.round_button("refresh", True))
    for level in (1, 2, 3):
        pack.svg(f"{T}match/level{level}_btn.png", art.level_button(level))
    pack.svg(T + "match/effects/balloon_pink.png", art.balloon(art.PINK))
    pack.svg(T + "match/effects/balloon_yellow.png", art.balloon(art.YELLOW))
    pack.svg(T + "match/effects/balloon_pink_blast.png", art.balloon_blast(art.PINK))
    pack.svg(T + "match/effects/balloon_yellow_blast.png", art.balloon_blast(art.YELLOW))
    pack.svg(T + "match/effects/star_yellow0.png", art.star_sprite(art.YELLOW))
    pack.svg(T + "match/effects/star_blue1.png", art.star_sprite(art.BLUE))
    # Parents' area
    P = T + "parent/"
    pack.svg(P + "page-title_bg.png", art.page_title_bg())
    pack.svg(P + "parent-page_bg.png", art.parent_page_bg())
    pack.svg(P + "back-button_bg.png", art.pill_button(art.PURPLE, arrow=True))
    # White writing on it: a deep orange that keeps 4.5:1 against white.
    pack.svg(P + "tell-us_button_bg.png", art.pill_button(art.TELL_US, w=420, h=130))
    for kind in ("facebook", "twitter", "google+", "share", "website", "rate", "moreapps"):
        pack.svg(f"{P}{kind}_icon.png", art.link_icon(kind))
    # More apps
    pack.svg(T + "moreApps/moreapps_bg-iPad.jpg", art.more_apps_bg(2048, 1536))
    for k in (1, 2, 3, 4):
        pack.svg(f"{T}moreApps/icon{k}_bg.png", art.tile_frame(k))
        pack.svg(f"{T}moreApps/App{k}.png", art.app_icon(k))
    # Find Me
    F = T + "findAlphabet/"
    pack.svg(F + "letter_bg.png", art.letter_card())
    pack.svg(F + "monkey/background.jpg", art.jungle_bg(2400, 1200))
    pack.add(F + "monkey/apple.png", "svg", read(os.path.join(EMOJI_DIR, "red-apple.svg")), 256, 256)
    pack.svg(F + "monkey/string.png", art.rope())
    pack.svg(F + "monkey/score_bg.png", art.score_board(art.GREEN, BOARD_FACES["monkey"], hang=True))
    pack.svg(F + "chameleon/background.jpg", art.rainforest_bg(2400, 1200))
    pack.svg(F + "chameleon/branch.png", art.branch())
    pack.svg(F + "chameleon/toungue.png", art.tongue_sprite())
    pack.svg(F + "chameleon/bee.png", art.bee_frames())
    # The chameleon's and the frog's score is written in white: their boards are chalk boards.
    pack.svg(F + "chameleon/score_bg.png",
             art.score_board(art.ORANGE, BOARD_FACES["chameleon"], chalk=True, legs=True))
    pack.svg(F + "fish/background.jpg", art.pond_bg(2400, 1200))
    pack.svg(F + "fish/alpha_bg.png", art.water_front(2048, 360))
    pack.svg(F + "fish/leaf.png", art.leaf())
    pack.svg(F + "fish/water_splash.png", art.water_splash_sprite())
    pack.svg(F + "fish/score_bg.png", art.score_board(art.BLUE, BOARD_FACES["fish"]))
    frog_pads = [(x, y + FROG_PAD_RISE, FROG_PAD_RX, FROG_PAD_RY) for x, y in FROG_POINTS] + [FROG_OWN_PAD]
    pack.svg(F + "frog/background.jpg", art.pond_bg(2400, 1200, frog_pads, seed=52))
    pack.svg(F + "frog/score_bg.png", art.score_board(art.GREEN, BOARD_FACES["frog"], chalk=True, hang=True))
    kangaroo_spots = [(0.12, 0.55), (0.20, 0.275), (0.33, 0.50), (0.425, 0.63), (0.56, 0.45)]
    pack.svg(F + "kangaroo/background.jpg", art.outback_bg(2400, 1200, kangaroo_spots))
    pack.svg(F + "kangaroo/score_bg.png", art.score_board(art.ORANGE, BOARD_FACES["kangaroo"]))


def localized_file(code):
    lines = []
    for key, values in texts.STRINGS.items():
        value = values[code].replace("\n", "\\n")
        for bad in ('"', "//", "/*"):
            if bad in key or bad in value:
                raise ValueError(f"{key!r} in {code} holds {bad!r}, which the game's parser cannot read")
        lines.append(f'"{key}" = "{value}";')
    return "\n".join(lines) + "\n"


CREDITS = """Lettrova default content pack: sources and licences

Item pictures
  Fluent Emoji (flat style) by Microsoft, MIT licence, from the npm package
  fluentui-emoji {emoji_version} (MIT licence, Mohammad Abu Mattar), rendered
  with librsvg. Some emoji are recoloured to show related animals
  (gnu, hairless dog, wapiti, xerus, quetzal, carpenter bee, yorkshire terrier).
  Igloo, xylophone, yogurt, ketchup, rhea, quilt, quiche, zipper, ukulele,
  gnocchi, windsurf board, zoo and wok: drawings of the Lettrova project in the
  same style, same licence as the project.

User-interface pictures, backgrounds, game props
  Drawings of the Lettrova project (SVG written by its generator).

{characters}

Fonts
  fonts/ChalkboardSE_Regular.ttf: Andika Regular, SIL International,
  SIL Open Font License 1.1 (Debian package fonts-sil-andika).
  fonts/Arial.ttf: Liberation Sans Regular, Red Hat and contributors,
  SIL Open Font License 1.1 (Debian package fonts-liberation2).
  The files are renamed copies; the fonts keep their own names inside.

Voices
  Spoken with eSpeak NG (GPL-3.0-or-later; the recordings it produces are
  not covered by its licence), voices en-us, fr-fr, es and pt-br, processed
  with SoX and encoded with the Vorbis tools (oggenc).

Sound effects and music
  Synthesised by the Lettrova generator; processed with SoX.

The licence texts are in licenses/.
"""


def build_pack():
    all_items = catalogue.parse_rows()
    grouped = catalogue.letters_by_language(all_items)
    used = catalogue.used_items(all_items)
    names = [i.sound_name for i in used]
    if len(set(names)) != len(names):
        raise ValueError("two items share a sound name")
    pack = Pack()
    add_items(pack, used)
    add_voices(pack, grouped)
    add_game_sounds(pack)
    add_pictures(pack)
    skeletons.add_skeletons(pack)
    pack.add("MainData.json", "text",
             json.dumps({"data": catalogue.records(all_items)}, ensure_ascii=False, indent=1) + "\n")
    for lang in LANGUAGES:
        pack.add(f"localized/localized_{lang.code}", "text", localized_file(lang.code))
    pack.add("fonts/ChalkboardSE_Regular.ttf", "copy", ANDIKA)
    pack.add("fonts/Arial.ttf", "copy", LIBERATION_SANS)
    with open(os.path.join(HERE, "node_modules", "fluentui-emoji", "package.json")) as f:
        emoji_version = json.load(f)["version"]
    pack.add("CREDITS.txt", "text", CREDITS.format(emoji_version=emoji_version, characters=skeletons.CREDITS))
    # The licences ask for their text to travel with the files.
    pack.add("licenses/fluentui-emoji.txt", "copy", os.path.join(HERE, "node_modules", "fluentui-emoji", "LICENSE"))
    pack.add("licenses/andika.txt", "copy", "/usr/share/doc/fonts-sil-andika/copyright")
    pack.add("licenses/liberation-fonts.txt", "copy", "/usr/share/doc/fonts-liberation2/copyright")
    return pack


def job_key(job, kind_hashes):
    h = hashlib.sha256(json.dumps(job, sort_keys=True, ensure_ascii=False).encode())
    h.update(kind_hashes.get(job["kind"], "").encode())
    if job["kind"] == "copy":
        h.update(str(os.stat(job["args"][0]).st_size).encode())
    return h.hexdigest()


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", required=True, help="assets directory; the pack goes to OUT/assets_common")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--cache", help="file that records what was built (default OUT/.content_pack_cache.json)")
    args = ap.parse_args()

    missing = [t for t in ("rsvg-convert", "espeak-ng", "sox", "oggenc") if shutil.which(t) is None]
    if missing:
        sys.exit(f"generate: missing tools: {' '.join(missing)} (scripts/setup.sh installs them)")
    try:
        import PIL  # noqa: F401
    except ImportError:
        sys.exit(f"generate: {sys.executable} has no PIL; run the generator with Debian's /usr/bin/python3")
    if not os.path.isdir(EMOJI_DIR):
        sys.exit(f"generate: {EMOJI_DIR} is missing; run 'npm ci' in {HERE} (scripts/setup.sh does)")
    root = os.path.join(os.path.abspath(args.out), "assets_common")
    cache_path = args.cache or os.path.join(os.path.abspath(args.out), ".content_pack_cache.json")
    try:
        with open(cache_path) as f:
            cache = json.load(f)
    except (OSError, ValueError):
        cache = {}

    started = time.time()
    pack = build_pack()
    kind_hashes = {k: _hash_files(v) for k, v in KIND_SOURCES.items()}
    kind_hashes["pixel"] = ""
    keys = {p: job_key(j, kind_hashes) for p, j in pack.jobs.items()}
    todo = [j for p, j in pack.jobs.items()
            if cache.get(p) != keys[p] or not os.path.exists(os.path.join(root, p))]

    # Files an earlier run made that this one no longer makes.
    for old in sorted(set(cache) - set(pack.jobs)):
        try:
            os.remove(os.path.join(root, old))
        except OSError:
            pass
        cache.pop(old, None)

    failed = []
    with ProcessPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        futures = {pool.submit(run_job, root, j): j["path"] for j in todo}
        for fut in as_completed(futures):
            path = futures[fut]
            try:
                fut.result()
                cache[path] = keys[path]
            except Exception as e:  # report every failure, keep the others
                detail = e.stderr.decode(errors="replace").strip() if getattr(e, "stderr", None) else str(e)
                failed.append(f"{path}: {detail}")
                cache.pop(path, None)
    with open(cache_path + ".tmp", "w") as f:
        json.dump(cache, f, indent=0, sort_keys=True)
    os.replace(cache_path + ".tmp", cache_path)

    for line in failed:
        print("generate: failed " + line, file=sys.stderr)
    print(f"generate: {len(pack.jobs)} files, {len(todo)} built, {len(failed)} failed, "
          f"{time.time() - started:.1f} s, into {root}")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
