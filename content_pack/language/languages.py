"""The content languages, one row each: names, codes, alphabets and voices.

The pack's one table of them (the game's is ZuLocale's in Classes/ZuLocale.cpp,
with the same names and codes): the catalogue, the texts, the voices and the
tools read it. A new language is a row here; its captions, texts and
recordings are its columns in items/, texts.py and the voices.
"""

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
    own_name: str   # the language named in itself, on the parents' language buttons
    speaker: dict   # who speaks it: an engine and its settings (see sounds/speech.py)
    klettres: str   # its klettres-data folder of letters said by people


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

# Rates are multiples of the voice's own pace.
_FESTIVAL_SLT = {"engine": "festival", "voice": "cmu_us_slt_arctic_hts", "rate": 1.0, "halftones": 1.0}


def _espeak(voice, wpm):
    return {"engine": "espeak", "voice": voice, "variant": "f3", "pitch": 60, "wpm": wpm, "gap": 0}


LANGUAGES = (
    Language("English", "en", "en-us", _latin(), _EN, "English", _FESTIVAL_SLT, "en"),
    Language("French", "fr", "fr-fr", _latin(), _FR, "Français", _espeak("fr-fr", 140), "fr"),
    Language("Spanish", "es", "es", _spanish(), _ES, "Español", _espeak("es", 140), "es"),
    Language("Portuguese", "pt", "pt-br", _latin(), _PT, "Português", _espeak("pt-br", 145), "pt_BR"),
)
CODES = tuple(lang.code for lang in LANGUAGES)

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
