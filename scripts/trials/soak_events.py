"""The soak's generator: random input as restless hands give it, chosen from
what the screen shows.

Each call of `next` looks at the latest dump and picks one event: mostly a
tap on a button the dump shows, else a tap anywhere, a hold, a drag with one
to four fingers, a touch the system cancels, a finger left down and lifted
later, the back key, a trip to the background and back, an answer to an open
yes/no dialog, or a wait. Every choice comes from one `random.Random(seed)`,
so a seed and the program's answers give the same events again.
"""
import random

from session import centre

# Buttons that end the app (the menu's exit button; the more-apps overlay's
# close button while it lies over the menu) are tapped less often, so a run
# lasts long enough to show its memory over time; they are still tapped.
QUIT_WEIGHT = 0.01
BUTTON_WEIGHT = 1.0
# A child stays on a screen a while, then goes: a way off the screen (its home
# or back button) weighs more the longer the generator has stayed, by this
# share of the screen's button count per event (a grid of 26 letters is left
# as readily as a page of nine buttons).
LEAVE_WEIGHT_PER_EVENT = 0.1
# Holds go to the hold buttons (the menu's parents' and new-game buttons) this
# often, and where they show, this share of all events is a hold.
HOLD_BUTTON_SHARE = 0.7
HOLD_WHERE_HELD = 0.1

# How often each kind of event comes, relative to the others.
WEIGHTS = {
    "tap button": 46,
    "tap anywhere": 8,
    "hold": 4,
    "drag": 9,
    "multi-finger drag": 5,
    "cancel": 3,
    "press": 2,
    "back": 5,
    "background": 2,
    "answer": 1,  # with no dialog open; an open one is answered at once (below)
    "wait": 12,
    "long wait": 3,
}
MOST_FINGERS = 4


class View:
    """What a generator may know of the screen: size, screen, buttons, state."""

    def __init__(self, width, height, screen, buttons, quit_buttons=(), leave_buttons=(), hold_buttons=(),
                 dialog_open=False, dwell=0):
        self.width = width
        self.height = height
        self.screen = screen
        self.buttons = buttons              # dump nodes, visible and enabled, inside the window
        self.quit_buttons = quit_buttons    # ids of those that end the app
        self.leave_buttons = leave_buttons  # ids of those that lead off the screen
        self.hold_buttons = hold_buttons    # nodes that act when held
        self.dialog_open = dialog_open
        self.dwell = dwell                  # events spent on this screen so far


