#!/usr/bin/python3
"""Broken assets, one at a time.

Runs the tour on the pack and records every file it opens (the trace's "file"
events: each file the game found for opening). Then, for each of those
files, runs the tour again on a copy of the pack (hard links) with that one
file removed, then empty, then garbage (random bytes of its own length).
Each run must end normally within its time limit, write a log line that
names the file, and reach every step of the tour (the screen shows what it
can; navigation works).

A headless run plays no sound (the silent backend decodes nothing), so a run
with an empty or garbage sound asks for the mixer (`--sound on`, on SDL's
dummy sound device): it decodes the file and must name it. Every run is
headless on the simulated clock, so none waits for the game's own time.

A fourth damage, "bomb", replaces a picture with one that claims 30000 x
30000 pixels: a real PNG whose pixels compress to a few hundred KiB, or the
JPEG with its frame header rewritten. Each run's peak memory is reported.

    scripts/trials/broken_assets.py [--bin build-sanitize/desktop/lettrova] [--jobs 4]
    scripts/trials/broken_assets.py --sample 6      # a few files, spread over the kinds (CI)
    scripts/trials/broken_assets.py --damages bomb  # every picture of the tour as a bomb

Exit status 0 when every run passed, 1 otherwise.
"""
import argparse
import collections
import concurrent.futures
import os
import random
import shutil
import struct
import sys
import tempfile
import time
import zlib

sys.dont_write_bytecode = True  # no caches beside the scripts
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import tour  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DAMAGES = ("removed", "empty", "garbage")
ALL_DAMAGES = DAMAGES + ("bomb",)  # a bomb is for pictures only
BOMB_SIDE = 30000
MEMORY_GOAL_MIB = 200
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "UndefinedBehaviorSanitizer")
# Files without which the game is not meant to go on: the tour's steps may
# fail for them, everything else (no crash, no hang, a log line) still holds.
NOT_USABLE_BY_DESIGN = {
    "assets_common/MainData.json": "without its catalogue the first menu stays empty, as the menu is specified",
    "assets_common/trace/strokes.json": "without the strokes there is nothing to trace: the letter pages show no pencil",
}
SANITIZER_ENV = {"ASAN_OPTIONS": "detect_leaks=1:abort_on_error=1", "UBSAN_OPTIONS": "print_stacktrace=1"}


class Options:
    """What one tour run needs (the tour's own options, without screenshots)."""

    def __init__(self, binary, assets, jobs=1):
        self.bin = binary
        self.assets = assets
        self.seed = 1
        self.window = False
        self.pause = 0.0
        self.find_me_seeds = 60
        self.jobs = jobs


def record_files(binary, assets, devices, seeds, jobs):
    """Every file of the pack the tour opens on these devices, relative to the pack's root."""
    options = Options(binary, assets, jobs)
    out = tempfile.mkdtemp(prefix="lettrova-sweep-shots-")
    try:
        tours, _, _ = tour.run_tours(options, devices, out, seeds=seeds)
    finally:
        shutil.rmtree(out, ignore_errors=True)
    return all(t.reached for t in tours), tour.opened_files([e for t in tours for e in t.events])


def kind_of(path):
    ext = os.path.splitext(path)[1].lower()
    return {".png": "picture", ".jpg": "picture", ".ogg": "sound", ".ttf": "font", ".json": "data",
            ".atlas": "skeleton", ".txt": "text"}.get(ext, "localized" if "localized" in path else "other")


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


_BOMB = {}


def bomb_png(side=BOMB_SIDE):
    """A whole, valid PNG of side x side black pixels of one bit: a few hundred KiB that decode to gigabytes."""
    if side not in _BOMB:
        packer = zlib.compressobj(9)
        row = bytes(1 + (side + 7) // 8)  # the filter byte, then the bits
        data = b"".join(packer.compress(row) for _ in range(side)) + packer.flush()
        _BOMB[side] = (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 1, 0, 0, 0, 0)) +
                       png_chunk(b"IDAT", data) + png_chunk(b"IEND", b""))
    return _BOMB[side]


def lying_jpeg(jpeg, side=BOMB_SIDE):
    """The JPEG with its frame header claiming side x side, cut after its scan's header; None without a frame."""
    out, at = bytearray(jpeg), 2
    while at + 4 <= len(out) and out[at] == 0xFF:
        marker, length = out[at + 1], struct.unpack(">H", out[at + 2:at + 4])[0]
        if marker in (0xC0, 0xC1, 0xC2):
            out[at + 5:at + 9] = struct.pack(">HH", side, side)
        if marker == 0xDA:
            return bytes(out[:at + 2 + length]) + b"\x00\xff\xd9"
        at += 2 + length
    return None


