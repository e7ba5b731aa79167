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

    scripts/trials/broken_assets.py [--bin build-sanitize/desktop/lettrova] [--jobs 4]
    scripts/trials/broken_assets.py --sample 6      # a few files, spread over the kinds (CI)

Exit status 0 when every run passed, 1 otherwise.
"""
import argparse
import collections
import concurrent.futures
import os
import random
import shutil
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # no caches beside the scripts
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import tour  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DAMAGES = ("removed", "empty", "garbage")
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "UndefinedBehaviorSanitizer")
# Files without which the game is not meant to go on: the tour's steps may
# fail for them, everything else (no crash, no hang, a log line) still holds.
NOT_USABLE_BY_DESIGN = {
    "assets_common/MainData.json": "without its catalogue the first menu stays empty, as the menu is specified",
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
    # Never write through the link: the pack's own file stays as it is.
    os.unlink(path)
    if damage == "empty":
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
    finally:
        shutil.rmtree(pack, ignore_errors=True)
        shutil.rmtree(shots, ignore_errors=True)
    logged = any(name in line for line in stderr.splitlines() for name in names_of(broken))
    reports = [line for line in stderr.splitlines() if any(m in line for m in SANITIZER_MARKS)]
    return {"file": broken, "damage": damage, "kind": kind_of(broken), "status": status, "hung": hung,
            "usable": usable, "failed": failed, "logged": logged, "sanitizer": reports[:1],
            "seconds": time.monotonic() - started, "mixer": decoded}


def decoded_by_the_mixer(broken, damage):
    """Whether the run must decode the file's contents, which only the mixer does."""
    return kind_of(broken) == "sound" and damage != "removed"


def verdict(result):
    problems = []
    if result["hung"]:
        problems.append("hang")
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
    options = parser.parse_args()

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
    print("broken assets: the tour opens %d files (%s); breaking %d of them, %d runs" % (
        len(files), ", ".join("%s %d" % kv for kv in sorted(collections.Counter(map(kind_of, files)).items())),
        len(chosen), len(chosen) * len(DAMAGES)), flush=True)

    started = time.monotonic()
    results = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=options.jobs) as pool:
        futures = [pool.submit(one_run, options.bin, options.assets, f, d, options.limit,
                               not options.no_sanitizer_env, seeds) for f in chosen for d in DAMAGES]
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
    return 0 if not failing else 1


if __name__ == "__main__":
    sys.exit(main())
