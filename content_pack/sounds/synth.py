"""A tiny sample synthesiser for the pack's sound effects and music.

Sounds are lists of floats in [-1, 1] at RATE samples per second; the
helpers build tones, noise and envelopes and mix them. Randomness always
comes from a seeded generator so the same recipe gives the same file.
"""

import math
import random
import struct
import wave

RATE = 22050


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def tone(freq, seconds, shape="sine", freq_end=None, vibrato=0.0, vib_rate=6.0):
    """A tone whose pitch glides from freq to freq_end."""
    n = int(seconds * RATE)
    freq_end = freq if freq_end is None else freq_end
    out, phase = [], 0.0
    for i in range(n):
        t = i / max(1, n - 1)
        f = freq * (freq_end / freq) ** t if freq > 0 and freq_end > 0 else freq
        f *= 1.0 + vibrato * math.sin(2 * math.pi * vib_rate * i / RATE)
        phase += f / RATE
        p = phase % 1.0
        if shape == "sine":
            v = math.sin(2 * math.pi * p)
        elif shape == "square":
            v = 1.0 if p < 0.5 else -1.0
        elif shape == "saw":
            v = 2.0 * p - 1.0
        elif shape == "triangle":
            v = 4.0 * abs(p - 0.5) - 1.0
        else:
            raise ValueError(shape)
        out.append(v)
    return out


def noise(seconds, seed, color="white"):
    rnd = random.Random(seed)
    n = int(seconds * RATE)
    out, b = [], 0.0
    for _ in range(n):
        w = rnd.uniform(-1.0, 1.0)
        if color == "pink":  # a cheap warm noise: leaky integrator of white
            b = 0.97 * b + 0.03 * w * 6
            w = b
        out.append(w)
    return out


def envelope(sig, attack=0.005, release=0.05, hold=None):
    """Linear attack, then an exponential-ish decay over `release`."""
    n = len(sig)
    a = max(1, int(attack * RATE))
    out = []
    for i, v in enumerate(sig):
        if i < a:
            g = i / a
        elif hold is not None and i < a + int(hold * RATE):
            g = 1.0
        else:
            start = a + (int(hold * RATE) if hold is not None else 0)
            r = max(1, int(release * RATE))
            g = math.exp(-4.0 * (i - start) / r)
        out.append(v * g)
    return out[:n]


def fade(sig, fade_in=0.01, fade_out=0.05):
    n = len(sig)
    fi, fo = int(fade_in * RATE), int(fade_out * RATE)
    out = list(sig)
    for i in range(min(fi, n)):
        out[i] *= i / fi
    for i in range(min(fo, n)):
        out[n - 1 - i] *= i / fo
    return out


def lowpass(sig, cutoff):
    a = 1.0 - math.exp(-2 * math.pi * cutoff / RATE)
    out, y = [], 0.0
    for v in sig:
        y += a * (v - y)
        out.append(y)
    return out


def highpass(sig, cutoff):
    low = lowpass(sig, cutoff)
    return [v - l for v, l in zip(sig, low)]


def bandpass(sig, low, high):
    return lowpass(highpass(sig, low), high)


def gain(sig, g):
    return [v * g for v in sig]


def add(*sigs):
    n = max(len(s) for s in sigs)
    out = [0.0] * n
    for s in sigs:
        for i, v in enumerate(s):
            out[i] += v
    return out


def mul(a, b):
    return [x * y for x, y in zip(a, b)]


def place(base, sig, at, g=1.0):
    """Mixes sig into base starting at `at` seconds, growing base if needed."""
    start = int(at * RATE)
    if len(base) < start + len(sig):
        base = base + [0.0] * (start + len(sig) - len(base))
    for i, v in enumerate(sig):
        base[start + i] += v * g
    return base


def concat(*sigs):
    out = []
    for s in sigs:
        out.extend(s)
    return out


def note_freq(name):
    """'A4' -> 440.0; sharps as 'C#5'."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((semis + 12 * (octave - 4)) / 12)


def pluck(freq, seconds, seed=1, damping=0.996):
    """Karplus-Strong string: guitars, harps, xylophone-like plucks."""
    rnd = random.Random(seed)
    period = max(2, int(RATE / freq))
    buf = [rnd.uniform(-1, 1) for _ in range(period)]
    out = []
    for i in range(int(seconds * RATE)):
        v = buf[i % period]
        nxt = buf[(i + 1) % period]
        buf[i % period] = damping * 0.5 * (v + nxt)
        out.append(v)
    return out


def bell(freq, seconds):
    partials = [(1.0, 1.0), (2.76, 0.5), (5.4, 0.25), (8.93, 0.12)]
    sig = add(*[gain(envelope(tone(freq * r, seconds), 0.002, seconds / (1 + k)), a)
                for k, (r, a) in enumerate(partials)])
    return sig


def normalise(sig, peak=0.85):
    m = max((abs(v) for v in sig), default=0.0)
    return gain(sig, peak / m) if m > 0 else sig


def write_wav(path, sig):
    sig = normalise(sig)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v)) * 32767)) for v in sig))
