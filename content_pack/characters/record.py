"""One record per Find Me character: the facts the game keeps of it in its
ZuFindAlphabetRecord (its folder, its background and where that sits, the
answer points, the score board, the skeleton's scale, the animations with
the events the game waits for, the slots it reads, its pictures and
sounds), and what the pack makes of them: how each picture and sound is
made, the writing face of the board, how the answer letters lie (for the
checker) and the character's scenes (for looking at).

A character is a module character_<folder>.py of this package that holds
RECORD (a Character) and build() (its rig). characters() finds them all, so
the generator, the checker, the previews and the scenes keep no list of
their own; tests/content/find_me_records_test.py holds every record to the
game's, fact by fact.
"""

import functools
import importlib
import os
import pkgutil
from dataclasses import dataclass, field
from typing import Callable, Optional

MODULE_PREFIX = "character_"
BOARD_PICTURE = "score_bg.png"  # every board's picture, in its character's folder


@dataclass(frozen=True)
class Placement:
    """Where a picture sits: its anchor, at a fraction of the window plus a share of its own
    scaled width; a picture wider than the window by wide_share of its width (0: never) takes
    wide_anchor."""
    anchor: tuple = (0.5, 0.5)
    of_window: tuple = (0.0, 0.0)
    of_own_width: float = 0.0
    wide_share: float = 0.0
    wide_anchor: tuple = (0.0, 0.0)

    def anchor_for(self, width, picture_width):
        return self.wide_anchor if self.wide_share > 0 and self.wide_share * picture_width > width else self.anchor

    def left(self, width, height, picture_width):
        """The picture's left edge in a window, drawn picture_width wide."""
        at = self.of_window[0] * width + self.of_own_width * picture_width
        return at - self.anchor_for(width, picture_width)[0] * picture_width


@dataclass(frozen=True)
class BoardText:
    """A text of the board, centred at the board's centre plus shares of the board's scaled
    size and of the text's own height."""
    x_of_board: float = 0.0
    y_of_board: float = 0.0
    y_of_own: float = 0.0

    def at(self, board_centre, board_size, own_height):
        (bx, by), (bw, bh) = board_centre, board_size
        return bx + self.x_of_board * bw, by + self.y_of_board * bh + self.y_of_own * own_height


@dataclass(frozen=True)
class Board:
    """The score board: of_height x H high, centred at a fraction of W and H plus shares of its
    scaled size; "score" and the number in the main font at H / font_divisor (whole part), in
    colour, turned by rotation degrees. face: the writing face, (left, top, right, bottom) of
    the picture, which the pack draws and the checker holds the writing to."""
    of_height: float
    font_divisor: float
    face: tuple
    of_window: tuple = (0.0, 0.0)
    of_board: tuple = (0.0, 0.0)
    colour: tuple = (255, 255, 255)
    rotation: float = 0.0
    caption: BoardText = BoardText()
    number: BoardText = BoardText()

    def centre(self, width, height, board_size):
        bw, bh = board_size
        return (self.of_window[0] * width + self.of_board[0] * bw, self.of_window[1] * height + self.of_board[1] * bh)


@dataclass(frozen=True)
class Animation:
    """An animation the game sets: the events of it the game waits for, in order; any_event: it
    needs one event, whatever its name."""
    events: tuple = ()
    any_event: bool = False


@dataclass(frozen=True)
class Sound:
    """A synthesised sound of the character's folder: its recipe (no arguments, samples out);
    loops are neither trimmed nor faded."""
    recipe: Callable
    loops: bool = False


@dataclass(frozen=True)
class Letter:
    """One answer letter as drawn: its font size, its label's centre in the window (y up) and
    the answer's own picture behind it (name, centre, height) if any."""
    index: int
    font_size: int
    centre: tuple
    picture: Optional[tuple] = None


def label_height(fonts, size):
    """A label's height at that font size, as the game's text pictures are tall."""
    ascent, descent = fonts(size).getmetrics()
    return ascent + descent


@dataclass(frozen=True)
class Character:
    """One Find Me character. letters(W, H, left, bw, fonts) gives its answer letters at a window
    (left and bw: its background's left edge and width there); behind(W, H, size_of) the pictures
    drawn under every letter, (name, centre, height), size_of(name) giving a picture's size or
    None; pads: where its letters stand, on pads of its "background" or on their answer's own
    "picture" (None: anywhere); add_pictures(pack, base, emoji) adds its background, board and
    pictures to the pack, base being its folder's path and emoji(name) an emoji's SVG;
    scenes(scene, out) draws its scenes for looking at."""
    folder: str
    background: str
    background_at: Placement
    answers_in: str  # "window" or "background": what the answer points are fractions of
    answer_points: tuple
    board: Board
    skeleton_scale_divisor: float
    animations: dict  # name -> Animation
    letters: Callable
    add_pictures: Callable
    scenes: Callable
    slots: tuple = ()      # slots the game reads; each must hold a region
    pictures: tuple = ()   # of its folder, besides the background and the board
    sounds: dict = field(default_factory=dict)  # name -> Sound
    behind: Callable = lambda W, H, size_of: []
    pads: Optional[str] = None

    def all_pictures(self):
        """Every picture of its folder the game opens: the background, its own, the board."""
        return (self.background, *self.pictures, BOARD_PICTURE)

    def path(self, name):
        return f"textures/findAlphabet/{self.folder}/{name}"

    def sound_path(self, name):
        return f"sound/minigames/findAlphabet/{self.folder}/{name}"


@functools.lru_cache(maxsize=None)
def _modules():
    here = os.path.dirname(os.path.abspath(__file__))
    names = sorted(m.name for m in pkgutil.iter_modules([here]) if m.name.startswith(MODULE_PREFIX))
    return tuple(importlib.import_module(f"{__package__}.{name}") for name in names)


def characters():
    """Every character's record, by folder name."""
    return tuple(m.RECORD for m in _modules())


def module_of(folder):
    """The module of a character (its RECORD and build())."""
    for m in _modules():
        if m.RECORD.folder == folder:
            return m
    raise KeyError(f"no Find Me character {folder!r} (no {MODULE_PREFIX}{folder}.py in characters/)")


def source_files():
    """The characters' modules, relative to the content pack's root."""
    return [f"characters/{m.__name__.rsplit('.', 1)[-1]}.py" for m in _modules()]
