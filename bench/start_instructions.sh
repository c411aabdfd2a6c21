#!/usr/bin/env bash
# Instructions of a start of the window to its first frame (zumlo-bench-start under callgrind),
# and the part of them spent painting the icons.
# Usage: bench/start_instructions.sh BUILD_DIR
set -euo pipefail
bin="${1:?build folder}/zumlo-bench-start"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
valgrind --tool=callgrind --callgrind-out-file="$out/cg" "$bin" 2>"$out/err"
total=$(grep -m1 '^summary:' "$out/cg" | awk '{print $2}')
echo "instructions to the first frame: $total"
callgrind_annotate --inclusive=yes "$out/cg" 2>/dev/null |
  grep -E 'zumlo::gui::(\(anonymous namespace\)::)?(Render|Icon[A-Za-z]+\(\)|PaintedIcon)' | head -5 || true
