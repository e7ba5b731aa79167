"""The four content languages: names, codes, alphabets and voices."""

import unicodedata
from dataclasses import dataclass

LATIN = [chr(c) for c in range(ord("A"), ord("Z") + 1)]


@dataclass(frozen=True)
class Letter:
    lower: str
    upper: str


@dataclass(frozen=True)
class Language:
    name: str       # prefix of catalogue keys and sound folders
    code: str       # used in sound file names
    voice: str      # espeak-ng voice
    alphabet: tuple
    letter_names: dict  # upper-case letter -> text espeak reads as its name


def _latin():
    return tuple(Letter(c.lower(), c) for c in LATIN)


def _spanish():
    out = []
    for c in LATIN:
        out.append(Letter(c.lower(), c))
        if c == "C":
            out.append(Letter("ch", "Ch"))
        elif c == "L":
            out.append(Letter("ll", "LL"))
        elif c == "N":
            out.append(Letter("ñ", "Ñ"))
    return tuple(out)


# Letter names as the voices should say them. Where espeak-ng reads the bare
# letter well we give the letter itself; the rest are spelt out.
_EN = {c: c + "." for c in LATIN}
_FR = {c: c + "." for c in LATIN}
_FR.update({"Y": "i grec"})
_ES = {c: c + "." for c in LATIN}
_ES.update({"Ch": "che", "LL": "elle", "Ñ": "eñe", "Y": "ye", "W": "uve doble", "V": "uve"})
# Alone, "C.", "D.", "L." and "M." are read as Roman numerals (cem, quinhentos ...).
_PT = {c: c + "." for c in LATIN}
_PT.update({"C": "cê", "D": "dê", "L": "éle", "M": "eme"})

LANGUAGES = (
    Language("English", "en", "en-us", _latin(), _EN),
    Language("French", "fr", "fr-fr", _latin(), _FR),
    Language("Spanish", "es", "es", _spanish(), _ES),
    Language("Portuguese", "pt", "pt-br", _latin(), _PT),
)

BY_CODE = {lang.code: lang for lang in LANGUAGES}


def base_letter(ch):
    """The unaccented upper-case form of one character ("É" -> "E")."""
    if ch in "ñÑ":
        return "Ñ"
    decomposed = unicodedata.normalize("NFD", ch)
    return decomposed[0].upper()


def letter_of(lang, caption):
    """The letter of `lang` that a caption begins with, or None."""
    if not caption:
        return None
    if lang.code == "es":
        head = caption[:2].lower()
        if head == "ch":
            return "Ch"
        if head == "ll":
            return "LL"
        if caption[0] in "ñÑ":
            return "Ñ"
    letter = base_letter(caption[0])
    if letter == "Ñ" and lang.code != "es":
        return None
    return letter if letter in {l.upper for l in lang.alphabet} else None
