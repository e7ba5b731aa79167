"""The letter page's sound timings, read from the game's own table.

Classes/ZuSoundTimings.h is their one home: the game plays by it, the
generator fits its recordings into it and the checker holds the pack to it.
This module only parses it (the constants one to a line, as written there);
a constant it cannot find stops the run with the file's name.
"""

import os
import re

HEADER = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "Classes",
                                       "ZuSoundTimings.h"))

_FLOAT = re.compile(r"static constexpr float (k\w+) = ([0-9.]+)f;")
_PAUSE = re.compile(r'\{"(\w+)", ([0-9.]+)f, ([0-9.]+)f, "([^"]*)"\}')


def _read():
    with open(HEADER, encoding="utf-8") as f:
        text = f.read()
    floats = {name: float(value) for name, value in _FLOAT.findall(text)}
    pauses = {code: (float(short), float(long), tuple(letters.split()))
              for code, short, long, letters in _PAUSE.findall(text)}
    # A constant written in another form would be played by the game and missed here.
    if len(floats) != text.count("static constexpr float "):
        raise SystemExit(f"{HEADER}: a 'static constexpr float' is not in the form 'kName = 1.5f;'")
    rows = text[text.find("kNamePauses[]"):]
    if len(pauses) != rows[:rows.find("};")].count("{\""):
        raise SystemExit(f"{HEADER}: a kNamePauses row is not in the form {{\"xx\", 2.0f, 2.5f, \"a b\"}}")
    return floats, pauses


_FLOATS, NAME_PAUSES = _read()  # NAME_PAUSES: language code -> (pause, long pause, its letters)


def _seconds(name):
    if name not in _FLOATS:
        raise SystemExit(f"{HEADER}: no '{name}' (static constexpr float {name} = ...f;)")
    return _FLOATS[name]


NAME_DELAY = _seconds("kNamePauseSeconds")
ITEM_SOUND_DELAY = _seconds("kItemSoundPauseSeconds")


def name_delay(code, letter):
    """Seconds from the start of a letter's "as in" phrase to the picture's name (letter: either case)."""
    if code not in NAME_PAUSES:
        return NAME_DELAY
    pause, long_pause, long_letters = NAME_PAUSES[code]
    return long_pause if letter.lower() in long_letters else pause
