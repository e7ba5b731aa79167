#!/usr/bin/env bash
# The game's figures on this machine, one after the other in one run:
#   - the tour's peak memory, its worst frame and each screen's mean, p99,
#     worst and first drawn frame against the budget and against a bare SDL
#     frame copying one 1280x800 texture (build/bench/game/tour_bench);
#   - cold start to the first menu frame against a bare SDL program
#     (build/bench/game/menu_start_bench, both in the same run, interleaved),
#     with settings and on a first launch, and their ratios;
#   - the content pack's size and its build time from nothing (a fresh folder,
#     no cache);
#   - with --ci, the fresh-clone time of .ci/run (a clone of this checkout).
# Needs a built tree: scripts/build.sh build.
#   bench/game_figures.sh [--ci]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

echo "== the tour: peak memory of its runs, its frames against the budget"
"$build/bench/game/tour_bench"

echo "== cold start to the first menu frame against a bare SDL program"
# Their repetitions interleaved, so both see the same machine load.
"$build/bench/game/menu_start_bench" --benchmark_filter='ColdStart|BareSdl' \
  --benchmark_enable_random_interleaving=true --benchmark_out="$scratch/start.json" --benchmark_out_format=json
/usr/bin/python3 - "$scratch/start.json" <<'PY'
import json, sys
medians = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("aggregate_name") == "median":
        parts = b["run_name"].split("/")
        medians[parts[0] + "".join("/" + p for p in parts[1:] if p.startswith("first_launch"))] = b["real_time"]
bare = medians.get("BM_BareSdlFrame")
for key, what in (("first_launch:0", "with settings"), ("first_launch:1", "on a first launch")):
    cold = medians.get("BM_ColdStartToFirstMenuFrame/" + key)
    if cold and bare:
        print("cold start %s: %.1f ms against the bare SDL program's %.1f ms: %.2f times (goal: at most 1.5)"
              % (what, cold, bare, cold / bare))
PY

echo "== the same as whole processes, run by run in turn"
# One bare program, one first launch and one launch with settings per round,
# so a change in the machine's load reaches all three alike.
/usr/bin/python3 - "$build" "$scratch" <<'PY'
import os, statistics, subprocess, sys, time
build, scratch = sys.argv[1], sys.argv[2]
game = os.path.join(build, "desktop", "lettrova")
bare = [os.path.join(build, "bench", "game", "bare_sdl_frame")]
assets = os.path.join(build, "assets")
one_frame = os.path.join(scratch, "one-frame.txt")
with open(one_frame, "w") as f:
    f.write("frames 1\n")
settled = os.path.join(scratch, "settled")
with open(os.path.join(scratch, "one-second.txt"), "w") as f:
    f.write("wait 1\n")
subprocess.run([game, "--headless", "--assets", assets, "--data-dir", settled, "--script",
                os.path.join(scratch, "one-second.txt")], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
def game_run(data):
    return [game, "--headless", "--draw", "every", "--assets", assets, "--data-dir", data, "--script", one_frame]
times = {"bare": [], "settings": [], "first": []}
for i in range(40):
    for kind in times:
        cmd = bare if kind == "bare" else game_run(settled if kind == "settings" else os.path.join(scratch, "fresh%d" % i))
        start = time.perf_counter()
        subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        times[kind].append((time.perf_counter() - start) * 1000)
b = statistics.median(times["bare"])
for kind, what in (("settings", "with settings"), ("first", "on a first launch")):
    m = statistics.median(times[kind])
    print("whole processes, 40 rounds: %s %.1f ms against the bare program's %.1f ms (medians): %.2f times "
          "(goal: at most 1.5)" % (what, m, b, m / b))
PY

echo "== the content pack from nothing"
start=$(date +%s.%N)
/usr/bin/python3 "$root/content_pack/generate.py" --out "$scratch/pack" --cache "$scratch/pack-cache.json" \
  >"$scratch/pack.log" 2>&1 || { cat "$scratch/pack.log" >&2; exit 1; }
end=$(date +%s.%N)
bytes=$(du -sb "$scratch/pack" | cut -f1)
files=$(find "$scratch/pack" -type f | wc -l)
awk -v b="$bytes" -v f="$files" -v s="$start" -v e="$end" 'BEGIN {
  printf "content pack: %.1f MB (%d bytes, %d files), built from nothing in %.0f s (goal: under 40 MB)\n",
         b / 1e6, b, f, e - s }'

if [ "${1:-}" = "--ci" ]; then
  echo "== .ci/run on a fresh clone"
  git clone -q "$root" "$scratch/clone"
  start=$(date +%s.%N)
  (cd "$scratch/clone" && bash .ci/run >"$scratch/ci.log" 2>&1) || { tail -40 "$scratch/ci.log" >&2; exit 1; }
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" 'BEGIN { printf ".ci/run on a fresh clone: %.0f s\n", e - s }'
fi