def bomb_of(path):
    """A bomb in the picture's own format (the PNG bomb when a JPEG has no frame to rewrite)."""
    if path.lower().endswith(".jpg"):
        with open(path, "rb") as original:
            lie = lying_jpeg(original.read())
        if lie:
            return lie
    return bomb_png()


def fixture_pack(assets, broken, damage, seed):
    """A copy of the pack, file by file as hard links, with one file broken."""
    root = tempfile.mkdtemp(prefix="lettrova-sweep-pack-")
    for folder, dirs, files in os.walk(assets):
        rel = os.path.relpath(folder, assets)
        target = os.path.join(root, rel) if rel != "." else root
        os.makedirs(target, exist_ok=True)
        for name in files:
            source = os.path.join(folder, name)
            try:
                os.link(source, os.path.join(target, name))
            except OSError:
                shutil.copy2(source, os.path.join(target, name))
    path = os.path.join(root, broken)
    size = os.path.getsize(path) if os.path.exists(path) else 0
    bomb = bomb_of(os.path.join(assets, broken)) if damage == "bomb" else None
    # Never write through the link: the pack's own file stays as it is.
    os.unlink(path)
    if bomb:
        with open(path, "wb") as out:
            out.write(bomb)
    elif damage == "empty":
        open(path, "wb").close()
    elif damage == "garbage":
        rng = random.Random("%s %d" % (broken, seed))
        with open(path, "wb") as out:
            out.write(bytes(rng.getrandbits(8) for _ in range(max(size, 64))))
    return root


def names_of(broken):
    """The ways a log line may name the file: as the game asks for it, or by its path."""
    parts = broken.split("/")
    names = {broken}
    if len(parts) > 1:
        names.add("/".join(parts[1:]))  # without the search path ("assets_common/")
    return names


def one_run(binary, assets, broken, damage, limit, sanitized, seeds):
    """The tablet's tour and its Find Me rounds on a pack with one file broken."""
    pack = fixture_pack(assets, broken, damage, 1)
    shots = tempfile.mkdtemp(prefix="lettrova-sweep-shots-")
    env = dict(os.environ)
    if sanitized:
        env.update(SANITIZER_ENV)
    decoded = decoded_by_the_mixer(broken, damage)
    started = time.monotonic()
    try:
        tours, _, _ = tour.run_tours(Options(binary, pack), ["tablet"], shots, seeds=seeds, answer_timeout=limit,
                                     run_limit=limit, env=env, extra_args=("--sound", "on") if decoded else ())
        usable = all(t.reached for t in tours)
        failed = [(name, note) for t in tours for name, reached, note in t.steps if not reached]
        stderr = "\n".join(t.stderr for t in tours)
        status = next((t.status for t in tours if t.status != 0), 0)
        hung = any(t.game.timed_out for t in tours)
        peaks = [t.game.max_rss_kb for t in tours if t.game.max_rss_kb]
        replays = [t.replay for t in tours if getattr(t, "replay", None)]
    finally:
        shutil.rmtree(pack, ignore_errors=True)
        shutil.rmtree(shots, ignore_errors=True)
    logged = any(name in line for line in stderr.splitlines() for name in names_of(broken))
    reports = [line for line in stderr.splitlines() if any(m in line for m in SANITIZER_MARKS)]
    return {"file": broken, "damage": damage, "kind": kind_of(broken), "status": status, "hung": hung,
            "usable": usable, "failed": failed, "logged": logged, "sanitizer": reports[:1], "replays": replays,
            "peak_rss_kb": max(peaks) if peaks else None,
            "seconds": time.monotonic() - started, "mixer": decoded}


def decoded_by_the_mixer(broken, damage):
    """Whether the run must decode the file's contents, which only the mixer does."""
    return kind_of(broken) == "sound" and damage != "removed"


def verdict(result):
    problems = []
    if result["hung"]:
        problems.append("hang (replay: %s)" % ", ".join(result["replays"]) if result["replays"] else "hang")
    if result["status"] != 0 and not result["hung"]:
        problems.append("exit status %d" % result["status"])
    if result["sanitizer"]:
        problems.append("sanitizer: " + result["sanitizer"][0])
    if not result["logged"]:
        problems.append("no log line names the file")
    if not result["usable"] and result["file"] not in NOT_USABLE_BY_DESIGN:
        problems.append("not usable: " + "; ".join("%s (%s)" % f for f in result["failed"]))
    return problems


