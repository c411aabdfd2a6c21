#!/usr/bin/env bash
# Builds the Debian package from a build folder, checks it with lintian, validates the desktop
# entry, the MIME type and the AppStream data, looks at the lab's settings file, the package's
# recommendations and the guide, installs the package, runs the installed programs from a
# folder of their own (the window in Slovak on a Slovak desktop), and purges the package again.
# Usage: scripts/package_check.sh [BUILD_FOLDER]   (default: build; needs root or sudo)
set -euo pipefail
cd "$(dirname "$0")/.."
src=$PWD
build=$(cd "${1:-build}" && pwd)

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package check: $*" >&2; exit 1; }

echo "== Debian package"
(cd "$build" && rm -f zumlo_*.deb && cpack -G DEB >/dev/null)
deb=$(ls "$build"/zumlo_*_*.deb)
echo "$deb"
lintian --fail-on error --suppress-tags initial-upload-closes-no-bugs "$deb"

echo "== desktop entry, MIME type and AppStream data"
desktop-file-validate "$src/data/zumlo.desktop"
dpkg-deb -x "$deb" "$work/root"
appstreamcli validate --no-net "$work"/root/usr/share/metainfo/*.metainfo.xml
appstreamcli validate-tree --no-net "$work/root"
mkdir -p "$work/mime/packages"
cp "$work/root/usr/share/mime/packages/zumlo.xml" "$work/mime/packages/"
XDG_DATA_DIRS="$work" update-mime-database "$work/mime"
grep -q '^50:application/x-zumlo-project:\*\.zpf$' "$work/mime/globs2" ||
  fail "the MIME database does not know *.zpf"
grep -aq 'application/x-zumlo-project' "$work/mime/magic" ||
  fail "the MIME database does not know a project by its first line"
[ -f "$work/mime/application/x-zumlo-project.xml" ] || fail "no MIME type made from zumlo.xml"

echo "== the lab's settings, the recommendations and the guide"
dpkg-deb --ctrl-tarfile "$deb" | tar -xO ./conffiles | grep -qx /etc/zumlo/zumlo.ini ||
  fail "/etc/zumlo/zumlo.ini is not a conffile"
ini="$work/root/etc/zumlo/zumlo.ini"
[ -f "$ini" ] || fail "no /etc/zumlo/zumlo.ini in the package"
for name in zlta žltá yellow cervena červená red zelena green modra blue; do
  grep -q "^$name [0-9]" "$ini" || fail "zumlo.ini names no colour $name"
done
grep -qx '#lang' "$ini" || fail "zumlo.ini has no commented language line"
dpkg-deb -f "$deb" Recommends | grep -q 'qt6-translations-l10n' ||
  fail "the package does not recommend qt6-translations-l10n"
doc="$work/root/usr/share/doc/zumlo"
for md in "$src"/docs/guide*.md; do
  html="$doc/$(basename "${md%.md}").html"
  [ -s "$html" ] || fail "the guide $(basename "$md") is not installed as HTML"
  # Every picture the guide shows is installed beside it.
  for picture in $(grep -o '<img src="[^"]*"' "$html" | sed 's/<img src="//; s/"$//'); do
    [ -f "$doc/$picture" ] || fail "$(basename "$html") shows $picture, which is not installed"
  done
done

if dpkg-query -W -f='${Status}' zumlo 2>/dev/null | grep -q "install ok installed"; then
  echo "== zumlo is installed on this machine already: the install check is left out"
  exit 0
fi

echo "== installing"
cp "$deb" "$work/"
chmod 644 "$work/$(basename "$deb")"
chmod 755 "$work"
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "$work/$(basename "$deb")" >/dev/null
removed=0
remove() {
  [ $removed -eq 1 ] && return
  removed=1
  # Purged, not only removed: the conffile /etc/zumlo/zumlo.ini goes as well.
  DEBIAN_FRONTEND=noninteractive $sudo apt-get purge -y -qq zumlo >/dev/null
}
trap 'remove; rm -rf "$work"' EXIT

echo "== the installed programs, run from a folder of their own"
mkdir -p "$work/run"
cd "$work/run"
[ "$(command -v zumlo-cli)" = /usr/bin/zumlo-cli ] || fail "zumlo-cli is not /usr/bin/zumlo-cli"
zumlo-cli --version | grep -qx "zumlo-cli [0-9.]*" || fail "zumlo-cli --version"
zumlo --version | grep -qx "zumlo [0-9.]*" || fail "zumlo --version"
out=$(zumlo-cli run --lang sk -e "opakuj 3 krat krok *opakuj" -e "opakuj 2 krat poloz *opakuj vlavo") ||
  fail "zumlo-cli run failed: $out"
[ "$out" = $'opakuj 3 krat krok *opakuj\nopakuj 2 krat poloz *opakuj vlavo' ] ||
  fail "zumlo-cli run printed: $out"
lines=(-e "move 5 5" -e "repeat 4 times put left *repeat" -e step)
zumlo-cli render "${lines[@]}" -o room.png >/dev/null 2>render.err ||
  fail "zumlo-cli render failed: $(cat render.err)"
[ ! -s render.err ] || fail "zumlo-cli render warned: $(cat render.err)"
# The same picture as the build's own program draws with the figure beside it.
"$build/zumlo-cli" render "${lines[@]}" -o room-build.png >/dev/null
cmp -s room.png room-build.png || fail "the installed zumlo-cli draws another picture"
zcat /usr/share/man/man1/zumlo-cli.1.gz | grep -q '^\.SH "ZUMLO-CLI RUN"' ||
  fail "the manual page of zumlo-cli lacks its run command"

# The course: six chapters in each language, each graded by the installed zumlo-cli (the
# untouched chapter solves none of its tasks).
for lang in sk en; do
  chapters=(/usr/share/zumlo/course/$lang/*.zpf)
  [ "${#chapters[@]}" -eq 6 ] || fail "the $lang course has ${#chapters[@]} chapters, not 6"
  for chapter in "${chapters[@]}"; do
    out=$(zumlo-cli grade "$chapter" --lang $lang -- "$chapter" 2>&1) ||
      fail "zumlo-cli grade of the installed $chapter failed: $out"
    ! grep -qw solved <<<"$(sed 1d <<<"$out" | sed '$d')" ||
      fail "the installed $chapter is already solved: $out"
  done
done

# A user of the lab without files of their own: the colours of the system-wide file.
export HOME="$work/home"
unset XDG_CONFIG_HOME XDG_STATE_HOME
mkdir -p "$HOME"
out=$(zumlo-cli run --lang sk -e "polozf zlta krok polozf červená" 2>&1) ||
  fail "the installed colour names do not work: $out"

# The window, offscreen: it must start with its figure and without any message or warning,
# and open a project given as a double-click gives it; with no zumlo.ini setting a language it
# speaks the desktop's.
export XDG_RUNTIME_DIR="$work/xdg"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset LANGUAGE LC_ALL LC_MESSAGES
for case in "C.UTF-8|" "sk_SK.UTF-8|" "C.UTF-8|$src/tests/data/project/veza.zpf"; do
  locale=${case%%|*} project=${case#*|}
  lang=en
  [ "${locale#sk}" != "$locale" ] && lang=sk
  start=$(LANG=$locale QT_QPA_PLATFORM=offscreen timeout 60 zumlo --check-start $project) ||
    fail "zumlo did not start cleanly under LANG=$locale${project:+ with $project}: $start"
  [ "$start" = "zumlo: language $lang"$'\n'"zumlo: started without problems" ] ||
    fail "zumlo --check-start under LANG=$locale said: $start"
done
[ ! -e "$HOME/.config/zumlo/zumlo.ini" ] || fail "a start wrote the user's zumlo.ini"

echo "== removing"
cd "$src"
remove
[ ! -e /usr/bin/zumlo ] || fail "/usr/bin/zumlo is still there after removal"
[ ! -e /etc/zumlo/zumlo.ini ] || fail "/etc/zumlo/zumlo.ini is still there after the purge"
echo "package check passed"
