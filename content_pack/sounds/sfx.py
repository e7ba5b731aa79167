"""Recipes of the synthesised sounds: item sounds, game effects and music.

Each recipe returns a signal of synth.py. Item sounds stay under 2 s.
"""

import math
import random

from sounds.synth import (RATE, add, bandpass, bell, concat, envelope, fade, gain, highpass, lowpass,
                   mul, noise, note_freq, pluck, place, silence, tone)


def _burst(seconds, seed, low, high, release=None):
    return envelope(bandpass(noise(seconds, seed), low, high), 0.002, release or seconds)


def _clap(seed):
    return _burst(0.09, seed, 900, 4000, 0.05)


def _hits(hit, times, length):
    sig = silence(length)
    for k, at in enumerate(times):
        sig = place(sig, hit(k), at)
    return sig


def _boing(f0=220, f1=660, seconds=0.5):
    return envelope(tone(f0, seconds, "sine", f1, vibrato=0.05, vib_rate=18), 0.005, seconds)


def _chord(notes, seconds, voice="sine"):
    return add(*[gain(envelope(tone(note_freq(n), seconds, voice), 0.01, seconds), 0.4) for n in notes])


def crunch():
    return _hits(lambda k: _burst(0.08, 10 + k, 500, 3500, 0.06), [0, 0.12, 0.25, 0.45, 0.58], 0.8)


def tick():
    return _hits(lambda k: envelope(tone(2400 if k % 2 else 1800, 0.03), 0.001, 0.02),
                 [i * 0.25 for i in range(6)], 1.5)


def jet():
    n = noise(1.6, 3)
    return fade(add(gain(bandpass(n, 300, 2500), 0.8), gain(tone(180, 1.6, "saw", 320), 0.15)), 0.4, 0.6)


def clank():
    return add(bell(420, 1.0), gain(bell(633, 0.8), 0.6))


def bounce():
    sig = silence(1.4)
    for k, (at, g) in enumerate([(0, 1.0), (0.45, 0.7), (0.8, 0.5), (1.05, 0.35), (1.22, 0.25)]):
        thump = envelope(tone(140, 0.15, "sine", 70), 0.002, 0.12)
        sig = place(sig, add(thump, gain(_burst(0.05, 20 + k, 200, 1200), 0.3)), at, g)
    return sig


def buzz():
    t = tone(210, 1.5, "saw", vibrato=0.04, vib_rate=11)
    return fade(lowpass(t, 1600), 0.1, 0.3)


def flutter():
    n = bandpass(noise(1.2, 4), 600, 3000)
    lfo = [0.5 + 0.5 * math.sin(2 * math.pi * 14 * i / RATE) for i in range(len(n))]
    return fade(mul(n, lfo), 0.1, 0.3)


def waves():
    n = lowpass(noise(1.8, 5, "pink"), 900)
    swell = [math.sin(math.pi * i / len(n)) ** 2 for i in range(len(n))]
    return mul(n, swell)


def honk():
    h = add(tone(392, 0.25, "square"), tone(494, 0.25, "square"))
    h = lowpass(envelope(h, 0.01, 0.3, hold=0.15), 2000)
    return concat(h, silence(0.1), h)


def party():
    sig = _burst(0.25, 6, 1500, 6000, 0.2)
    for k, n in enumerate(["C5", "E5", "G5", "C6"]):
        sig = place(sig, envelope(tone(note_freq(n), 0.3, "triangle"), 0.005, 0.3), 0.2 + 0.12 * k, 0.6)
    return sig


def splash():
    return add(envelope(bandpass(noise(0.9, 7), 400, 5000), 0.01, 0.6),
               gain(_hits(lambda k: envelope(tone(900 + 300 * k, 0.06, "sine", 1800), 0.002, 0.05),
                          [0.2, 0.32, 0.41], 0.9), 0.5))


def drum():
    hit = lambda k: add(envelope(tone(110 if k % 2 == 0 else 160, 0.25, "sine", 60), 0.002, 0.2),
                        gain(_burst(0.05, 30 + k, 100, 900), 0.4))
    return _hits(hit, [0, 0.25, 0.5, 0.62, 0.75], 1.1)


