#!/usr/bin/env bash
# The manual page writer on a made-up program: every subcommand listed under "Commands:" gets
# its own section from its own --help, and help text that looks like roff stays text.
set -euo pipefail
writer=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/demo" <<'DEMO'
#!/usr/bin/env bash
case "$*" in
  --version) echo "demo 9.1" ;;
  --help) printf '%s\n' "Usage: demo COMMAND [ARGUMENTS]" "" "Does demo things." "" \
            "Commands:" "  help   show this text" "  run    run something" \
            "  grade  grade a whole class, with a long" "         description" "" \
            "Run 'demo COMMAND --help' for more." ;;
  "run --help") printf '%s\n' "Usage: demo run [-x]" "" "Runs." "" "Options:" \
                  "  -x  cross" "" ".SH NOT A HEADING" "'quoted line" 'a \fBbackslash\fR' ;;
  "grade --help") printf '%s\n' "Usage: demo grade CLASS" "" "Grades every pupil." ;;
  *) echo "unexpected: $*" >&2; exit 2 ;;
esac
DEMO
chmod +x "$work/demo"
echo ".SH SEE ALSO" >"$work/extra"
bash "$writer" "$work/demo" "a demo" "$work/extra" "$work/demo.1" --subcommands
page=$(cat "$work/demo.1")

fail() { echo "man page test: $*" >&2; echo "$page" >&2; exit 1; }
expect() { grep -qxF -- "$1" <<<"$page" || fail "no line: $1"; }
expect '.TH "DEMO" 1 "" "demo 9.1" "User Commands"'
expect 'demo \- a demo'
expect '.SH "DEMO RUN"'
expect '.SH "DEMO GRADE"'
expect 'Grades every pupil.'
expect '\&.SH NOT A HEADING'
expect "\\&'quoted line"
expect 'a \efBbackslash\efR'
expect '.SH SEE ALSO'
grep -q '^\.SH "DEMO HELP"' <<<"$page" && fail "the help command got a section"
# Without a "Commands:" list the writer refuses rather than leave the subcommands out.
sed -i 's/"Commands:"/"Things:"/' "$work/demo"
if bash "$writer" "$work/demo" "a demo" "$work/extra" "$work/other.1" --subcommands 2>/dev/null; then
  fail "a help text without commands was accepted"
fi
echo "man page test passed"
