#!/usr/bin/env bash
# The game's figures on this machine, one after the other in one run:
#   - the tour's peak memory and its worst frame (build/bench/game/tour_bench);
#   - cold start to the first menu frame against a bare SDL program
#     (build/bench/game/menu_start_bench, both in the same run, interleaved)
#     and their ratio;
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
medians = {b["run_name"].split("/")[0]: b["real_time"] for b in json.load(open(sys.argv[1]))["benchmarks"]
           if b.get("aggregate_name") == "median"}
cold, bare = medians.get("BM_ColdStartToFirstMenuFrame"), medians.get("BM_BareSdlFrame")
if cold and bare:
    print("cold start %.1f ms against the bare SDL program's %.1f ms: %.2f times (goal: at most 2)"
          % (cold, bare, cold / bare))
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
