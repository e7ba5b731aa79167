#!/usr/bin/env bash
# Builds everything and runs every test: the normal build (with the content
# pack and its checker), then the same tests under the address and
# undefined-behaviour sanitizers. The sanitizer build goes on while the
# normal tests run, each with the whole job count: the tests spend much of
# their time waiting on the game, and the build goes on alone once they end.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${LETTROVA_JOBS:-$(nproc 2>/dev/null || echo 2)}
bash "$root/scripts/setup.sh"

echo "== build"
bash "$root/scripts/build.sh" "$root/build"

echo "== tests, with the sanitizer build beside them"
# The sanitizer build reuses the content pack of the normal build.
sanitize_log=$(mktemp)
trap 'rm -f "$sanitize_log"' EXIT
bash "$root/scripts/build.sh" "$root/build-sanitize" -DLETTROVA_SANITIZE=ON \
  -DLETTROVA_CONTENT=OFF -DLETTROVA_BENCH=OFF -DLETTROVA_ASSETS_DIR="$root/build/assets" >"$sanitize_log" 2>&1 &
sanitize_build=$!
tests=0
ctest --test-dir "$root/build" --output-on-failure -j "$jobs" || tests=$?
built=0
wait "$sanitize_build" || built=$?
if [ "$built" -ne 0 ]; then
  echo "== the build with sanitizers failed"
  cat "$sanitize_log"
fi
[ "$tests" -eq 0 ] && [ "$built" -eq 0 ] || exit 1

echo "== tests with sanitizers"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$root/build-sanitize" --output-on-failure -j "$jobs" -LE no_sanitize
