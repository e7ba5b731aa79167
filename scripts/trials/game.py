"""The game's screens as a driver sees them in dumps: which class each screen
is, its buttons by tag, the pack's texts, and the moves a person makes
(holding a button, dragging the parents' panel, playing a Match Me table).
Tap points always come from the dump, never from typed coordinates.
"""
import json
import os
import re

from session import centre, find, item, of_type, point, walk

# The layers' classes (as a dump's "type" and the trace's scene events name
# them), their buttons' tags, the content languages' numbers and the store's
# Find Me score, as the game's classes give them (game_names.json, written by
# game_facts --names and held to the classes by the test trials.names).
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "game_names.json"), encoding="utf-8") as _f:
    _NAMES = json.load(_f)
_CLASSES, _TAGS = _NAMES["classes"], _NAMES["tags"]

MENU = _CLASSES["menu"]
GRID = _CLASSES["grid"]
LETTER = _CLASSES["letter"]
TRACE = _CLASSES["trace"]
PARENTS = _CLASSES["parents"]
MATCH_ME = _CLASSES["matchMe"]
MORE_APPS = _CLASSES["moreApps"]
GATE = _CLASSES["gate"]  # the grown-ups' gate before a link out of the game
# Find Me: the shared layer; its characters' layers derive from it and are
# named by the trace's draw events (find_me_draw).
FIND_ME = _CLASSES["findMe"]

# Menu item tags of each screen.
MENU_ALPHABETS, MENU_EXIT = _TAGS["menu"]["alphabets"], _TAGS["menu"]["exit"]
MENU_MATCH_ME, MENU_FIND_ME = _TAGS["menu"]["matchMe"], _TAGS["menu"]["findMe"]
GRID_HOME = _TAGS["grid"]["home"]
LETTER_HOME, LETTER_SOUND = _TAGS["letter"]["home"], _TAGS["letter"]["sound"]
LETTER_PREVIOUS, LETTER_NEXT = _TAGS["letter"]["previous"], _TAGS["letter"]["next"]
LETTER_PENCIL = _TAGS["letter"]["pencil"]
TRACE_HOME, TRACE_NEXT_LETTER = _TAGS["trace"]["home"], _TAGS["trace"]["nextLetter"]
PARENTS_BACK, PARENTS_MORE_APPS = _TAGS["parents"]["back"], _TAGS["parents"]["moreApps"]
MATCH_REFRESH, MATCH_HOME = _TAGS["matchMe"]["refresh"], _TAGS["matchMe"]["home"]
MATCH_SETTINGS = _TAGS["matchMe"]["settings"]
MORE_APPS_CLOSE = _TAGS["moreApps"]["close"]
FIND_ME_HOME, FIND_ME_RESTART = _TAGS["findMe"]["home"], _TAGS["findMe"]["restart"]
FIND_ME_SCORE = _NAMES["findMeScore"]  # the store's key of the caught letters
HOME_TAGS = {GRID: GRID_HOME, LETTER: LETTER_HOME, MATCH_ME: MATCH_HOME, TRACE: TRACE_HOME}

# Content languages as the store and the language buttons number them.
LANGUAGES = _NAMES["languages"]

HOLD_SECONDS = 3.0          # the parents' button acts after this long a hold
SPLASH_SECONDS = 0.5        # the first menu's splash
NEW_SCREEN_SECONDS = 0.3    # a new screen takes no touch until it has been up this long
MATCH_FACE_UP = [3.0, 2.5, 2.0]  # seconds the deal shows, by level
MATCH_FLIP = 0.3
MATCH_RESULT_DELAY = 0.75


def screen_name(dump):
    """The running screen's class (the scene's first layer)."""
    if not isinstance(dump, dict) or not dump.get("children"):
        return None
    return dump["children"][0].get("type")


def home_tag(screen):
    """The tag of the home button of a screen by its class; None for one without."""
    return HOME_TAGS.get(screen, FIND_ME_HOME if is_find_me(screen) else None)


def is_find_me(name):
    """A Find Me game's layer: each character's class is named after the shared
    layer's ("ZuFindAlphabetFish" beside "ZuFindAlphabetScene")."""
    return bool(name) and name.startswith(FIND_ME_PREFIX)


FIND_ME_PREFIX = FIND_ME[:-len("Scene")] if FIND_ME.endswith("Scene") else FIND_ME


def find_me_draw(events):
    """The last Find Me draw of a run's trace (its findMe event): the character
    drawn and every character in draw order, as names ("Fish"); (None, [])
    without one."""
    drawn, characters = None, []
    for e in events:
        if e.get("kind") == "findMe" and e.get("op") == "draw":
            drawn = str(e.get("character", "")).capitalize() or None
            characters = [str(c).capitalize() for c in e.get("characters", [])]
    return drawn, characters


def localized(assets, code, key):
    """A text of the pack's localized table ("key" = "value"; the last line wins)."""
    path = os.path.join(assets, "assets_common", "localized", "localized_" + code)
    found = None
    pattern = re.compile(r'^"((?:[^"\\]|\\.)*)"\s*=\s*"((?:[^"\\]|\\.)*)"\s*;')
    try:
        with open(path, encoding="utf-8", errors="replace") as table:
            for line in table:
                m = pattern.match(line.strip())
                if m and m.group(1) == key:
                    found = m.group(2)
    except OSError:
        return None
    return found


def layer_of(dump):
    return dump["children"][0] if dump and dump.get("children") else None


def overlay(dump, type_name):
    """An overlay of that class laid over the screen's own layer."""
    layer = layer_of(dump)
    if layer is None:
        return None
    for node, visible in walk(layer):
        if node is not layer and visible and node.get("type") == type_name:
            return node
    return None


