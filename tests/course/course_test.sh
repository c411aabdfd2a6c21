#!/usr/bin/env bash
# The course's tasks: zumlo-make-course --solved checks every room of every task (the start is
# not already as required, both languages' reference solutions run cleanly, use no forbidden
# word and leave the same room) and writes what a pupil who solved everything hands in. Then
# zumlo-cli grade must call every task of every built project solved, for the saved project and
# for each task's typed lines, in both languages; the untouched project handed in must solve
# nothing; every task has a description.
# Usage: course_test.sh ZUMLO_CLI ZUMLO_MAKE_COURSE COURSE_DIR SOURCE.course...
set -euo pipefail
cli=$(realpath "$1")
make_course=$(realpath "$2")
course=$(realpath "$3")
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A zumlo.ini where the test is started in must not add its colours.
cd "$work"

failures=0
fail() {
  echo "course: $*" >&2
  failures=$((failures + 1))
}

"$make_course" --solved "$work/solved" "$@" || fail "zumlo-make-course --solved failed"

# results CSV: the result column of every graded row (the course's names and paths hold no comma).
results() { tail -n +2 "$1" | cut -d, -f3; }

tasks_total=0
for lang in sk en; do
  projects=("$course/$lang"/*.zpf)
  [ -e "${projects[0]}" ] || { fail "no $lang projects in $course/$lang"; continue; }
  for project in "${projects[@]}"; do
    name=$(basename "$project" .zpf)
    tasks=$(grep -c $'^level ' "$project" || true)
    [ "$tasks" -gt 0 ] || fail "$lang/$name has no task"
    tasks_total=$((tasks_total + tasks))
    # Every task's description has a first line with words in it.
    empty=$(awk '/^description\r?$/ { getline line; if (line ~ /^[ \r]*$/ || line ~ /^\*description/) n++ }
                 /^level / { levels++ } /^description\r?$/ { d++ }
                 END { print n + levels - d }' "$project")
    [ "$empty" -eq 0 ] || fail "$lang/$name: $empty task(s) without a description"

    solved=$work/solved/$lang/$name.zpf
    "$cli" grade "$project" "$solved" --lang "$lang" --csv "$work/saved.csv" >/dev/null ||
      fail "$lang/$name: grade failed"
    [ "$(results "$work/saved.csv" | grep -c '^solved$' || true)" -eq "$tasks" ] ||
      fail "$lang/$name: the solved project is not solved on every task:"$'\n'"$(cat "$work/saved.csv")"

    "$cli" grade "$project" "$project" --lang "$lang" --csv "$work/untouched.csv" >/dev/null ||
      fail "$lang/$name: grade of the untouched project failed"
    if results "$work/untouched.csv" | grep -q '^solved$'; then
      fail "$lang/$name: the untouched project already solves a task:"$'\n'"$(cat "$work/untouched.csv")"
    fi

    for lines in "$work/solved/$lang/$name"-*.txt; do
      [ -e "$lines" ] || continue
      n=${lines##*-}
      n=${n%.txt}
      "$cli" grade "$project" "$lines" --task "$n" --lang "$lang" --csv "$work/lines.csv" >/dev/null ||
        fail "$lang/$name task $n: grade failed"
      [ "$(results "$work/lines.csv")" = solved ] ||
        fail "$lang/$name task $n: the typed solution is not solved:"$'\n'"$(cat "$work/lines.csv")"
    done
  done
done
[ "$failures" -eq 0 ] || exit 1
echo "course: $tasks_total tasks graded solved"