def trumpet():
    t = tone(233, 1.2, "saw", 262, vibrato=0.02, vib_rate=5)
    return fade(lowpass(t, 1800), 0.08, 0.4)


def crack():
    return _hits(lambda k: _burst(0.05, 40 + k, 1200, 6000, 0.03), [0, 0.09, 0.3], 0.5)


def bubbles():
    rnd = random.Random(8)
    sig = silence(1.4)
    for k in range(9):
        f = rnd.uniform(500, 1100)
        sig = place(sig, envelope(tone(f, 0.08, "sine", f * 2.2), 0.003, 0.07), 0.12 * k + rnd.uniform(0, 0.05))
    return sig


def chime():
    sig = silence(1.6)
    for k, n in enumerate(["E6", "G6", "B6", "E7"]):
        sig = place(sig, bell(note_freq(n), 1.0), 0.12 * k, 0.5)
    return sig


def munch():
    return _hits(lambda k: _burst(0.1, 50 + k, 250, 1500, 0.08), [0, 0.3, 0.6, 0.9], 1.2)


def strum():
    sig = silence(1.8)
    for k, n in enumerate(["E3", "B3", "E4", "G#4", "B4", "E5"]):
        sig = place(sig, pluck(note_freq(n), 1.5, seed=60 + k), 0.025 * k, 0.6)
    return sig


def knock():
    hit = lambda k: add(envelope(tone(180, 0.1, "sine", 120), 0.001, 0.07), gain(_burst(0.04, 70 + k, 300, 2000), 0.5))
    return _hits(hit, [0, 0.18, 0.36], 0.6)


def gallop():
    hit = lambda k: add(envelope(tone(300, 0.06, "sine", 180), 0.001, 0.05), gain(_burst(0.03, 80 + k, 800, 3000), 0.6))
    times = []
    for bar in range(4):
        times += [bar * 0.4, bar * 0.4 + 0.09, bar * 0.4 + 0.18]
    return _hits(hit, times, 1.8)


def magic():
    sig = silence(1.6)
    rnd = random.Random(9)
    for k in range(10):
        f = note_freq("C6") * 2 ** (rnd.choice([0, 2, 4, 7, 9, 12]) / 12)
        sig = place(sig, bell(f, 0.5), 0.1 * k, 0.35)
    return sig


def sniff():
    s = lambda k: fade(bandpass(noise(0.12, 90 + k), 1500, 6000), 0.03, 0.06)
    return _hits(s, [0, 0.2, 0.4], 0.6)


def rotor():
    n = lowpass(noise(1.6, 10, "pink"), 600)
    lfo = [0.25 + 0.75 * (0.5 + 0.5 * math.cos(2 * math.pi * 12 * i / RATE)) ** 4 for i in range(len(n))]
    return fade(mul(n, lfo), 0.2, 0.4)


def wind():
    n = bandpass(noise(1.8, 11, "pink"), 200, 1200)
    swell = [math.sin(math.pi * i / len(n)) for i in range(len(n))]
    return mul(n, swell)


def swish():
    n = bandpass(noise(0.5, 12), 800, 6000)
    return mul(n, [math.sin(math.pi * i / len(n)) ** 2 for i in range(len(n))])


def slurp():
    return fade(add(gain(tone(300, 0.9, "sine", 900, vibrato=0.08, vib_rate=25), 0.6),
                    gain(bandpass(noise(0.9, 13), 800, 3000), 0.3)), 0.05, 0.2)


def zip_():
    n = highpass(noise(0.6, 14), 2000)
    lfo = [0.5 + 0.5 * math.sin(2 * math.pi * (40 + 60 * i / RATE) * i / RATE) for i in range(len(n))]
    return fade(mul(n, lfo), 0.02, 0.1)


def clink():
    return concat(bell(1800, 0.5), bell(2100, 0.6))


def boing():
    return _boing()


def jingle():
    sig = silence(1.2)
    rnd = random.Random(15)
    for k in range(8):
        sig = place(sig, bell(rnd.uniform(2500, 4000), 0.4), rnd.uniform(0, 0.6), 0.4)
    return sig


