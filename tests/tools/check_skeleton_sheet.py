#!/usr/bin/env python3
"""skeleton_sheet on a fixture: the cells and events it prints, the picture it
writes (one cell per time, laid out in a row), and its exit statuses."""
import os
import struct
import subprocess
import sys
import tempfile

tool, fixtures = sys.argv[1], sys.argv[2]
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def run(*args):
    return subprocess.run([tool, "--assets", fixtures, *args], capture_output=True, text=True, timeout=60)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


with tempfile.TemporaryDirectory() as tmp:
    common = ["--skeleton", "critter-42/skeleton.json", "--atlas", "critter-42/skeleton.atlas", "--animation", "jump"]
    one, four = os.path.join(tmp, "one.png"), os.path.join(tmp, "four.png")
    r1 = run(*common, "--times", "0.4", "--out", one)
    r4 = run(*common, "--frames", "4", "--out", four)
    check(r1.returncode == 0 and r4.returncode == 0, "a good run exits with 0: " + r1.stderr + r4.stderr)
    lines = r4.stdout.splitlines()
    # The jump lasts 0.8 s: four times from its start to its end.
    for cell, t in ((1, "0.000"), (2, "0.267"), (3, "0.533"), (4, "0.800")):
        check(f"cell {cell}: {t} s" in lines, f"cell {cell} at {t} s in:\n{r4.stdout}")
    check(any(l.startswith('event "step" at 0.200 s') and 'int 2' in l and 'string "right"' in l for l in lines),
          "the step event with its values:\n" + r4.stdout)
    check(any(l.startswith('event "land" at 0.800 s') for l in lines), "the land event:\n" + r4.stdout)
    check("complete at 0.800 s" in lines, "the completion:\n" + r4.stdout)
    w4, h4 = png_size(four)
    gap = 2
    # The cells share one size: four in a row, with a gap around each...
    check((w4 - gap) % 4 == 0, f"four cells of one size in a row: {w4}x{h4}")
    cell_w, cell_h = (w4 - gap) // 4 - gap, h4 - 2 * gap
    # ...or two rows of two.
    square = os.path.join(tmp, "square.png")
    check(run(*common, "--frames", "4", "--columns", "2", "--out", square).returncode == 0, "two columns")
    check(png_size(square) == (2 * cell_w + 3 * gap, 2 * cell_h + 3 * gap),
          f"two rows of two {cell_w}x{cell_h} cells: {png_size(square)}")

    framed = os.path.join(tmp, "framed.png")
    picture = os.path.join(fixtures, "critter-42", "skeleton.png")
    rf = run(*common, "--times", "0,0.5", "--background", picture, "--window", "320x200", "--position", "160,40",
             "--out", framed)
    check(rf.returncode == 0, "a run over a background: " + rf.stderr)
    check(rf.returncode != 0 or png_size(framed) == (2 * 320 + 3 * gap, 200 + 2 * gap), "two window-size cells")

    check(run(*common, "--frames", "0", "--out", one).returncode == 2, "a bad count exits with 2")
    check(run(*common, "--bogus", "--out", one).returncode == 2, "an unknown option exits with 2")
    check(run("--skeleton", "critter-42/skeleton.json", "--atlas", "critter-42/skeleton.atlas", "--animation", "fly",
              "--out", one).returncode == 1, "an animation the skeleton lacks exits with 1")
    check(run("--skeleton", "missing.json", "--atlas", "critter-42/skeleton.atlas", "--animation", "jump",
              "--out", one).returncode == 1, "a missing file exits with 1")

for f in failures:
    print("FAILED:", f)
sys.exit(1 if failures else 0)
