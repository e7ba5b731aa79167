#!/usr/bin/python3
"""The soak: a long run of random input over every screen of the game.

The generator (soak_events.py) picks each event from the latest dump; this
runner sends it to the real program over `--script -`, reads the trace and
the next dump, answers open yes/no dialogs, counts the events spent on each
screen and the visits to it, samples the program's memory (RSS), and starts
the program again when the game quits by itself (its exit button). Any other
end, a sanitizer report or an "assert" log line is a finding; the commands of
that run are kept as a script that replays it:

    lettrova --headless --script REPLAY [the options printed with it]

    scripts/trials/soak.py [--events 100000] [--seed 1] [--bin build-sanitize/desktop/lettrova]

Exit status 0 when nothing was found, 1 otherwise.
"""
import argparse
import collections
import json
import os
import shutil
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # no caches beside the scripts
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import game  # noqa: E402
import soak_events  # noqa: E402
from session import Ended, Session, of_kind, walk  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                   "UndefinedBehaviorSanitizer", "SUMMARY: AddressSanitizer", "AddressSanitizer:DEADLYSIGNAL")
SANITIZER_ENV = {"ASAN_OPTIONS": "detect_leaks=1:abort_on_error=1", "UBSAN_OPTIONS": "print_stacktrace=1"}
DEVICES = {"tablet": (1280, 800), "phone": (960, 540)}


def screen_key(dump):
    """The screen as the soak counts it: the layer's class, Match Me's level
    selection apart from its deal, and an overlay over it."""
    layer = game.layer_of(dump)
    if layer is None:
        return "(no scene)"
    name = layer.get("type", "?")
    if name == game.MATCH_ME:
        name += " deal" if layer.get("inGame") else " levels"
    for over in (game.MORE_APPS, game.PARENTS):
        if over != layer.get("type") and game.overlay(dump, over) is not None:
            name += " + " + over
    return name


def quit_buttons(dump, width, height, buttons):
    """Buttons that end the app: the menu's exit and the close of the overlay over the menu."""
    ids = set()
    if game.screen_name(dump) != game.MENU:
        return ids
    more = game.overlay(dump, game.MORE_APPS)
    for b in buttons:
        if more is not None and b.get("tag") == game.MORE_APPS_CLOSE and any(n is b for n, _ in walk(more)):
            ids.add(id(b))
        if more is None and b.get("tag") == game.MENU_EXIT and b.get("type") == "MenuItemSprite":
            ids.add(id(b))
    return ids


def leave_buttons(dump, buttons):
    """The screen's ways off it: home buttons and the parents' back button."""
    screen = game.screen_name(dump)
    tags = {game.HOME_TAGS.get(screen), game.FIND_ME_HOME if game.is_find_me(screen) else None}
    if screen == game.PARENTS or game.overlay(dump, game.PARENTS) is not None:
        tags.add(game.PARENTS_BACK)
    if game.overlay(dump, game.MORE_APPS) is not None:
        tags.add(game.MORE_APPS_CLOSE)
    tags.discard(None)
    return {id(b) for b in buttons if b.get("tag") in tags and b.get("type", "").startswith("MenuItem")}


def hold_buttons(dump):
    return [n for n, visible in walk(dump) if visible and n.get("type") in ("ZuParentButton", "ZuNewGameButton")]


class Findings:
    def __init__(self):
        self.crashes = []     # (run, status, last lines)
        self.sanitizer = []   # (run, first report line)
        self.asserts = []     # (run, message)
        self.hangs = []

    def count(self):
        return len(self.crashes) + len(self.sanitizer) + len(self.asserts) + len(self.hangs)


