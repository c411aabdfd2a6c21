#!/usr/bin/env bash
# Draws the user guide's pictures with zumlo-cli render: one small PNG for each statement and
# condition, each in the little room of docs/guide/room.zpf (which also holds the user command
# "tower", the user condition "blocked" and the colours red and blue), and the flowchart of
# "tower". Each picture runs exactly the lines the guide shows beside it. Run it again whenever
# the drawing changes.
# Usage: docs/guide/make_pictures.sh [ZUMLO_CLI]   (default: build/zumlo-cli)
set -euo pipefail
cd "$(dirname "$0")"
cli=${1:-../../build/zumlo-cli}
[ -x "$cli" ] || { echo "make_pictures.sh: no zumlo-cli at $cli (build it first)" >&2; exit 2; }

# picture NAME LINE...: runs the English lines on the guide's room and writes NAME.png. With
# seed=N before it, the random generator starts from N, so the picture stays the same.
picture() {
  local name=$1
  shift
  local args=()
  for line in "$@"; do args+=(-e "$line"); done
  [ -n "${seed:-}" ] && args+=(--seed "$seed")
  "$cli" render room.zpf --lang en --size 340x220 --max-steps 10000 "${args[@]}" -o "$name.png" >/dev/null
  echo "$name.png"
}

# The statements.
picture start
picture step "step"
picture left "left"
picture put "put"
picture putc "putc red" "left" "putc blue"
picture take "repeat 3 times put *repeat" "take"
picture mark "mark step mark step"
picture unmark "mark step mark left left step unmark step"
picture clear "put left put" "clear"
picture move "move 4 2"
picture stop "repeat 3 times step *repeat stop put"
picture repeat "repeat 4 times put left *repeat"
picture while "while is not wall do step *while"
picture if "put" "if is brick then take else put *if" "left" "if is brick then take else put *if"

# The conditions.
picture wall "left" "while is not wall do mark step *while mark"
picture brick "move 4 1 put move 0 1" "while is not brick do step *while"
picture free "move 3 1 put put move 0 1" "while is free do step *while"
picture marker "move 3 1 mark move 0 1" "while is not marker do step *while put"
picture result "true if is result then mark step *if"
seed=1 picture random "repeat 4 times if is random then mark *if step *repeat"

# The project's own user command and user condition.
picture command "tower"
picture condition "repeat 2 times put *repeat move 0 1" "while is not blocked do step *while"

# The flowchart of the user command, as the dictionary's flowchart window draws it.
"$cli" flowchart room.zpf --lang en --command tower --size 300x120 -o flowchart.png >/dev/null
echo flowchart.png
