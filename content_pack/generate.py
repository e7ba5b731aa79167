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

from characters import record, skeletons  # noqa: E402
from items import catalogue  # noqa: E402
from language import texts  # noqa: E402
from language.languages import LANGUAGES  # noqa: E402
from pictures import art  # noqa: E402
from pictures.tint import tint  # noqa: E402
from sounds import sfx, speech, synth, timings  # noqa: E402
from tracing import strokes, trace_art  # noqa: E402

EMOJI_DIR = os.path.join(HERE, "node_modules", "fluentui-emoji", "icons", "flat")
OWN_ITEMS_DIR = os.path.join(HERE, "pictures", "items")
ANDIKA = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf"
LIBERATION_SANS = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"

PROMPT_MARGIN = 0.1  # seconds left between a recording's end and the sound that follows it
FIT_PAUSE = speech.FIT_PAUSE
# Find Me speaks its praise or "try again" 1.0 s after a letter's recording.
LETTER_MAX_SECONDS = 1.0
# The first Find Me prompt starts 3.1 s after the menu's Find Me phrase: keep them well short of it.
FIND_INTRO_MAX_SECONDS = 2.8
# The letter page says a picture's name timings.name_delay after the letter's "as in" (or "for")
# phrase, and plays the picture's own sound ITEM_SOUND_DELAY after the name (the game's table).
ITEM_SOUND_DELAY = timings.ITEM_SOUND_DELAY
NAME_MARGIN = 0.05  # the picture's sound may follow its name more closely than a prompt's letter
# A picture's own sound plays at most this long (a longer recording is cut and faded).
ITEM_SOUND_MAX_SECONDS = 1.9
ITEM_SOUND_FADE = 0.3

ITEM_SIZE = (768, 576)
ITEM_EMOJI_PX = 440

