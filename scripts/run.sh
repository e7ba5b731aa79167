#!/usr/bin/env bash
# Builds the game and its content pack, then runs it: scripts/run.sh [lettrova options]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" "$root/build"
exec "$root/build/desktop/lettrova" "$@"