def fanfare():
    sig = silence(1.9)
    for at, notes, length in [(0, ["C5", "E5"], 0.18), (0.22, ["C5", "E5"], 0.18), (0.44, ["E5", "G5"], 0.18),
                              (0.66, ["G5", "C6"], 0.9)]:
        sig = place(sig, lowpass(_chord(notes, length, "saw"), 2500), at)
    return sig


def squirt():
    return concat(fade(bandpass(noise(0.25, 16), 300, 1500), 0.01, 0.1), envelope(tone(200, 0.15, "sine", 90), 0.005, 0.1))


def rustle():
    n = bandpass(noise(1.2, 17), 1500, 7000)
    rnd = random.Random(17)
    env, level = [], 0.0
    for i in range(len(n)):
        if i % 600 == 0:
            level = rnd.uniform(0.1, 1.0)
        env.append(level)
    return fade(mul(n, lowpass(env, 40)), 0.1, 0.2)


def pop():
    return add(envelope(tone(600, 0.08, "sine", 200), 0.001, 0.06), gain(_burst(0.04, 18, 500, 4000), 0.6))


def tweet():
    chirp = lambda k: envelope(tone(3000, 0.1, "sine", 4500 if k % 2 else 3800), 0.005, 0.09)
    return _hits(chirp, [0, 0.14, 0.5, 0.64, 0.78], 1.0)


def waddle():
    step = lambda k: envelope(tone(240 if k % 2 else 200, 0.08, "triangle", 150), 0.003, 0.07)
    return _hits(step, [i * 0.28 for i in range(5)], 1.5)


def hop():
    return concat(_boing(300, 700, 0.25), silence(0.1), _boing(300, 700, 0.25))


def launch():
    n = noise(1.8, 19, "pink")
    return fade(add(lowpass(n, 1200), gain(tone(80, 1.8, "saw", 300), 0.2)), 0.5, 0.4)


def robot():
    sig = []
    for n in ["C4", "G4", "E4", "C5"]:
        sig += envelope(lowpass(tone(note_freq(n), 0.18, "square"), 1500), 0.005, 0.3, hold=0.1)
        sig += silence(0.04)
    return sig


def hiss():
    return fade(highpass(noise(1.2, 20), 3500), 0.1, 0.4)


def squish():
    return concat(envelope(tone(150, 0.3, "sine", 400, vibrato=0.1, vib_rate=30), 0.02, 0.3),
                  gain(_burst(0.2, 21, 200, 1000), 0.5))


def train():
    chuff = lambda k: gain(_burst(0.16, 100 + k, 300, 2500, 0.12), 1.0 if k % 4 == 0 else 0.6)
    sig = _hits(chuff, [i * 0.18 for i in range(5)], 1.0)
    whistle = fade(add(tone(880, 0.8), gain(tone(1108, 0.8), 0.7)), 0.05, 0.2)
    return place(sig, whistle, 0.9, 0.5)


def rain():
    rnd = random.Random(22)
    sig = gain(lowpass(noise(1.6, 23, "pink"), 3000), 0.3)
    for _ in range(40):
        sig = place(sig, envelope(tone(rnd.uniform(1500, 3000), 0.02), 0.001, 0.015), rnd.uniform(0, 1.5), 0.4)
    return fade(sig, 0.2, 0.3)


def zap():
    return concat(envelope(tone(1800, 0.4, "square", 200), 0.002, 0.4), envelope(tone(1200, 0.3, "square", 150), 0.002, 0.3))


def violin():
    sig = silence(1.7)
    for at, n in [(0, "G4"), (0.5, "D5"), (1.0, "B4")]:
        t = lowpass(tone(note_freq(n), 0.6, "saw", vibrato=0.008, vib_rate=6), 2500)
        sig = place(sig, fade(t, 0.08, 0.15), at, 0.7)
    return sig


def rumble():
    return fade(lowpass(noise(1.8, 24, "pink"), 150), 0.3, 0.6)


def xylophone():
    sig = silence(1.7)
    for k, n in enumerate(["C5", "D5", "E5", "G5", "A5", "C6"]):
        hit = add(envelope(tone(note_freq(n), 0.5), 0.001, 0.35), gain(envelope(tone(note_freq(n) * 4, 0.1), 0.001, 0.05), 0.3))
        sig = place(sig, hit, 0.15 * k)
    return sig


