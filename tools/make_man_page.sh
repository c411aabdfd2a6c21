#!/usr/bin/env bash
# Writes a program's manual page from its own --help and --version, so that the page says what
# the program says. With --subcommands, the commands listed under "Commands:" in the --help
# text each get a section made from their own "PROGRAM COMMAND --help".
# Usage: make_man_page.sh PROGRAM "SHORT DESCRIPTION" EXTRA.man OUT.1 [--subcommands]
# EXTRA.man holds hand-written sections (files, exit status, see also) appended at the end.
set -euo pipefail

program=$1 summary=$2 extra=$3 out=$4 subcommands=${5:-}
name=$(basename "$program")

# Help text to roff: headings ("Options:") become sections, indented lines keep their layout,
# the rest is filled text. Backslashes, leading dots and quotes, and hyphens are escaped.
to_roff() {
  awk -v heading_cmd="$1" '
    function esc(s) {
      gsub(/\\/, "\\e", s); gsub(/-/, "\\-", s)
      if (s ~ /^[.\x27]/) s = "\\&" s
      return s
    }
    function literal(on) {
      if (on && !inlit) { print ".nf"; inlit = 1 }
      if (!on && inlit) { print ".fi"; inlit = 0 }
    }
    /^Usage:/ { next }
    /^ *$/ { literal(0); print ".PP"; next }
    /^[A-Z][A-Za-z ]*:$/ && NF <= 3 {
      literal(0); sub(/:$/, ""); print heading_cmd " \"" toupper($0) "\""; next
    }
    /^ / { literal(1); print esc($0); next }
    { literal(0); print esc($0) }
    END { literal(0) }
  '
}

# The usage lines (the first line and its indented continuation lines) without "Usage: ".
usage_of() {
  awk 'NR == 1 { sub(/^Usage: /, ""); print; next } /^ / { sub(/^ +/, ""); print; next } { exit }'
}

# The text after the usage lines, without its first blank line.
body_of() {
  awk 'started { print; next } NR > 1 && !/^ / { started = 1; if ($0 != "") print }'
}

help=$("$program" --help)
version=$("$program" --version | head -n 1)

{
  echo ".TH \"$(echo "$name" | tr '[:lower:]' '[:upper:]')\" 1 \"\" \"$version\" \"User Commands\""
  echo ".SH NAME"
  echo "$name \\- $summary"
  echo ".SH SYNOPSIS"
  echo "$help" | usage_of | while IFS= read -r line; do echo ".B $(echo "$line" | sed 's/\\/\\e/g; s/-/\\-/g')"; echo ".br"; done
  echo ".SH DESCRIPTION"
  echo "$help" | body_of | to_roff .SH
  if [ "$subcommands" = --subcommands ]; then
    commands=$(echo "$help" | awk '
      /^Commands:$/ { inside = 1; next }
      inside && /^$/ { exit }
      inside && /^  [a-z][a-z0-9-]*  / { print $1 }')
    if [ -z "$commands" ]; then
      echo "make_man_page.sh: no commands found under \"Commands:\" in $name --help" >&2
      exit 1
    fi
    for command in $commands; do
      [ "$command" = help ] && continue
      sub=$("$program" "$command" --help)
      echo ".SH \"$(echo "$name $command" | tr '[:lower:]' '[:upper:]')\""
      echo "$sub" | usage_of | while IFS= read -r line; do echo ".B $(echo "$line" | sed 's/\\/\\e/g; s/-/\\-/g')"; echo ".br"; done
      echo ".PP"
      echo "$sub" | body_of | to_roff .SS
    done
  fi
  cat "$extra"
} >"$out.tmp"
mv "$out.tmp" "$out"
