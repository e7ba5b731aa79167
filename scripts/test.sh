#!/usr/bin/env bash
# Builds everything and runs every test: the normal build (with the content
# pack and its checker), then the same tests under the address and
# undefined-behaviour sanitizers.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${LETTROVA_JOBS:-$(nproc 2>/dev/null || echo 2)}
bash "$root/scripts/setup.sh"

echo "== build"
bash "$root/scripts/build.sh" "$root/build"
echo "== tests"
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"

echo "== build with sanitizers"
# The sanitizer build reuses the content pack of the normal build.
bash "$root/scripts/build.sh" "$root/build-sanitize" -DLETTROVA_SANITIZE=ON \
  -DLETTROVA_CONTENT=OFF -DLETTROVA_BENCH=OFF -DLETTROVA_ASSETS_DIR="$root/build/assets"
echo "== tests with sanitizers"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$root/build-sanitize" --output-on-failure -j "$jobs" -LE no_sanitize