class Soak:
    def __init__(self, options):
        self.o = options
        self.width, self.height = DEVICES[options.device]
        self.gen = soak_events.Generator(options.seed)
        self.data = tempfile.mkdtemp(prefix="lettrova-soak-")
        self.findings = Findings()
        self.events_by_kind = collections.Counter()
        self.events_on = collections.Counter()  # events sent while a screen showed
        self.visits = collections.Counter()     # times a screen came up
        self.rss = []                           # (event number, run, KiB)
        self.runs = 0
        self.quits = 0
        self.replays = []
        self.env = dict(os.environ)
        self.env.update(SANITIZER_ENV)

    def args(self):
        return ["--assets", self.o.assets, "--data-dir", self.data, "--seed", str(self.o.seed + self.runs),
                "--window", "%dx%d" % (self.width, self.height), "--device", self.o.device]

    def start(self):
        self.runs += 1
        self.commands = []
        self.session = Session(self.o.bin, self.args(), answer_timeout=self.o.answer_timeout, env=self.env)
        self.dialog_open = False
        self.last_key = None
        self.dwell = 0
        self.send("wait 0.6")

    def send(self, lines):
        self.commands.append(lines)
        self.session.send(lines)

    def look(self):
        events = self.session.trace()
        for e in of_kind(events, "host"):
            if e.get("call") == "open_yes_no_dialog":
                self.dialog_open = True
            elif e.get("call") == "yes_no_dialog_result":
                self.dialog_open = False
        for e in of_kind(events, "log"):
            if e.get("module") == "assert":
                self.findings.asserts.append((self.runs, e.get("message", "")))
        # The events are kept per run only as long as they are needed.
        self.session.events.clear()
        dump = self.session.dump()
        key = screen_key(dump)
        if key != self.last_key:
            self.visits[key] += 1
            self.last_key = key
            self.dwell = 0
        return dump, key

    def end_run(self, reason):
        """The program ended (by itself, or it stopped answering); checks how."""
        status, stderr = self.session.finish(timeout=self.o.answer_timeout)
        hung = self.session.timed_out  # also a run that would not end
        reports = [line for line in stderr.splitlines() if any(m in line for m in SANITIZER_MARKS)]
        found = False
        if reports:
            self.findings.sanitizer.append((self.runs, reports[0]))
            found = True
        if hung:
            self.findings.hangs.append((self.runs, self.session.hang or reason))
            found = True
        elif status != 0:
            self.findings.crashes.append((self.runs, status, stderr.strip().splitlines()[-8:]))
            found = True
        if found:
            self.keep_replay(stderr)
        return found

    def keep_replay(self, stderr):
        folder = self.o.keep or tempfile.mkdtemp(prefix="lettrova-soak-finding-")
        os.makedirs(folder, exist_ok=True)
        script = os.path.join(folder, "soak-run-%d.txt" % self.runs)
        with open(script, "w") as out:
            out.write("\n".join(self.commands) + "\n")
        with open(script + ".stderr", "w") as out:
            out.write(stderr)
        self.replays.append((script, " ".join(self.args())))

    def run(self):
        started = time.monotonic()
        self.start()
        sent = 0
        dump, key = self.look()
        while sent < self.o.events:
            buttons = game.buttons(dump, self.width, self.height)
            view = soak_events.View(self.width, self.height, key, buttons,
                                    quit_buttons(dump, self.width, self.height, buttons),
                                    leave_buttons(dump, buttons), hold_buttons(dump), self.dialog_open, self.dwell)
            self.dwell += 1
            kind, lines = self.gen.next(view)
            self.events_by_kind[kind] += 1
            self.events_on[key] += 1
            sent += 1
            try:
                self.send(lines)
                dump, key = self.look()
            except Ended as end:
                if not self.end_run(str(end)):
                    self.quits += 1
                self.start()
                dump, key = self.look()
                continue
            if sent % self.o.rss_every == 0:
                self.rss.append((sent, self.runs, self.session.rss_kb()))
            if self.o.progress and sent % self.o.progress == 0:
                print("soak: %d events, %d runs, %.0f s, RSS %s KiB" % (
                    sent, self.runs, time.monotonic() - started, self.rss[-1][2] if self.rss else "?"), flush=True)
        try:
            self.send("quit")
        except Ended:
            pass
        self.end_run("the end of the soak")
        self.seconds = time.monotonic() - started
        shutil.rmtree(self.data, ignore_errors=True)

    def report(self):
        f = self.findings
        lines = ["soak: %d events (seed %d, %s %dx%d) in %.0f s; %d runs (%d ended by the game's own exit)" % (
            self.o.events, self.o.seed, self.o.device, self.width, self.height, self.seconds, self.runs, self.quits)]
        lines.append("  crashes %d, sanitizer reports %d, hangs %d, assert lines %d" % (
            len(f.crashes), len(f.sanitizer), len(f.hangs), len(f.asserts)))
        for run, status, tail in f.crashes:
            lines.append("  crash in run %d, status %d:\n    %s" % (run, status, "\n    ".join(tail)))
        for run, report in f.sanitizer:
            lines.append("  sanitizer in run %d: %s" % (run, report))
        for run, reason in f.hangs:
            lines.append("  hang in run %d: %s" % (run, reason))
        for run, message in f.asserts[:10]:
            lines.append("  assert in run %d: %s" % (run, message))
        for script, args in self.replays:
            lines.append("  replay: lettrova --headless --script %s %s" % (script, args))
        lines.append("  events by kind: " + ", ".join("%s %d" % kv for kv in sorted(self.events_by_kind.items())))
        lines.append("  screens (visits / events spent there):")
        for screen in sorted(set(self.visits) | set(self.events_on)):
            lines.append("    %-50s %6d / %7d" % (screen, self.visits[screen], self.events_on[screen]))
        if self.rss:
            lines.append("  RSS, KiB (event: value): " + rss_summary(self.rss))
        return "\n".join(lines)

    def figures(self):
        return {"events": self.o.events, "seed": self.o.seed, "seconds": round(self.seconds, 1), "runs": self.runs,
                "quits": self.quits, "crashes": len(self.findings.crashes),
                "sanitizer_reports": len(self.findings.sanitizer), "hangs": len(self.findings.hangs),
                "asserts": len(self.findings.asserts), "visits": dict(self.visits),
                "events_on": dict(self.events_on), "events_by_kind": dict(self.events_by_kind),
                "rss_kb": self.rss}