class Generator:
    def __init__(self, seed):
        self.rng = random.Random(seed)
        self.held = []  # fingers left down by "press", lifted by a later event
        kinds = list(WEIGHTS)
        self.kinds = kinds
        self.weights = [WEIGHTS[k] for k in kinds]

    # --- helpers

    def anywhere(self, view):
        return self.rng.uniform(0, view.width - 1), self.rng.uniform(0, view.height - 1)

    def near(self, view, node):
        """A point in the node's box (its middle more often than its edge)."""
        x, y, w, h = node["box"]
        fx = min(max(self.rng.gauss(0.5, 0.2), 0.02), 0.98)
        fy = min(max(self.rng.gauss(0.5, 0.2), 0.02), 0.98)
        px = min(max(x + fx * w, 0), view.width - 1)
        py = min(max(y + fy * h, 0), view.height - 1)
        return px, py

    def pick_button(self, view):
        if not view.buttons:
            return None
        leave = BUTTON_WEIGHT * (1 + LEAVE_WEIGHT_PER_EVENT * view.dwell * len(view.buttons))
        weights = [QUIT_WEIGHT if id(b) in view.quit_buttons else leave if id(b) in view.leave_buttons
                   else BUTTON_WEIGHT for b in view.buttons]
        return self.rng.choices(view.buttons, weights)[0]

    def free_finger(self, first=0):
        for finger in range(first, MOST_FINGERS + 1):
            if finger not in self.held:
                return finger
        return None

    def path(self, view, x0, y0, steps, finger):
        """Moves of one finger from a point, in steps of up to a fifth of the window."""
        lines = []
        x, y = x0, y0
        for _ in range(steps):
            x = min(max(x + self.rng.uniform(-0.2, 0.2) * view.width, 0), view.width - 1)
            y = min(max(y + self.rng.uniform(-0.2, 0.2) * view.height, 0), view.height - 1)
            lines.append("move %.1f %.1f %d" % (x, y, finger))
            if self.rng.random() < 0.7:
                lines.append("frames %d" % self.rng.randint(1, 3))
        return lines, x, y

    # --- the events

    def next(self, view):
        """(kind, command lines) of the next event."""
        if view.dialog_open and self.rng.random() < 0.8:
            return "answer", "wait %.2f\nanswer %d\nframes 1" % (self.rng.uniform(0, 1.5), self.rng.randint(0, 2))
        if self.held and self.rng.random() < 0.3:
            return self.lift(view)
        if view.hold_buttons and self.rng.random() < HOLD_WHERE_HELD:
            return "hold", self.make_hold(view)
        kind = self.rng.choices(self.kinds, self.weights)[0]
        return kind, getattr(self, "make_" + kind.replace(" ", "_").replace("-", "_"))(view)

    def lift(self, view):
        lines = []
        for finger in self.held:
            x, y = self.anywhere(view)
            lines.append(("up" if self.rng.random() < 0.85 else "cancel") + " %.1f %.1f %d" % (x, y, finger))
        self.held = []
        lines.append("frames 1")
        return "lift", "\n".join(lines)

    def make_tap_button(self, view):
        button = self.pick_button(view)
        if button is None:
            return self.make_tap_anywhere(view)
        x, y = self.near(view, button)
        return "tap %.1f %.1f\nframes %d" % (x, y, self.rng.randint(1, 20))

    def make_tap_anywhere(self, view):
        x, y = self.anywhere(view)
        return "tap %.1f %.1f\nframes %d" % (x, y, self.rng.randint(1, 20))

    def make_hold(self, view):
        if view.hold_buttons and self.rng.random() < HOLD_BUTTON_SHARE:
            button = self.rng.choice(view.hold_buttons)
        else:
            button = self.pick_button(view)
        x, y = self.near(view, button) if button else self.anywhere(view)
        # Around the parents' three seconds: shorter, just enough, or longer.
        seconds = self.rng.choice([self.rng.uniform(0.1, 2.9), self.rng.uniform(3.0, 3.4), self.rng.uniform(3.5, 5)])
        lines = ["down %.1f %.1f 0" % (x, y), "wait %.2f" % seconds]
        if self.rng.random() < 0.2:
            moves, x, y = self.path(view, x, y, 1, 0)
            lines += moves
        lines.append(("up" if self.rng.random() < 0.9 else "cancel") + " %.1f %.1f 0" % (x, y))
        lines.append("frames 1")
        return "\n".join(lines)

    def make_drag(self, view):
        finger = self.free_finger()
        if finger is None:
            return self.lift(view)[1]
        button = self.pick_button(view) if self.rng.random() < 0.5 else None
        x, y = self.near(view, button) if button else self.anywhere(view)
        lines = ["down %.1f %.1f %d" % (x, y, finger)]
        moves, x, y = self.path(view, x, y, self.rng.randint(1, 8), finger)
        lines += moves
        lines.append("up %.1f %.1f %d" % (x, y, finger))
        lines.append("frames %d" % self.rng.randint(1, 10))
        return "\n".join(lines)

    def make_multi_finger_drag(self, view):
        fingers = [f for f in range(MOST_FINGERS) if f not in self.held][: self.rng.randint(2, MOST_FINGERS)]
        if len(fingers) < 2:
            return self.lift(view)[1]
        where = {}
        lines = []
        for finger in fingers:
            where[finger] = self.anywhere(view)
            lines.append("down %.1f %.1f %d" % (where[finger][0], where[finger][1], finger))
            if self.rng.random() < 0.5:
                lines.append("frames 1")
        for _ in range(self.rng.randint(1, 6)):
            for finger in fingers:
                moves, x, y = self.path(view, where[finger][0], where[finger][1], 1, finger)
                where[finger] = (x, y)
                lines += [m for m in moves if m.startswith("move")]
            lines.append("frames 1")
        self.rng.shuffle(fingers)
        for finger in fingers:
            x, y = where[finger]
            lines.append(("up" if self.rng.random() < 0.9 else "cancel") + " %.1f %.1f %d" % (x, y, finger))
            if self.rng.random() < 0.5:
                lines.append("frames 1")
        lines.append("frames 1")
        return "\n".join(lines)

    def make_cancel(self, view):
        finger = self.free_finger()
        if finger is None:
            return self.lift(view)[1]
        button = self.pick_button(view)
        x, y = self.near(view, button) if button else self.anywhere(view)
        lines = ["down %.1f %.1f %d" % (x, y, finger), "frames %d" % self.rng.randint(0, 30)]
        if self.rng.random() < 0.5:
            moves, x, y = self.path(view, x, y, self.rng.randint(1, 3), finger)
            lines += moves
        lines.append("cancel %.1f %.1f %d" % (x, y, finger))
        lines.append("frames 1")
        return "\n".join(lines)

    def make_press(self, view):
        """A finger that stays down across later events (and maybe a screen change).
        Never finger 0, which taps use."""
        finger = self.free_finger(first=1)
        if finger is None:
            return self.lift(view)[1]
        self.held.append(finger)
        x, y = self.anywhere(view)
        return "down %.1f %.1f %d\nframes 1" % (x, y, finger)

    def make_back(self, view):
        presses = 1 if self.rng.random() < 0.8 else self.rng.randint(2, 4)
        return "\n".join(["back", "frames %d" % self.rng.randint(0, 5)] * presses)

    def make_background(self, view):
        # Gone: the system takes every finger; the game pauses, and resumes on return.
        self.held = []
        lines = ["background"]
        if self.rng.random() < 0.2:
            lines.append("background")
        lines.append("wait %.2f" % self.rng.uniform(0, 3))
        if self.rng.random() < 0.2:
            lines.append("back")
        lines.append("foreground")
        if self.rng.random() < 0.2:
            lines.append("foreground")
        lines.append("frames 1")
        return "\n".join(lines)

    def make_answer(self, view):
        return "answer %d\nframes 1" % self.rng.randint(0, 2)

    def make_wait(self, view):
        return "wait %.2f" % self.rng.uniform(0, 1.5)

    def make_long_wait(self, view):
        return "wait %.2f" % self.rng.uniform(3, 12)


def summary_of(node):
    x, y = centre(node)
    return "%s %s at %.0f,%.0f" % (node.get("type"), node.get("tag"), x, y)