def twinkle():
    sig = silence(1.6)
    for k, n in enumerate(["C6", "E6", "G6", "C7", "G6", "C7"]):
        sig = place(sig, bell(note_freq(n), 0.6), 0.11 * k, 0.45)
    return sig


def ding():
    return bell(note_freq("A5"), 1.2)


def chomp():
    c = lambda k: add(envelope(tone(120, 0.1, "sine", 60), 0.002, 0.08), gain(_burst(0.05, 110 + k, 1000, 4000), 0.5))
    return _hits(c, [0, 0.35, 0.7], 1.0)


def snip():
    return _hits(lambda k: add(_burst(0.05, 120 + k, 3000, 8000, 0.04), envelope(tone(2500, 0.02), 0.001, 0.02)),
                 [0, 0.25, 0.5], 0.7)


def stomp():
    s = lambda k: add(envelope(tone(70, 0.3, "sine", 40), 0.003, 0.25), gain(_burst(0.08, 130 + k, 60, 500), 0.6))
    return _hits(s, [0, 0.45, 0.9], 1.4)


def yawn():
    return fade(lowpass(tone(280, 1.4, "saw", 160, vibrato=0.02), 900), 0.3, 0.5)


def popcorn():
    rnd = random.Random(25)
    sig = silence(1.6)
    for k in range(14):
        sig = place(sig, pop(), rnd.uniform(0, 1.4), rnd.uniform(0.4, 1.0))
    return sig


def sizzle():
    n = highpass(noise(1.4, 26), 2500)
    rnd = random.Random(27)
    crackle_ = silence(1.4)
    for _ in range(25):
        crackle_ = place(crackle_, envelope(noise(0.005, rnd.randint(0, 999)), 0.0005, 0.004), rnd.uniform(0, 1.35))
    return fade(add(gain(n, 0.4), crackle_), 0.1, 0.3)


def drip():
    d = lambda k: envelope(tone(800 + 150 * k, 0.12, "sine", 1800 + 150 * k), 0.002, 0.1)
    return _hits(d, [0, 0.4, 0.8], 1.1)


def bell_():
    return bell(note_freq("C5"), 1.8)


def bike_bell():
    ring = lambda k: add(bell(2200, 0.25), gain(bell(2650, 0.25), 0.5))
    return _hits(ring, [0, 0.12, 0.45, 0.57], 1.0)


def page():
    return concat(swish(), silence(0.1), gain(swish(), 0.7))


def click():
    """A camera-like click-clack with a short wind-on."""
    one = lambda k: add(envelope(tone(3000 - 800 * k, 0.02), 0.0005, 0.015), gain(_burst(0.03, 28 + k, 1500, 6000), 0.7))
    wind_on = gain(fade(bandpass(noise(0.25, 37), 1500, 5000), 0.02, 0.05), 0.3)
    return place(_hits(one, [0, 0.09], 0.2), wind_on, 0.22)


def blow():
    return fade(bandpass(noise(0.9, 29), 300, 2000), 0.2, 0.4)


def alarm():
    ring = lambda k: envelope(add(tone(1400, 0.06, "square"), tone(1800, 0.06, "square")), 0.002, 0.05)
    return lowpass(_hits(ring, [i * 0.08 for i in range(16)], 1.5), 4000)


def hammer():
    h = lambda k: add(bell(1500, 0.2), envelope(tone(200, 0.05), 0.001, 0.04))
    return _hits(h, [0, 0.4, 0.8], 1.2)


def scribble():
    n = bandpass(noise(1.2, 30), 2000, 6000)
    lfo = [0.3 + 0.7 * abs(math.sin(2 * math.pi * 5 * i / RATE)) for i in range(len(n))]
    return fade(mul(n, lfo), 0.05, 0.2)


def piano():
    sig = silence(1.8)
    for k, n in enumerate(["C4", "E4", "G4", "C5"]):
        f = note_freq(n)
        hit = add(envelope(tone(f, 1.2), 0.003, 0.8), gain(envelope(tone(2 * f, 1.0), 0.003, 0.5), 0.3))
        sig = place(sig, hit, 0.2 * k, 0.6)
    return sig


