#!/usr/bin/env bash
# A course source with a mistake is refused with its file, line and what is wrong, and nothing
# is written; a task whose solution does not solve it is caught by the checks of --solved.
# Usage: course_source_test.sh ZUMLO_MAKE_COURSE
set -euo pipefail
make_course=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

failures=0
fail() {
  echo "course source: $*" >&2
  failures=$((failures + 1))
}

head='project sk a
project en b'
task() {
  printf 'task\nname sk A\nname en A\nabout sk a\nabout en a\nroom 6 3 4\nstart move 1 1\n%s\n*task\n' "$1"
}

# refused NAME EXPECTED_LINE EXPECTED_WORDS TEXT: the builder must refuse TEXT with exit 2.
refused() {
  local name=$1 line=$2 words=$3 text=$4 out status=0
  printf '%s\n' "$text" >"$name.course"
  out=$("$make_course" "$work/out-$name" "$name.course" 2>&1) || status=$?
  [ "$status" -eq 2 ] || fail "$name: exit $status, not 2: $out"
  grep -qF "$name.course:$line: $words" <<<"$out" || fail "$name: the message is '$out'"
  [ ! -e "$work/out-$name" ] || fail "$name: something was written"
}

refused unknown-key 5 "unknown key 'colour'" "$head
task
name sk A
colour red"
refused task-in-task 4 "a task inside a task" "$head
task
task"
refused no-solution 10 "no solve sk" "$head
task
name sk A
name en A
about sk a
about en a
room 6 3 4
solve en step
*task"
refused bad-room 4 "a room is its length, width and height, each from 1 to 50" "$head
task
room 6 0 4"
refused no-english-project 11 "no project en" "project sk a
$(task 'solve sk krok
solve en step')"
refused second-project 3 "a second project of one language" "$head
project en c"

# checked NAME WORDS SOLUTION...: builds, but --solved finds the problem and exits 1.
checked() {
  local name=$1 words=$2 out status=0
  shift 2
  printf '%s\n%s\n' "$head" "$(task "$(printf '%s\n' "$@")")" >"$name.course"
  out=$("$make_course" --solved "$work/solved-$name" "$name.course" 2>&1) || status=$?
  [ "$status" -eq 1 ] || fail "$name: exit $status, not 1: $out"
  grep -qF "$words" <<<"$out" || fail "$name: the message is '$out'"
}
checked languages-differ "the Slovak and the English solution leave different rooms" \
  "solve sk krok" "solve en step step"
checked nothing-to-do "the room starts as required" "solve sk vlavo vlavo vlavo vlavo" \
  "solve en left left left left"
checked forbidden "the sk solution uses the forbidden word presun" "forbid presun move" \
  "solve sk presun 2 1" "solve en step"
checked no-command "the en solution defines no command of its own" "own-command" \
  "cmd sk prikaz k" "cmd sk krok" "cmd sk *prikaz" "solve sk k" "solve en step"
checked fails "ends with" "solve sk opakuj 9 krat krok *opakuj" "solve en repeat 9 times step *repeat"

[ "$failures" -eq 0 ] || exit 1
echo "course source: every mistake refused"
