#!/usr/bin/python3
"""The character files come out the same on every run, and the committed fixture is fresh.

    skeletons_reproducible_test.py FIXTURE_DIR [--pack ASSETS_DIR]

Writes the five characters twice, in two processes with different hash seeds,
and compares the bytes; writes the fixture and compares it with FIXTURE_DIR;
with --pack, compares the pack's character files (made through the pack
build's job pool and cache) with the direct ones.
"""

import argparse
import filecmp
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
GENERATOR = os.path.join(HERE, "..", "..", "content_pack", "characters", "skeletons.py")


def files_under(root):
    out = {}
    for folder, _, names in os.walk(root):
        for n in names:
            full = os.path.join(folder, n)
            out[os.path.relpath(full, root)] = full
    return out


def compare(a, b, what):
    fa, fb = files_under(a), files_under(b)
    problems = [f"{what}: {rel} only in {a}" for rel in sorted(set(fa) - set(fb))]
    problems += [f"{what}: {rel} only in {b}" for rel in sorted(set(fb) - set(fa))]
    problems += [f"{what}: {rel} differs" for rel in sorted(set(fa) & set(fb))
                 if not filecmp.cmp(fa[rel], fb[rel], shallow=False)]
    return problems


def run(args, seed):
    env = dict(os.environ, PYTHONHASHSEED=str(seed), PYTHONDONTWRITEBYTECODE="1")
    subprocess.run([sys.executable, GENERATOR] + args, check=True, env=env)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("fixture")
    ap.add_argument("--pack")
    args = ap.parse_args()
    problems = []
    with tempfile.TemporaryDirectory() as tmp:
        first, second, fixture = (os.path.join(tmp, n) for n in ("first", "second", "fixture"))
        run(["--out", first], 1)
        run(["--out", second], 2)
        run(["--fixture", fixture], 3)
        problems += compare(first, second, "two runs")
        fresh = compare(fixture, args.fixture, "fixture")
        if fresh:
            fresh.append("fixture: rewrite it with content_pack/characters/skeletons.py --fixture tests/fixtures/skeleton/pack")
        problems += fresh
        if args.pack:
            base = os.path.join(args.pack, "assets_common", "textures", "findAlphabet")
            for folder in sorted(os.listdir(first)):
                for rel, full in files_under(os.path.join(first, folder)).items():
                    packed = os.path.join(base, folder, rel)
                    if not os.path.isfile(packed) or not filecmp.cmp(full, packed, shallow=False):
                        problems.append(f"pack: {folder}/{rel} differs from a direct run")
    for p in problems:
        print("FAIL " + p)
    print(f"skeletons: {len(problems)} problem(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