def squeak():
    return concat(envelope(tone(1200, 0.2, "sine", 1800), 0.01, 0.2), silence(0.15), envelope(tone(1200, 0.2, "sine", 1800), 0.01, 0.2))


def phone():
    ring = concat(*[add(tone(440, 0.05), tone(480, 0.05)) for _ in range(10)])
    ring = envelope(ring, 0.01, 0.6, hold=0.4)
    return concat(ring, silence(0.3), ring)


def tv():
    return concat(fade(gain(noise(0.4, 31), 0.5), 0.02, 0.1), envelope(tone(1000, 0.6), 0.01, 0.5, hold=0.4))


def engine():
    t = lowpass(tone(55, 1.6, "saw", 75), 400)
    lfo = [0.7 + 0.3 * math.sin(2 * math.pi * 9 * i / RATE) for i in range(len(t))]
    return fade(mul(t, lfo), 0.2, 0.4)


def roll():
    n = lowpass(noise(1.4, 32, "pink"), 500)
    lfo = [0.6 + 0.4 * math.sin(2 * math.pi * 7 * i / RATE) for i in range(len(n))]
    return fade(mul(n, lfo), 0.2, 0.4)


def beep():
    b = lambda k: envelope(tone(1500 + 400 * k, 0.1, "sine"), 0.005, 0.1, hold=0.06)
    return _hits(b, [0, 0.18, 0.36], 0.6)


def chop():
    return concat(swish(), add(envelope(tone(160, 0.12, "sine", 80), 0.001, 0.1), gain(_burst(0.06, 33, 800, 4000), 0.5)))


def bowling():
    sig = roll()[: int(0.9 * RATE)]
    pins = silence(0.9)
    for k in range(6):
        pins = place(pins, add(bell(900 + 120 * k, 0.3), gain(_burst(0.05, 140 + k, 500, 3000), 0.5)), 0.05 * k)
    return concat(sig, pins)


def flipflop():
    f = lambda k: gain(_burst(0.04, 150 + k, 800, 5000, 0.03), 1.0 if k % 2 == 0 else 0.7)
    return _hits(f, [i * 0.25 for i in range(6)], 1.6)


def clap():
    return _hits(lambda k: _clap(160 + k), [0, 0.3, 0.6, 0.9], 1.1)


def brush():
    return concat(*[fade(bandpass(noise(0.18, 170 + k), 2000, 8000), 0.03, 0.05) for k in range(5)])


def dice():
    rnd = random.Random(34)
    return _hits(lambda k: add(envelope(tone(rnd.uniform(1800, 2600), 0.03), 0.001, 0.025),
                               gain(_burst(0.02, 180 + k, 1000, 5000), 0.6)),
                 [0, 0.09, 0.15, 0.28, 0.33, 0.45, 0.52, 0.6], 0.9)


def crackle():
    rnd = random.Random(35)
    sig = gain(lowpass(noise(1.6, 36, "pink"), 500), 0.4)
    for _ in range(30):
        sig = place(sig, envelope(noise(0.01, rnd.randint(0, 999)), 0.0005, 0.008), rnd.uniform(0, 1.5), rnd.uniform(0.3, 1.0))
    return fade(sig, 0.2, 0.3)


