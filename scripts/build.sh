#!/usr/bin/env bash
# Configures and builds one build tree: scripts/build.sh [DIR [cmake options...]]
# Quiet on success; on failure prints the compiler's output.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build}
shift || true
jobs=${LETTROVA_JOBS:-$(nproc 2>/dev/null || echo 2)}
mkdir -p "$dir"
if ! cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >"$dir/configure.log" 2>&1; then
  cat "$dir/configure.log" >&2
  exit 1
fi
if ! cmake --build "$dir" -j "$jobs" >"$dir/build.log" 2>&1; then
  grep -Ev '^\[ *[0-9]+%\]' "$dir/build.log" >&2
  exit 1
fi