# Which source modules each kind of job depends on: a change there redoes those jobs.
KIND_SOURCES = {
    "svg": ["pictures/art.py"], "item": ["pictures/art.py", "pictures/tint.py"],
    "voice": ["generate.py", "sounds/speech.py", "sounds/loudness.py", "language/languages.py"],
    "recording": ["generate.py", "sounds/speech.py", "sounds/loudness.py", "language/languages.py"],
    "sfx": ["sounds/sfx.py", "sounds/synth.py", "sounds/speech.py", "sounds/loudness.py", "characters/record.py"] + record.source_files(),
    "copy": [], "text": [], "skeleton": skeletons.SOURCES,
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


def _encode_ogg(wav, out, quality):
    serial = zlib.crc32(os.path.basename(out).encode()) & 0x7FFFFFFF
    _run(["oggenc", "-Q", "--serial", str(serial), "-q", str(quality), "-o", out, wav])


def _fit_speech(text, code, budget, rate, raw, clean):
    """Speaks text into clean (trimmed, unlevelled) within budget seconds (None: as long as it takes).

    Long pauses go first, then the voice speaks a little faster, never more than
    speech.MAX_SPEED_UP of its pace; a phrase that still does not fit fails the
    build with its name, to be worded more shortly.
    """
    breaths = speech.LEAD_BREATH + speech.TAIL_BREATH
    speech.speak(text, code, raw, rate)
    speech.trim(raw, clean)
    seconds = speech.wav_seconds(clean) + breaths
    if budget is None or seconds <= budget:
        return seconds, True
    # Without its commas a phrase runs on without a breath ("B as in ball"), which most voices say faster.
    text = text.replace(",", "")
    speed = 1.0
    for _ in range(3):
        speech.speak(text, code, raw, rate * speed)
        speech.trim(raw, clean, FIT_PAUSE)
        seconds = speech.wav_seconds(clean) + breaths
        if seconds <= budget or speed >= speech.MAX_SPEED_UP:
            break
        speed = min(speech.MAX_SPEED_UP, speed * (seconds - breaths) / (budget - breaths - 0.005) * 1.01)
    if seconds > budget and seconds - speech.TAIL_BREATH <= budget:
        seconds -= speech.TAIL_BREATH  # the breath after the words goes last
        tail = True
    else:
        tail = False
    if seconds > budget:
        raise ValueError(f"{text!r} lasts {seconds:.2f} s spoken {speed:.2f} times faster; it must fit into "
                         f"{budget:.2f} s and no voice is hurried more than {speech.MAX_SPEED_UP}: word it shorter")
    return seconds, not tail


def job_voice(out, text, code, budget, rate=1.0):
    """A spoken recording; with a budget it lasts at most that many seconds."""
    with tempfile.TemporaryDirectory() as tmp:
        raw, clean, levelled = (os.path.join(tmp, n) for n in ("raw.wav", "clean.wav", "level.wav"))
        _, breath = _fit_speech(text, code, budget, rate, raw, clean)
        speech.level(clean, levelled, speech.VOICE_DB, (speech.LEAD_BREATH, speech.TAIL_BREATH if breath else 0))
        _encode_ogg(levelled, out, 2)


def job_recording(out, source, budget, target_db, kind):
    """A human or real recording, trimmed, fitted and levelled.

    kind "voice": fitted into budget by shorter pauses, then at most
    speech.MAX_SPEED_UP faster; "effect": cut to budget with a fade.
    """
    with tempfile.TemporaryDirectory() as tmp:
        clean, fitted, levelled = (os.path.join(tmp, n) for n in ("clean.wav", "fit.wav", "level.wav"))
        speech.trim(source, clean, recorded=kind == "voice")
        breaths = speech.LEAD_BREATH + speech.TAIL_BREATH if kind == "voice" else 0.0
        seconds = speech.wav_seconds(clean) + breaths
        if budget is not None and seconds > budget and kind == "voice":
            speech.trim(source, clean, FIT_PAUSE, recorded=True)
            seconds = speech.wav_seconds(clean) + breaths
            if seconds > budget:
                tempo = (seconds - breaths) / (budget - breaths - 0.005)
                if tempo > speech.MAX_SPEED_UP:
                    raise ValueError(f"{source} lasts {seconds:.2f} s; fitting it into {budget:.2f} s needs it "
                                     f"{tempo:.2f} times faster, over {speech.MAX_SPEED_UP}")
                speech.run(["sox", "-R", clean, fitted, "tempo", "-s", f"{tempo:.4f}"])
                os.replace(fitted, clean)
        elif budget is not None and seconds > budget:
            speech.run(["sox", "-R", clean, fitted, "trim", "0", f"{budget:.3f}", "fade", "t", "0",
                        f"{budget:.3f}", str(ITEM_SOUND_FADE)])
            os.replace(fitted, clean)
        pad = (speech.LEAD_BREATH, speech.TAIL_BREATH) if kind == "voice" else None
        speech.level(clean, levelled, target_db, pad)
        _encode_ogg(levelled, out, 2 if kind == "voice" else 3)


def job_sfx(out, recipe, loop, target_db):
    """A synthesised sound at target_db of active loudness; loops are neither trimmed nor faded."""
    sounds = game_sounds()
    fn = sounds[recipe][0] if recipe in sounds else sfx.ITEM_SOUNDS[recipe]
    with tempfile.TemporaryDirectory() as tmp:
        wav, clean, levelled = (os.path.join(tmp, n) for n in ("s.wav", "t.wav", "l.wav"))
        synth.write_wav(wav, fn())
        if not loop:
            _run(["sox", "-R", wav, clean, "silence", "1", "0.005", "-50d", "reverse", "silence", "1", "0.005",
                  "-50d", "reverse"])
            wav = clean
        speech.level(wav, levelled, target_db, None)
        _encode_ogg(levelled, out, 3)


def job_copy(out, src):
    shutil.copyfile(src, out)


def job_text(out, content):
    with open(out, "w", encoding="utf-8", newline="\n") as f:
        f.write(content)


RUNNERS = {"svg": job_svg, "item": job_item, "pixel": job_pixel, "voice": job_voice, "sfx": job_sfx,
           "recording": job_recording,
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
    def __init__(self, recordings=None):
        self.jobs = {}
        self.credits = {}   # sound file -> where it comes from
        self.recordings = recordings  # the content maker's override folder, or None
        self.counts = {}    # what made the sounds, for the report
        self.unfit = []     # human recordings too long for their time, synthesised instead

    def add(self, path, kind, *args):
        if path in self.jobs:
            raise ValueError(f"two jobs write {path}")
        self.jobs[path] = {"path": path, "kind": kind, "args": list(args)}

    def sound(self, path, credit, tally, kind, *args):
        """A sound file and its credit line; tally names what made it ("human letter", "designed effect" ...)."""
        self.add(path, kind, *args)
        self.credits[path] = credit
        self.counts[tally] = self.counts.get(tally, 0) + 1

    def voice(self, path, text, code, budget, tally="synthesised voice", rate=1.0, human=None):
        """A spoken file: the content maker's recording when there is one, else human, else synthesis."""
        name = os.path.splitext(os.path.basename(path))[0]
        own = speech.recorded_override(self.recordings, name)
        if human and budget is not None and not speech.fits(human, budget):
            self.unfit.append(human)
            human = None
        source = own or human
        if source:
            self.sound(path, speech.recording_credit(path, source), "own recording" if own else tally.replace(
                "synthesised", "human"), "recording", source, budget, speech.VOICE_DB, "voice")
        else:
            self.sound(path, speech.speech_credit(code), tally, "voice", text, code, budget, rate)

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
        pastel = art.ITEM_PASTELS[zlib.crc32(item.name.encode()) % len(art.ITEM_PASTELS)]
        pack.add("textures/itemsImages/" + item.image_file, "item", item_svg(item.picture),
                 art.item_backdrop(pastel)[0])
        sound = "sound/Sounds/" + item.sound_name + ".ogg"
        recorded = sfx.ITEM_RECORDINGS.get(item.name)
        if recorded:
            stamp, _ = recorded
            source = os.path.join(sfx.TUXPAINT_STAMPS, stamp + ".ogg")
            pack.sound(sound, sfx.TUXPAINT_CREDIT.format(file=os.path.relpath(source, "/usr/share")),
                       "real recording", "recording", source, ITEM_SOUND_MAX_SECONDS, speech.EFFECT_DB, "effect")
            continue
        recipe = sfx.DESIGNED_FOR_ITEMS.get(item.name) or sfx.DESIGNED_FOR_SPOKEN.get(item.sound, item.sound)
        if recipe not in sfx.ITEM_SOUNDS:
            raise ValueError(f"{item.name}: no recording and no sound recipe {item.sound!r}")
        pack.sound(sound, "designed effect, synthesised by the Lettrova generator (sfx.py)", "designed effect",
                   "sfx", recipe, False, speech.EFFECT_DB)


def letter_said(lang, letter):
    return lang.letter_names[letter].rstrip(".")


def add_voices(pack, grouped):
    for lang in LANGUAGES:
        c, L = lang.code, lang.name
        base = f"sound/{L} Audio/Alphabets Pro Audio"
        human = speech.klettres_letters(c)
        for letter in lang.alphabet:
            U = letter.upper
            pack.voice(f"{base}/Alphabet Audio/{U}_{c}.ogg", lang.letter_names[U], c,
                       LETTER_MAX_SECONDS - PROMPT_MARGIN, f"synthesised letter ({c})", speech.LETTER_RATE,
                       human.get(U))
            first = grouped[L][U][0] if grouped[L][U] else None
            if first is not None:
                word = texts.spoken(c, first.captions[L])
                budget = timings.name_delay(c, letter.lower) - PROMPT_MARGIN
                pack.voice(f"{base}/As in Audio/{U}_as_in_{c}.ogg", f"{letter_said(lang, U)}, {texts.AS_IN[c]} {word}.",
                           c, budget)
                if c == "en":
                    pack.voice(f"{base}/A for Audio/{U}_for_en.ogg", f"{letter_said(lang, U)}, for {word}.", c, budget)
        for group in grouped[L].values():
            for item in group:
                pack.voice(f"sound/{L} Audio/Objects Pro Audio/{item.sound_name}_{c}.ogg",
                           texts.spoken(c, item.captions[L]) + ".", c, ITEM_SOUND_DELAY - NAME_MARGIN)
        pack.voice(f"sound/Quillo/{c}-LetsLearnAlphabetsWithAnimals.ogg", texts.GREETING[c], c, None)
        for word, t in texts.FIND_INTRO.items():
            pack.voice(f"sound/minigames/findAlphabet/{c}-{word}.ogg", t[c], c, FIND_INTRO_MAX_SECONDS - PROMPT_MARGIN)
        for word, t in texts.PROMPTS.items():
            pack.voice(f"sound/minigames/findAlphabet/{c}-{word}.ogg", t[c], c,
                       texts.PROMPT_DURATIONS[word][c] - PROMPT_MARGIN)
        for folder, table in (("success", texts.SUCCESS), ("failure", texts.FAILURE),
                              ("completion", texts.COMPLETION), ("level_selection", texts.LEVEL_SELECTION)):
            for word, t in table.items():
                pack.voice(f"sound/minigames/{folder}/{c}-{word}.ogg", t[c], c, None)


def game_sounds():
    """Every synthesised game sound by its path (no extension): (recipe, loops); the fixed ones
    and each Find Me character's."""
    sounds = {name: (recipe, name in sfx.LOOPING) for name, recipe in sfx.GAME_SOUNDS.items()}
    for character in record.characters():
        for name, sound in character.sounds.items():
            sounds[character.sound_path(name)] = (sound.recipe, sound.loops)
    return sounds


def add_game_sounds(pack):
    for name, (_, loops) in game_sounds().items():
        music = name == sfx.MUSIC
        pack.sound(name + ".ogg", "synthesised by the Lettrova generator (sfx.py)", "music" if music else "game effect",
                   "sfx", name, loops, speech.MUSIC_DB if music else speech.EFFECT_DB)


def add_pictures(pack):
    T = "textures/"
    # The first picture of every start, shown for half a second: at the
    # desktop's window size it decodes in a third of the time of 2048 x 1280.
    pack.svg(T + "SpashScreen.jpg", art.splash_screen(1280, 800))
    pack.svg(T + "menu/menu_screen_bg.jpg", art.meadow(2048, 1280, seed=2))
    for name in ("home", "sound", "previous", "next", "pencil"):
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
    pack.svg(T + "gui/grownups_panel.png", art.grownups_panel())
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
    pack.svg(T + "parent/progress_tile.png", art.progress_tile())
    # Tracing
    pack.svg(T + "trace/board.png", trace_art.board())
    pack.svg(T + "trace/brush.png", trace_art.brush())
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
    # Find Me: the letter card, and each character's own
    pack.svg(T + "findAlphabet/letter_bg.png", art.letter_card())
    for character in record.characters():
        character.add_pictures(pack, f"{T}findAlphabet/{character.folder}/",
                               lambda name: read(os.path.join(EMOJI_DIR, name + ".svg")))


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
  Letters: recordings of people from Debian's klettres-data (KDE's KLettres,
  GPL-2+) where it has the letter; the others are synthesised. Words and
  phrases: English by Festival with the HTS voice cmu_us_slt_arctic_hts
  (festvox-us-slt-hts; CMU ARCTIC and HTS licences, BSD-style), French,
  Spanish and Portuguese by eSpeak NG (GPL-3.0-or-later; the recordings it
  produces are not covered by its licence). All trimmed and levelled with
  SoX and encoded with the Vorbis tools (oggenc).

Sound effects and music
  Real recordings of animals and things from Debian's tuxpaint-stamps-default
  (Tux Paint stamps, GPL-2+); the other effects and the music are designed
  and synthesised by the Lettrova generator (sfx.py). Levelled with SoX.

The licence texts are in licenses/.

Sound files, one line each: the file, then where it comes from
{sounds}
"""


def build_pack(recordings=speech.RECORDINGS_DIR):
    all_items = catalogue.parse_rows()
    grouped = catalogue.letters_by_language(all_items)
    used = catalogue.used_items(all_items)
    names = [i.sound_name for i in used]
    if len(set(names)) != len(names):
        raise ValueError("two items share a sound name")
    pack = Pack(recordings)
    add_items(pack, used)
    add_voices(pack, grouped)
    add_game_sounds(pack)
    add_pictures(pack)
    skeletons.add_skeletons(pack)
    pack.add("MainData.json", "text",
             json.dumps({"data": catalogue.records(all_items)}, ensure_ascii=False, indent=1) + "\n")
    pack.add("trace/strokes.json", "text", strokes.text())
    for lang in LANGUAGES:
        pack.add(f"localized/localized_{lang.code}", "text", localized_file(lang.code))
    pack.add("fonts/ChalkboardSE_Regular.ttf", "copy", ANDIKA)
    pack.add("fonts/Arial.ttf", "copy", LIBERATION_SANS)
    with open(os.path.join(HERE, "node_modules", "fluentui-emoji", "package.json")) as f:
        emoji_version = json.load(f)["version"]
    sounds = "\n".join(f"  {path}: {credit}" for path, credit in sorted(pack.credits.items()))
    pack.add("CREDITS.txt", "text", CREDITS.format(emoji_version=emoji_version, characters=skeletons.CREDITS,
                                                   sounds=sounds))
    # The licences ask for their text to travel with the files.
    pack.add("licenses/fluentui-emoji.txt", "copy", os.path.join(HERE, "node_modules", "fluentui-emoji", "LICENSE"))
    pack.add("licenses/andika.txt", "copy", "/usr/share/doc/fonts-sil-andika/copyright")
    pack.add("licenses/liberation-fonts.txt", "copy", "/usr/share/doc/fonts-liberation2/copyright")
    pack.add("licenses/GPL-2.txt", "copy", "/usr/share/common-licenses/GPL-2")
    pack.add("licenses/klettres-data.txt", "copy", "/usr/share/doc/klettres-data/copyright")
    pack.add("licenses/tuxpaint-stamps.txt", "copy", "/usr/share/doc/tuxpaint-stamps-default/copyright")
    pack.add("licenses/festvox-us-slt-hts.txt", "copy", "/usr/share/doc/festvox-us-slt-hts/copyright")
    pack.add("licenses/festival.txt", "copy", "/usr/share/doc/festival/copyright")
    return pack


def job_key(job, kind_hashes):
    h = hashlib.sha256(json.dumps(job, sort_keys=True, ensure_ascii=False).encode())
    h.update(kind_hashes.get(job["kind"], "").encode())
    if job["kind"] in ("copy", "recording"):
        st = os.stat(job["args"][0])
        h.update(f"{st.st_size} {st.st_mtime_ns}".encode())
    return h.hexdigest()


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", required=True, help="assets directory; the pack goes to OUT/assets_common")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--cache", help="file that records what was built (default OUT/.content_pack_cache.json)")
    ap.add_argument("--recordings", default=speech.RECORDINGS_DIR,
                    help="folder of a narrator's recordings that replace synthesis (default %(default)s)")
    args = ap.parse_args()

    missing = [t for t in ("rsvg-convert", "espeak-ng", "text2wave", "sox", "oggenc") if shutil.which(t) is None]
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
    pack = build_pack(args.recordings)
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
    print("generate: sounds: " + ", ".join(f"{n} {what}" for what, n in sorted(pack.counts.items())))
    for source in pack.unfit:
        print(f"generate: {source} is too long for its time even {speech.MAX_SPEED_UP} times faster; synthesised instead")
    print(f"generate: {len(pack.jobs)} files, {len(todo)} built, {len(failed)} failed, "
          f"{time.time() - started:.1f} s, into {root}")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