ITEM_SOUNDS = {
    "crunch": crunch, "tick": tick, "jet": jet, "clank": clank, "bounce": bounce, "buzz": buzz,
    "flutter": flutter, "waves": waves, "honk": honk, "party": party, "splash": splash, "drum": drum,
    "trumpet": trumpet, "crack": crack, "bubbles": bubbles, "chime": chime, "munch": munch,
    "strum": strum, "knock": knock, "gallop": gallop, "magic": magic, "sniff": sniff, "rotor": rotor,
    "wind": wind, "swish": swish, "slurp": slurp, "zip": zip_, "clink": clink, "boing": boing,
    "jingle": jingle, "fanfare": fanfare, "squirt": squirt, "rustle": rustle, "pop": pop,
    "tweet": tweet, "waddle": waddle, "hop": hop, "launch": launch, "robot": robot, "hiss": hiss,
    "squish": squish, "train": train, "rain": rain, "zap": zap, "violin": violin, "rumble": rumble,
    "xylophone": xylophone, "twinkle": twinkle, "ding": ding, "chomp": chomp, "snip": snip, "stomp": stomp, "yawn": yawn,
    "popcorn": popcorn, "pops": lambda: _hits(lambda k: pop(), [0, 0.2, 0.5], 0.7), "sizzle": sizzle, "drip": drip, "bell": bell_, "bike-bell": bike_bell,
    "page": page, "click": click, "blow": blow, "alarm": alarm, "hammer": hammer,
    "scribble": scribble, "piano": piano, "squeak": squeak, "phone": phone, "tv": tv,
    "engine": engine, "roll": roll, "beep": beep, "chop": chop, "bowling": bowling,
    "flipflop": flipflop, "clap": clap, "brush": brush, "dice": dice, "crackle": crackle,
}

# Spoken item sounds: what an English voice says instead of a synthesised sound.
SPOKEN = {"yum": "Yum yum!", "whisper": "Psst!", "hmm": "Hmm?"}


# Game effects -----------------------------------------------------------------

def tap():
    return add(envelope(tone(880, 0.08, "sine", 1320), 0.001, 0.06), gain(click(), 0.3))


def clapping():
    rnd = random.Random(40)
    sig = silence(2.6)
    for k in range(70):
        at = rnd.uniform(0, 2.2)
        sig = place(sig, _clap(200 + k), at, rnd.uniform(0.3, 1.0) * (1.0 - 0.3 * at / 2.2))
    return fade(sig, 0.02, 0.4)


def balloon_blast():
    return add(_burst(0.25, 41, 300, 6000, 0.12), envelope(tone(140, 0.12, "sine", 50), 0.001, 0.1))


def monkey_dance():
    """A two-bar bongo loop at 120 bpm; it loops seamlessly."""
    beat = 0.25
    bar = silence(16 * beat)
    hi = lambda: envelope(tone(420, 0.15, "sine", 380), 0.002, 0.1)
    lo = lambda: envelope(tone(260, 0.2, "sine", 220), 0.002, 0.15)
    shaker = lambda k: gain(_burst(0.05, 300 + k, 4000, 9000, 0.04), 0.35)
    pattern = "L.hLh.L.L.hLh.hh"
    for k, c in enumerate(pattern):
        if c == "L":
            bar = place(bar, lo(), k * beat)
        elif c == "h":
            bar = place(bar, hi(), k * beat, 0.8)
        bar = place(bar, shaker(k), k * beat + beat / 2)
    melody = ["C5", "E5", "G5", "E5", "F5", "A5", "G5", "."] * 2
    for k, n in enumerate(melody):
        if n != ".":
            bar = place(bar, gain(envelope(tone(note_freq(n), 0.2, "triangle"), 0.005, 0.2), 0.35), k * 2 * beat)
    return bar[: int(16 * beat * RATE)]


def bee_fly():
    """A seamless buzz loop: whole periods of its vibrato."""
    seconds = 2.0
    t = tone(230, seconds, "saw", vibrato=0.05, vib_rate=4.0)
    return lowpass(t, 1400)


def tongue():
    return concat(envelope(tone(400, 0.15, "sine", 1400), 0.002, 0.15), gain(slurp()[: int(0.35 * RATE)], 0.6))


def water_splash(k):
    return add(envelope(bandpass(noise(0.7, 50 + k), 300 + 100 * k, 4000 + 500 * k), 0.005, 0.5),
               gain(_hits(lambda j: envelope(tone(700 + 200 * (j + k), 0.07, "sine", 1600), 0.002, 0.05),
                          [0.15, 0.27, 0.36][: k + 1], 0.7), 0.5))


def frog_jump():
    return _boing(180, 540, 0.45)


def kangaroo_jump():
    return add(_boing(120, 360, 0.5), gain(stomp()[: int(0.3 * RATE)], 0.5))


