#!/usr/bin/env bash
# Instructions of one slow statement: zumlo-bench-step under callgrind with two counts; the
# difference of the instructions over the difference of the statements.
# Usage: bench/slow_statement_instructions.sh BUILD_DIR
set -euo pipefail
bin="${1:?build folder}/zumlo-bench-step"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
run() {
  valgrind --tool=callgrind --callgrind-out-file="$out/cg.$1" "$bin" "$1" 2>"$out/err.$1" >"$out/n.$1"
  local ir
  ir=$(grep -m1 '^summary:' "$out/cg.$1" | awk '{print $2}')
  echo "$(cat "$out/n.$1") $ir"
}
read -r n1 i1 < <(run 2000)
read -r n2 i2 < <(run 12000)
echo "statements: $n1 and $n2; instructions: $i1 and $i2"
echo "instructions a slow statement: $(( (i2 - i1) / (n2 - n1) ))"