def inside_window(node, width, height):
    x, y = centre(node)
    return 0 <= x < width and 0 <= y < height


def buttons(dump, width, height):
    """Every visible, enabled control whose centre lies in the window: menu
    items, the hold buttons and the parents' state buttons."""
    found = []
    for node, visible in walk(dump):
        if not visible:
            continue
        kind = node.get("type", "")
        control = ("enabled" in node and node.get("enabled")) or kind in ("ZuParentButton", "ZuNewGameButton")
        if control and "box" in node and node["box"][2] > 0 and node["box"][3] > 0 and \
                inside_window(node, width, height):
            found.append(node)
    return found


# --- moves

def hold(node, seconds=HOLD_SECONDS + 0.05):
    x, y = centre(node)
    return "down %.2f %.2f\nwait %.2f\nup %.2f %.2f\nframes 1" % (x, y, seconds, x, y)


def follow(points, finger=0):
    """A finger along window points, a frame apart: down at the first, up at the last."""
    lines = ["down %.2f %.2f %d\nframes 1" % (points[0][0], points[0][1], finger)]
    lines += ["move %.2f %.2f %d\nframes 1" % (x, y, finger) for x, y in points[1:]]
    lines.append("up %.2f %.2f %d\nframes 1" % (points[-1][0], points[-1][1], finger))
    return "\n".join(lines)


def drag(x0, y0, x1, y1, steps=5, finger=0):
    lines = ["down %.2f %.2f %d" % (x0, y0, finger)]
    for i in range(1, steps + 1):
        f = i / steps
        lines.append("move %.2f %.2f %d" % (x0 + (x1 - x0) * f, y0 + (y1 - y0) * f, finger))
        lines.append("frames 1")
    lines.append("up %.2f %.2f %d" % (x1, y1, finger))
    lines.append("frames 1")
    return "\n".join(lines)


# --- the parents' area

def scroll_view(dump):
    return of_type(layer_of(dump), "ScrollView")


def panel_content(dump):
    view = scroll_view(dump)
    return view["children"][0] if view and view.get("children") else None


def row_label(dump, text):
    content = panel_content(dump)
    if content is None or text is None:
        return None
    return find(content, lambda n: n.get("type") == "Label" and n.get("text") == text)


def checkbox_of_row(dump, text):
    """The checkbox on the row whose label reads text: the nearest one in height."""
    label = row_label(dump, text)
    content = panel_content(dump)
    if label is None or content is None:
        return None
    ly = centre(label)[1]
    boxes = [n for n, _ in walk(content) if n.get("type") == "ZuCheckbox" and shown_item(n) is not None]
    if not boxes:
        return None
    # By the item that shows: the box's own node is not where it draws.
    return min(boxes, key=lambda b: abs(centre(shown_item(b))[1] - ly))


# The panel's checkboxes in the order it adds them, by their rows' text keys:
# the way to a row when its text cannot be told (a damaged text table).
CHECKBOX_ORDER = ["Show Text", "Capitalization", "Slideshow", "Play Background Music"]


def checkbox_by_order(dump, key):
    content = panel_content(dump)
    if content is None or key not in CHECKBOX_ORDER:
        return None
    boxes = [n for n, _ in walk(content) if n.get("type") == "ZuCheckbox"]
    index = CHECKBOX_ORDER.index(key)
    return boxes[index] if index < len(boxes) else None


def shown_item(box):
    """The checkbox's item that shows now (tag 0 checked, tag 1 unchecked)."""
    return find(box, lambda n: "enabled" in n and n.get("visible", False) and n is not box)


def language_button(dump, language):
    content = panel_content(dump)
    if content is None:
        return None
    return find(content, lambda n: n.get("type") == "GSStateButton" and n.get("tag") == language)


def view_rect(dump):
    view = scroll_view(dump)
    return view["box"] if view else None


def in_view(dump, node):
    rect = view_rect(dump)
    if rect is None or node is None:
        return False
    x, y = centre(node)
    vx, vy, vw, vh = rect
    return vx <= x <= vx + vw and vy + 0.1 * vh <= y <= vy + 0.9 * vh


# --- Match Me

def cards(dump):
    return [n for n, _ in walk(dump) if n.get("type") == "ZuCard"]


def card_target(dump, tag):
    """A card's touch target: the menu item of the card's tag that covers the card."""
    card = find(dump, lambda n: n.get("type") == "ZuCard" and n.get("tag") == tag)
    if card is None:
        return None
    cx, cy = card["world"]

    def test(n):
        if not n.get("type", "").startswith("MenuItem") or n.get("tag") != tag or "enabled" not in n:
            return False
        x, y, w, h = n["box"]
        return x <= cx <= x + w and y <= cy <= y + h
    return find(dump, test)


def level_button(dump, level):
    return find(dump, lambda n: n.get("type") == "MenuItemImage" and n.get("tag") == level)


# --- Find Me

def find_me_target(dump):
    """The letter Find Me asks for (its card's label) and the answer button that
    shows it; (None, None) while they are not there."""
    layer = layer_of(dump)
    if layer is None:
        return None, None
    labels = [n for n, v in walk(layer) if v and n.get("type") == "Label" and n.get("text")]
    answers = [n for n, v in walk(layer) if v and n.get("enabled") and n.get("tag", -1) in range(0, 10)]
    for answer in answers:
        texts = [n.get("text") for n, _ in walk(answer) if n.get("type") == "Label" and n.get("text")]
        for label in labels:
            if label.get("text") in texts and not _within(label, answer):
                return label.get("text"), answer
    return None, None


def _within(node, parent):
    return any(n is node for n, _ in walk(parent))