def background_tune():
    """A gentle 16-bar lullaby in C at 96 bpm (20 s), made to loop."""
    beat = 60 / 96
    melody = ("E5 D5 C5 D5 E5 E5 E5 . D5 D5 D5 . E5 G5 G5 . "
              "E5 D5 C5 D5 E5 E5 E5 C5 D5 D5 E5 D5 C5 . . . "
              "G4 A4 C5 A4 G4 E4 G4 . A4 C5 D5 C5 A4 . . . "
              "G4 A4 C5 D5 E5 D5 C5 A4 G4 A4 C5 D5 C5 . . .").split()
    chords = ["C4 E4 G4", "G3 B3 D4", "C4 E4 G4", "G3 B3 D4", "C4 E4 G4", "G3 B3 D4", "F3 A3 C4", "C4 E4 G4",
              "C4 E4 G4", "F3 A3 C4", "F3 A3 C4", "C4 E4 G4", "C4 E4 G4", "F3 A3 C4", "G3 B3 D4", "C4 E4 G4"]
    length = len(melody) * beat / 2 * 2
    sig = silence(length + 2.0)
    for k, n in enumerate(melody):
        if n == ".":
            continue
        f = note_freq(n)
        voice = add(envelope(tone(f, 1.2), 0.01, 0.9), gain(envelope(tone(2 * f, 0.8), 0.01, 0.5), 0.2))
        sig = place(sig, voice, k * beat, 0.45)
    for k, c in enumerate(chords):
        for j, n in enumerate(c.split()):
            for rep in range(2):  # a soft broken chord each half bar
                at = k * 4 * beat / 2 * 2 + rep * 2 * beat + j * beat * 0.5
                sig = place(sig, envelope(tone(note_freq(n), 1.6, "triangle"), 0.02, 1.4), at, 0.12)
    end = int(length * RATE)
    # Fold the tail back to the start so the loop has no gap or click.
    tail = sig[end:]
    body = sig[:end]
    for i, v in enumerate(tail[: len(body)]):
        body[i] += v
    return lowpass(body, 3500)


# The game's own sounds; each Find Me character's are in its record (characters/record.py).
GAME_SOUNDS = {
    "sound/minigames/sfx/tap1": tap,
    "sound/minigames/completion/clapping": clapping,
    "sound/minigames/completion/Balloon_blast": balloon_blast,
    "sound/bgsound": background_tune,
}

# Loops must not be trimmed or faded: the game repeats them back to back.
LOOPING = {"sound/bgsound"}


# Real recordings and stand-ins for spoken calls ------------------------------------

def howl():
    """A wolf's rising and falling howl."""
    t = tone(330, 1.6, "triangle", 300, vibrato=0.012, vib_rate=5)
    up = tone(260, 0.5, "sine", 420)
    return fade(lowpass(add(gain(up + t[len(up):], 0.8), gain(t, 0.3)), 1800), 0.25, 0.5)


def coo():
    c = lambda k: fade(lowpass(tone(420, 0.35, "sine", 360, vibrato=0.05, vib_rate=18), 900), 0.08, 0.15)
    return _hits(c, [0, 0.45, 0.8], 1.2)


def question():
    """A curious two-note rise: the question mark."""
    return concat(envelope(tone(note_freq("E5"), 0.18, "triangle"), 0.005, 0.2), silence(0.05),
                  envelope(tone(note_freq("A5"), 0.35, "triangle", note_freq("B5")), 0.005, 0.35))


def shush():
    """A soft whisper of breath, for the ear."""
    n = bandpass(noise(0.9, 41), 2500, 7000)
    return mul(n, [math.sin(math.pi * i / len(n)) ** 3 for i in range(len(n))])


ITEM_SOUNDS.update({"howl": howl, "coo": coo, "question": question, "shush": shush})

# Items whose sound was a voice reading a word: what they play instead when they
# have no recording below. "yum" (food) becomes a bite.
DESIGNED_FOR_SPOKEN = {"yum": "munch", "whisper": "shush", "hmm": "question"}
DESIGNED_FOR_ITEMS = {"Wolf": "howl", "Dove": "coo", "Eagle": "tweet", "Chick": "tweet", "Parrot": "tweet",
                      "Mouse": "squeak", "Hamster": "munch", "Dinosaur": "stomp"}

