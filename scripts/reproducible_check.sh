#!/usr/bin/env bash
# Builds the Debian package twice, from two build folders at different places and times, and
# checks that the two packages are the same bytes. Both builds take their time stamps from
# SOURCE_DATE_EPOCH (by default the last commit's time). Only the programs, the manual pages,
# the icons and the guide are built the second time, without tests or benchmarks.
# Usage: scripts/reproducible_check.sh [BUILD_FOLDER]   (default: build, built already)
set -euo pipefail
cd "$(dirname "$0")/.."
src=$PWD
build=$(cd "${1:-build}" && pwd)
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || date +%s)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "reproducible check: $*" >&2; exit 1; }

package() {  # BUILD_FOLDER OUT.deb
  (cd "$1" && rm -f zumlo_*.deb && cpack -G DEB >/dev/null)
  cp "$1"/zumlo_*_*.deb "$2"
}

package "$build" "$work/first.deb"
sleep 1
cmake -S "$src" -B "$work/again" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUMLO_TESTS=OFF \
  -DZUMLO_BENCH=OFF >/dev/null
cmake --build "$work/again" -j "$(nproc)" >/dev/null
package "$work/again" "$work/second.deb"

if ! cmp -s "$work/first.deb" "$work/second.deb"; then
  for n in first second; do
    mkdir "$work/$n" && dpkg-deb -R "$work/$n.deb" "$work/$n/root"
  done
  diff -r "$work/first/root" "$work/second/root" >&2 || true
  fail "two builds of the same sources gave different packages"
fi
echo "reproducible check passed: $(basename "$(ls "$build"/zumlo_*_*.deb)") built twice, the same bytes"
