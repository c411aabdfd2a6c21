#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the whole suite once, the
# web page (the engine in WebAssembly, the page's own tests and the browser tests in Chromium),
# the Debian package's checks and its reproducibility, then the core's tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh --bench --web
jobs=$(nproc)

# The benchmarks are built (so that they keep building) but not run: they print figures.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUMLO_BENCH=ON >/dev/null
cmake --build build -j "$jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j "$jobs"

echo "== the web page: the engine in WebAssembly, the page's tests, the browser tests"
bash scripts/web.sh --build-only --no-deps
(cd web && npm test --silent && ZUMLO_CLI="$PWD/../build/zumlo-cli" npm run e2e --silent)

echo "== the Debian package: lintian, install, the installed programs, removal"
bash scripts/package_check.sh build

echo "== the Debian package built twice gives the same bytes"
bash scripts/reproducible_check.sh build

echo "== core tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZUMLO_SANITIZE=ON \
  -DZUMLO_GUI=OFF >/dev/null
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
