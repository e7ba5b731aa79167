#!/usr/bin/python3
"""A narrator's recordings replace synthesis: trimmed, levelled, fitted, credited.

    recordings_test.py CONTENT_PACK_DIR FIXTURES_DIR

The fixtures are two small recordings named as the pack files they replace
(a letter and a picture's name), with silence around them and levels far
from the pack's. The generator's plan must take them, and the files it makes
from them must sit with the rest of the pack's voices.
"""

import os
import sys
import tempfile

LETTER = "sound/English Audio/Alphabets Pro Audio/Alphabet Audio/B_en.ogg"
NAME = "sound/English Audio/Objects Pro Audio/Apple_en.ogg"
BUDGETS = {LETTER: 0.9, NAME: 0.95}  # the time each has before what follows it
LEAD_MAX = 0.03  # seconds of silence left before the words


def main():
    sys.dont_write_bytecode = True
    pack_dir, fixtures = sys.argv[1], os.path.abspath(sys.argv[2])
    sys.path.insert(0, pack_dir)
    import generate
    from checker import check_pack
    from sounds import speech

    failures, checks = [], []

    def check(ok, what):
        checks.append(what)
        if not ok:
            failures.append(what)
    pack = generate.build_pack(fixtures)
    check(pack.counts.get("own recording") == 2, f"two own recordings, not {pack.counts.get('own recording')}")
    for rel, source in ((LETTER, "B_en.ogg"), (NAME, "Apple_en.wav")):
        job = pack.jobs[rel]
        check(job["kind"] == "recording" and job["args"][0] == os.path.join(fixtures, source), f"{rel}: {job}")
    check(pack.credits[NAME].startswith("recorded: klettres-data (KDE's KLettres), en/alpha/A.ogg"), pack.credits[NAME])
    check("B_en.ogg" in pack.credits[LETTER], pack.credits[LETTER])
    other = "sound/English Audio/Alphabets Pro Audio/Alphabet Audio/C_en.ogg"
    check(pack.jobs[other]["args"][0].startswith(speech.KLETTRES), "the other letters stay the klettres ones")

    with tempfile.TemporaryDirectory() as root:
        for rel in (LETTER, NAME):
            generate.run_job(root, pack.jobs[rel])
            full = os.path.join(root, rel)
            stat = check_pack.sound_stat(full)
            if isinstance(stat, str):
                failures.append(f"{rel}: {stat}")
                continue
            check(stat["seconds"] <= BUDGETS[rel], f"{rel} lasts {stat['seconds']:.2f} s, over {BUDGETS[rel]}")
            check(abs(stat["active_db"] - speech.VOICE_DB) <= 1.0,
                  f"{rel} is {stat['active_db']:.1f} dB loud, not {speech.VOICE_DB}")
            check(stat["peak_db"] <= check_pack.PEAK_MAX_DB, f"{rel} peaks at {stat['peak_db']:.1f} dB")
            lead = speech.trimmed_seconds(full)
            check(stat["seconds"] - lead <= LEAD_MAX + speech.TAIL_BREATH + 0.02,
                  f"{rel}: {stat['seconds'] - lead:.2f} s of silence left around it")
    for f in failures:
        print("FAIL " + f)
    print(f"{len(checks) - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