def rss_summary(samples):
    """Ten samples spread over the soak, and the growth of the longest run."""
    picked = samples[:: max(1, len(samples) // 10)]
    text = ", ".join("%d: %s" % (n, kb) for n, _, kb in picked)
    by_run = collections.defaultdict(list)
    for n, run, kb in samples:
        if kb is not None:
            by_run[run].append((n, kb))
    longest = max(by_run.values(), key=len) if by_run else []
    if len(longest) >= 4:
        quarter = len(longest) // 4
        first = sorted(kb for _, kb in longest[:quarter])[quarter // 2]
        last = sorted(kb for _, kb in longest[-quarter:])[quarter // 2]
        text += "; longest run (%d samples): median of its first quarter %d, of its last %d (%+.1f %%)" % (
            len(longest), first, last, 100.0 * (last - first) / first)
    return text


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--bin", default=os.path.join(ROOT, "build-sanitize", "desktop", "lettrova"))
    parser.add_argument("--assets", default=os.path.join(ROOT, "build", "assets"))
    parser.add_argument("--events", type=int, default=100000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--device", default="tablet", choices=sorted(DEVICES))
    parser.add_argument("--rss-every", type=int, default=250, help="events between memory samples")
    parser.add_argument("--answer-timeout", type=float, default=60.0, help="seconds the program may take to answer")
    parser.add_argument("--progress", type=int, default=0, help="print a line every so many events")
    parser.add_argument("--keep", help="folder for the replay scripts of runs that found something")
    parser.add_argument("--json", help="write the figures here as JSON")
    options = parser.parse_args()
    soak = Soak(options)
    soak.run()
    print(soak.report())
    if options.json:
        with open(options.json, "w") as out:
            json.dump(soak.figures(), out, indent=1)
    return 0 if soak.findings.count() == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
