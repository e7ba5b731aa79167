"""Voices and levels: who speaks each language, human recordings, loudness.

Words and phrases are spoken by the synthesiser chosen per language in
VOICES (see README.md for how they were judged). Letters are spoken by
people where klettres-data has them; a content maker's own recordings in the
override folder replace either. Every recording is trimmed of its silences
and levelled to the same active loudness, so voices, effects and music sit
at fixed distances from one another.
"""

import math
import os
import re
import subprocess
import warnings
import wave
import xml.etree.ElementTree as ET

with warnings.catch_warnings():
    warnings.simplefilter("ignore", DeprecationWarning)
    import audioop  # noqa: E402  (C speed for block levels; Debian 12's Python has it)

from language.languages import LANGUAGES  # noqa: E402
from sounds.loudness import active_db  # noqa: E402

RATE = 22050

# Active loudness (the power of the blocks that are not silence) of each kind of sound, in dBFS.
VOICE_DB = -20.0
EFFECT_DB = -27.0   # at least 3 dB under the voices, with room to spare
MUSIC_DB = -31.0    # at least 8 dB under the voices
PEAK_DB = -1.5      # no sample above this (the checker allows -1 dBFS after decoding)
LOUDNESS_TOLERANCE_DB = 0.5

SILENCE_DB = -40  # quieter than this, the start and end of a synthesised recording are cut off
# A human recording has a noise floor and a room: it is first brought to this peak, and cut where it
# falls under the second level.
RECORDED_NORM_DB, RECORDED_SILENCE_DB = -3, -40
LEAD_BREATH, TAIL_BREATH = 0.01, 0.03  # seconds of silence left around the words
# No recording is spoken or played faster than this to fit its time; a pause inside one that
# must be made shorter keeps at most FIT_PAUSE seconds.
MAX_SPEED_UP = 1.10
FIT_PAUSE = 0.15

# Who speaks each language: an engine and its settings, from the languages' table.
VOICES = {lang.code: lang.speaker for lang in LANGUAGES}
# Letters are said more slowly than words.
LETTER_RATE = 0.9

KLETTRES = "/usr/share/klettres"
# The klettres language folder of each content language.
KLETTRES_LANGUAGES = {lang.code: lang.klettres for lang in LANGUAGES}
KLETTRES_CREDIT = "klettres-data (KDE's KLettres), {file}, GPL-2+, Anne-Marie Mahfouf and the KLettres authors"

# A content maker's recordings: <folder>/<name of the pack file, no extension>.<one of these>.
RECORDING_EXTENSIONS = (".wav", ".flac", ".ogg")
RECORDINGS_DIR = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "recorded")


def run(cmd, **kw):
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, **kw)


# Measuring -----------------------------------------------------------------------

def read_mono(path):
    """16-bit mono samples of a WAV file as bytes, and its rate."""
    with wave.open(path) as w:
        data, width, channels = w.readframes(w.getnframes()), w.getsampwidth(), w.getnchannels()
        rate = w.getframerate()
    if width != 2:
        data = audioop.lin2lin(data, width, 2)
    if channels == 2:
        data = audioop.tomono(data, 2, 0.5, 0.5)
    return data, rate


def peak_db(data):
    peak = audioop.max(data, 2) if data else 0
    return 20 * math.log10(peak / 32768) if peak else -120.0


def wav_seconds(path):
    with wave.open(path) as w:
        return w.getnframes() / w.getframerate()


# Trimming and levelling ------------------------------------------------------------

def _trim_effects(max_pause, recorded):
    quiet = f"{RECORDED_SILENCE_DB if recorded else SILENCE_DB}d"
    head = ["silence", "1", "0.02", quiet]
    if max_pause is not None:
        head = ["silence", "-l", "1", "0.02", quiet, "-1", str(max_pause), quiet]
    norm = ["norm", str(RECORDED_NORM_DB)] if recorded else []
    return ["highpass", "60", *norm, *head, "reverse", "silence", "1", "0.02", quiet, "reverse"]


def trim(src, dst, max_pause=None, recorded=False):
    """Mono at RATE, silence cut off both ends (and inner pauses shortened to max_pause)."""
    run(["sox", "-R", src, "-r", str(RATE), "-c", "1", "-b", "16", dst, *_trim_effects(max_pause, recorded)])


def trimmed_seconds(src, max_pause=None):
    """How long a human recording lasts once trimmed."""
    r = subprocess.run(["sox", "-R", src, "-r", str(RATE), "-c", "1", "-n", *_trim_effects(max_pause, True), "stat"],
                       capture_output=True, text=True, check=True)
    return float(re.search(r"Length \(seconds\):\s*([\d.]+)", r.stderr).group(1))


