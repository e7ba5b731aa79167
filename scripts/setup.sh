#!/usr/bin/env bash
# Installs what the build, the content pack and the tests need on Debian 12.
# Quiet and quick when everything is already there.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libjpeg62-turbo-dev
  libutfcpp-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev
  openjdk-17-jdk-headless
  clang libclang-rt-14-dev
  espeak-ng sox libsox-fmt-all vorbis-tools librsvg2-bin
  festival festvox-us-slt-hts klettres-data tuxpaint-stamps-default
  fonts-sil-andika fonts-liberation2 python3 python3-pil
  ccache
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# node and npm may come from Debian's nodejs (which carries npm) or its own npm package.
command -v npm >/dev/null 2>&1 || missing+=(nodejs npm)

if ((${#missing[@]})); then
  if [ "$(id -u)" -eq 0 ]; then
    echo "setup: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  else
    echo "setup: please install these Debian packages (as root): ${missing[*]}" >&2
    exit 1
  fi
fi

# The content pack's npm sources, pinned by its lock file.
root=$(cd "$(dirname "$0")/.." && pwd)
if [ -f "$root/content_pack/package-lock.json" ] && [ ! -d "$root/content_pack/node_modules" ]; then
  echo "setup: installing the content pack's npm packages"
  (cd "$root/content_pack" && npm ci --silent --no-audit --no-fund >/dev/null)
fi