def sample_of(files, count):
    """A few files spread over the kinds, the same every time."""
    by_kind = collections.defaultdict(list)
    for f in files:
        by_kind[kind_of(f)].append(f)
    picked = []
    rng = random.Random(21)
    while len(picked) < count and any(by_kind.values()):
        for kind in sorted(by_kind):
            if by_kind[kind] and len(picked) < count:
                picked.append(by_kind[kind].pop(rng.randrange(len(by_kind[kind]))))
    return picked


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--bin", default=os.path.join(ROOT, "build-sanitize", "desktop", "lettrova"))
    parser.add_argument("--assets", default=os.path.join(ROOT, "build", "assets"))
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--limit", type=float, default=120.0, help="seconds a run may take")
    parser.add_argument("--sample", type=int, default=0, help="only this many files (0: all)")
    parser.add_argument("--files", help="the list of files to break (default: what the tour opens)")
    parser.add_argument("--save-files", help="write the tour's list of opened files here")
    parser.add_argument("--no-sanitizer-env", action="store_true")
    parser.add_argument("--damages", default=",".join(DAMAGES),
                        help="which damages, of %s (bomb: pictures only)" % ", ".join(ALL_DAMAGES))
    options = parser.parse_args()
    damages = [d for d in options.damages.split(",") if d]
    for d in damages:
        if d not in ALL_DAMAGES:
            parser.error("unknown damage %s" % d)

    seeds, notes, faults = tour.find_me_seeds(Options(options.bin, options.assets, options.jobs), ["tablet", "phone"])
    for note in notes:
        print("note: " + note)
    for fault in faults:
        print("FAIL " + fault)
    if faults:
        print("broken assets: the tour fails on the whole pack; fix that first")
        return 1
    if options.files:
        with open(options.files) as listed:
            files = [line.strip() for line in listed if line.strip()]
    else:
        ok, files = record_files(options.bin, options.assets, ["tablet", "phone"], seeds, options.jobs)
        if not ok:
            print("broken assets: the tour fails on the whole pack; fix that first")
            return 1
    if options.save_files:
        with open(options.save_files, "w") as out:
            out.write("\n".join(files) + "\n")
    chosen = sample_of(files, options.sample) if options.sample else files
    runs = [(f, d) for f in chosen for d in damages if d != "bomb" or kind_of(f) == "picture"]
    print("broken assets: the tour opens %d files (%s); breaking %d of them, %d runs" % (
        len(files), ", ".join("%s %d" % kv for kv in sorted(collections.Counter(map(kind_of, files)).items())),
        len(chosen), len(runs)), flush=True)

    started = time.monotonic()
    results = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=options.jobs) as pool:
        futures = [pool.submit(one_run, options.bin, options.assets, f, d, options.limit,
                               not options.no_sanitizer_env, seeds) for f, d in runs]
        for future in concurrent.futures.as_completed(futures):
            result = future.result()
            results.append(result)
            problems = verdict(result)
            if problems:
                print("  FAIL %s %s: %s" % (result["damage"], result["file"], "; ".join(problems)), flush=True)

    failing = [r for r in results if verdict(r)]
    for broken, why in sorted(NOT_USABLE_BY_DESIGN.items()):
        runs = [r for r in results if r["file"] == broken and not r["usable"]]
        if runs:
            print("  by design: %s (%d runs not usable): %s" % (broken, len(runs), why))
    mixed = [r for r in results if r["mixer"]]
    longest = max(results, key=lambda r: r["seconds"]) if results else None
    print("broken assets: %d files, %d runs in %.0f s: %d passed, %d failed; %d of them through the mixer "
          "(damaged sounds); longest run %.1f s (%s %s)" % (
              len(chosen), len(results), time.monotonic() - started, len(results) - len(failing), len(failing),
              len(mixed), longest["seconds"] if longest else 0, longest["damage"] if longest else "",
              longest["file"] if longest else ""))
    peaks = sorted(r["peak_rss_kb"] / 1024 for r in results if r["peak_rss_kb"])
    if peaks:
        over = [r for r in results if r["peak_rss_kb"] and r["peak_rss_kb"] / 1024 > MEMORY_GOAL_MIB]
        print("broken assets: peak memory of a run: median %.1f MiB, largest %.1f MiB (%s %s); %d over %d MiB" % (
            peaks[len(peaks) // 2], peaks[-1], *next(((r["damage"], r["file"]) for r in results
                                                     if r["peak_rss_kb"] and r["peak_rss_kb"] / 1024 == peaks[-1]),
                                                    ("", "")), len(over), MEMORY_GOAL_MIB))
    return 0 if not failing else 1


if __name__ == "__main__":
    sys.exit(main())
