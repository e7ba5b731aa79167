#!/usr/bin/python3
"""Renders the candidate voices side by side and measures them.

    compare_voices.py OUT_DIR

For each language, a few of the game's own phrases are spoken by every
candidate Debian offers (eSpeak NG voices and variants; for English also
Festival's HTS voice and Flite). OUT_DIR gets one WAV file per candidate
and phrase, and LANG-side-by-side.wav with all candidates one after the
other. It prints each candidate's speaking rate (syllables a second, from
the text's vowel groups) and its pitch (median and 5th to 95th percentile,
from an autocorrelation pitch track), the figures README.md reports.
"""

import math
import os
import re
import subprocess
import sys
import wave

# Run as a script, this file needs the content pack's root on the path for its packages.
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from language.languages import LANGUAGES  # noqa: E402
from sounds import speech  # noqa: E402

PHRASES = {
    "en": ["B, as in ball.", "Let's learn the alphabet with animals!", "Which one is the letter"],
    "fr": ["B, comme ballon.", "Apprenons l'alphabet avec les animaux !", "Où est le"],
    "es": ["B, de abeja.", "¡Aprendamos el alfabeto con los animales!", "¿Cuál es la letra"],
    "pt": ["B, de bola.", "Vamos aprender o alfabeto com os animais!", "Qual é a letra"],
}
ESPEAK = {lang.code: lang.voice for lang in LANGUAGES}
VARIANTS = ("f2", "f3", "f4", "m3")
PITCH_RATE = 8000
PITCH_WINDOW, PITCH_STEP = 0.03, 0.01
PITCH_RANGE = (80, 500)
VOICED_CORRELATION = 0.6


def candidates(code):
    out = {f"espeak {ESPEAK[code]}+{v}": ["espeak-ng", "-v", f"{ESPEAK[code]}+{v}", "-s", "140", "-p", "60", "-w"]
           for v in VARIANTS}
    if code == "en":
        out["festival slt hts"] = "festival"
        out["flite slt"] = ["flite", "-voice", "slt", "-o"]
    return out


def render(cmd, text, path):
    if cmd == "festival":
        subprocess.run(["text2wave", "-eval", "(voice_cmu_us_slt_arctic_hts)", "-o", path], input=text.encode(),
                       check=True, capture_output=True)
    elif cmd[0] == "flite":
        subprocess.run(cmd + [path, "-t", text], check=True, capture_output=True)
    else:
        subprocess.run(cmd + [path, text], check=True, capture_output=True)
    clean = path + ".clean.wav"
    speech.trim(path, clean)
    os.replace(clean, path)


def pitch_track(path):
    low = path + ".8k.wav"
    subprocess.run(["sox", path, "-r", str(PITCH_RATE), "-c", "1", "-b", "16", low], check=True)
    with wave.open(low) as w:
        raw = w.readframes(w.getnframes())
    os.remove(low)
    x = [int.from_bytes(raw[i:i + 2], "little", signed=True) for i in range(0, len(raw), 2)]
    n, step = int(PITCH_WINDOW * PITCH_RATE), int(PITCH_STEP * PITCH_RATE)
    lags = range(PITCH_RATE // PITCH_RANGE[1], PITCH_RATE // PITCH_RANGE[0])
    out = []
    for at in range(0, len(x) - n - lags[-1], step):
        frame = x[at:at + n]
        energy = sum(v * v for v in frame)
        if energy < n * 200 ** 2:
            continue
        best, best_lag = 0.0, 0
        for lag in lags:
            other = x[at + lag:at + lag + n]
            c = sum(a * b for a, b in zip(frame, other)) / math.sqrt(energy * sum(v * v for v in other) or 1)
            if c > best:
                best, best_lag = c, lag
        if best >= VOICED_CORRELATION:
            out.append(PITCH_RATE / best_lag)
    return out


def percentile(v, q):
    v = sorted(v)
    return v[min(len(v) - 1, round(q * (len(v) - 1)))] if v else float("nan")


def syllables(text):
    return len(re.findall(r"[aeiouyàâéèêëîïôûùüáíóúãõ]+", text.lower()))


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for code, phrases in PHRASES.items():
        side_by_side = []
        for name, cmd in candidates(code).items():
            pitches, seconds = [], 0.0
            for k, text in enumerate(phrases):
                path = os.path.join(out, f"{code}-{name.replace(' ', '_').replace('+', '-')}-{k}.wav")
                render(cmd, text, path)
                seconds += speech.wav_seconds(path)
                pitches += pitch_track(path)
                side_by_side.append(path)
            rate = sum(syllables(t) for t in phrases) / seconds
            print(f"{code} {name:24s} {rate:4.1f} syllables/s  pitch {percentile(pitches, 0.5):5.0f} Hz "
                  f"({percentile(pitches, 0.05):.0f} to {percentile(pitches, 0.95):.0f})")
        # Every file was trimmed to one rate and channel count, so they join as they are.
        subprocess.run(["sox", *side_by_side, os.path.join(out, f"{code}-side-by-side.wav")], check=True)


if __name__ == "__main__":
    main()
