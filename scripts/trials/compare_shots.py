#!/usr/bin/python3
"""Two folders of screenshots, compared picture by picture.

For every PNG found in both folders (by its path inside them) it prints the
largest difference of any colour channel, how many pixels differ at all and
how many by more than the tolerance; with --diff DIR it writes each pair's
difference there, scaled up so that it can be seen (black where they agree).
A picture found in one folder only is named.

    scripts/trials/compare_shots.py tour-before tour-after [--tolerance 3] [--diff diffs]

Exit status 0 when every pair agrees within the tolerance and both folders
hold the same pictures, 1 otherwise.
"""
import argparse
import os
import sys

sys.dont_write_bytecode = True  # no caches beside the scripts

from PIL import Image, ImageChops  # noqa: E402  (Debian's python3-pil)

DIFF_GAIN = 32  # a difference of 8 shows as full white


def pictures(root):
    found = set()
    for folder, _, files in os.walk(root):
        for name in files:
            if name.endswith(".png"):
                found.add(os.path.relpath(os.path.join(folder, name), root))
    return found


def compare(a_path, b_path, tolerance):
    a = Image.open(a_path).convert("RGB")
    b = Image.open(b_path).convert("RGB")
    if a.size != b.size:
        return None, "sizes differ: %dx%d and %dx%d" % (a.size + b.size)
    diff = ImageChops.difference(a, b)
    # Per pixel, the largest of its three channel differences.
    r, g, bl = diff.split()
    largest = ImageChops.lighter(ImageChops.lighter(r, g), bl)
    histogram = largest.histogram()
    differing = sum(histogram[1:])
    beyond = sum(histogram[tolerance + 1:])
    worst = max((v for v, n in enumerate(histogram) if n), default=0)
    return (diff, worst, differing, beyond, a.size[0] * a.size[1]), None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("before")
    parser.add_argument("after")
    parser.add_argument("--tolerance", type=int, default=3, help="largest channel difference that still agrees")
    parser.add_argument("--diff", help="write each pair's difference, made visible, into this folder")
    options = parser.parse_args()

    before, after = pictures(options.before), pictures(options.after)
    ok = True
    for name in sorted(before ^ after):
        print("only in %s: %s" % (options.before if name in before else options.after, name))
        ok = False
    for name in sorted(before & after):
        result, problem = compare(os.path.join(options.before, name), os.path.join(options.after, name),
                                  options.tolerance)
        if problem:
            print("%s: %s" % (name, problem))
            ok = False
            continue
        diff, worst, differing, beyond, total = result
        verdict = "ok" if beyond == 0 else "DIFFERS"
        ok = ok and beyond == 0
        print("%-48s %-7s largest %3d, %7d pixels differ (%.2f %%), %d beyond %d" % (
            name, verdict, worst, differing, 100.0 * differing / total, beyond, options.tolerance))
        if options.diff and differing:
            out = os.path.join(options.diff, name)
            os.makedirs(os.path.dirname(out), exist_ok=True)
            diff.point(lambda v: min(255, v * DIFF_GAIN)).save(out)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
