"""Builds the item catalogue from the rows of items.py."""

import unicodedata
from dataclasses import dataclass, field

from items import items
from language.languages import LANGUAGES, letter_of

MAX_ITEMS_PER_LETTER = 5


@dataclass
class Item:
    name: str                  # English object name, language-free
    picture: str               # picture source (see items.py)
    sound: str                 # item sound recipe
    captions: dict = field(default_factory=dict)   # language name -> caption
    first: set = field(default_factory=set)        # languages where it leads its letter
    last: set = field(default_factory=set)         # languages where it comes after the others

    @property
    def sound_name(self):
        return self.name.replace(" ", "")

    @property
    def image_file(self):
        slug = "".join(c if c.isalnum() else "_" for c in self.name.lower())
        return slug + ".png"


def parse_rows(text=items.ROWS):
    result = []
    for line in text.strip().splitlines():
        cells = [c.strip() for c in line.split("|")]
        if len(cells) != 3 + len(LANGUAGES):
            raise ValueError(f"bad item row: {line!r}")
        item = Item(cells[0], cells[1], cells[2])
        for lang, caption in zip(LANGUAGES, cells[3:]):
            if caption == "-":
                continue
            if caption.startswith("!"):
                caption = caption[1:]
                item.first.add(lang.name)
            elif caption.startswith("~"):
                caption = caption[1:]
                item.last.add(lang.name)
            item.captions[lang.name] = unicodedata.normalize("NFC", caption)
        result.append(item)
    names = [i.name for i in result]
    dupes = {n for n in names if names.count(n) > 1}
    if dupes:
        raise ValueError(f"duplicate item names: {sorted(dupes)}")
    return result


def letters_by_language(all_items):
    """language name -> upper-case letter -> items in priority order (capped)."""
    out = {}
    for lang in LANGUAGES:
        groups = {letter.upper: [] for letter in lang.alphabet}
        for item in all_items:
            caption = item.captions.get(lang.name)
            if caption is None:
                continue
            letter = letter_of(lang, caption)
            if letter is None:
                raise ValueError(f"{lang.name} caption {caption!r} begins with no letter")
            groups[letter].append(item)
        for letter, group in groups.items():
            group.sort(key=lambda i: 0 if lang.name in i.first else 2 if lang.name in i.last else 1)  # stable
            del group[MAX_ITEMS_PER_LETTER:]
        out[lang.name] = groups
    return out


def records(all_items):
    """The "data" array of MainData.json: one dictionary of strings per item."""
    grouped = letters_by_language(all_items)
    placed = {}  # item name -> record
    for lang in LANGUAGES:
        for letter, group in grouped[lang.name].items():
            for priority, item in enumerate(group, start=1):
                rec = placed.setdefault(item.name, {
                    "Object Name": item.name,
                    "Object Image": item.image_file,
                })
                L = lang.name
                rec[L + "Letter"] = letter
                rec[L + "Priority"] = str(priority)
                rec[f"{L} Object Name"] = item.captions[L]
                rec[f"{L} Object Pro"] = f"{item.sound_name}_{lang.code}"
                rec[f"{L} Letter Pro"] = f"{letter}_{lang.code}"
                rec[f"AS {L} Letter Pro"] = f"{letter}_as_in_{lang.code}"
    # Keep the rows' order so the file reads like items.py.
    return [placed[i.name] for i in all_items if i.name in placed]


def used_items(all_items):
    grouped = letters_by_language(all_items)
    names = {i.name for g in grouped.values() for group in g.values() for i in group}
    return [i for i in all_items if i.name in names]
