#!/usr/bin/python3
"""A stand-in for `lettrova --script -` that misbehaves on purpose, for the
trial driver's own tests. It answers dump, trace and store with one line of
JSON each (an empty menu), ignores SIGTERM, and as FAKE_GAME says:

    hang-at:N      stops answering at its N-th question and sleeps on
    hang-on-exit   answers, but does not end when its input closes
    stop-reading   never reads a command

(A run left sleeping ends by itself after two minutes.)

Each run writes its PID into the folder FAKE_GAME_PIDS names, if any.
"""
import json
import os
import signal
import sys
import time

MENU = {"type": "Scene", "box": [0, 0, 1280, 800], "visible": True, "children": [
    {"type": "ZuMenuScene", "box": [0, 0, 1280, 800], "visible": True, "children": []}]}
ANSWERS = {"dump": MENU, "trace": [], "store": {}}


ORPHAN_SECONDS = 120  # a run its driver lost still ends by itself


def sleep_on():
    time.sleep(ORPHAN_SECONDS)
    sys.exit(3)


def main():
    signal.signal(signal.SIGTERM, signal.SIG_IGN)
    pids = os.environ.get("FAKE_GAME_PIDS")
    if pids:
        open(os.path.join(pids, str(os.getpid())), "w").close()
    mode = os.environ.get("FAKE_GAME", "")
    if mode == "stop-reading":
        sleep_on()
    hang_at = int(mode.split(":")[1]) if mode.startswith("hang-at:") else 0
    questions = 0
    for line in sys.stdin:
        word = line.split(" ", 1)[0].strip()
        if word == "quit":
            break
        if word in ANSWERS:
            questions += 1
            if questions == hang_at:
                sleep_on()
            print(json.dumps({word: ANSWERS[word]}), flush=True)
    if mode == "hang-on-exit":
        sleep_on()
    return 0


if __name__ == "__main__":
    sys.exit(main())
