#!/usr/bin/python3
"""Renders what the letter page plays for a few letters into one file, to listen to.

    render_sequence.py ASSETS_DIR OUT.wav [--language es] [--letters B,M,Ñ]

For each letter: its name, a pause, then for its first picture the "as in"
phrase, the picture's name (1.5 s later; 2.0 or 2.5 s in Spanish) and its own
sound (1.0 s after the name), at the page's times, with the background music
under them stepping down 10 dB while a voice speaks and back 0.3 s after, as
the engine's mixer does. It prints each part's start and length, any overlap,
and sox's figures for the whole.
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from language.languages import LANGUAGES  # noqa: E402
from sounds import timings  # noqa: E402

LANGS = {lang.code: lang.name for lang in LANGUAGES}
LETTER_TO_PHRASE = 1.0   # a tap on the page a second after the letter was said
ITEM_SOUND_DELAY = timings.ITEM_SOUND_DELAY
AFTER_SEQUENCE = 1.5
DUCK_DB, MUSIC_RETURN = -10.0, 0.3


def seconds(path):
    return float(subprocess.run(["soxi", "-D", path], capture_output=True, text=True, check=True).stdout)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("assets")
    ap.add_argument("out")
    ap.add_argument("--language", default="en", choices=sorted(LANGS))
    ap.add_argument("--letters", default="A,B,M")
    args = ap.parse_args()
    root = os.path.join(args.assets, "assets_common")
    L, c = LANGS[args.language], args.language
    with open(os.path.join(root, "MainData.json"), encoding="utf-8") as f:
        records = json.load(f)["data"]
    parts, t = [], 0.0  # (start, file, is voice)
    for letter in args.letters.split(","):
        items = sorted((r for r in records if r.get(L + "Letter") == letter), key=lambda r: int(r[L + "Priority"]))
        base = f"{root}/sound/{L} Audio/Alphabets Pro Audio"
        parts.append((t, f"{base}/Alphabet Audio/{letter}_{c}.ogg", True))
        if items:
            first = items[0]
            t += LETTER_TO_PHRASE
            parts.append((t, f"{base}/As in Audio/{first['AS ' + L + ' Letter Pro']}.ogg", True))
            t += timings.name_delay(c, letter)
            parts.append((t, f"{root}/sound/{L} Audio/Objects Pro Audio/{first[L + ' Object Pro']}.ogg", True))
            t += ITEM_SOUND_DELAY
            parts.append((t, f"{root}/sound/Sounds/{first['Object Name'].replace(' ', '')}.ogg", False))
        t += ITEM_SOUND_DELAY + AFTER_SEQUENCE
    total = t
    ends = []
    for start, path, voice in parts:
        length = seconds(path)
        ends.append((start, start + length, voice))
        print(f"{start:6.2f} s  {length:5.2f} s  {'voice ' if voice else 'effect'}  {os.path.relpath(path, root)}")
    for (s1, e1, _), (s2, _, _) in zip(ends, ends[1:]):
        if s2 < e1:
            print(f"overlap: {e1 - s2:.2f} s at {s2:.2f} s")
    with tempfile.TemporaryDirectory() as tmp:
        inputs = []
        for k, (start, path, _) in enumerate(parts):
            placed = os.path.join(tmp, f"{k}.wav")
            subprocess.run(["sox", path, "-r", "22050", "-c", "1", placed, "pad", f"{start:.3f}"], check=True)
            inputs.append(placed)
        # The music, looped under everything, with its volume stepped as the engine does.
        music = os.path.join(tmp, "music.wav")
        subprocess.run(["sox", f"{root}/sound/bgsound.ogg", "-r", "22050", "-c", "1", music, "repeat", "5",
                        "trim", "0", f"{total:.3f}"], check=True)
        ducked = [(s, e + MUSIC_RETURN) for s, e, v in ends if v]
        steps = os.path.join(tmp, "steps.wav")
        # A gain envelope: 1 outside the voices' spans, the duck inside; sox's "vol" per span.
        chain, at = [], 0.0
        for k, (s, e) in enumerate(ducked):
            chain.append((at, s, 1.0))
            chain.append((s, min(e, ducked[k + 1][0]) if k + 1 < len(ducked) else e, 10 ** (DUCK_DB / 20)))
            at = chain[-1][1]
        chain.append((at, total, 1.0))
        pieces = []
        for k, (s, e, g) in enumerate(chain):
            if e <= s:
                continue
            piece = os.path.join(tmp, f"m{k}.wav")
            subprocess.run(["sox", music, piece, "trim", f"{s:.3f}", f"{e - s:.3f}", "vol", f"{g:.4f}"], check=True)
            pieces.append(piece)
        subprocess.run(["sox", *pieces, steps], check=True)
        # Each input at its own level: sox would otherwise scale a mix of n inputs by 1/n.
        mixed = [a for p in [steps, *inputs] for a in ("-v", "1", p)]
        subprocess.run(["sox", "-m", *mixed, args.out, "trim", "0", f"{total:.3f}"], check=True)
    stats = subprocess.run(["sox", args.out, "-n", "stats"], capture_output=True, text=True).stderr
    for line in stats.splitlines():
        if line.startswith(("Pk lev dB", "RMS lev dB", "RMS Pk dB", "Flat factor", "Pk count", "Length s")):
            print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main())
