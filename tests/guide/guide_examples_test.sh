#!/usr/bin/env bash
# The user guide's examples: every code block marked zumlo-sk or zumlo-en holds typed lines
# (one per line) that must run without an error on the guide's room (room-sk.zpf for Slovak,
# room.zpf for English), and in a guide of both languages each Slovak block is followed by its
# English twin, which must leave exactly the same room (both are drawn and the pictures
# compared byte for byte); a guide without English blocks (the Slovak guide) has none. Every
# picture the guide shows must be there.
# Usage: guide_examples_test.sh ZUMLO_CLI GUIDE.md
set -euo pipefail
cli=$(realpath "$1")
guide=$(realpath "$2")
rooms=$(dirname "$guide")/guide
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A zumlo.ini where the test is started in must not add its colours.
cd "$work"

failures=0
fail() {
  echo "guide examples: $*" >&2
  failures=$((failures + 1))
}

# run_block LANG PICTURE LINE...: runs the lines, checks that none failed, draws the room.
run_block() {
  local lang=$1 picture=$2
  shift 2
  local project=$rooms/room.zpf
  [ "$lang" = sk ] && project=$rooms/room-sk.zpf
  local args=()
  for line in "$@"; do args+=(-e "$line"); done
  local out status=0
  out=$("$cli" render "$project" --lang "$lang" --seed 1 --max-steps 100000 --size 200x120 \
    "${args[@]}" -o "$picture" 2>&1) || status=$?
  if [ "$status" -ne 0 ] || grep -q '^!!!' <<<"$out"; then
    fail "a $lang example does not run cleanly (exit $status):"$'\n'"$out"
  fi
}

# Every picture named as ![words](file) is a file beside the guide.
while IFS= read -r picture; do
  [ -f "$(dirname "$guide")/$picture" ] || fail "the picture $picture is missing"
done < <(grep -o '!\[[^]]*\]([^)]*)' "$guide" | sed 's/.*(\(.*\))$/\1/')

# Twins are asked for only where the guide has English examples at all.
twins=yes
grep -q '^```zumlo-en' "$guide" || twins=no

blocks=0
pending_sk=""
lang="" lines=()
while IFS= read -r text || [ -n "$text" ]; do
  if [ -z "$lang" ]; then
    case $text in
      '```zumlo-sk'*) lang=sk lines=() ;;
      '```zumlo-en'*) lang=en lines=() ;;
    esac
    continue
  fi
  if [ "$text" != '```' ]; then
    lines+=("$text")
    continue
  fi
  blocks=$((blocks + 1))
  [ ${#lines[@]} -gt 0 ] || fail "block $blocks ($lang) is empty"
  run_block "$lang" "$work/$blocks.png" "${lines[@]}"
  if [ "$lang" = sk ]; then
    [ -z "$pending_sk" ] || fail "the Slovak block $pending_sk has no English twin"
    [ "$twins" = yes ] && pending_sk=$blocks
  elif [ -n "$pending_sk" ]; then
    cmp -s "$work/$pending_sk.png" "$work/$blocks.png" ||
      fail "the Slovak block $pending_sk and the English block $blocks leave different rooms: ${lines[*]}"
    pending_sk=""
  fi
  lang=""
done <"$guide"
[ -z "$pending_sk" ] || fail "the Slovak block $pending_sk has no English twin"
[ "$blocks" -gt 0 ] || fail "no examples found in $guide"
[ "$failures" -eq 0 ] || exit 1
echo "guide examples: $blocks blocks ran"
