#!/usr/bin/env bash
# The guides' "walk to the wall and put a brick" task: three rooms of different lengths, each
# with a wall of two bricks, the third hidden, presun forbidden. The zumlo-cli task command the
# guides show makes it, and the pupils' programs they name come out as they say.
# Usage: task_example_test.sh ZUMLO_CLI
set -euo pipefail
cli=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# room NAME LENGTH WALL: a project of one task, Zumlo at (0, 1) facing the wall at (WALL, 1).
room() {
  cat >"$1.zpf" <<EOF
ver=2.4
level Stena
roomx=$2
roomy=3
roomh=5
OX=80
OY=100
zumlox=0
zumloy=1
zumloo=0
zlimitup=1
zoom=4
reqzumlox=0
reqzumloy=1
reqzumloo=0
bricks
$3 1 65535 65535
*bricks
*level
EOF
}
room stena 8 6
room miestnost2 12 10
room miestnost3 14 12

failures=0
fail() {
  echo "task example: $*" >&2
  failures=$((failures + 1))
}

echo "kym je volno rob krok *kym poloz" >riesenie.txt
out=$("$cli" task stena.zpf --task 1 --add-room miestnost2.zpf --add-room miestnost3.zpf \
  --hide-room 3 --solution riesenie.txt --forbid presun --lang sk 2>&1) || fail "task: $out"
[ "$out" = 'task 1 "Stena": 3 rooms (hidden: 3), a solution of 1 line, forbids presun' ] ||
  fail "task printed: $out"

# check PROGRAM STATUS EXPECTED: run --check gives STATUS and a line EXPECTED.
check() {
  local status=0
  out=$("$cli" run stena.zpf --task 1 --check --lang sk -e "$1" 2>&1) || status=$?
  [ "$status" -eq "$2" ] || fail "'$1' ended with $status, not $2:"$'\n'"$out"
  grep -qxF "$3" <<<"$out" || fail "'$1' gave no line '$3':"$'\n'"$out"
}
check "kym je volno rob krok *kym poloz" 0 "room 3 of 3: solved"
check "opakuj 5 krat krok *opakuj poloz" 3 "room 1 of 3: solved"
check "opakuj 5 krat krok *opakuj poloz" 3 "room 2 of 3: Zumlo: na (5, 1), má byť na (9, 1)"
check "presun 5 1 poloz" 1 "!!! V tomto zadaní je zakázaný príkaz presun. !!!"

[ "$failures" -eq 0 ] || exit 1
echo "task example: the task and its programs behave as the guides say"