def fits(src, budget):
    """A human recording fits budget seconds (its breaths included) at most MAX_SPEED_UP faster."""
    spoken = trimmed_seconds(src, FIT_PAUSE)
    return spoken <= (budget - LEAD_BREATH - TAIL_BREATH - 0.005) * MAX_SPEED_UP


def level(src, dst, target_db, pad=(LEAD_BREATH, TAIL_BREATH)):
    """Brings src to target_db of active loudness with no peak above PEAK_DB.

    Peaks that the gain would push over are held down by a fast limiter, then
    the loudness is measured again and made good.
    """
    data, rate = read_mono(src)
    gain = target_db - active_db(data, rate)
    cmd = ["sox", "-R", src, "-b", "16", dst]
    if peak_db(data) + gain > PEAK_DB - 0.5:
        # Lower everything by `room` first so nothing clips inside sox, then limit at the ceiling.
        room = max(0.0, peak_db(data) + gain - PEAK_DB + 1)
        knee = PEAK_DB - 4
        cmd += ["gain", f"{gain - room:.2f}", "compand", "0.0005,0.06",
                f"6:-90,{-90 + room:.2f},{knee - room:.2f},{knee:.2f},0,{PEAK_DB - 0.5:.2f}", "0", "-90", "0.0005"]
    else:
        cmd += ["gain", f"{gain:.2f}"]
    if pad:
        cmd += ["pad", str(pad[0]), str(pad[1])]
    run(cmd)
    for _ in range(3):
        data, rate = read_mono(dst)
        over = peak_db(data) - PEAK_DB
        short = target_db - active_db(data, rate)
        if over <= 0 and abs(short) <= LOUDNESS_TOLERANCE_DB:
            break
        fix = min(short, -over) if over > 0 else min(short, PEAK_DB - peak_db(data))
        tmp = dst + ".fix.wav"
        run(["sox", "-R", dst, tmp, "gain", f"{fix:.2f}"])
        os.replace(tmp, dst)


# Speaking ----------------------------------------------------------------------

def speak(text, code, raw, rate=1.0):
    """Synthesises text in the language's voice into raw (a WAV file) at `rate` times its pace."""
    v = VOICES[code]
    if v["engine"] == "festival":
        params = f"'((\"-r\" {v['rate'] * rate:.4f}) (\"-fm\" {v['halftones']}))"
        run(["text2wave", "-eval", f"(voice_{v['voice']})",
             "-eval", f"(set! hts_engine_params (append hts_engine_params {params}))", "-o", raw], input=text.encode())
    else:
        run(["espeak-ng", "-v", f"{v['voice']}+{v['variant']}", "-s", str(round(v["wpm"] * rate)), "-p",
             str(v["pitch"]), "-a", "140", "-g", str(v["gap"]), "-w", raw, text])


def speech_credit(code):
    v = VOICES[code]
    if v["engine"] == "festival":
        return (f"spoken by Festival (X11-style licence) with the voice {v['voice']} (festvox-us-slt-hts, "
                "CMU ARCTIC data and HTS, BSD-style licences)")
    return f"spoken by eSpeak NG (GPL-3.0-or-later; its output is not covered), voice {v['voice']}+{v['variant']}"


# Human letters ------------------------------------------------------------------

def klettres_letters(code):
    """Upper-case letter -> recording file of klettres-data for the language ({} when not installed)."""
    folder = KLETTRES_LANGUAGES[code]
    path = os.path.join(KLETTRES, folder, "sounds.xml")
    if not os.path.exists(path):
        return {}
    out = {}
    alphabet = ET.parse(path).getroot().find(".//alphabet")
    for sound in alphabet.iter("sound") if alphabet is not None else ():
        name, file = sound.get("name", ""), sound.get("file", "")
        full = os.path.join(KLETTRES, file)
        if name and os.path.exists(full):
            out[name.upper() if len(name) == 1 else name] = full
    return out


def recorded_override(folder, name):
    """The content maker's recording for a pack file called name (no extension), or None."""
    if not folder or not os.path.isdir(folder):
        return None
    for ext in RECORDING_EXTENSIONS:
        path = os.path.join(folder, name + ext)
        if os.path.exists(path):
            return path
    return None


def recording_credit(path, source):
    """The credit of a human recording: klettres-data's, or the content maker's own."""
    if source.startswith(KLETTRES + "/"):
        return KLETTRES_CREDIT.format(file=os.path.relpath(source, "/usr/share"))
    note = os.path.splitext(source)[0] + ".txt"
    if os.path.exists(note):
        with open(note, encoding="utf-8") as f:
            return "recorded: " + re.sub(r"\s+", " ", f.read()).strip()
    return f"recorded for the pack ({os.path.basename(source)}), same licence as the project"
