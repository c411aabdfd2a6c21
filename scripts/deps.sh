#!/usr/bin/env bash
# Installs the Debian packages Zumlo needs to build and test, only those that are missing.
# Usage: scripts/deps.sh [--bench] [--fuzz] [--web]
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev googletest libgtest-dev
          libgmock-dev fonts-dejavu-core libsodium-dev
          qt6-translations-l10n)
# The icon's PNGs are drawn from its SVG; the guide's HTML is made with pandoc; the Debian
# package and its checks.
packages+=(qt6-svg-dev pandoc dpkg-dev file lintian desktop-file-utils appstream shared-mime-info)
for arg in "$@"; do
  case $arg in
    --bench) packages+=(libbenchmark-dev) ;;
    --fuzz) packages+=(clang libclang-rt-dev) ;;
    # The web page: the engine through Emscripten, the page through npm, its tests in Chromium.
    # The machine's own Node.js and npm count when there are (Vite needs Node.js 20.19 or later).
    --web)
      packages+=(emscripten node-acorn chromium)
      command -v npm >/dev/null || packages+=(nodejs npm) ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
