#!/usr/bin/env bash
# Instructions of one slow statement: zumlo-bench-step under callgrind with two counts; the
# difference of the instructions over the difference of the statements. Then the same on a host
# that is told where each next statement was written (the window, the page).
# Usage: bench/slow_statement_instructions.sh BUILD_DIR
set -euo pipefail
bin="${1:?build folder}/zumlo-bench-step"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
run() {
  local name="$1${2:-}"
  valgrind --tool=callgrind --callgrind-out-file="$out/cg.$name" "$bin" "$@" \
    2>"$out/err.$name" >"$out/n.$name"
  local ir
  ir=$(grep -m1 '^summary:' "$out/cg.$name" | awk '{print $2}')
  echo "$(cat "$out/n.$name") $ir"
}
read -r n1 i1 < <(run 2000)
read -r n2 i2 < <(run 12000)
echo "statements: $n1 and $n2; instructions: $i1 and $i2"
echo "instructions a slow statement: $(( (i2 - i1) / (n2 - n1) ))"
read -r n1 i1 < <(run 2000 place)
read -r n2 i2 < <(run 12000 place)
echo "instructions a slow statement, its place shown: $(( (i2 - i1) / (n2 - n1) ))"