TUXPAINT_STAMPS = "/usr/share/tuxpaint/stamps"
TUXPAINT_CREDIT = ("tuxpaint-stamps-default (Tux Paint stamps), {file}, GPL-2+ "
                   "(the package's copyright file covers every file; Bill Kendrick and the Tux Paint contributors)")

# Item (English name) -> (Tux Paint stamp sound, seconds to skip at its start). Every item here
# plays a real recording, in every language. Sources that are silent or too far from the
# picture were left out (giraffe, rhea, iguana and wombat are empty there).
ITEM_RECORDINGS = {
    "Bear": ("animals/mammals/bears/bear", 0), "Polar bear": ("animals/mammals/bears/bear", 0),
    "Cat": ("seasonal/halloween/blackcat", 0), "Cow": ("animals/mammals/bovines/cow", 0),
    "Dog": ("animals/mammals/dogs/dog", 0), "Hairless dog": ("animals/mammals/dogs/dog", 0),
    "Yorkshire": ("animals/mammals/dogs/dog", 0),
    "Duck": ("animals/birds/duck", 0), "Dolphin": ("animals/mammals/aquatic/dolphin", 0),
    "Elephant": ("animals/mammals/elephant", 0), "Frog": ("animals/amphibians/frog", 0),
    "Fox": ("animals/mammals/dogs/fox", 0), "Goat": ("animals/mammals/bovines/goat", 0),
    "Horse": ("animals/mammals/equines/horse", 0), "Koala": ("animals/marsupials/koala", 0),
    "Lion": ("animals/mammals/cats/lion", 0), "Monkey": ("animals/mammals/apes/chimp", 0),
    "Owl": ("animals/birds/owl", 0), "Ox": ("animals/mammals/bovines/bull", 0),
    "Pig": ("animals/mammals/pig", 0), "Boar": ("animals/mammals/pig_golden", 0),
    "Penguin": ("animals/birds/penguin", 0), "Tiger": ("animals/mammals/cats/tiger", 0),
    "Leopard": ("animals/mammals/cats/tiger", 0), "Whale": ("animals/mammals/aquatic/whale", 0),
    "Zebra": ("animals/mammals/equines/zebra", 0), "Hippo": ("animals/mammals/hippopotamus", 0),
    "Hen": ("animals/birds/hen", 0), "Rooster": ("animals/birds/rooster", 0),
    "Camel": ("animals/mammals/camel/camel", 0), "Llama": ("animals/mammals/camel/dromedary", 0),
    "Deer": ("animals/mammals/deer/deer", 0), "Wapiti": ("animals/mammals/deer/caribou", 0),
    "Donkey": ("animals/mammals/equines/donkey", 0), "Goose": ("animals/birds/gander", 0),
    "Gorilla": ("animals/mammals/apes/gorilla", 0), "Orangutan": ("animals/mammals/apes/gorilla", 0),
    "Seal": ("animals/mammals/aquatic/sea_lion", 0), "Sheep": ("animals/mammals/bovines/sheep", 0),
    "Squirrel": ("animals/mammals/rodents/squirrel", 0), "Xerus": ("animals/mammals/rodents/squirrel", 0),
    "Turkey": ("animals/birds/turkey", 0), "Beaver": ("animals/mammals/rodents/beaver", 0),
    "Badger": ("animals/mammals/badger", 0), "Buffalo": ("animals/mammals/bovines/bison", 0),
    "Bee": ("animals/insects/bee", 0), "Carpenter bee": ("animals/insects/hornet", 0),
    "Fly": ("animals/insects/mosquito", 0), "Quetzal": ("animals/birds/quetzal", 0),
    "Bird": ("animals/birds/lark", 0), "Nest": ("animals/birds/blackbird", 0),
    "Apple": ("food/fruit/apple_red", 0), "Camera": ("hobbies/camera_35mm", 0),
    "Drum": ("hobbies/music/percussion/drum_tomtom_floor", 0), "Violin": ("hobbies/music/string/violin", 0),
    "Scissors": ("household/arttools/scissors_small_open", 0), "Teddy bear": ("household/rubberduck", 0),
    "Rocket": ("seasonal/newyears/fireworks", 0),
}

MUSIC = "sound/bgsound"
