#!/usr/bin/env bash
# Draws the user guides' pictures with zumlo-cli render: one small PNG for each statement and
# condition, each in the little room of docs/guide/room.zpf (which also holds the user command
# "tower", the user condition "blocked" and the colours red and blue), and the flowchart of
# "tower"; and the Slovak guide's own in sk/, from the Slovak lines on docs/guide/room-sk.zpf
# ("veza", "prekazka", "cervena", "modra"). Each picture runs exactly the lines the guide shows
# beside it. Run it again whenever the drawing changes.
# Usage: docs/guide/make_pictures.sh [ZUMLO_CLI]   (default: build/zumlo-cli)
set -euo pipefail
cd "$(dirname "$0")"
cli=${1:-../../build/zumlo-cli}
[ -x "$cli" ] || { echo "make_pictures.sh: no zumlo-cli at $cli (build it first)" >&2; exit 2; }

# draw PROJECT LANG OUT LINE...: runs the lines on the guide's room and writes OUT. With seed=N
# before it, the random generator starts from N, so the picture stays the same.
draw() {
  local project=$1 lang=$2 out=$3
  shift 3
  local args=()
  for line in "$@"; do args+=(-e "$line"); done
  [ -n "${seed:-}" ] && args+=(--seed "$seed")
  "$cli" render "$project" --lang "$lang" --size 340x220 --max-steps 10000 "${args[@]}" -o "$out" >/dev/null
  echo "$out"
}
# picture NAME LINE...: the English lines, NAME.png; obrazok NAME LINE...: the Slovak, sk/NAME.png.
picture() { local name=$1; shift; draw room.zpf en "$name.png" "$@"; }
obrazok() { local name=$1; shift; draw room-sk.zpf sk "sk/$name.png" "$@"; }
mkdir -p sk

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

# The Slovak guide's pictures, from its own Slovak lines.
obrazok start
obrazok step "krok"
obrazok left "vlavo"
obrazok put "poloz"
obrazok putc "polozf cervena" "vlavo" "polozf modra"
obrazok take "opakuj 3 krat poloz *opakuj" "zober"
obrazok mark "oznac krok oznac krok"
obrazok unmark "oznac krok oznac vlavo vlavo krok odznac krok"
obrazok clear "poloz vlavo poloz" "zmaz"
obrazok move "presun 4 2"
obrazok stop "opakuj 3 krat krok *opakuj stoj poloz"
obrazok repeat "opakuj 4 krat poloz vlavo *opakuj"
obrazok while "kym nie je stena rob krok *kym"
obrazok if "poloz" "ak je tehla tak zober inak poloz *ak" "vlavo" "ak je tehla tak zober inak poloz *ak"
obrazok wall "vlavo" "kym nie je stena rob oznac krok *kym oznac"
obrazok brick "presun 4 1 poloz presun 0 1" "kym nie je tehla rob krok *kym"
obrazok free "presun 3 1 poloz poloz presun 0 1" "kym je volno rob krok *kym"
obrazok marker "presun 3 1 oznac presun 0 1" "kym nie je znacka rob krok *kym poloz"
obrazok result "pravda ak je vysledok tak oznac krok *ak"
seed=1 obrazok random "opakuj 4 krat ak je nahoda tak oznac *ak krok *opakuj"
obrazok command "veza"
obrazok condition "opakuj 2 krat poloz *opakuj presun 0 1" "kym nie je prekazka rob krok *kym"
"$cli" flowchart room-sk.zpf --lang sk --command veza --size 300x120 -o sk/flowchart.png >/dev/null
echo sk/flowchart.png
