"""The game's screens as a driver sees them in dumps: which class each screen
is, its buttons by tag, the pack's texts, and the moves a person makes
(holding a button, dragging the parents' panel, playing a Match Me table).
Tap points always come from the dump, never from typed coordinates.
"""
import os
import re

from session import centre, find, item, of_type, point, walk

# The layers' classes, as the trace's scene events name them.
MENU = "ZuMenuScene"
GRID = "ZuAlphabetScene"
LETTER = "ZuLetterScene"
TRACE = "ZuTraceScene"
PARENTS = "ZuParentControlScene"
MATCH_ME = "ZuMatchMeScene"
MORE_APPS = "ZuMoreAppsScene"
GATE = "ZuParentGate"  # the grown-ups' gate before a link out of the game
# Find Me: the shared layer, and the prefix of its characters' layers
# ("ZuFindAlphabetMonkey"); its five characters.
FIND_ME = "ZuFindAlphabetScene"
FIND_ME_PREFIX = "ZuFindAlphabet"
CHARACTERS = ["Monkey", "Chameleon", "Fish", "Frog", "Kangaroo"]

# Menu item tags of each screen.
MENU_ALPHABETS, MENU_EXIT, MENU_MATCH_ME, MENU_FIND_ME = 0, 3, 4, 5
GRID_HOME = 1000
LETTER_HOME, LETTER_SOUND, LETTER_PREVIOUS, LETTER_NEXT = 0, 1, 2, 3
LETTER_PENCIL = 4
TRACE_HOME, TRACE_NEXT_LETTER = 0, 1
PARENTS_BACK, PARENTS_MORE_APPS = 0, 8
MATCH_REFRESH, MATCH_HOME, MATCH_SETTINGS = 100, 101, 102
MORE_APPS_CLOSE = 100
FIND_ME_HOME, FIND_ME_RESTART = 1000, 1001
FIND_ME_SCORE = "findScore"  # the store's key of the caught letters
HOME_TAGS = {GRID: GRID_HOME, LETTER: LETTER_HOME, MATCH_ME: MATCH_HOME, TRACE: TRACE_HOME}

# Content languages as the store and the language buttons number them.
LANGUAGES = {"en": 0, "fr": 2, "es": 5, "pt": 11}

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


def character_of(name):
    """The character a Find Me layer class names ("ZuFindAlphabetFish" -> "Fish"), or None."""
    if not is_find_me(name):
        return None
    rest = name[len(FIND_ME_PREFIX):]
    return rest if rest in CHARACTERS else None


def is_find_me(name):
    return bool(name) and name.startswith(FIND_ME_PREFIX)


# The log line of a Find Me draw: "drew 3, the fish", or while that
# character is not built yet "drew 3, the fish; the monkey plays until the
# fish is built".
DRAW_LINE = re.compile(r"^drew (\d+), the (\w+)(?:; the (\w+) plays until)?")


def find_me_draw(events):
    """(character drawn, character playing in its place or None) from a run's
    trace, by the last draw logged; (None, None) without one."""
    drawn = (None, None)
    for e in events:
        if e.get("kind") == "log" and e.get("module") == FIND_ME:
            m = DRAW_LINE.match(e.get("message", ""))
            if m:
                stand_in = m.group(3).capitalize() if m.group(3) else None
                drawn = (m.group(2).capitalize(), stand_in)
    return drawn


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
